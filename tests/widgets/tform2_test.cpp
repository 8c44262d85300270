#include "launcher_window_fixture.h"

#include "addons/load_order_list.h"
#include "addons/tform2.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace {

QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

dotVorFileArray catalogue(int count)
{
    dotVorFileArray records;
    for (int i = 0; i < count; ++i) {
        dotVorFile record;
        record.fileName = QString("addon%1.vor").arg(i);
        record.title = QString("Title %1").arg(QChar('A' + i));
        records.append(record);
    }
    return records;
}

class TForm2Test : public testing::Test {
protected:
    TForm2Test()
    {
        m_dialog.setEditor(LoadOrderEditor(catalogue(4), "addon2.vor"));
        m_dialog.show();
    }

    TranslatableTexts m_texts;
    TForm2 m_dialog{m_texts, nullptr};
};

TEST_F(TForm2Test, LayoutAndTexts)
{
    EXPECT_EQ(m_dialog.windowTitle(), "Vorthane: select multiple addons");
    EXPECT_EQ(m_dialog.Label1->text(), "Available addons:");
    EXPECT_EQ(m_dialog.Label2->text(), "Load order:");
    EXPECT_EQ(m_dialog.Button1->text(), "Apply");
    EXPECT_EQ(m_dialog.Button2->text(), "Cancel");
    EXPECT_EQ(m_dialog.size(), QSize(500, 400));

    const QRect available = m_dialog.ListBox1->geometry();
    const QRect panel = m_dialog.Panel1->geometry();
    const QRect order = m_dialog.ListBox2->geometry();
    EXPECT_EQ(available.left(), 10);
    EXPECT_EQ(available.top(), m_dialog.Label1->geometry().bottom() + 1);
    EXPECT_EQ(available.width(), 215);
    EXPECT_EQ(available.bottom() + 1 + 10, m_dialog.Button1->y());
    EXPECT_EQ(panel, QRect(225, available.top(), 50, available.height()));
    EXPECT_EQ(order, QRect(275, available.top(), 215, available.height()));
    EXPECT_EQ(m_dialog.Label1->y(), 10);
    EXPECT_LE(std::abs(m_dialog.Label1->geometry().center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(m_dialog.Label2->geometry().center().x() - order.center().x()), 1);
    EXPECT_EQ(m_dialog.Button1->geometry(), QRect(150, 355, 75, 25));
    EXPECT_EQ(m_dialog.Button2->geometry(), QRect(275, 355, 75, 25));
    const QToolButton* arrows[] = {m_dialog.SpeedButton1, m_dialog.SpeedButton2,
                                   m_dialog.SpeedButton3, m_dialog.SpeedButton4};
    const int tops[] = {30, 75, 170, 215};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(arrows[i]->geometry(), QRect(7, tops[i], 35, 35));
        EXPECT_FALSE(arrows[i]->icon().isNull());
    }

    // Resizing grows the lists.
    m_dialog.resize(700, 500);
    EXPECT_EQ(m_dialog.ListBox1->width(), 315);
    EXPECT_EQ(m_dialog.ListBox2->geometry().right(), 700 - 10 - 1);
    EXPECT_EQ(m_dialog.ListBox1->geometry().bottom() + 1 + 10, 500 - 20 - 25);
}

TEST_F(TForm2Test, ArrowButtonsAndDoubleClicksFollowTheRules)
{
    EXPECT_EQ(rows(m_dialog.ListBox1), (QStringList{"Title A", "Title B", "Title D"}));
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title C", " "}));

    QTest::mouseClick(m_dialog.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title C", " "})) << "nothing selected";

    m_dialog.ListBox1->setCurrentRow(2);
    m_dialog.ListBox2->setCurrentRow(0);
    QTest::mouseClick(m_dialog.SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title D", "Title C", " "}));
    EXPECT_EQ(m_dialog.ListBox1->currentRow(), 1) << "the new last available entry";

    const QRect first = m_dialog.ListBox1->visualItemRect(m_dialog.ListBox1->item(0));
    QTest::mouseClick(m_dialog.ListBox1->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(m_dialog.ListBox1->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(rows(m_dialog.ListBox1), QStringList{"Title B"});
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title A", "Title D", "Title C", " "}))
        << "inserted before the selected entry";

    m_dialog.ListBox2->setCurrentRow(2);
    QTest::mouseClick(m_dialog.SpeedButton4, Qt::LeftButton);
    m_dialog.ListBox2->setCurrentRow(3);
    QTest::mouseClick(m_dialog.SpeedButton3, Qt::LeftButton);
    QTest::mouseClick(m_dialog.SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title A", "Title D", "Title C", " "}))
        << "the end-of-list entry neither moves nor lets others pass it";

    m_dialog.ListBox2->setCurrentRow(0);
    QTest::mouseClick(m_dialog.SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(m_dialog.ListBox2->currentRow(), 1);
    QTest::mouseClick(m_dialog.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(rows(m_dialog.ListBox1), (QStringList{"Title A", "Title B"})) << "sorted place";
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title D", "Title C", " "}));
    EXPECT_EQ(m_dialog.ListBox2->currentRow(), 1);

    const QRect end = m_dialog.ListBox2->visualItemRect(m_dialog.ListBox2->item(2));
    QTest::mouseClick(m_dialog.ListBox2->viewport(), Qt::LeftButton, {}, end.center());
    QTest::mouseDClick(m_dialog.ListBox2->viewport(), Qt::LeftButton, {}, end.center());
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title D", "Title C", " "}));
}

TEST_F(TForm2Test, KeyboardWorksWithoutTheMouse)
{
    m_dialog.activateWindow();
    m_dialog.ListBox1->setFocus();
    m_dialog.ListBox1->setCurrentRow(0);
    QTest::keyClick(m_dialog.ListBox1, Qt::Key_Return);
    QTest::keyClick(m_dialog.ListBox1, Qt::Key_Insert);
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title C", "Title A", "Title B", " "}));

    m_dialog.ListBox2->setFocus();
    m_dialog.ListBox2->setCurrentRow(2);
    QTest::keyClick(m_dialog.ListBox2, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(m_dialog.ListBox2, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title B", "Title C", "Title A", " "}));
    QTest::keyClick(m_dialog.ListBox2, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(m_dialog.ListBox2->currentRow(), 1);
    m_dialog.ListBox2->setCurrentRow(2);
    QTest::keyClick(m_dialog.ListBox2, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title C", "Title B", "Title A", " "}));
    QTest::keyClick(m_dialog.ListBox2, Qt::Key_Delete);
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title C", "Title B", " "}));
    EXPECT_EQ(rows(m_dialog.ListBox1), (QStringList{"Title A", "Title D"}));
    QTest::keyClick(m_dialog.ListBox2, Qt::Key_Delete);
    EXPECT_EQ(rows(m_dialog.ListBox2), (QStringList{"Title C", "Title B", " "}))
        << "Delete on the end-of-list entry";
}

TEST_F(TForm2Test, DraggingReordersTheLoadOrderOnly)
{
    m_dialog.setEditor(LoadOrderEditor(catalogue(4), "addon0.vor:addon1.vor:addon2.vor"));
    LoadOrderList* list = m_dialog.ListBox2;
    // Where a drag ends; the drag itself is the window system's.
    const auto drop = [&](int from, int onto) {
        list->setCurrentRow(from);
        list->dropCurrentAt(list->visualItemRect(list->item(onto)).topLeft() + QPoint(2, 1));
    };
    drop(2, 0);
    EXPECT_EQ(rows(list), (QStringList{"Title C", "Title A", "Title B", " "}));
    drop(0, 3);
    EXPECT_EQ(rows(list), (QStringList{"Title A", "Title B", "Title C", " "}))
        << "dropped onto the end-of-list entry, it stays before it";
    drop(3, 0);
    EXPECT_EQ(rows(list), (QStringList{"Title A", "Title B", "Title C", " "}))
        << "the end-of-list entry is not dragged";
    EXPECT_FALSE(list->item(3)->flags() & Qt::ItemIsDragEnabled);
    list->setCurrentRow(0);
    list->dropCurrentAt(QPoint(5, list->viewport()->height() - 2));
    EXPECT_EQ(rows(list), (QStringList{"Title B", "Title C", "Title A", " "})) << "below all";
}

// The launcher's "Select multiple addons" in a folder of five addons.
class MultiselectTest : public LauncherWindowTest {
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        for (char c : QByteArray("edcba"))
            writeZip(QString("%1.vor").arg(c),
                     {{"addoninfo.txt", "title=Addon " + QByteArray(1, char(c - 32))}});
    }

    // Opens the dialog, runs `use` on it while it shows, then lets it close.
    bool runDialog(TForm1& form, const std::function<void(TForm2&)>& use)
    {
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<TForm2*>(QApplication::activeModalWidget())) {
                poll.stop();
                shown = true;
                use(*dialog);
            }
        });
        poll.start(10);
        QTest::mouseClick(form.btnAddonMultiselect, Qt::LeftButton);
        return shown;
    }

    // Adds the first available entry `count` times, then applies.
    static std::function<void(TForm2&)> addFirst(int count)
    {
        return [count](TForm2& dialog) {
            for (int i = 0; i < count; ++i) {
                dialog.ListBox1->setCurrentRow(0);
                dialog.SpeedButton1Click();
            }
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        };
    }
};

TEST_F(MultiselectTest, ApplyingSetsTheSelectionAndItsTitle)
{
    const struct {
        int count;
        QString fileName, title;
    } cases[] = {
        {1, "a.vor", "\"Addon A\""},
        {3, "a.vor:b.vor:c.vor", "\"Addon A\", \"Addon B\", \"Addon C\""},
        {5, "a.vor:b.vor:c.vor:d.vor:e.vor", "\"Addon A\", \"Addon B\", \"Addon C\", and 2 more"},
    };
    for (const auto& c : cases) {
        TForm1& form = createForm();
        ASSERT_TRUE(runDialog(form, addFirst(c.count)));
        EXPECT_EQ(form.addonFileName(), c.fileName);
        EXPECT_EQ(form.addonTitle(), c.title);
        EXPECT_EQ(form.lblActiveAddon->text(), c.title);
        EXPECT_TRUE(form.chkbLaunchWithAddon->isChecked());
        EXPECT_FALSE(form.chkbLaunchWithAddon->isHidden());
    }
}

TEST_F(MultiselectTest, OpensWithTheCurrentSelectionAndAppliesNone)
{
    writeFile("vor-launcher.ini",
              "[Launcher]\nLaunchWithAddon=1\naddonTitle=x\naddonFileName=c.vor:gone.vor:a.vor\n");
    TForm1& form = createForm();
    ASSERT_TRUE(runDialog(form, [](TForm2& dialog) {
        EXPECT_EQ(rows(dialog.ListBox1), (QStringList{"Addon B", "Addon D", "Addon E"}));
        EXPECT_EQ(rows(dialog.ListBox2), (QStringList{"Addon C", "Addon A", " "}));
        dialog.ListBox2->setCurrentRow(0);
        dialog.SpeedButton2Click();
        dialog.SpeedButton2Click();
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    }));
    EXPECT_EQ(form.addonFileName(), "");
    EXPECT_EQ(form.addonTitle(), "x") << "the title is left as it was";
    EXPECT_FALSE(form.chkbLaunchWithAddon->isChecked());
    EXPECT_TRUE(form.chkbLaunchWithAddon->isHidden());
    EXPECT_EQ(form.lblActiveAddon->text(), "No addon selected.");
}

TEST_F(MultiselectTest, CancelChangesNothing)
{
    writeFile("vor-launcher.ini",
              "[Launcher]\nLaunchWithAddon=0\naddonTitle=Kept\naddonFileName=gone.vor\n");
    TForm1& form = createForm();
    ASSERT_TRUE(runDialog(form, [](TForm2& dialog) {
        dialog.ListBox1->setCurrentRow(0);
        dialog.SpeedButton1Click();
        QTest::mouseClick(dialog.Button2, Qt::LeftButton);
    }));
    EXPECT_EQ(form.addonFileName(), "gone.vor");
    EXPECT_EQ(form.lblActiveAddon->text(), "\"Kept\"");
    EXPECT_FALSE(form.chkbLaunchWithAddon->isChecked());
    EXPECT_EQ(form.addonFiles().size(), 5) << "the catalogue was scanned";
}

TEST_F(MultiselectTest, UnreadableArchiveIsReportedAndTheOthersOffered)
{
    TForm1& form = createForm();
    writeFile("broken.vor", "a truncated download");
    QString reported;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "the error comes before the dialog";
        reported = box->text();
        box->defaultButton()->click();
    });
    ASSERT_TRUE(runDialog(form, [](TForm2& dialog) {
        EXPECT_EQ(dialog.ListBox1->count(), 5);
        dialog.reject();
    }));
    EXPECT_TRUE(reported.contains("broken.vor: not a ZIP archive")) << reported.toStdString();
}

} // namespace
