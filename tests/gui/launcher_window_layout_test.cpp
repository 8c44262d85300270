#include "core/i18n/po_catalogue.h"
#include "launcher_window_fixture.h"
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

int paddedWidth(const QWidget& form, const QString& caption)
{
    return form.fontMetrics().horizontalAdvance("_____" + caption + "_____");
}

// Every relation of the window that holds in both arrangements.
void expectCommonRelations(const LauncherWindow& form)
{
    const QRect panel = ui(form).pnlSettingsControls->geometry();
    EXPECT_EQ(panel.top(), 155);
    EXPECT_EQ(ui(form).pnlActiveAddon->x(), panel.x());
    EXPECT_EQ(ui(form).pnlActiveAddon->y(), panel.bottom() + 1 + 5);
    EXPECT_GE(ui(form).pnlActiveAddon->height(), 20);
    EXPECT_EQ(ui(form).btnPlay->x(), panel.x());
    EXPECT_EQ(ui(form).btnPlay->y(), ui(form).pnlActiveAddon->geometry().bottom() + 1 + 13);
    EXPECT_EQ(ui(form).btnExit->x(), ui(form).btnPlay->geometry().right() + 1 + 20);
    EXPECT_EQ(ui(form).btnAddonScan->x(), ui(form).btnExit->geometry().right() + 1 + 20);
    EXPECT_EQ(ui(form).btnAddonMultiselect->x(),
              ui(form).btnAddonScan->geometry().right() + 1 + 20);
    for (const QPushButton* button :
         {ui(form).btnExit, ui(form).btnAddonScan, ui(form).btnAddonMultiselect})
        EXPECT_EQ(button->y(), ui(form).btnPlay->y());
    EXPECT_EQ(ui(form).tilesScrollArea->geometry(),
              QRect(panel.right() + 1 + 15, panel.y(), form.width() - 15 - (panel.right() + 1 + 15),
                    panel.height()));
    EXPECT_EQ(ui(form).cbDetailPreset->x(), 0);
    EXPECT_EQ(ui(form).cbDetailPreset->y(), ui(form).lblDetailPreset->geometry().bottom() + 1 + 5);
}

void expectRow(const LauncherWindow& form)
{
    expectCommonRelations(form);
    const QRect panel = ui(form).pnlSettingsControls->geometry();
    EXPECT_LE(std::abs(centreX(ui(form).pnlSettingsControls) - form.width() / 2), 1);
    const QComboBox* lists[] = {ui(form).cbDetailPreset, ui(form).cbDisplacementTextures,
                                ui(form).cbLanguage};
    const QLabel* labels[] = {ui(form).lblDetailPreset, ui(form).lblDisplacementTextures,
                              ui(form).lblLanguage};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lists[i]->y(), ui(form).cbDetailPreset->y());
        EXPECT_EQ(lists[i]->width(), lists[i]->minimumWidth());
        if (i > 0) {
            EXPECT_EQ(lists[i]->x(), lists[i - 1]->geometry().right() + 1 + 20);
        }
        EXPECT_LE(std::abs(centreX(labels[i]) - centreX(lists[i])), 1);
        EXPECT_EQ(labels[i]->geometry().bottom() + 1 + 5, lists[i]->y());
    }
    EXPECT_EQ(ui(form).chkbDeveloperCommentary->pos(),
              QPoint(0, ui(form).cbDetailPreset->geometry().bottom() + 1 + 5));
    EXPECT_EQ(panel.height(), ui(form).chkbDeveloperCommentary->geometry().bottom() + 1);
}

TEST_F(LayoutTest, SizingPassFitsListsButtonsAndHeight)
{
    const auto catalogue = PoCatalogue::parse("#: unit1.rsplay\nmsgid \"Play\"\n"
                                              "msgstr \"Spiel starten\"\n\n"
                                              "#: unit1.rsexit\nmsgid \"Exit\"\nmsgstr \"Ende\"\n");
    ASSERT_TRUE(catalogue);
    TranslatableTexts texts;
    texts.applyCatalogue(*catalogue);
    LauncherWindow& form = showForm(texts);
    ASSERT_EQ(form.logicalDpiX(), 96);

    EXPECT_EQ(ui(form).btnPlay->width(), paddedWidth(form, "Spiel starten"));
    EXPECT_EQ(ui(form).btnExit->width(), ui(form).btnPlay->width());
    EXPECT_EQ(ui(form).btnAddonScan->width(), paddedWidth(form, "Scan for addons"));
    EXPECT_EQ(ui(form).btnAddonMultiselect->width(), paddedWidth(form, "Select multiple addons"));
    for (const QComboBox* list :
         {ui(form).cbDetailPreset, ui(form).cbDisplacementTextures, ui(form).cbLanguage}) {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, form.fontMetrics().horizontalAdvance(list->itemText(i)));
        EXPECT_EQ(list->width(), list->minimumWidth());
        // Frame and arrow come on top of the text, and 4 pixels more.
        EXPECT_GT(list->width(), widest + 4 + 10) << list->objectName().toStdString();
        EXPECT_LT(list->width(), widest + 4 + 60) << list->objectName().toStdString();
    }
    const int fitted = ui(form).btnPlay->geometry().bottom() + 1 + 15;
    EXPECT_EQ(form.height(), fitted);
    EXPECT_EQ(form.minimumHeight(), fitted);
    expectRow(form);
    EXPECT_FALSE(ui(form).fitTimer->isActive());
}

TEST_F(LayoutTest, ColumnAndBackRestoreTheWindow)
{
    LauncherWindow& form = showForm();
    const QRect rowWindow = form.geometry();
    const int rowTop = form.y();
    const QRect rowPanel = ui(form).pnlSettingsControls->geometry();
    const int minimumHeight = form.minimumHeight();
    const int widest = std::max({ui(form).cbDetailPreset->minimumWidth(),
                                 ui(form).cbDisplacementTextures->minimumWidth(),
                                 ui(form).cbLanguage->minimumWidth()});

    form.settingsControlsHorizontal(false);
    expectCommonRelations(form);
    EXPECT_EQ(ui(form).pnlSettingsControls->x(), 15);
    const QWidget* column[] = {
        ui(form).lblDetailPreset,        ui(form).cbDetailPreset, ui(form).lblDisplacementTextures,
        ui(form).cbDisplacementTextures, ui(form).lblLanguage,    ui(form).cbLanguage,
        ui(form).chkbDeveloperCommentary};
    const int gaps[] = {5, 30, 5, 30, 5, 30};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(column[i]->x(), 0) << column[i]->objectName().toStdString();
        if (i > 0) {
            EXPECT_EQ(column[i]->y(), column[i - 1]->geometry().bottom() + 1 + gaps[i - 1])
                << column[i]->objectName().toStdString();
        }
    }
    for (const QComboBox* list :
         {ui(form).cbDetailPreset, ui(form).cbDisplacementTextures, ui(form).cbLanguage})
        EXPECT_EQ(list->width(), widest);
    EXPECT_EQ(ui(form).pnlSettingsControls->height(),
              ui(form).chkbDeveloperCommentary->geometry().bottom() + 1 + 30);
    const int columnHeight = ui(form).btnPlay->geometry().bottom() + 1 + 15;
    EXPECT_EQ(form.height(), columnHeight);
    EXPECT_EQ(form.y(), rowTop - (columnHeight - rowWindow.height()) / 2);
    EXPECT_EQ(form.minimumHeight(), columnHeight) << "shrinking would hide settings controls";

    form.settingsControlsHorizontal(true);
    expectRow(form);
    EXPECT_EQ(form.geometry(), rowWindow);
    EXPECT_EQ(form.minimumHeight(), minimumHeight);
    EXPECT_EQ(ui(form).pnlSettingsControls->geometry(), rowPanel);
}

TEST_F(LayoutTest, AfterTheFirstSwitchThePanelFollowsTheWindowHeight)
{
    LauncherWindow& form = showForm();
    form.resize(form.width(), form.height() + 40);
    EXPECT_EQ(ui(form).pnlSettingsControls->height(),
              ui(form).chkbDeveloperCommentary->geometry().bottom() + 1)
        << "the panel must not follow the window before the first switch";

    form.settingsControlsHorizontal(false);
    ui(form).tilesScrollArea->show();
    const int panelHeight = ui(form).pnlSettingsControls->height();
    const int playTop = ui(form).btnPlay->y();
    form.resize(form.width(), form.height() + 50);
    EXPECT_EQ(ui(form).pnlSettingsControls->height(), panelHeight + 50);
    EXPECT_EQ(ui(form).tilesScrollArea->height(), panelHeight + 50);
    EXPECT_EQ(ui(form).btnPlay->y(), playTop + 50);
    EXPECT_EQ(ui(form).pnlActiveAddon->y(),
              ui(form).pnlSettingsControls->geometry().bottom() + 1 + 5);
}

TEST_F(LayoutTest, EmptyListGetsFrameAndArrowOnly)
{
    LauncherWindow& form = showForm();
    const int withItems = ui(form).cbLanguage->width();
    const int widestItem = form.fontMetrics().horizontalAdvance("Use last settings");
    ui(form).cbLanguage->clear();
    form.fitControlsToTexts();
    EXPECT_EQ(ui(form).cbLanguage->width(), withItems - widestItem);
}

} // namespace
