#include "core/i18n/po_catalogue.h"
#include "gui/image_control.h"
#include "launcher_window_fixture.h"
#include "support/qt_printing.h"
#include "support/shipped_texts.h"
#include "support/zip_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

enum class Press { single, secondOfDoubleClick };

// Presses the right button (any button moves the window) on `at` of
// `control`, or double-clicks there, then moves the mouse by `by` and lets
// go. The events go in through the window, as the window system's do, so
// that the toolkit itself makes a double-click of two quick presses and hands
// the second over as a double-click alone. Returns how far the window moved.
QPoint pressAndDrag(QWidget& window, QWidget* control, QPoint at, Press press, QPoint by)
{
    // Whatever moves the window by itself has done so.
    QCoreApplication::processEvents();
    QWindow* handle = window.windowHandle();
    const QPoint local = control->mapTo(&window, at);
    EXPECT_EQ(window.childAt(local), control == &window ? nullptr : control)
        << "the press lands elsewhere";
    const QPoint pressed = handle->mapToGlobal(local);
    const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons held,
                          Qt::MouseButton button) {
        ++QTest::lastMouseTimestamp;
        qt_handleMouseEvent(handle, handle->mapFromGlobal(global), global, held, button, type,
                            Qt::NoModifier, QTest::lastMouseTimestamp);
        QCoreApplication::processEvents();
    };
    const QPoint before = window.pos();
    if (press == Press::secondOfDoubleClick) {
        send(QEvent::MouseButtonPress, pressed, Qt::RightButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, pressed, Qt::NoButton, Qt::RightButton);
    }
    send(QEvent::MouseButtonPress, pressed, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseMove, pressed + by, Qt::RightButton, Qt::NoButton);
    send(QEvent::MouseButtonRelease, pressed + by, Qt::NoButton, Qt::RightButton);
    // The next press starts a new click.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    return window.pos() - before;
}

QStringList items(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

TEST_F(LauncherWindowTest, FirstStartShowsDefaults)
{
    LauncherWindow& window = createWindow();
    EXPECT_EQ(window.windowTitle(), "Vorthane");
    EXPECT_EQ(window.minimumWidth(), 900);
    EXPECT_EQ(items(ui(window).detailPresetList),
              (QStringList{"Use last settings", "Reset to default settings",
                           "Very low detail (fastest)", "Low detail (faster)", "Normal detail",
                           "High detail (prettier)", "Very high detail (beautiful)"}));
    EXPECT_EQ(items(ui(window).displacementTexturesList),
              (QStringList{"Disable (faster)", "Enable (beautiful)"}));
    EXPECT_EQ(items(ui(window).languageList), QStringList{"Use last settings"});
    for (const QComboBox* list : {ui(window).detailPresetList, ui(window).displacementTexturesList,
                                  ui(window).languageList})
        EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
    EXPECT_EQ(ui(window).detailPresetLabel->text(), "Detail preset:");
    EXPECT_EQ(ui(window).displacementTexturesLabel->text(), "Displacement textures:");
    EXPECT_EQ(ui(window).languageLabel->text(), "Game language:");
    EXPECT_EQ(ui(window).developerCommentaryCheckBox->text(), "Developer commentary");
    EXPECT_FALSE(ui(window).developerCommentaryCheckBox->isChecked());
    EXPECT_EQ(ui(window).launchWithAddonCheckBox->text(), "Launch with:");
    EXPECT_TRUE(ui(window).launchWithAddonCheckBox->isHidden());
    EXPECT_FALSE(ui(window).launchWithAddonCheckBox->isChecked());
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "No addon selected.");
    EXPECT_EQ(ui(window).activeAddonLabel->pos(), QPoint(0, 0));
    EXPECT_EQ(ui(window).playButton->text(), "Play");
    EXPECT_EQ(ui(window).exitButton->text(), "Exit");
    EXPECT_EQ(ui(window).scanAddonsButton->text(), "Scan for addons");
    EXPECT_EQ(ui(window).selectMultipleAddonsButton->text(), "Select multiple addons");
    EXPECT_TRUE(ui(window).tilesScrollArea->isHidden());
    EXPECT_EQ(ui(window).bannerPicture->picture().deviceIndependentSize(), QSizeF(1280, 200));
    EXPECT_EQ(ui(window).bannerOverlay->picture().deviceIndependentSize(), QSizeF(1280, 200));
    EXPECT_TRUE(ui(window).bannerOverlay->picture().hasAlphaChannel());
    EXPECT_TRUE(ui(window).overlayTimer->isActive());
    EXPECT_EQ(ui(window).overlayTimer->interval(), 100);
    EXPECT_FALSE(QFile::exists("vor-launcher.ini"));
}

TEST_F(LauncherWindowTest, FocusMovesThroughTheControlsInOrder)
{
    LauncherWindow& window = showWindow();
    const QWidget* expected[] = {
        ui(window).playButton, ui(window).exitButton, ui(window).scanAddonsButton,
        ui(window).selectMultipleAddonsButton, ui(window).detailPresetList,
        ui(window).displacementTexturesList, ui(window).languageList,
        ui(window).developerCommentaryCheckBox,
        // Without a set or an addon nothing of the set row takes focus: round to Play.
        ui(window).playButton};
    window.activateWindow();
    ui(window).playButton->setFocus();
    for (const QWidget* control : expected) {
        EXPECT_EQ(QApplication::focusWidget(), control) << control->objectName().toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(LauncherWindowTest, StoredAddonIsOfferedAgain)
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
        const LauncherWindow& window = createWindow();
        EXPECT_EQ(!ui(window).launchWithAddonCheckBox->isHidden(), c.visible)
            << c.stored.toStdString();
        EXPECT_EQ(ui(window).launchWithAddonCheckBox->isChecked(), c.ticked)
            << c.stored.toStdString();
        EXPECT_EQ(ui(window).activeAddonLabel->text(), c.label) << c.stored.toStdString();
        if (c.visible) {
            EXPECT_EQ(ui(window).activeAddonLabel->x(),
                      ui(window).launchWithAddonCheckBox->geometry().right() + 1);
        }
    }
}

TEST_F(LauncherWindowTest, ALongActiveAddonLineIsShortenedInsideTheWindow)
{
    const QString longTitle =
        QString("The Very Long Winter of the Northern Marches, ").repeated(3).left(100);
    // The caption stored, and whether it must be shortened: a long title
    // first in a load order of five.
    const struct {
        QString caption;
        bool shortened;
    } cases[] = {{'"' + longTitle + "\", \"Addon B\", \"Addon C\", and 2 more", true},
                 {"\"Salt & Iron\"", false}};
    for (const char* code : {"", "de", "es", "fr", "it", "pl", "pt", "ru"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(code) + " " + c.caption.toStdString());
            writeFile("vor-launcher.ini",
                      "[Launcher]\nLaunchWithAddon=1\naddonTitle=" + c.caption.toUtf8() +
                          "\naddonFileName=long.vor:b.vor\n");
            LauncherWindow& window = showWindow(textsIn(code));
            for (bool tilesShown : {false, true}) {
                if (tilesShown)
                    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
                QLabel& line = *ui(window).activeAddonLabel;
                const QRect shown(line.mapTo(&window, QPoint(0, 0)), line.size());
                EXPECT_LE(shown.right() + 1, window.width() - 15) << "the line runs off";
                EXPECT_LE(line.sizeHint().width(), line.width()) << "its text fits it";
                EXPECT_EQ(line.text() != c.caption, c.shortened) << line.text().toStdString();
                EXPECT_EQ(QAccessible::queryAccessibleInterface(&line)->text(QAccessible::Name),
                          c.caption);
                if (c.shortened) {
                    EXPECT_TRUE(line.text().endsWith(QChar(0x2026)));
                    EXPECT_TRUE(line.toolTip().contains(c.caption.toHtmlEscaped()));
                } else {
                    EXPECT_EQ(line.toolTip(), "");
                }
            }
        }
    }
}

TEST_F(LauncherWindowTest, ListsAreAnnouncedByTheirLabels)
{
    const LauncherWindowControls controls = ui(createWindow());
    for (auto [list, label] :
         {std::pair{controls.detailPresetList, controls.detailPresetLabel},
          {controls.displacementTexturesList, controls.displacementTexturesLabel},
          {controls.languageList, controls.languageLabel}}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(accessible, nullptr);
        const auto labels = accessible->relations(QAccessible::Label);
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const auto& relation) {
            return relation.first->object() == label;
        })) << label->text().toStdString();
    }
}

TEST_F(LauncherWindowTest, StoredDisplacementIndexOutsideTheListIsIgnored)
{
    const struct {
        QByteArray stored;
        int index;
    } cases[] = {{"1", 1}, {"7", 0}, {"-1", -1}, {"-2", 0}, {"x", 0}};
    for (const auto& c : cases) {
        writeFile("vor-launcher.ini", "[Launcher]\nDisplacementTextures=" + c.stored + "\n");
        EXPECT_EQ(ui(createWindow()).displacementTexturesList->currentIndex(), c.index)
            << c.stored.toStdString();
    }
}

TEST_F(LauncherWindowTest, HidingTheCheckBoxTwiceKeepsTheFirstText)
{
    LauncherWindow& window = createWindow();
    ui(window).activeAddonPanel->showLaunchWithAddon(true);
    ui(window).activeAddonLabel->setText("\"Chosen\"");
    EXPECT_FALSE(ui(window).launchWithAddonCheckBox->isHidden());
    ui(window).activeAddonPanel->showLaunchWithAddon(false);
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "No addon selected.");
    ui(window).activeAddonLabel->setText("kept");
    ui(window).activeAddonPanel->showLaunchWithAddon(false);
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "kept");
}

TEST_F(LauncherWindowTest, OverlayRisesRestsAndSinks)
{
    LauncherWindow& window = createWindow();
    const struct {
        int offset;
        int interval;
    } ticks[] = {{1, 100}, {2, 100}, {3, 100},  {4, 1000}, {3, 100},
                 {2, 100}, {1, 100}, {0, 1000}, {1, 100},  {2, 100}};
    int tick = 0;
    for (const auto& expected : ticks) {
        ++tick;
        ui(window).banner->stepOverlay();
        EXPECT_EQ(ui(window).banner->overlayOffset(), expected.offset) << "tick " << tick;
        EXPECT_EQ(ui(window).overlayTimer->interval(), expected.interval) << "tick " << tick;
        EXPECT_EQ(ui(window).bannerOverlay->geometry(),
                  QRect(0, -expected.offset, window.width(), 140));
        EXPECT_EQ(ui(window).bannerPicture->geometry(), QRect(0, 0, window.width(), 140));
    }
}

TEST_F(LauncherWindowTest, CatalogueTranslatesTextsButNotTheCaption)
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
    LauncherWindow& window = createWindow(texts);
    EXPECT_EQ(window.windowTitle(), "Vorthane");
    EXPECT_EQ(ui(window).detailPresetList->itemText(0), "Letzte Einstellungen");
    EXPECT_EQ(ui(window).languageList->itemText(0), "Letzte Einstellungen");
    EXPECT_EQ(ui(window).activeAddonLabel->text(), QString::fromUtf8("Kein Addon gew\xc3\xa4hlt."));
}

// The launcher's own message reads in the window's language, beside the
// dialog's buttons, and names the file by its full path.
TEST_F(LauncherWindowTest, AGermanWindowReportsTheSettingsFaultInGermanWithTheFullPath)
{
    const ProcessLanguage german("de");
    ASSERT_TRUE(QDir().mkdir("vor-launcher.ini"));
    QString reported;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        reported = dialog->text();
        for (const QAbstractButton* button : dialog->buttons())
            buttons.append(button->text());
        dialog->defaultButton()->click();
    });
    createWindow(german.texts);
    EXPECT_EQ(reported.section(u'\n', 0, 0),
              QDir::current().absoluteFilePath("vor-launcher.ini") +
                  QString::fromUtf8(": Dies ist ein Ordner, nicht die Einstellungsdatei; "
                                    "benennen Sie den Ordner um oder entfernen Sie ihn."));
    EXPECT_EQ(reported.section(u'\n', 1), german.texts[TextId::unreadSettingsKept]);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Fortfahren", "Programm beenden"}));
}

TEST_F(LauncherWindowTest, ExitWritesNothing)
{
    LauncherWindow& window = showWindow();
    ui(window).developerCommentaryCheckBox->setChecked(true);
    QTest::mouseClick(ui(window).exitButton, Qt::LeftButton);
    EXPECT_TRUE(window.exitRequested());
    EXPECT_FALSE(QFile::exists("vor-launcher.ini"));
}

TEST_F(LauncherWindowTest, WindowMovesOnlyFromBannerBackgroundAndSettingsPanel)
{
    LauncherWindow& window = showWindow();
    // Wholly on the screen: a window reaching past its left edge lands a
    // little off where it is moved.
    window.move(10, 10);
    // The overlay a pixel up, so that a strip of the banner's picture lies bare.
    ui(window).overlayTimer->stop();
    ui(window).banner->stepOverlay();
    const struct {
        QWidget* control;
        QPoint at;
        bool moves;
    } cases[] = {
        {ui(window).bannerPicture, {5, ui(window).bannerPicture->height() - 1}, true},
        {ui(window).bannerOverlay, {400, 50}, true},
        {&window, {5, window.height() - 5}, true},
        {ui(window).settingsPanel, {ui(window).detailPresetList->geometry().right() + 5, 2}, true},
        {ui(window).detailPresetLabel, {2, 2}, false},
        {ui(window).developerCommentaryCheckBox, {2, 2}, false},
        {ui(window).activeAddonPanel, {1, ui(window).activeAddonPanel->height() - 1}, false},
        {ui(window).activeAddonLabel, {2, 2}, false},
        {ui(window).exitButton, {2, 2}, false},
    };
    for (const auto& c : cases) {
        for (const Press press : {Press::single, Press::secondOfDoubleClick}) {
            const std::string name = c.control->objectName().toStdString() +
                                     (press == Press::single ? ", a press" : ", a double-click");
            EXPECT_EQ(pressAndDrag(window, c.control, c.at, press, {30, 20}),
                      c.moves ? QPoint(30, 20) : QPoint())
                << name;
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << name;
        }
    }
}

TEST_F(LauncherWindowTest, TheTilesProgressBarIsNoPlaceToMoveTheWindowBy)
{
    writeZip("a.vor", {{"maps/a.wad", "a"}});
    writeZip("b.vor", {{"maps/b.wad", "b"}});
    LauncherWindow& window = showWindow();
    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    QProgressBar* bar = ui(window).tilesScrollArea->progressBar();
    ASSERT_NE(bar, nullptr);
    // The bar stays while the build waits.
    ui(window).tilesPanel->setBuildPaused(true);
    for (const Press press : {Press::single, Press::secondOfDoubleClick}) {
        EXPECT_EQ(pressAndDrag(window, bar, bar->rect().center(), press, {30, 20}), QPoint())
            << (press == Press::single ? "a press" : "a double-click");
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
    ui(window).tilesPanel->setBuildPaused(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.addonTilesBuilding(); }));
}

TEST_F(LauncherWindowTest, GameLanguagesComeFromTheDataArchive)
{
    writeZip("vor.ipk3", {{"menudef.txt", "OptionString \"vorlanguageoptions\"\n{\n"
                                          "\"en\", \"English\"\n\"de\", \"Deutsch\"\n}\n"}});
    const LauncherWindow& window = createWindow();
    EXPECT_EQ(items(ui(window).languageList),
              (QStringList{"Use last settings", "English", "Deutsch"}));
    EXPECT_EQ(window.languageCodes(), (QStringList{"en", "de"}));
    EXPECT_EQ(ui(window).languageList->currentIndex(), 0);
}

TEST_F(LauncherWindowTest, AFailedStartStepIsReportedAndTheWindowStaysWhole)
{
    const QByteArray languages = "OptionString \"vorlanguageoptions\"\n{\n\"en\", \"English\"\n}\n";
    const struct {
        const char* name;
        bool damagedDataArchive;
        bool unreadableSettings;
        const char* reported;
        QStringList languageItems;
    } cases[] = {
        {"damaged data archive", true, false, "vor.ipk3: not a ZIP archive", {"Use last settings"}},
        {"unreadable settings", false, true, "vor-launcher.ini", {"Use last settings", "English"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove("vor.ipk3");
        QDir("vor-launcher.ini").removeRecursively();
        if (c.damagedDataArchive)
            writeFile("vor.ipk3", "not a ZIP archive");
        else
            writeZip("vor.ipk3", {{"menudef.txt", languages}});
        if (c.unreadableSettings) {
            ASSERT_TRUE(QDir().mkdir("vor-launcher.ini"));
        }
        QString reported;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            reported = dialog->text();
            dialog->defaultButton()->click();
        });
        LauncherWindow& window = createWindow();
        EXPECT_TRUE(reported.contains(c.reported)) << reported.toStdString();
        EXPECT_EQ(items(ui(window).languageList), c.languageItems)
            << "the data archive's name is cut";
        EXPECT_EQ(ui(window).activeAddonLabel->text(), "No addon selected.");
        EXPECT_TRUE(ui(window).launchWithAddonCheckBox->isHidden());
        EXPECT_EQ(ui(window).playButton->text(), "Play");
        EXPECT_EQ(ui(window).bannerPicture->picture().deviceIndependentSize(), QSizeF(1280, 200));
        EXPECT_EQ(ui(window).bannerOverlay->picture().deviceIndependentSize(), QSizeF(1280, 200));

        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ui(window).fitTimer->isActive(); }));
        const LauncherWindowControls controls = ui(window);
        for (const QComboBox* list : {controls.detailPresetList, controls.displacementTexturesList,
                                      controls.languageList}) {
            EXPECT_GT(list->minimumWidth(), 0) << "fitted to its texts";
            EXPECT_EQ(list->width(), list->minimumWidth());
        }
        window.setSettingsHorizontal(false);
        window.setSettingsHorizontal(true);
        for (const QComboBox* list :
             {controls.detailPresetList, controls.displacementTexturesList, controls.languageList})
            EXPECT_EQ(list->width(), list->minimumWidth()) << "the column and back keep widths";
    }
}

} // namespace
