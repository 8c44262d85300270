#include "launcher_window_fixture.h"

#include "app/po_catalogue.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"
#include "window/image_control.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

namespace {

QStringList items(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

using TForm1Test = LauncherWindowTest;

TEST_F(TForm1Test, FirstStartShowsDefaults)
{
    TForm1& form = createForm();
    EXPECT_EQ(form.windowTitle(), "Vorthane");
    EXPECT_EQ(form.minimumWidth(), 900);
    EXPECT_EQ(items(form.cbDetailPreset),
              (QStringList{"Use last settings", "Reset to default settings",
                           "Very low detail (fastest)", "Low detail (faster)", "Normal detail",
                           "High detail (prettier)", "Very high detail (beautiful)"}));
    EXPECT_EQ(items(form.cbDisplacementTextures),
              (QStringList{"Disable (faster)", "Enable (beautiful)"}));
    EXPECT_EQ(items(form.cbLanguage), QStringList{"Use last settings"});
    for (const QComboBox* list :
         {form.cbDetailPreset, form.cbDisplacementTextures, form.cbLanguage})
        EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
    EXPECT_EQ(form.lblDetailPreset->text(), "Detail preset:");
    EXPECT_EQ(form.lblDisplacementTextures->text(), "Displacement textures:");
    EXPECT_EQ(form.lblLanguage->text(), "Game language:");
    EXPECT_EQ(form.chkbDeveloperCommentary->text(), "Developer commentary");
    EXPECT_FALSE(form.chkbDeveloperCommentary->isChecked());
    EXPECT_EQ(form.chkbLaunchWithAddon->text(), "Launch with:");
    EXPECT_TRUE(form.chkbLaunchWithAddon->isHidden());
    EXPECT_FALSE(form.chkbLaunchWithAddon->isChecked());
    EXPECT_EQ(form.lblActiveAddon->text(), "No addon selected.");
    EXPECT_EQ(form.lblActiveAddon->pos(), QPoint(0, 0));
    EXPECT_EQ(form.btnPlay->text(), "Play");
    EXPECT_EQ(form.btnExit->text(), "Exit");
    EXPECT_EQ(form.btnAddonScan->text(), "Scan for addons");
    EXPECT_EQ(form.btnAddonMultiselect->text(), "Select multiple addons");
    EXPECT_TRUE(form.ScrollBox1->isHidden());
    EXPECT_EQ(form.Image1->picture().size(), QSize(1280, 200));
    EXPECT_EQ(form.Image2->picture().size(), QSize(1280, 200));
    EXPECT_TRUE(form.Image2->picture().hasAlphaChannel());
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 100);
    EXPECT_FALSE(QFile::exists("vor-launcher.ini"));
}

TEST_F(TForm1Test, FocusMovesThroughTheControlsInOrder)
{
    TForm1& form = showForm();
    const QWidget* expected[] = {form.btnPlay,        form.btnExit,
                                 form.btnAddonScan,   form.btnAddonMultiselect,
                                 form.cbDetailPreset, form.cbDisplacementTextures,
                                 form.cbLanguage,     form.chkbDeveloperCommentary};
    form.activateWindow();
    form.btnPlay->setFocus();
    for (const QWidget* control : expected) {
        EXPECT_EQ(QApplication::focusWidget(), control) << control->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(TForm1Test, StoredAddonIsOfferedAgain)
{
    const struct {
        QByteArray stored;
        bool visible;
        bool ticked;
        QString label;
    } cases[] = {
        {"LaunchWithAddon=0\naddonTitle=Dark Tide\naddonFileName=tide.vor", true, false,
         "\"Dark Tide\""},
        {"LaunchWithAddon=1\naddonTitle='Dark Tide'\naddonFileName=tide.vor", true, true,
         "\"Dark Tide\""},
        {"LaunchWithAddon=1\naddonTitle=\"A\", \"B\"\naddonFileName=a.vor:b.vor", true, true,
         "\"A\", \"B\""},
        {"LaunchWithAddon=1\naddonTitle=\"A\", \"B\", \"C\", and 2 more\naddonFileName=a:b:c:d:e",
         true, true, "\"A\", \"B\", \"C\", and 2 more"},
        {"LaunchWithAddon=1\naddonTitle=\naddonFileName=tide.vor", false, false,
         "No addon selected."},
        {"LaunchWithAddon=1\naddonTitle=Dark Tide\naddonFileName=", false, false,
         "No addon selected."},
    };
    for (const auto& c : cases) {
        writeFile("vor-launcher.ini", "[Launcher]\n" + c.stored + "\n");
        const TForm1& form = createForm();
        EXPECT_EQ(!form.chkbLaunchWithAddon->isHidden(), c.visible) << c.stored.toStdString();
        EXPECT_EQ(form.chkbLaunchWithAddon->isChecked(), c.ticked) << c.stored.toStdString();
        EXPECT_EQ(form.lblActiveAddon->text(), c.label) << c.stored.toStdString();
        if (c.visible) {
            EXPECT_EQ(form.lblActiveAddon->x(), form.chkbLaunchWithAddon->geometry().right() + 1);
        }
    }
}

TEST_F(TForm1Test, StoredDisplacementIndexOutsideTheListIsIgnored)
{
    const struct {
        QByteArray stored;
        int index;
    } cases[] = {{"1", 1}, {"7", 0}, {"-1", -1}, {"-2", 0}, {"x", 0}};
    for (const auto& c : cases) {
        writeFile("vor-launcher.ini", "[Launcher]\nDisplacementTextures=" + c.stored + "\n");
        EXPECT_EQ(createForm().cbDisplacementTextures->currentIndex(), c.index)
            << c.stored.toStdString();
    }
}

TEST_F(TForm1Test, HidingTheCheckBoxTwiceKeepsTheFirstText)
{
    TForm1& form = createForm();
    form.chkbLaunchWithAddonVisibilityChange(true);
    form.lblActiveAddon->setText("\"Chosen\"");
    EXPECT_FALSE(form.chkbLaunchWithAddon->isHidden());
    form.chkbLaunchWithAddonVisibilityChange(false);
    EXPECT_EQ(form.lblActiveAddon->text(), "No addon selected.");
    form.lblActiveAddon->setText("kept");
    form.chkbLaunchWithAddonVisibilityChange(false);
    EXPECT_EQ(form.lblActiveAddon->text(), "kept");
}

TEST_F(TForm1Test, OverlayRisesRestsAndSinks)
{
    TForm1& form = createForm();
    const struct {
        int offset;
        int interval;
    } ticks[] = {{1, 100}, {2, 100}, {3, 100},  {4, 1000}, {3, 100},
                 {2, 100}, {1, 100}, {0, 1000}, {1, 100},  {2, 100}};
    int tick = 0;
    for (const auto& expected : ticks) {
        ++tick;
        form.Timer1Timer();
        EXPECT_EQ(form.overlayOffset(), expected.offset) << "tick " << tick;
        EXPECT_EQ(form.Timer1->interval(), expected.interval) << "tick " << tick;
        EXPECT_EQ(form.Image2->geometry(), QRect(0, -expected.offset, form.width(), 140));
        EXPECT_EQ(form.Image1->geometry(), QRect(0, 0, form.width(), 140));
    }
}

TEST_F(TForm1Test, CatalogueTranslatesTextsButNotTheCaption)
{
    const auto catalogue = PoCatalogue::parse("#: unit1.rsuselastsettings\n"
                                              "msgid \"Use last settings\"\n"
                                              "msgstr \"Letzte Einstellungen\"\n\n"
                                              "#: unit1.rsnoaddonselected\n"
                                              "msgid \"No addon selected.\"\n"
                                              "msgstr \"Kein Addon gew\xc3\xa4hlt.\"\n");
    ASSERT_TRUE(catalogue);
    TranslatableTexts texts;
    texts.applyCatalogue(*catalogue);
    TForm1& form = createForm(texts);
    EXPECT_EQ(form.windowTitle(), "Vorthane");
    EXPECT_EQ(form.cbDetailPreset->itemText(0), "Letzte Einstellungen");
    EXPECT_EQ(form.cbLanguage->itemText(0), "Letzte Einstellungen");
    EXPECT_EQ(form.lblActiveAddon->text(), QString::fromUtf8("Kein Addon gew\xc3\xa4hlt."));
}

TEST_F(TForm1Test, ExitWritesNothing)
{
    TForm1& form = showForm();
    form.chkbDeveloperCommentary->setChecked(true);
    QTest::mouseClick(form.btnExit, Qt::LeftButton);
    EXPECT_TRUE(form.exitRequested());
    EXPECT_FALSE(QFile::exists("vor-launcher.ini"));
}

TEST_F(TForm1Test, WindowMovesOnlyFromBannerBackgroundAndSettingsPanel)
{
    TForm1& form = showForm();
    const struct {
        QWidget* control;
        QPoint at;
        bool moves;
    } cases[] = {
        {form.Image1, {5, 130}, true},
        {form.Image2, {400, 50}, true},
        {&form, {5, form.height() - 5}, true},
        {form.pnlSettingsControls, {form.cbDetailPreset->geometry().right() + 5, 2}, true},
        {form.lblDetailPreset, {2, 2}, false},
        {form.chkbDeveloperCommentary, {2, 2}, false},
        {form.pnlActiveAddon, {1, form.pnlActiveAddon->height() - 1}, false},
        {form.lblActiveAddon, {2, 2}, false},
        {form.btnExit, {2, 2}, false},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.control->childAt(c.at), nullptr) << c.control->objectName().toStdString();
        QTest::mousePress(c.control, Qt::RightButton, {}, c.at);
        EXPECT_EQ(QWidget::mouseGrabber() == &form, c.moves)
            << c.control->objectName().toStdString();
        if (QWidget::mouseGrabber() == &form) {
            const QPoint before = form.pos();
            QTest::mouseMove(&form, form.mapFromGlobal(QCursor::pos()) + QPoint(30, 20));
            QTest::mouseRelease(&form, Qt::RightButton);
            EXPECT_NE(form.pos(), before);
        } else {
            QTest::mouseRelease(c.control, Qt::RightButton, {}, c.at);
        }
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
}

TEST_F(TForm1Test, GameLanguagesComeFromTheDataArchive)
{
    writeZip("vor.ipk3", {{"menudef.txt", "OptionString \"vorlanguageoptions\"\n{\n"
                                          "\"en\", \"English\"\n\"de\", \"Deutsch\"\n}\n"}});
    const TForm1& form = createForm();
    EXPECT_EQ(items(form.cbLanguage), (QStringList{"Use last settings", "English", "Deutsch"}));
    EXPECT_EQ(form.languageCodes(), (QStringList{"en", "de"}));
    EXPECT_EQ(form.cbLanguage->currentIndex(), 0);
}

TEST_F(TForm1Test, DamagedDataArchiveIsReportedAndTheWindowStaysUsable)
{
    writeFile("vor.ipk3", "not a ZIP archive");
    QString reported;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        reported = dialog->text();
        dialog->defaultButton()->click();
    });
    const TForm1& form = createForm();
    EXPECT_TRUE(reported.contains("vor.ipk3: not a ZIP archive")) << reported.toStdString();
    EXPECT_EQ(items(form.cbLanguage), QStringList{"Use last settings"});
    EXPECT_EQ(form.delayedExecutionTimer, nullptr) << "the steps after the error are skipped";
    EXPECT_EQ(form.btnPlay->text(), "Play");
}

} // namespace
