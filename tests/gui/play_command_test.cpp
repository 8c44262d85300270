#include "gui/colour_contrast.h"
#include "gui/transient_notice.h"
#include "launcher_window_fixture.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QStyleOptionMenuItem>

namespace {

// An engine that records the arguments it receives, NUL-separated.
constexpr char recordingEngine[] = "#!/bin/sh\nprintf '%s\\0' \"$@\" > record.tmp\n"
                                   "mv record.tmp record\n";

class PlayCommandTest : public LauncherWindowTest {
protected:
    QByteArray waitForRecord()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return QFile::exists("record"); }, 10000));
        QFile file("record");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray record = file.readAll();
        file.close();
        QFile::remove("record");
        return record;
    }
};

TEST_F(PlayCommandTest, TheCopiedCommandStartsWhatPlayStarts)
{
    writeFile("vor.exe", recordingEngine);
    QFile::setPermissions("vor.exe", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeZip("snow maps.vor", {{"addoninfo.txt", "title=Snow"}});
    writeZip("a.vor", {{"gameinfo.txt", "load=a1.pk3, \"a 2.pk3\""}});
    writeZip("b.vor", {{"gameinfo.txt", "load="}});
    writeZip("c.vor", {{"gameinfo.txt", "load=c.pk3"}});
    const struct {
        const char* name;
        QByteArray settings;
        QStringList passThrough;
        QStringList expected; // the arguments after the data archive's
    } cases[] = {
        {"no addon", "", {}, {"+set", "vor_devcomswitch", "0"}},
        {"one addon with a space",
         "LaunchWithAddon=1\naddonTitle=Snow\naddonFileName=snow maps.vor\n",
         {},
         {"-file", "snow maps.vor", "+set", "vor_devcomswitch", "0"}},
        {"three addons",
         "LaunchWithAddon=1\naddonTitle=\"A\", \"B\", \"C\"\naddonFileName=a.vor:b.vor:c.vor\n",
         {},
         {"-file", "a1.pk3", "a 2.pk3", "c.pk3", "+set", "vor_devcomswitch", "0"}},
        {"pass-through with quotes and $",
         "",
         {"+map", "it's \"e1\"", "$HOME `x`"},
         {"+set", "vor_devcomswitch", "0", "+map", "it's \"e1\"", "$HOME `x`"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove("vor-launcher.ini");
        writeFile("vor-launcher.ini", "[Launcher]\n" + c.settings);
        CommandLine commandLine;
        commandLine.passThroughArguments = c.passThrough;
        m_window = std::make_unique<LauncherWindow>(commandLine, TranslatableTexts{});
        LauncherWindow& window = *m_window;
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QGuiApplication::clipboard()->clear();
        const QByteArray stored = [] {
            QFile file("vor-launcher.ini");
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        ASSERT_FALSE(copied.isEmpty());
        QTest::qWait(50);
        EXPECT_FALSE(QFile::exists("record")) << "copying starts nothing";
        QFile settings("vor-launcher.ini");
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        EXPECT_EQ(settings.readAll(), stored) << "copying saves nothing";

        QProcess shell;
        shell.start("/bin/sh", {"-c", copied});
        ASSERT_TRUE(shell.waitForFinished());
        const QByteArray fromShell = waitForRecord();
        QByteArray expected;
        for (const QString& argument : QStringList{"-iwad", "vor.ipk3"} + c.expected)
            expected += argument.toUtf8() + '\0';
        EXPECT_EQ(fromShell, expected) << copied.toStdString();

        QTest::mouseClick(ui(window).playButton, Qt::LeftButton);
        EXPECT_EQ(waitForRecord(), fromShell) << "Play starts the copied command";
    }
}

// What a menu shows of its item: QMenu's own, protected, account of it.
struct MenuItemOption : QMenu {
    static QString shownText(const QMenu& menu, const QAction* action)
    {
        QStyleOptionMenuItem option;
        const auto describe = &MenuItemOption::initStyleOption;
        (menu.*describe)(&option, action);
        return option.text;
    }
};

TEST_F(PlayCommandTest, PlayOffersTheCopyInItsMenuWithItsKey)
{
    LauncherWindow& window = showWindow();
    QGuiApplication::clipboard()->clear();
    QString caption;
    double menuEdge = 0;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return; // the empty caption fails the test
        // Its edge, against the window it opens over.
        const QImage picture = menu->grab().toImage();
        menuEdge = contrastRatio(picture.pixelColor(picture.width() / 2, 0),
                                 window.palette().color(QPalette::Window));
        if (menu->actions().size() == 1) {
            caption = MenuItemOption::shownText(*menu, menu->actions()[0]);
            menu->actions()[0]->trigger();
        }
        menu->close();
    });
    emit ui(window).playButton->customContextMenuRequested(QPoint(5, 5));
    // The caption, then after a tab what the menu shows right-aligned: the key.
    EXPECT_EQ(caption, "Copy command line\tCtrl+Shift+C");
    EXPECT_GE(menuEdge, 3.0);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains("/vor.exe") &&
                copied.endsWith(" -iwad vor.ipk3 +set vor_devcomswitch 0"))
        << copied.toStdString();
}

TEST_F(PlayCommandTest, CopyingSaysSoForAMomentOverTheBanner)
{
    LauncherWindow& window = showWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* notice = window.findChild<QLabel*>("lblCommandLineCopied");
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "Command line copied");
    // On the banner's picture, whole, covering no control.
    const QRect shown(notice->mapTo(&window, QPoint(0, 0)), notice->size());
    EXPECT_TRUE(ui(window).banner->geometry().contains(shown)) << testing::PrintToString(shown);
    EXPECT_TRUE(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Command line copied");

    // Copied again, it stays its full time from then.
    QTest::qWait(TransientNotice::shownMs / 2);
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::qWait(TransientNotice::shownMs * 3 / 4);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice->isVisible(); }, TransientNotice::shownMs));
}

} // namespace
