/*
 * Measures contrast on rendered pictures of the launcher's window and dialogs. A focus indicator
 * is found by comparing a picture of the window without focus on the control with one that has it;
 * an edge is measured on an unfocused picture. The helpers therefore move the focus themselves and
 * leave it changed. Fixtures first make the window active, because a widget in an inactive window
 * does not have focus, and bring controls into an enabled state before they are measured.
 */
#include "gui/addon_set_name_dialog.h"
#include "gui/addons/addon_tile.h"
#include "gui/colour_contrast.h"
#include "launcher_window_fixture.h"
#include "rendered_contrast.h"
#include "support/qt_printing.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionButton>

#include <functional>

// What WCAG 2.2 asks of controls (non-text contrast, focus appearance),
// measured on the window's pixels: an edge of 3:1 against what lies behind
// every control, and a focus indicator of 3:1 against the pixels beside it,
// two pixels across, on every side of what it marks.

namespace {

constexpr double nonTextContrast = 3.0;

// A widget with the name that failure messages give it. The widget stays owned by its window.
struct Control {
    std::string name;
    QWidget* widget;
};

// A window with a stored addon in a set, so that every control of it is
// enabled, and with its tiles shown or not.
class FocusAndEdgesTest : public LauncherWindowTest {
protected:
    // The addons and settings are written before the window is created, so that it starts with
    // them in its game folder. Calling this again replaces the previous window, and references to
    // that one become invalid.
    LauncherWindow& activeWindow(bool tilesShown)
    {
        writeZip("a.vor", {{"addoninfo.txt", "title=Addon A\ncredits=Anna"}});
        writeZip("b.vor", {{"addoninfo.txt", "title=Addon B\ncredits=Ben"}});
        writeFile("vor-launcher.ini", "[Launcher]\nLaunchWithAddon=1\naddonTitle=Addon A\n"
                                      "addonFileName=a.vor\naddonSet=Alone\n"
                                      "[AddonSets]\nName1=Alone\nAddons1=a.vor\n");
        LauncherWindow& window = showWindow();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        if (tilesShown) {
            // Tiles must be built before one can be selected; selecting a.vor makes the first tile
            // the selected one that tileTitles() relies on.
            scan(window);
            window.selectAddon("a.vor");
        }
        return window;
    }

    // The enabled ones: a disabled control is none to use now. A tile's
    // addon is no set, so that renaming and deleting a set are disabled
    // beside the tiles.
    static QList<Control> windowControls(const LauncherWindow& window)
    {
        QList<Control> enabled = allWindowControls(window);
        enabled.removeIf([](const Control& control) { return !control.widget->isEnabled(); });
        // Of the 13 controls listed below, renaming and deleting are disabled beside the tiles,
        // which leaves 11. The bound keeps the tests from passing on a nearly empty list.
        EXPECT_GE(enabled.size(), 11);
        return enabled;
    }

    // Lists the controls whatever their state; windowControls() takes out the disabled ones.
    static QList<Control> allWindowControls(const LauncherWindow& window)
    {
        const LauncherWindowControls controls = ui(window);
        return {{"Play", controls.playButton},
                {"Exit", controls.exitButton},
                {"Scan for addons", controls.scanAddonsButton},
                {"Select multiple addons", controls.selectMultipleAddonsButton},
                {"detail preset", controls.detailPresetList},
                {"displacement textures", controls.displacementTexturesList},
                {"game language", controls.languageList},
                {"Developer commentary", controls.developerCommentaryCheckBox},
                {"Launch with", controls.launchWithAddonCheckBox},
                {"addon set", controls.addonSetList},
                {"save set", controls.saveAddonSetButton},
                {"rename set", controls.renameAddonSetButton},
                {"delete set", controls.deleteAddonSetButton}};
    }

    // Needs a finished scan with at least two tiles, the first of them selected, as
    // activeWindow(true) leaves it.
    static QList<Control> tileTitles(const LauncherWindow& window)
    {
        AddonTilesPanel* tiles = ui(window).tilesPanel;
        return {{"the selected tile's title", tiles->tile(0)->titleButton()},
                {"another tile's title", tiles->tile(1)->titleButton()}};
    }
};

// The part of a check box that shows whether it is ticked.
QRect checkBoxIndicator(const QImage& picture, QCheckBox& box)
{
    // The style computes the indicator's rectangle in the box's own coordinates from this option,
    // so the option must carry the box's current size and state. placeIn() then locates that
    // rectangle in the picture.
    QStyleOptionButton option;
    option.initFrom(&box);
    return placeIn(picture, box,
                   box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box));
}

// The edge of the control as it shows unfocused; a check box's is its box's.
double controlEdgeContrast(QWidget& window, QWidget& control)
{
    // A focus indicator left on the control would be measured in place of its edge. The picture
    // must be taken after this.
    if (QWidget* focused = window.focusWidget())
        focused->clearFocus();
    const QImage picture = pictureOf(window);
    // The widget's rectangle also covers the caption, which has no edge of its own, so that
    // measuring it whole would say nothing about the box.
    if (auto* box = qobject_cast<QCheckBox*>(&control))
        return edgeContrast(picture, checkBoxIndicator(picture, *box));
    return edgeContrast(picture, placeIn(picture, control));
}

// What changes around the control between the two pictures.
FocusIndicator focusIndicatorAround(const QImage& unfocused, const QImage& focused,
                                    const QWidget& control)
{
    // The picture is in device pixels, so the margin grows with the scale: 4 pixels at 100 %, 8 at
    // 200 %. It takes in indicators drawn outside the control's rectangle.
    const int margin = qRound(4 * focused.devicePixelRatio());
    return focusIndicator(unfocused, focused,
                          placeIn(focused, control).adjusted(-margin, -margin, margin, margin));
}

void expectPlain(const FocusIndicator& found, qreal scale, const std::string& what)
{
    EXPECT_TRUE(found.onEverySide) << what;
    // Thickness is counted in device pixels too: at a scale of 1.5 at least 3 are needed, at 2 at
    // least 4.
    EXPECT_GE(found.thinnest, qRound(2 * scale)) << what;
    EXPECT_GE(found.leastContrast, nonTextContrast) << what;
}

// With focus elsewhere, then on the control as a click gives it: no key moved it.
void expectPlainFocus(QWidget& window, const Control& control, const std::string& where = {})
{
    // The baseline must show no focus on this control, or the two pictures would not differ there
    // and no indicator would be found.
    if (QWidget* focused = window.focusWidget())
        focused->clearFocus();
    const QImage unfocused = pictureOf(window);
    control.widget->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(control.widget->hasFocus()) << control.name;
    const QImage focused = pictureOf(window);
    expectPlain(focusIndicatorAround(unfocused, focused, *control.widget),
                window.devicePixelRatio(), control.name + where);
}

TEST_F(FocusAndEdgesTest, PlayShowsItsFocusAtStart)
{
    LauncherWindow& window = activeWindow(false);
    QPushButton* play = ui(window).playButton;
    ASSERT_TRUE(play->hasFocus());
    // The pictures are taken in the opposite order to expectPlainFocus(), because the focus the
    // window opens with is what counts here; setting it again would hide a difference.
    const QImage atStart = pictureOf(window);
    play->clearFocus();
    expectPlain(focusIndicatorAround(pictureOf(window), atStart, *play), window.devicePixelRatio(),
                "Play");
}

TEST_F(FocusAndEdgesTest, EveryControlOfTheWindowShowsItsFocusAndItsEdge)
{
    // Each pass creates a new window and writes the files afresh, so nothing carries over from the
    // pass without tiles.
    for (const bool tilesShown : {false, true}) {
        LauncherWindow& window = activeWindow(tilesShown);
        QList<Control> controls = windowControls(window);
        if (tilesShown)
            controls += tileTitles(window);
        const std::string where = tilesShown ? ", beside the tiles" : "";
        for (const Control& control : controls) {
            // This leaves the focus on the control; controlEdgeContrast() removes it again before
            // measuring the edge.
            expectPlainFocus(window, control, where);
            EXPECT_GE(controlEdgeContrast(window, *control.widget), nonTextContrast)
                << control.name << where;
        }
    }
}

// Shows a load order dialog with three addons, two of them in the load order. The constructor
// makes it active and gives both lists a current row, which the selection test compares.
class LoadOrderDialogLooksTest : public testing::Test {
protected:
    LoadOrderDialogLooksTest()
    {
        AddonCatalogue catalogue(3);
        for (int i = 0; i < 3; ++i) {
            catalogue[i].fileName = QString("addon%1.vor").arg(i);
            catalogue[i].info.title = QString("Title %1").arg(i);
        }
        m_dialog.setEditor(LoadOrderEditor(catalogue, "addon0.vor:addon1.vor"));
        m_dialog.show();
        m_dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
        ui(m_dialog).availableList->setCurrentRow(0);
        ui(m_dialog).loadOrderList->setCurrentRow(0);
    }

    QList<Control> controls() const
    {
        const LoadOrderDialogControls controls = ui(m_dialog);
        return {{"available addons", controls.availableList},
                {"load order", controls.loadOrderList},
                {"Apply", controls.applyButton},
                {"Cancel", controls.cancelButton}};
    }

    // Declared before the dialog, whose constructor receives it: members are initialised in this
    // order and destroyed in reverse.
    TranslatableTexts m_texts;
    LoadOrderDialog m_dialog{m_texts, std::make_shared<AddonOverlapFinder>(), nullptr};
};

TEST_F(LoadOrderDialogLooksTest, EveryControlShowsItsFocusAndItsEdge)
{
    for (const Control& control : controls()) {
        expectPlainFocus(m_dialog, control);
        EXPECT_GE(controlEdgeContrast(m_dialog, *control.widget), nonTextContrast) << control.name;
    }
    // The arrows take no focus; those that act show their edge.
    QToolButton* add = ui(m_dialog).addButton;
    // Asserted first, since the contrast of a disabled arrow would say nothing about one that
    // acts.
    ASSERT_TRUE(add->isEnabled());
    EXPECT_GE(controlEdgeContrast(m_dialog, *add), nonTextContrast);
}

TEST_F(LoadOrderDialogLooksTest, OnlyTheListWithFocusShowsItsSelectionStrongly)
{
    QListWidget* lists[] = {ui(m_dialog).availableList, ui(m_dialog).loadOrderList};
    // The selected first row's colour, left of its text.
    const auto selectionContrast = [&](const QImage& picture, QListWidget* list) {
        // The item's rectangle is in viewport coordinates and has to be mapped to the dialog
        // before it can be looked up in the dialog's picture.
        const QRect row = list->visualItemRect(list->item(0));
        const QPoint inside = list->viewport()->mapTo(&m_dialog, row.topLeft() + QPoint(1, 3));
        // Layout coordinates become picture pixels by the scale: the point (11, 23) is read at
        // (22, 46) at 200 %.
        const QColor selection = picture.pixelColor(inside * picture.devicePixelRatio());
        // Compared with the list's own background, so 1.0 would mean that the selection cannot be
        // seen.
        return contrastRatio(selection, list->palette().color(QPalette::Base));
    };
    // With two lists, 1 - focused is the index of the other one, so each list is measured once
    // with focus and once without.
    for (int focused = 0; focused < 2; ++focused) {
        lists[focused]->setFocus(Qt::TabFocusReason);
        const QImage picture = pictureOf(m_dialog);
        const double strong = selectionContrast(picture, lists[focused]);
        const double weak = selectionContrast(picture, lists[1 - focused]);
        // The bound is relative: a weak selection of 1.4 requires at least 2.1 from the list with
        // focus. The next check keeps the weak one from passing by vanishing.
        EXPECT_GE(strong, weak * 1.5) << lists[focused]->objectName().toStdString() << " has focus";
        EXPECT_GE(weak, 1.3) << "the other list's selection still shows";
    }
}

// A question as the launcher asks one, and the error dialog.
TEST(MessageBoxLooks, ButtonsShowTheirFocusAndEdge)
{
    QMessageBox box(QMessageBox::Question, "Vorthane Launcher", "Delete the set?",
                    QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    // The default button is measured as well as the other, since a style may draw the two
    // differently.
    for (const Control& control : QList<Control>{{"Yes", box.button(QMessageBox::Yes)},
                                                 {"No", box.button(QMessageBox::No)}}) {
        expectPlainFocus(box, control);
        EXPECT_GE(controlEdgeContrast(box, *control.widget), nonTextContrast) << control.name;
    }
}

TEST(NameDialogLooks, TheFieldAndButtonsShowTheirFocusAndEdge)
{
    const TranslatableTexts texts;
    AddonSetNameDialog dialog(texts, "Winter", nullptr);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (const Control& control :
         QList<Control>{{"name", dialog.findChild<QLineEdit*>("edtAddonSetName")},
                        {"OK", buttons->button(QDialogButtonBox::Ok)},
                        {"Cancel", buttons->button(QDialogButtonBox::Cancel)}}) {
        // A field with another name or a button the box does not have comes back as null, and the
        // helpers dereference the widget.
        ASSERT_NE(control.widget, nullptr) << control.name;
        expectPlainFocus(dialog, control);
        EXPECT_GE(controlEdgeContrast(dialog, *control.widget), nonTextContrast) << control.name;
    }
}

} // namespace
