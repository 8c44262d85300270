#include "core/i18n/po_catalogue.h"
#include "gui/image_control.h"
#include "launcher_window_fixture.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QAccessible>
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

TEST_F(LauncherWindowTest, FirstStartShowsDefaults)
{
    LauncherWindow& form = createForm();
    EXPECT_EQ(form.windowTitle(), "Vorthane");
    EXPECT_EQ(form.minimumWidth(), 900);
    EXPECT_EQ(items(ui(form).cbDetailPreset),
              (QStringList{"Use last settings", "Reset to default settings",
                           "Very low detail (fastest)", "Low detail (faster)", "Normal detail",
                           "High detail (prettier)", "Very high detail (beautiful)"}));
    EXPECT_EQ(items(ui(form).cbDisplacementTextures),
              (QStringList{"Disable (faster)", "Enable (beautiful)"}));
    EXPECT_EQ(items(ui(form).cbLanguage), QStringList{"Use last settings"});
    for (const QComboBox* list :
         {ui(form).cbDetailPreset, ui(form).cbDisplacementTextures, ui(form).cbLanguage})
        EXPECT_EQ(list->currentIndex(), 0) << list->objectName().toStdString();
    EXPECT_EQ(ui(form).lblDetailPreset->text(), "Detail preset:");
    EXPECT_EQ(ui(form).lblDisplacementTextures->text(), "Displacement textures:");
    EXPECT_EQ(ui(form).lblLanguage->text(), "Game language:");
    EXPECT_EQ(ui(form).chkbDeveloperCommentary->text(), "Developer commentary");
    EXPECT_FALSE(ui(form).chkbDeveloperCommentary->isChecked());
    EXPECT_EQ(ui(form).chkbLaunchWithAddon->text(), "Launch with:");
    EXPECT_TRUE(ui(form).chkbLaunchWithAddon->isHidden());
    EXPECT_FALSE(ui(form).chkbLaunchWithAddon->isChecked());
    EXPECT_EQ(ui(form).lblActiveAddon->text(), "No addon selected.");
    EXPECT_EQ(ui(form).lblActiveAddon->pos(), QPoint(0, 0));
    EXPECT_EQ(ui(form).btnPlay->text(), "Play");
    EXPECT_EQ(ui(form).btnExit->text(), "Exit");
    EXPECT_EQ(ui(form).btnAddonScan->text(), "Scan for addons");
    EXPECT_EQ(ui(form).btnAddonMultiselect->text(), "Select multiple addons");
    EXPECT_TRUE(ui(form).tilesScrollArea->isHidden());
    EXPECT_EQ(ui(form).banner->picture().size(), QSize(1280, 200));
    EXPECT_EQ(ui(form).bannerOverlay->picture().size(), QSize(1280, 200));
    EXPECT_TRUE(ui(form).bannerOverlay->picture().hasAlphaChannel());
    EXPECT_TRUE(ui(form).overlayTimer->isActive());
    EXPECT_EQ(ui(form).overlayTimer->interval(), 100);
    EXPECT_FALSE(QFile::exists("vor-launcher.ini"));
}

TEST_F(LauncherWindowTest, FocusMovesThroughTheControlsInOrder)
{
    LauncherWindow& form = showForm();
    const QWidget* expected[] = {ui(form).btnPlay,        ui(form).btnExit,
                                 ui(form).btnAddonScan,   ui(form).btnAddonMultiselect,
                                 ui(form).cbDetailPreset, ui(form).cbDisplacementTextures,
                                 ui(form).cbLanguage,     ui(form).chkbDeveloperCommentary};
    form.activateWindow();
    ui(form).btnPlay->setFocus();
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
        const LauncherWindow& form = createForm();
        EXPECT_EQ(!ui(form).chkbLaunchWithAddon->isHidden(), c.visible) << c.stored.toStdString();
        EXPECT_EQ(ui(form).chkbLaunchWithAddon->isChecked(), c.ticked) << c.stored.toStdString();
        EXPECT_EQ(ui(form).lblActiveAddon->text(), c.label) << c.stored.toStdString();
        if (c.visible) {
            EXPECT_EQ(ui(form).lblActiveAddon->x(),
                      ui(form).chkbLaunchWithAddon->geometry().right() + 1);
        }
    }
}

TEST_F(LauncherWindowTest, ListsAreAnnouncedByTheirLabels)
{
    const LauncherWindowControls controls = ui(createForm());
    for (auto [list, label] : {std::pair{controls.cbDetailPreset, controls.lblDetailPreset},
                               {controls.cbDisplacementTextures, controls.lblDisplacementTextures},
                               {controls.cbLanguage, controls.lblLanguage}}) {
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
        EXPECT_EQ(ui(createForm()).cbDisplacementTextures->currentIndex(), c.index)
            << c.stored.toStdString();
    }
}

TEST_F(LauncherWindowTest, HidingTheCheckBoxTwiceKeepsTheFirstText)
{
    LauncherWindow& form = createForm();
    form.chkbLaunchWithAddonVisibilityChange(true);
    ui(form).lblActiveAddon->setText("\"Chosen\"");
    EXPECT_FALSE(ui(form).chkbLaunchWithAddon->isHidden());
    form.chkbLaunchWithAddonVisibilityChange(false);
    EXPECT_EQ(ui(form).lblActiveAddon->text(), "No addon selected.");
    ui(form).lblActiveAddon->setText("kept");
    form.chkbLaunchWithAddonVisibilityChange(false);
    EXPECT_EQ(ui(form).lblActiveAddon->text(), "kept");
}

TEST_F(LauncherWindowTest, OverlayRisesRestsAndSinks)
{
    LauncherWindow& form = createForm();
    const struct {
        int offset;
        int interval;
    } ticks[] = {{1, 100}, {2, 100}, {3, 100},  {4, 1000}, {3, 100},
                 {2, 100}, {1, 100}, {0, 1000}, {1, 100},  {2, 100}};
    int tick = 0;
    for (const auto& expected : ticks) {
        ++tick;
        form.stepOverlay();
        EXPECT_EQ(form.overlayOffset(), expected.offset) << "tick " << tick;
        EXPECT_EQ(ui(form).overlayTimer->interval(), expected.interval) << "tick " << tick;
        EXPECT_EQ(ui(form).bannerOverlay->geometry(),
                  QRect(0, -expected.offset, form.width(), 140));
        EXPECT_EQ(ui(form).banner->geometry(), QRect(0, 0, form.width(), 140));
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
    LauncherWindow& form = createForm(texts);
    EXPECT_EQ(form.windowTitle(), "Vorthane");
    EXPECT_EQ(ui(form).cbDetailPreset->itemText(0), "Letzte Einstellungen");
    EXPECT_EQ(ui(form).cbLanguage->itemText(0), "Letzte Einstellungen");
    EXPECT_EQ(ui(form).lblActiveAddon->text(), QString::fromUtf8("Kein Addon gew\xc3\xa4hlt."));
}

TEST_F(LauncherWindowTest, ExitWritesNothing)
{
    LauncherWindow& form = showForm();
    ui(form).chkbDeveloperCommentary->setChecked(true);
    QTest::mouseClick(ui(form).btnExit, Qt::LeftButton);
    EXPECT_TRUE(form.exitRequested());
    EXPECT_FALSE(QFile::exists("vor-launcher.ini"));
}

TEST_F(LauncherWindowTest, WindowMovesOnlyFromBannerBackgroundAndSettingsPanel)
{
    LauncherWindow& form = showForm();
    const struct {
        QWidget* control;
        QPoint at;
        bool moves;
    } cases[] = {
        {ui(form).banner, {5, 130}, true},
        {ui(form).bannerOverlay, {400, 50}, true},
        {&form, {5, form.height() - 5}, true},
        {ui(form).pnlSettingsControls, {ui(form).cbDetailPreset->geometry().right() + 5, 2}, true},
        {ui(form).lblDetailPreset, {2, 2}, false},
        {ui(form).chkbDeveloperCommentary, {2, 2}, false},
        {ui(form).pnlActiveAddon, {1, ui(form).pnlActiveAddon->height() - 1}, false},
        {ui(form).lblActiveAddon, {2, 2}, false},
        {ui(form).btnExit, {2, 2}, false},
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

TEST_F(LauncherWindowTest, GameLanguagesComeFromTheDataArchive)
{
    writeZip("vor.ipk3", {{"menudef.txt", "OptionString \"vorlanguageoptions\"\n{\n"
                                          "\"en\", \"English\"\n\"de\", \"Deutsch\"\n}\n"}});
    const LauncherWindow& form = createForm();
    EXPECT_EQ(items(ui(form).cbLanguage), (QStringList{"Use last settings", "English", "Deutsch"}));
    EXPECT_EQ(form.languageCodes(), (QStringList{"en", "de"}));
    EXPECT_EQ(ui(form).cbLanguage->currentIndex(), 0);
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
        LauncherWindow& form = createForm();
        EXPECT_TRUE(reported.contains(c.reported)) << reported.toStdString();
        EXPECT_EQ(items(ui(form).cbLanguage), c.languageItems) << "the data archive's name is cut";
        EXPECT_EQ(ui(form).lblActiveAddon->text(), "No addon selected.");
        EXPECT_TRUE(ui(form).chkbLaunchWithAddon->isHidden());
        EXPECT_EQ(ui(form).btnPlay->text(), "Play");

        form.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ui(form).fitTimer->isActive(); }));
        const LauncherWindowControls controls = ui(form);
        for (const QComboBox* list :
             {controls.cbDetailPreset, controls.cbDisplacementTextures, controls.cbLanguage}) {
            EXPECT_GT(list->minimumWidth(), 0) << "fitted to its texts";
            EXPECT_EQ(list->width(), list->minimumWidth());
        }
        form.settingsControlsHorizontal(false);
        form.settingsControlsHorizontal(true);
        for (const QComboBox* list :
             {controls.cbDetailPreset, controls.cbDisplacementTextures, controls.cbLanguage})
            EXPECT_EQ(list->width(), list->minimumWidth()) << "the column and back keep widths";
    }
}

} // namespace
