#include "core/i18n/po_catalogue.h"
#include "gui/screen_area.h"
#include "launcher_window_fixture.h"
#include "modal_answers.h"
#include "support/qt_printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

using LayoutTest = LauncherWindowTest;

int centreX(const QWidget* control)
{
    return control->x() + control->width() / 2;
}

int paddedWidth(const QWidget& window, const QString& caption)
{
    return window.fontMetrics().horizontalAdvance("_____" + caption + "_____");
}

// Every relation of the window that holds in both arrangements.
void expectCommonRelations(const LauncherWindow& window)
{
    const QRect panel = ui(window).settingsPanel->geometry();
    EXPECT_EQ(panel.top(), 155);
    EXPECT_EQ(ui(window).activeAddonPanel->x(), panel.x());
    EXPECT_EQ(ui(window).activeAddonPanel->y(), panel.bottom() + 1 + 5);
    EXPECT_GE(ui(window).activeAddonPanel->height(), 20);
    const QRect sets = ui(window).addonSetPanel->geometry();
    EXPECT_EQ(sets.x(), panel.x());
    EXPECT_EQ(sets.y(), ui(window).activeAddonPanel->geometry().bottom() + 1 + 5);
    EXPECT_LE(sets.right(), window.width() - 15) << "the addon set row fits the window";
    const LauncherWindowControls controls = ui(window);
    const QWidget* setControls[] = {controls.addonSetLabel, controls.addonSetList,
                                    controls.saveAddonSetButton, controls.renameAddonSetButton,
                                    controls.deleteAddonSetButton};
    for (const QWidget* control : setControls) {
        EXPECT_TRUE(ui(window).addonSetPanel->rect().contains(control->geometry()))
            << control->objectName().toStdString() << " is not clipped";
        EXPECT_GE(control->width(), control->minimumSizeHint().width())
            << control->objectName().toStdString();
    }
    EXPECT_LT(ui(window).addonSetLabel->geometry().right(), ui(window).addonSetList->x());
    // The buttons follow the list, or stand on a line of their own below it
    // where the row would be wider than the window.
    const QRect list = controls.addonSetList->geometry();
    const QRect save = controls.saveAddonSetButton->geometry();
    if (save.y() == list.y()) {
        EXPECT_LT(list.right(), save.x());
    } else {
        EXPECT_EQ(save.topLeft(), QPoint(0, list.bottom() + 1 + 5));
    }
    EXPECT_EQ(controls.renameAddonSetButton->y(), save.y());
    EXPECT_EQ(controls.deleteAddonSetButton->y(), save.y());
    EXPECT_LT(ui(window).saveAddonSetButton->geometry().right(),
              ui(window).renameAddonSetButton->x());
    EXPECT_LT(ui(window).renameAddonSetButton->geometry().right(),
              ui(window).deleteAddonSetButton->x());
    EXPECT_EQ(ui(window).playButton->x(), panel.x());
    EXPECT_EQ(ui(window).playButton->y(), sets.bottom() + 1 + 13);
    EXPECT_EQ(ui(window).exitButton->x(), ui(window).playButton->geometry().right() + 1 + 20);
    EXPECT_EQ(ui(window).scanAddonsButton->x(), ui(window).exitButton->geometry().right() + 1 + 20);
    EXPECT_EQ(ui(window).selectMultipleAddonsButton->x(),
              ui(window).scanAddonsButton->geometry().right() + 1 + 20);
    for (const QPushButton* button : {ui(window).exitButton, ui(window).scanAddonsButton,
                                      ui(window).selectMultipleAddonsButton})
        EXPECT_EQ(button->y(), ui(window).playButton->y());
    EXPECT_EQ(ui(window).tilesScrollArea->geometry(),
              QRect(panel.right() + 1 + 15, panel.y(),
                    window.width() - 15 - (panel.right() + 1 + 15), panel.height()));
    EXPECT_EQ(ui(window).detailPresetList->x(), 0);
    EXPECT_EQ(ui(window).detailPresetList->y(),
              ui(window).detailPresetLabel->geometry().bottom() + 1 + 5);
}

void expectRow(const LauncherWindow& window)
{
    expectCommonRelations(window);
    const QRect panel = ui(window).settingsPanel->geometry();
    EXPECT_LE(std::abs(centreX(ui(window).settingsPanel) - window.width() / 2), 1);
    const QComboBox* lists[] = {ui(window).detailPresetList, ui(window).displacementTexturesList,
                                ui(window).languageList};
    const QLabel* labels[] = {ui(window).detailPresetLabel, ui(window).displacementTexturesLabel,
                              ui(window).languageLabel};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lists[i]->y(), ui(window).detailPresetList->y());
        EXPECT_EQ(lists[i]->width(), lists[i]->minimumWidth());
        if (i > 0) {
            EXPECT_EQ(lists[i]->x(), lists[i - 1]->geometry().right() + 1 + 20);
        }
        EXPECT_LE(std::abs(centreX(labels[i]) - centreX(lists[i])), 1);
        EXPECT_EQ(labels[i]->geometry().bottom() + 1 + 5, lists[i]->y());
    }
    EXPECT_EQ(ui(window).developerCommentaryCheckBox->pos(),
              QPoint(0, ui(window).detailPresetList->geometry().bottom() + 1 + 5));
    EXPECT_EQ(panel.height(), ui(window).developerCommentaryCheckBox->geometry().bottom() + 1);
}

TEST_F(LayoutTest, SizingPassFitsListsButtonsAndHeight)
{
    const auto catalogue = PoCatalogue::parse("#: unit1.rsplay\nmsgid \"Play\"\n"
                                              "msgstr \"Spiel starten\"\n\n"
                                              "#: unit1.rsexit\nmsgid \"Exit\"\nmsgstr \"Ende\"\n");
    ASSERT_TRUE(catalogue);
    TranslatableTexts texts;
    texts.applyCatalogue(*catalogue);
    LauncherWindow& window = showWindow(texts);
    ASSERT_EQ(window.logicalDpiX(), 96);

    EXPECT_EQ(ui(window).playButton->width(), paddedWidth(window, "Spiel starten"));
    EXPECT_EQ(ui(window).exitButton->width(), ui(window).playButton->width());
    EXPECT_EQ(ui(window).scanAddonsButton->width(), paddedWidth(window, "Scan for addons"));
    EXPECT_EQ(ui(window).selectMultipleAddonsButton->width(),
              paddedWidth(window, "Select multiple addons"));
    for (const QComboBox* list : {ui(window).detailPresetList, ui(window).displacementTexturesList,
                                  ui(window).languageList}) {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, window.fontMetrics().horizontalAdvance(list->itemText(i)));
        EXPECT_EQ(list->width(), list->minimumWidth());
        // Frame and arrow come on top of the text, and 4 pixels more.
        EXPECT_GT(list->width(), widest + 4 + 10) << list->objectName().toStdString();
        EXPECT_LT(list->width(), widest + 4 + 60) << list->objectName().toStdString();
    }
    const int fitted = ui(window).playButton->geometry().bottom() + 1 + 15;
    EXPECT_EQ(window.height(), fitted);
    EXPECT_EQ(window.minimumHeight(), fitted);
    expectRow(window);
    EXPECT_FALSE(ui(window).fitTimer->isActive());
}

TEST_F(LayoutTest, ColumnAndBackRestoreTheWindow)
{
    LauncherWindow& window = showWindow();
    const QRect rowWindow = window.geometry();
    const int rowTop = window.y();
    const QRect rowPanel = ui(window).settingsPanel->geometry();
    const int minimumHeight = window.minimumHeight();
    const int widest = std::max({ui(window).detailPresetList->minimumWidth(),
                                 ui(window).displacementTexturesList->minimumWidth(),
                                 ui(window).languageList->minimumWidth()});

    window.setSettingsHorizontal(false);
    expectCommonRelations(window);
    EXPECT_EQ(ui(window).settingsPanel->x(), 15);
    const QWidget* column[] = {ui(window).detailPresetLabel,
                               ui(window).detailPresetList,
                               ui(window).displacementTexturesLabel,
                               ui(window).displacementTexturesList,
                               ui(window).languageLabel,
                               ui(window).languageList,
                               ui(window).developerCommentaryCheckBox};
    const int gaps[] = {5, 30, 5, 30, 5, 30};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(column[i]->x(), 0) << column[i]->objectName().toStdString();
        if (i > 0) {
            EXPECT_EQ(column[i]->y(), column[i - 1]->geometry().bottom() + 1 + gaps[i - 1])
                << column[i]->objectName().toStdString();
        }
    }
    for (const QComboBox* list : {ui(window).detailPresetList, ui(window).displacementTexturesList,
                                  ui(window).languageList})
        EXPECT_EQ(list->width(), widest);
    EXPECT_EQ(ui(window).settingsPanel->height(),
              ui(window).developerCommentaryCheckBox->geometry().bottom() + 1 + 30);
    const int columnHeight = ui(window).playButton->geometry().bottom() + 1 + 15;
    EXPECT_EQ(window.height(), columnHeight);
    // Its centre kept, as far as the screen lets it: at 200 % the column
    // is taller than there is room below.
    QRect centred = window.frameGeometry();
    centred.moveTop(centred.y() - window.y() + rowTop - (columnHeight - rowWindow.height()) / 2);
    EXPECT_EQ(window.frameGeometry(), keptInside(centred, availableArea(&window)));
    EXPECT_EQ(window.minimumHeight(), columnHeight) << "shrinking would hide settings controls";

    window.setSettingsHorizontal(true);
    expectRow(window);
    EXPECT_EQ(window.geometry(), rowWindow);
    EXPECT_EQ(window.minimumHeight(), minimumHeight);
    EXPECT_EQ(ui(window).settingsPanel->geometry(), rowPanel);
}

// The longest set name there can be, the set chosen, in every language of
// the launcher: the row fits the narrowest window in both arrangements.
TEST_F(LayoutTest, TheAddonSetRowFitsInEveryLanguage)
{
    writeFile("vor-launcher.ini", "[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=A\r\n"
                                  "addonFileName=a.vor\r\n\r\n[AddonSets]\r\nName1=" +
                                      QByteArray(200, 'W') + "\r\nAddons1=a.vor\r\n");
    for (const char* code : {"", "de", "es", "fr", "it", "pl", "pt", "ru"}) {
        SCOPED_TRACE(code);
        LauncherWindow& window = showWindow(textsIn(code));
        ASSERT_EQ(ui(window).addonSetList->currentText(), QString(200, u'W'));
        EXPECT_TRUE(ui(window).renameAddonSetButton->isEnabled());
        expectRow(window);
        window.setSettingsHorizontal(false);
        expectCommonRelations(window);
        window.setSettingsHorizontal(true);
    }
}

void expectHeightFitted(const LauncherWindow& window)
{
    const int fitted = ui(window).playButton->geometry().bottom() + 1 + 15;
    EXPECT_EQ(window.height(), fitted);
    EXPECT_EQ(window.minimumHeight(), fitted);
}

// Saving, renaming and deleting a set change the set row's width, and where
// its buttons move to a line of their own or back, the window's height follows
// Play in both arrangements, and a switch of arrangement and back restores it.
TEST_F(LayoutTest, TheWindowFitsTheSetRowAfterEachChange)
{
    writeFile("vor-launcher.ini", "[Launcher]\r\nLaunchWithAddon=1\r\naddonTitle=A\r\n"
                                  "addonFileName=a.vor\r\n");
    int wrapped = 0;
    for (const char* code : {"", "de", "es", "fr", "it", "pl", "pt", "ru"}) {
        SCOPED_TRACE(code);
        LauncherWindow& window = showWindow(textsIn(code));
        for (const bool horizontal : {true, false}) {
            SCOPED_TRACE(horizontal ? "row" : "column");
            window.setSettingsHorizontal(horizontal);
            const QRect before = window.geometry();
            const int rowHeight = ui(window).addonSetPanel->height();
            const struct {
                QWidget* button;
                ModalAnswers::Answer answer;
            } changes[] = {
                {ui(window).saveAddonSetButton,
                 [](QWidget& dialog) {
                     // Typed keys cannot carry "ą".
                     auto* edit = dialog.findChild<QLineEdit*>("edtAddonSetName");
                     ASSERT_NE(edit, nullptr);
                     edit->setText(QString::fromUtf8("Kampania zimowa z muzyką"));
                     QTest::keyClick(edit, Qt::Key_Return);
                 }},
                {ui(window).renameAddonSetButton, typeName("A")},
                {ui(window).deleteAddonSetButton, press(QMessageBox::Yes)},
            };
            for (const auto& change : changes) {
                SCOPED_TRACE(change.button->objectName().toStdString());
                ModalAnswers answers({change.answer});
                QTest::mouseClick(change.button, Qt::LeftButton);
                ASSERT_EQ(answers.opened.size(), 1);
                if (ui(window).addonSetPanel->height() != rowHeight)
                    ++wrapped;
                expectHeightFitted(window);
                expectCommonRelations(window);
            }
            EXPECT_EQ(window.height(), before.height()) << "the row is as it was";
        }
        window.setSettingsHorizontal(true);
        expectHeightFitted(window);
        expectRow(window);
    }
    EXPECT_GT(wrapped, 0) << "in some language the set row must wrap";
}

TEST_F(LayoutTest, AfterTheFirstSwitchThePanelFollowsTheWindowHeight)
{
    LauncherWindow& window = showWindow();
    window.resize(window.width(), window.height() + 40);
    EXPECT_EQ(ui(window).settingsPanel->height(),
              ui(window).developerCommentaryCheckBox->geometry().bottom() + 1)
        << "the panel must not follow the window before the first switch";

    window.setSettingsHorizontal(false);
    ui(window).tilesScrollArea->show();
    const int panelHeight = ui(window).settingsPanel->height();
    const int playTop = ui(window).playButton->y();
    window.resize(window.width(), window.height() + 50);
    EXPECT_EQ(ui(window).settingsPanel->height(), panelHeight + 50);
    EXPECT_EQ(ui(window).tilesScrollArea->height(), panelHeight + 50);
    EXPECT_EQ(ui(window).playButton->y(), playTop + 50);
    EXPECT_EQ(ui(window).activeAddonPanel->y(),
              ui(window).settingsPanel->geometry().bottom() + 1 + 5);
}

TEST_F(LayoutTest, EmptyListGetsFrameAndArrowOnly)
{
    LauncherWindow& window = showWindow();
    const int withItems = ui(window).languageList->width();
    const int widestItem = window.fontMetrics().horizontalAdvance("Use last settings");
    ui(window).languageList->clear();
    window.fitControlsToTexts();
    EXPECT_EQ(ui(window).languageList->width(), withItems - widestItem);
}

} // namespace
