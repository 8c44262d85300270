#include "gui/addons/addon_tile.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/tool_tip_placement.h"
#include "launcher_window_fixture.h"
#include "support/qt_printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

class ToolTipPlacementTest : public LauncherWindowTest {
protected:
    void TearDown() override
    {
        QToolTip::hideText();
        LauncherWindowTest::TearDown();
    }
};

namespace {

QWidget* shownToolTip()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "qtooltip_label" && window->isVisible())
            return window;
    return nullptr;
}

// The mouse rests on `control` at `at` until the control's tooltip shows.
QWidget* hover(QWidget* control, const QPoint& at)
{
    const QPoint global = control->mapToGlobal(at);
    QCursor::setPos(global);
    QHelpEvent rest(QEvent::ToolTip, at, global);
    QApplication::sendEvent(control, &rest);
    return shownToolTip();
}

// The tip covers no button of the window and leaves the mouse's point free.
void expectClearOfButtons(const QWidget* tip, const QWidget& window, const std::string& name)
{
    ASSERT_NE(tip, nullptr) << name;
    EXPECT_FALSE(tip->frameGeometry().contains(QCursor::pos())) << name;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QRect shown = button->visibleRegion().boundingRect();
        if (!button->isVisible() || shown.isEmpty())
            continue;
        const QRect onScreen = shown.translated(button->mapToGlobal(QPoint(0, 0)));
        EXPECT_FALSE(tip->frameGeometry().intersects(onScreen))
            << name << ": the tip at " << ::testing::PrintToString(tip->frameGeometry())
            << " covers " << button->objectName().toStdString() << " at "
            << ::testing::PrintToString(onScreen);
    }
}

} // namespace

TEST_F(ToolTipPlacementTest, TheLoadOrderDialogsTipsLeaveItsButtonsFree)
{
    AddonCatalogue addons;
    for (const char* name : {"a", "b", "c"}) {
        AddonRecord record;
        record.fileName = QString("%1.vor").arg(name);
        record.info.title = QString("Addon %1").arg(name);
        addons.append(record);
    }
    const TranslatableTexts texts;
    LoadOrderDialog dialog(texts, std::make_shared<AddonOverlapFinder>(), nullptr);
    dialog.setEditor(LoadOrderEditor(addons, "a.vor:b.vor"));
    dialog.show();
    const auto controls = ui(dialog);
    // The overlap line's details, several lines long, as a long load order gives them.
    controls.overlapLabel->setToolTip(
        "<p style=\"white-space:pre\">Addon b replaces files of Addon a:\n  maps/one.wad\n"
        "  maps/two.wad\n  sounds/three.ogg</p>");
    const QRect line = controls.overlapLabel->geometry();
    const auto over = [&](const QWidget* button) {
        return QPoint(button->geometry().center().x() - line.x(), line.height() / 2);
    };
    const struct {
        const char* name;
        QWidget* control;
        QPoint at;
    } cases[] = {
        {"the overlap line over Apply", controls.overlapLabel, over(controls.applyButton)},
        {"the overlap line over Cancel", controls.overlapLabel, over(controls.cancelButton)},
        {"the add arrow, above the remove arrow",
         controls.addButton,
         {controls.addButton->width() / 2, controls.addButton->height() - 3}},
        {"the move-up arrow, above the move-down arrow",
         controls.moveUpButton,
         {controls.moveUpButton->width() / 2, controls.moveUpButton->height() - 3}},
    };
    for (const auto& c : cases)
        expectClearOfButtons(hover(c.control, c.at), dialog, c.name);
}

TEST_F(ToolTipPlacementTest, TheWindowsTipsLeaveItsButtonsFree)
{
    for (const char* name : {"a", "b", "c"})
        writeZip(QString("%1.vor").arg(name),
                 {{"addoninfo.txt", QByteArray("title=Addon ") + name +
                                        "\ncredits=Anna\ncreditsfull=Maps: Anna\\nMusic: Bo\\n"
                                        "Words: Cy\\nPictures: Di\ndescription=Short.\n"}});
    writeFile("vor-launcher.ini",
              "[AddonSets]\r\nName1=A long campaign of two addons\r\nAddons1=a.vor:b.vor\r\n");
    LauncherWindow& window = scan(showWindow());
    window.chooseAddonSet("A long campaign of two addons");
    const QList<AddonTile*> all = ui(window).tilesPanel->tiles();
    ASSERT_EQ(all.size(), 3);
    QLabel* credits = all[0]->creditsLabel();
    QComboBox* sets = ui(window).addonSetList;
    ASSERT_FALSE(sets->toolTip().isEmpty());
    const struct {
        const char* name;
        QWidget* control;
        QPoint at;
    } cases[] = {
        {"the first tile's credits", credits, {credits->width() / 2, credits->height() - 2}},
        {"the chosen set, above Play's row", sets, {sets->width() / 2, sets->height() - 3}},
    };
    for (const auto& c : cases)
        expectClearOfButtons(hover(c.control, c.at), window, c.name);
}
