#include "launcher_window_fixture.h"

#include "app/po_catalogue.h"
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
void expectCommonRelations(const TForm1& form)
{
    const QRect panel = form.pnlSettingsControls->geometry();
    EXPECT_EQ(panel.top(), 155);
    EXPECT_EQ(form.pnlActiveAddon->x(), panel.x());
    EXPECT_EQ(form.pnlActiveAddon->y(), panel.bottom() + 1 + 5);
    EXPECT_GE(form.pnlActiveAddon->height(), 20);
    EXPECT_EQ(form.btnPlay->x(), panel.x());
    EXPECT_EQ(form.btnPlay->y(), form.pnlActiveAddon->geometry().bottom() + 1 + 13);
    EXPECT_EQ(form.btnExit->x(), form.btnPlay->geometry().right() + 1 + 20);
    EXPECT_EQ(form.btnAddonScan->x(), form.btnExit->geometry().right() + 1 + 20);
    EXPECT_EQ(form.btnAddonMultiselect->x(), form.btnAddonScan->geometry().right() + 1 + 20);
    for (const QPushButton* button : {form.btnExit, form.btnAddonScan, form.btnAddonMultiselect})
        EXPECT_EQ(button->y(), form.btnPlay->y());
    EXPECT_EQ(form.ScrollBox1->geometry(),
              QRect(panel.right() + 1 + 15, panel.y(), form.width() - 15 - (panel.right() + 1 + 15),
                    panel.height()));
    EXPECT_EQ(form.cbDetailPreset->x(), 0);
    EXPECT_EQ(form.cbDetailPreset->y(), form.lblDetailPreset->geometry().bottom() + 1 + 5);
}

void expectRow(const TForm1& form)
{
    expectCommonRelations(form);
    const QRect panel = form.pnlSettingsControls->geometry();
    EXPECT_LE(std::abs(centreX(form.pnlSettingsControls) - form.width() / 2), 1);
    const QComboBox* lists[] = {form.cbDetailPreset, form.cbDisplacementTextures, form.cbLanguage};
    const QLabel* labels[] = {form.lblDetailPreset, form.lblDisplacementTextures, form.lblLanguage};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lists[i]->y(), form.cbDetailPreset->y());
        EXPECT_EQ(lists[i]->width(), lists[i]->minimumWidth());
        if (i > 0) {
            EXPECT_EQ(lists[i]->x(), lists[i - 1]->geometry().right() + 1 + 20);
        }
        EXPECT_LE(std::abs(centreX(labels[i]) - centreX(lists[i])), 1);
        EXPECT_EQ(labels[i]->geometry().bottom() + 1 + 5, lists[i]->y());
    }
    EXPECT_EQ(form.chkbDeveloperCommentary->pos(),
              QPoint(0, form.cbDetailPreset->geometry().bottom() + 1 + 5));
    EXPECT_EQ(panel.height(), form.chkbDeveloperCommentary->geometry().bottom() + 1);
}

TEST_F(LayoutTest, SizingPassFitsListsButtonsAndHeight)
{
    const auto catalogue = PoCatalogue::parse("#: unit1.rsplay\nmsgid \"Play\"\n"
                                              "msgstr \"Spiel starten\"\n\n"
                                              "#: unit1.rsexit\nmsgid \"Exit\"\nmsgstr \"Ende\"\n");
    ASSERT_TRUE(catalogue);
    TranslatableTexts texts;
    texts.applyCatalogue(*catalogue);
    TForm1& form = showForm(texts);
    ASSERT_EQ(form.logicalDpiX(), 96);

    EXPECT_EQ(form.btnPlay->width(), paddedWidth(form, "Spiel starten"));
    EXPECT_EQ(form.btnExit->width(), form.btnPlay->width());
    EXPECT_EQ(form.btnAddonScan->width(), paddedWidth(form, "Scan for addons"));
    EXPECT_EQ(form.btnAddonMultiselect->width(), paddedWidth(form, "Select multiple addons"));
    for (const QComboBox* list :
         {form.cbDetailPreset, form.cbDisplacementTextures, form.cbLanguage}) {
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, form.fontMetrics().horizontalAdvance(list->itemText(i)));
        EXPECT_EQ(list->width(), list->minimumWidth());
        // Frame and arrow come on top of the text, and 4 pixels more.
        EXPECT_GT(list->width(), widest + 4 + 10) << list->objectName().toStdString();
        EXPECT_LT(list->width(), widest + 4 + 60) << list->objectName().toStdString();
    }
    const int fitted = form.btnPlay->geometry().bottom() + 1 + 15;
    EXPECT_EQ(form.height(), fitted);
    EXPECT_EQ(form.minimumHeight(), fitted);
    expectRow(form);
    EXPECT_FALSE(form.delayedExecutionTimer->isActive());
}

TEST_F(LayoutTest, ColumnAndBackRestoreTheWindow)
{
    TForm1& form = showForm();
    const QRect rowWindow = form.geometry();
    const int rowTop = form.y();
    const QRect rowPanel = form.pnlSettingsControls->geometry();
    const int minimumHeight = form.minimumHeight();
    const int widest =
        std::max({form.cbDetailPreset->minimumWidth(), form.cbDisplacementTextures->minimumWidth(),
                  form.cbLanguage->minimumWidth()});

    form.settingsControlsHorizontal(false);
    expectCommonRelations(form);
    EXPECT_EQ(form.pnlSettingsControls->x(), 15);
    const QWidget* column[] = {
        form.lblDetailPreset,        form.cbDetailPreset, form.lblDisplacementTextures,
        form.cbDisplacementTextures, form.lblLanguage,    form.cbLanguage,
        form.chkbDeveloperCommentary};
    const int gaps[] = {5, 30, 5, 30, 5, 30};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(column[i]->x(), 0) << column[i]->objectName().toStdString();
        if (i > 0) {
            EXPECT_EQ(column[i]->y(), column[i - 1]->geometry().bottom() + 1 + gaps[i - 1])
                << column[i]->objectName().toStdString();
        }
    }
    for (const QComboBox* list :
         {form.cbDetailPreset, form.cbDisplacementTextures, form.cbLanguage})
        EXPECT_EQ(list->width(), widest);
    EXPECT_EQ(form.pnlSettingsControls->height(),
              form.chkbDeveloperCommentary->geometry().bottom() + 1 + 30);
    const int columnHeight = form.btnPlay->geometry().bottom() + 1 + 15;
    EXPECT_EQ(form.height(), columnHeight);
    EXPECT_EQ(form.y(), rowTop - (columnHeight - rowWindow.height()) / 2);
    EXPECT_EQ(form.minimumHeight(), minimumHeight);

    form.settingsControlsHorizontal(true);
    expectRow(form);
    EXPECT_EQ(form.geometry(), rowWindow);
    EXPECT_EQ(form.pnlSettingsControls->geometry(), rowPanel);
}

TEST_F(LayoutTest, AfterTheFirstSwitchThePanelFollowsTheWindowHeight)
{
    TForm1& form = showForm();
    form.resize(form.width(), form.height() + 40);
    EXPECT_EQ(form.pnlSettingsControls->height(),
              form.chkbDeveloperCommentary->geometry().bottom() + 1)
        << "the panel must not follow the window before the first switch";

    form.settingsControlsHorizontal(false);
    form.ScrollBox1->show();
    const int panelHeight = form.pnlSettingsControls->height();
    const int playTop = form.btnPlay->y();
    form.resize(form.width(), form.height() + 50);
    EXPECT_EQ(form.pnlSettingsControls->height(), panelHeight + 50);
    EXPECT_EQ(form.ScrollBox1->height(), panelHeight + 50);
    EXPECT_EQ(form.btnPlay->y(), playTop + 50);
    EXPECT_EQ(form.pnlActiveAddon->y(), form.pnlSettingsControls->geometry().bottom() + 1 + 5);
}

TEST_F(LayoutTest, EmptyListGetsFrameAndArrowOnly)
{
    TForm1& form = showForm();
    const int withItems = form.cbLanguage->width();
    const int widestItem = form.fontMetrics().horizontalAdvance("Use last settings");
    form.cbLanguage->clear();
    form.delayedExecution();
    EXPECT_EQ(form.cbLanguage->width(), withItems - widestItem);
}

} // namespace
