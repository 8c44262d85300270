/*
 * Drives the load order dialog with simulated clicks, keys and drops, and reads back list rows,
 * button states, label texts and accessibility data. The first tests use a dialog on its own with
 * made-up records; the next ones need real archives on disk, because the overlap line comes from
 * their contents; the last open the dialog from the launcher window. Overlap results arrive some
 * time after the load order changes, so tests wait for the expected text instead of reading it at
 * once. From the launcher the dialog runs modally: the click that opens it returns only after it
 * closes, so whatever a test does inside must be arranged beforehand on a timer.
 */
#include "gui/addons/addon_tile.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/addons/load_order_list.h"
#include "launcher_window_fixture.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSemaphore>
#include <QThreadPool>
#include <QToolButton>

#include <filesystem>
#include <functional>

namespace {

// Takes every row as it stands, so the end-of-list entry of a load order comes out as " ".
// Expected load orders therefore end with " ", while lists of available addons do not.
QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// Numbers and letters run together: catalogue(4) gives addon0.vor to addon3.vor, titled Title A to
// Title D. No files are written for these records, and with more than 26 the titles would run past
// the letter Z.
AddonCatalogue catalogue(int count)
{
    AddonCatalogue records;
    for (int i = 0; i < count; ++i) {
        AddonRecord record;
        record.fileName = QString("addon%1.vor").arg(i);
        record.info.title = QString("Title %1").arg(QChar('A' + i));
        records.append(record);
    }
    return records;
}

// Each test starts with a shown dialog that has Title C loaded and Title A, Title B and Title D
// available. A test that needs another start calls setEditor again on the same dialog.
class LoadOrderDialogTest : public testing::Test {
protected:
    LoadOrderDialogTest()
    {
        // Record 2 is the third one, so addon2.vor is the addon titled Title C.
        m_dialog.setEditor(LoadOrderEditor(catalogue(4), "addon2.vor"));
        m_dialog.show();
    }

    // Declared before the dialog, which is constructed with it: members are initialised in
    // declaration order and destroyed in reverse, so the texts exist for the dialog's whole life.
    TranslatableTexts m_texts;
    LoadOrderDialog m_dialog{m_texts, std::make_shared<AddonOverlapFinder>(), nullptr};
};

// Pins the layout in pixels. The heights of the heading labels and of the overlap line depend on
// the font, so checks that involve them are written relative to measured values, and the rest as
// plain numbers.
TEST_F(LoadOrderDialogTest, LayoutAndTexts)
{
    EXPECT_EQ(m_dialog.windowTitle(), "Vorthane: select multiple addons");
    EXPECT_EQ(ui(m_dialog).availableLabel->text(), "Available addons:");
    EXPECT_EQ(ui(m_dialog).loadOrderLabel->text(), "Load order:");
    EXPECT_EQ(ui(m_dialog).applyButton->text(), "Apply");
    EXPECT_EQ(ui(m_dialog).cancelButton->text(), "Cancel");
    // The overlap line below the lists grows the dialog by its height.
    const int line = ui(m_dialog).overlapLabel->height();
    EXPECT_GE(line, ui(m_dialog).overlapLabel->fontMetrics().height());
    EXPECT_EQ(m_dialog.size(), QSize(500, 400 + line));

    const QRect available = ui(m_dialog).availableList->geometry();
    const QRect panel = ui(m_dialog).arrowPanel->geometry();
    const QRect order = ui(m_dialog).loadOrderList->geometry();
    EXPECT_EQ(available.left(), 10);
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first pixel row below a widget.
    // The same + 1 appears in the other checks of things that touch.
    EXPECT_EQ(available.top(), ui(m_dialog).availableLabel->geometry().bottom() + 1);
    EXPECT_EQ(available.width(), 215);
    // The list ends at y = 345 whatever the height of its heading: 400 less a 20 margin, a 25 high
    // button and a gap of 10. With the overlap line below it, the buttons start at 345 + line +
    // 10, which is the 355 + line checked further down.
    EXPECT_EQ(available.height(), 400 - 20 - 25 - 10 - available.top());
    EXPECT_EQ(ui(m_dialog).overlapLabel->geometry(), QRect(10, available.bottom() + 1, 480, line));
    EXPECT_EQ(available.bottom() + 1 + line + 10, ui(m_dialog).applyButton->y());
    // The columns leave no gaps: 10 + 215 = 225 is where the panel starts, 225 + 50 = 275 where
    // the load order starts, and 275 + 215 = 490 leaves the same margin of 10 on the right of 500.
    EXPECT_EQ(panel, QRect(225, available.top(), 50, available.height()));
    EXPECT_EQ(order, QRect(275, available.top(), 215, available.height()));
    EXPECT_EQ(ui(m_dialog).availableLabel->y(), 10);
    // QRect::center() rounds to whole pixels, so two widgets centred on each other can differ by
    // one when one width is odd and the other even.
    EXPECT_LE(
        std::abs(ui(m_dialog).availableLabel->geometry().center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(ui(m_dialog).loadOrderLabel->geometry().center().x() - order.center().x()),
              1);
    EXPECT_EQ(ui(m_dialog).applyButton->geometry(), QRect(150, 355 + line, 75, 25));
    EXPECT_EQ(ui(m_dialog).cancelButton->geometry(), QRect(275, 355 + line, 75, 25));
    const QToolButton* arrows[] = {ui(m_dialog).addButton, ui(m_dialog).removeButton,
                                   ui(m_dialog).moveUpButton, ui(m_dialog).moveDownButton};
    // Positions are relative to the buttons' parent widget. Within a pair the tops are 45 apart, a
    // button of 35 and a gap of 10; between the pairs, from 75 to 170, the step is 95.
    const int tops[] = {30, 75, 170, 215};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(arrows[i]->geometry(), QRect(7, tops[i], 35, 35));
        EXPECT_FALSE(arrows[i]->icon().isNull());
    }

    // Resizing grows the lists.
    m_dialog.resize(700, 500);
    // The panel keeps its width and the lists share the rest: (700 - 20 - 50) / 2 = 315, which is
    // half of the 200 extra pixels added to each 215.
    EXPECT_EQ(ui(m_dialog).availableList->width(), 315);
    EXPECT_EQ(ui(m_dialog).loadOrderList->geometry().right(), 700 - 10 - 1);
    // The buttons stay at the bottom edge, now at 500 - 20 - 25 = 455, and the added height goes
    // to the lists, as the line and the gap above the buttons keep theirs.
    EXPECT_EQ(ui(m_dialog).availableList->geometry().bottom() + 1 + line + 10, 500 - 20 - 25);
    EXPECT_EQ(ui(m_dialog).overlapLabel->width(), 680);
}

// One long sequence in which each step starts from the lists the step before left behind.
// Inserting or dropping a step changes the row numbers and expected orders of those that follow.
TEST_F(LoadOrderDialogTest, ArrowButtonsAndDoubleClicksFollowTheRules)
{
    EXPECT_EQ(rows(ui(m_dialog).availableList), (QStringList{"Title A", "Title B", "Title D"}));
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList), (QStringList{"Title C", " "}));

    QTest::mouseClick(ui(m_dialog).addButton, Qt::LeftButton);
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList), (QStringList{"Title C", " "}))
        << "nothing selected";

    // Row 2 is Title D, the last available one. Once it is gone two rows remain, so the current
    // row falls back from 2 to 1.
    ui(m_dialog).availableList->setCurrentRow(2);
    ui(m_dialog).loadOrderList->setCurrentRow(0);
    QTest::mouseClick(ui(m_dialog).addButton, Qt::LeftButton);
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList), (QStringList{"Title D", "Title C", " "}));
    EXPECT_EQ(ui(m_dialog).availableList->currentRow(), 1) << "the new last available entry";

    // visualItemRect() gives viewport coordinates, so the mouse events go to the viewport and not
    // to the list widget around it.
    const QRect first =
        ui(m_dialog).availableList->visualItemRect(ui(m_dialog).availableList->item(0));
    QTest::mouseClick(ui(m_dialog).availableList->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(ui(m_dialog).availableList->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(rows(ui(m_dialog).availableList), QStringList{"Title B"});
    // Title A lands ahead of Title D, which shows that the earlier add left the newly added entry
    // selected: with Title C still selected the order would have been D, A, C.
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList), (QStringList{"Title A", "Title D", "Title C", " "}))
        << "inserted before the selected entry";

    // Row 2 is Title C, the last addon, and row 3 the end-of-list entry. Three attempts follow: C
    // down past the end, then the end entry up, then the end entry down. None may change the
    // order.
    ui(m_dialog).loadOrderList->setCurrentRow(2);
    QTest::mouseClick(ui(m_dialog).moveDownButton, Qt::LeftButton);
    ui(m_dialog).loadOrderList->setCurrentRow(3);
    QTest::mouseClick(ui(m_dialog).moveUpButton, Qt::LeftButton);
    QTest::mouseClick(ui(m_dialog).moveDownButton, Qt::LeftButton);
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList), (QStringList{"Title A", "Title D", "Title C", " "}))
        << "the end-of-list entry neither moves nor lets others pass it";

    // The selection goes along with the moved entry: Title A goes from row 0 to row 1, so Remove
    // then takes out A and not Title D. Row 1 stays current and now holds Title C.
    ui(m_dialog).loadOrderList->setCurrentRow(0);
    QTest::mouseClick(ui(m_dialog).moveDownButton, Qt::LeftButton);
    EXPECT_EQ(ui(m_dialog).loadOrderList->currentRow(), 1);
    QTest::mouseClick(ui(m_dialog).removeButton, Qt::LeftButton);
    EXPECT_EQ(rows(ui(m_dialog).availableList), (QStringList{"Title A", "Title B"}))
        << "sorted place";
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList), (QStringList{"Title D", "Title C", " "}));
    EXPECT_EQ(ui(m_dialog).loadOrderList->currentRow(), 1);

    // Two addons are left, so row 2 is the end-of-list entry, and a double click there has no
    // addon to act on.
    const QRect end =
        ui(m_dialog).loadOrderList->visualItemRect(ui(m_dialog).loadOrderList->item(2));
    QTest::mouseClick(ui(m_dialog).loadOrderList->viewport(), Qt::LeftButton, {}, end.center());
    QTest::mouseDClick(ui(m_dialog).loadOrderList->viewport(), Qt::LeftButton, {}, end.center());
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList), (QStringList{"Title D", "Title C", " "}));
}

// Rows 0 to 3 are titled A to D; the load order ends with the end-of-list entry.
TEST_F(LoadOrderDialogTest, ArrowsCanBePressedOnlyWhereTheyWouldAct)
{
    // Row numbers refer to the lists as the load order splits them. With only addon0.vor loaded,
    // available row 1 is Title C and load order row 1 is the end-of-list entry, so the lone addon
    // can be removed but moved neither way. With an empty load order, row 0 is the end-of-list
    // entry; selecting it still allows adding, as there is a place before it.
    const struct {
        const char* name;
        QString loadOrder;
        int available, loaded; // the selected rows, -1 for none
        bool add, remove, up, down;
    } cases[] = {
        {"nothing selected", "addon0.vor:addon1.vor:addon2.vor", -1, -1, false, false, false,
         false},
        {"an available addon", "addon0.vor:addon1.vor:addon2.vor", 0, -1, true, false, false,
         false},
        {"the first of three", "addon0.vor:addon1.vor:addon2.vor", -1, 0, false, true, false, true},
        {"the middle one", "addon0.vor:addon1.vor:addon2.vor", -1, 1, false, true, true, true},
        {"the last addon", "addon0.vor:addon1.vor:addon2.vor", -1, 2, false, true, true, false},
        {"the end-of-list entry", "addon0.vor:addon1.vor:addon2.vor", -1, 3, false, false, false,
         false},
        {"the only addon", "addon0.vor", -1, 0, false, true, false, false},
        {"one in each list", "addon0.vor", 1, 0, true, true, false, false},
        {"the end of an empty load order", "", 0, 0, true, false, false, false},
    };
    // Fetched once and used after every later setEditor call, so this test also relies on
    // setEditor refilling the same widgets instead of replacing them.
    const LoadOrderDialogControls controls = ui(m_dialog);
    for (const auto& c : cases) {
        m_dialog.setEditor(LoadOrderEditor(catalogue(4), c.loadOrder));
        for (auto [list, row] : {std::pair<QListWidget*, int>{controls.availableList, c.available},
                                 {controls.loadOrderList, c.loaded}}) {
            // In Qt the current row and the selection are separate, and the cases with -1 mean
            // that nothing is selected, so the selection is cleared explicitly as well.
            list->setCurrentRow(row);
            if (row < 0)
                list->clearSelection();
        }
        EXPECT_EQ(controls.addButton->isEnabled(), c.add) << c.name;
        EXPECT_EQ(controls.removeButton->isEnabled(), c.remove) << c.name;
        EXPECT_EQ(controls.moveUpButton->isEnabled(), c.up) << c.name;
        EXPECT_EQ(controls.moveDownButton->isEnabled(), c.down) << c.name;
    }

    // They follow each change: the moved entry, the emptied list, a
    // current row that focus gave without selecting it.
    m_dialog.setEditor(LoadOrderEditor(catalogue(4), "addon0.vor:addon1.vor:addon2.vor"));
    // Row 2 is Title C. Two moves up bring it to row 0, where moving up has to become impossible
    // while moving down stays possible.
    controls.loadOrderList->setCurrentRow(2);
    QTest::mouseClick(controls.moveUpButton, Qt::LeftButton);
    QTest::mouseClick(controls.moveUpButton, Qt::LeftButton);
    EXPECT_EQ(rows(controls.loadOrderList), (QStringList{"Title C", "Title A", "Title B", " "}));
    EXPECT_FALSE(controls.moveUpButton->isEnabled()) << "the first entry";
    EXPECT_TRUE(controls.moveDownButton->isEnabled());
    // With A, B and C loaded, Title D is the only available addon, so a single add empties the
    // list.
    controls.availableList->setCurrentRow(0);
    QTest::mouseClick(controls.addButton, Qt::LeftButton);
    EXPECT_EQ(controls.availableList->count(), 0);
    EXPECT_FALSE(controls.addButton->isEnabled()) << "nothing left to add";
    // Keyboard focus, and what a widget does on receiving it, takes effect only in the active
    // window, so the test waits for activation before it sets the focus.
    m_dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    // clearSelection() leaves the current row as it is. That gives the state wanted here, a
    // current row without a selected one, and the assertion below makes sure it was reached.
    controls.loadOrderList->clearSelection();
    controls.loadOrderList->setFocus(Qt::TabFocusReason);
    ASSERT_GE(controls.loadOrderList->currentRow(), 0);
    EXPECT_FALSE(controls.removeButton->isEnabled()) << "a current row that is not selected";
    // The keys need no button: Ctrl+Down still moves a selected entry.
    controls.loadOrderList->setCurrentRow(0);
    QTest::keyClick(controls.loadOrderList, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(controls.loadOrderList->currentRow(), 1);
}

// Checks the difference between a current row and a selected one, for both lists: the add button
// must ignore a row that is merely current, and a merely current load order row must not decide
// where an addon goes.
TEST_F(LoadOrderDialogTest, OnlyASelectedEntryCounts)
{
    const LoadOrderDialogControls controls = ui(m_dialog);
    m_dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    // Focus gives a list a current row without selecting it.
    controls.availableList->setFocus(Qt::TabFocusReason);
    controls.loadOrderList->setFocus(Qt::TabFocusReason);
    // The assertions up to the click check the setup itself. If focus gave no current row, or
    // selected one, the rest would pass or fail for the wrong reason.
    ASSERT_GE(controls.loadOrderList->currentRow(), 0);
    controls.availableList->setFocus(Qt::TabFocusReason);
    ASSERT_GE(controls.availableList->currentRow(), 0);
    ASSERT_TRUE(controls.availableList->selectedItems().isEmpty());

    QTest::mouseClick(controls.addButton, Qt::LeftButton);
    EXPECT_EQ(rows(controls.loadOrderList), (QStringList{"Title C", " "})) << "nothing selected";

    // Row 2 is Title D. Clicking selects it, while the load order still has only a current row.
    // Going by that row could put Title D ahead of Title C; the expected place is after the last
    // addon.
    const QRect last = controls.availableList->visualItemRect(controls.availableList->item(2));
    QTest::mouseClick(controls.availableList->viewport(), Qt::LeftButton, {}, last.center());
    QTest::mouseDClick(controls.availableList->viewport(), Qt::LeftButton, {}, last.center());
    EXPECT_EQ(rows(controls.loadOrderList), (QStringList{"Title C", "Title D", " "}))
        << "appended: no load-order entry is selected";
}

// A QDialog normally answers Enter by pressing its default button, which would apply the order
// while the user is still in a list. Enter must close the dialog only from a focused button, with
// the result that belongs to it.
TEST_F(LoadOrderDialogTest, EnterPressesTheFocusedButton)
{
    for (const bool apply : {true, false}) {
        // Each pass closes its dialog, so each gets one of its own and not the fixture's. No
        // editor is set, as only the dialog's result matters here.
        LoadOrderDialog dialog(m_texts, std::make_shared<AddonOverlapFinder>(), nullptr);
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ui(dialog).loadOrderList->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui(dialog).loadOrderList, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "Enter in a list applies nothing";
        QPushButton* button = apply ? ui(dialog).applyButton : ui(dialog).cancelButton;
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), apply ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
}

// Compares the accessible name with the label's own text and not with a literal, so it checks the
// link between list and label independently of the wording.
TEST_F(LoadOrderDialogTest, ListsAreAnnouncedByTheirLabels)
{
    const LoadOrderDialogControls controls = ui(m_dialog);
    for (auto [list, label] :
         {std::pair<QWidget*, QLabel*>{controls.availableList, controls.availableLabel},
          {controls.loadOrderList, controls.loadOrderLabel}}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), label->text());
    }
}

// The arrows are drawn as icons, so the name read out and the tooltip are what explain them. Both
// must be the same words.
TEST_F(LoadOrderDialogTest, ArrowButtonsAreNamedAndExplainedByTheirTooltips)
{
    const LoadOrderDialogControls controls = ui(m_dialog);
    for (auto [button, name] : {std::pair<QToolButton*, const char*>{controls.addButton, "Add"},
                                {controls.removeButton, "Remove"},
                                {controls.moveUpButton, "Move up"},
                                {controls.moveDownButton, "Move down"}}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name);
        EXPECT_EQ(button->toolTip(), name);
    }
}

TEST_F(LoadOrderDialogTest, TypingMovesToTheNextTitleHoldingTheText)
{
    m_dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    // The fixture's titles: "Title A", "Title B", "Title D" available, "Title C" loaded.
    QListWidget* available = ui(m_dialog).availableList;
    available->setFocus(Qt::TabFocusReason);
    // The search ignores letter case and looks inside titles: "le d" occurs only in "Title D",
    // which is row 2.
    QTest::keyClicks(available, "le d");
    EXPECT_EQ(available->currentRow(), 2) << "anywhere in the title, any letter case";
    // What was typed shows over the list's corner until the pause, the focus staying.
    const auto* typedText = available->findChild<QLabel*>("lblTypedText");
    ASSERT_NE(typedText, nullptr);
    EXPECT_TRUE(typedText->isVisible());
    EXPECT_EQ(typedText->text(), "Find: le d");
    // Typed before the pause is over, so it extends the earlier text to "le dx" and does not start
    // a new search with "x".
    QTest::keyClicks(available, "x");
    EXPECT_EQ(typedText->text(), "Find: le dx (no title contains it)");
    EXPECT_TRUE(available->viewport()->rect().contains(typedText->geometry()))
        << "wider than the list, it wraps";
    EXPECT_EQ(available->currentRow(), 2) << "nothing holds it: the entry stays";
    EXPECT_EQ(QApplication::focusWidget(), available);
    // Waits a little longer than the pause, so that the timer behind it has had its turn before
    // the label is checked.
    QTest::qWait(IncrementalSearch::pauseMs + 100);
    EXPECT_TRUE(typedText->isHidden());
    // Every title holds a "t". Searching on from row 2, the last one, wraps to row 0. Had the old
    // text been kept, "le dxt" would match nothing and row 2 would stay current.
    QTest::keyClicks(available, "t");
    EXPECT_EQ(available->currentRow(), 0) << "after a pause: the next title, wrapping";
    QTest::mouseClick(ui(m_dialog).addButton, Qt::LeftButton);
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList), (QStringList{"Title C", "Title A", " "}))
        << "the found title is selected";

    LoadOrderList* loadOrder = ui(m_dialog).loadOrderList;
    loadOrder->setFocus(Qt::TabFocusReason);
    // The load order is now C, A and the end-of-list entry. From row 1 the search passes the end
    // entry, which holds no "c", and wraps to Title C in row 0.
    loadOrder->setCurrentRow(1);
    QTest::keyClicks(loadOrder, "c");
    EXPECT_EQ(loadOrder->currentRow(), 0) << "from the entry after the current one, wrapping";
}

// Return and Insert add, Delete removes, and Ctrl with Up or Down moves. As in the button test,
// each step builds on the order left by the one before.
TEST_F(LoadOrderDialogTest, KeyboardWorksWithoutTheMouse)
{
    m_dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    ui(m_dialog).availableList->setFocus();
    ui(m_dialog).availableList->setCurrentRow(0);
    // Return adds Title A, after which the entry that follows takes its place as the selected one,
    // so Insert adds Title B without choosing a row again.
    QTest::keyClick(ui(m_dialog).availableList, Qt::Key_Return);
    QTest::keyClick(ui(m_dialog).availableList, Qt::Key_Insert);
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList),
              (QStringList{"Title C", "Title A", "Title B", " "}));

    ui(m_dialog).loadOrderList->setFocus();
    // Row 2 is Title B. Two moves up take it over A and then over C; the move down afterwards puts
    // it back below C, at row 1.
    ui(m_dialog).loadOrderList->setCurrentRow(2);
    QTest::keyClick(ui(m_dialog).loadOrderList, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(ui(m_dialog).loadOrderList, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList),
              (QStringList{"Title B", "Title C", "Title A", " "}));
    QTest::keyClick(ui(m_dialog).loadOrderList, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(ui(m_dialog).loadOrderList->currentRow(), 1);
    // Title A is the last addon, so Ctrl+Down would have to carry it past the end-of-list entry
    // and leaves the order alone. The swap of B and C in the expected order comes from the
    // previous key.
    ui(m_dialog).loadOrderList->setCurrentRow(2);
    QTest::keyClick(ui(m_dialog).loadOrderList, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList),
              (QStringList{"Title C", "Title B", "Title A", " "}));
    QTest::keyClick(ui(m_dialog).loadOrderList, Qt::Key_Delete);
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList), (QStringList{"Title C", "Title B", " "}));
    EXPECT_EQ(rows(ui(m_dialog).availableList), (QStringList{"Title A", "Title D"}));
    // Deleting Title A left row 2 current, which now holds the end-of-list entry, so a repeated
    // Delete must remove nothing.
    QTest::keyClick(ui(m_dialog).loadOrderList, Qt::Key_Delete);
    EXPECT_EQ(rows(ui(m_dialog).loadOrderList), (QStringList{"Title C", "Title B", " "}))
        << "Delete on the end-of-list entry";
}

TEST_F(LoadOrderDialogTest, DraggingReordersTheLoadOrderOnly)
{
    m_dialog.setEditor(LoadOrderEditor(catalogue(4), "addon0.vor:addon1.vor:addon2.vor"));
    LoadOrderList* list = ui(m_dialog).loadOrderList;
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
    // Title A is in row 0. The point is 2 pixels above the bottom of the viewport, below all rows,
    // and the entry still ends up before the end-of-list entry.
    list->setCurrentRow(0);
    list->dropCurrentAt(QPoint(5, list->viewport()->height() - 2));
    EXPECT_EQ(rows(list), (QStringList{"Title B", "Title C", "Title A", " "})) << "below all";
}

TEST_F(LoadOrderDialogTest, DropLandsAtTheDropLineInEitherDirection)
{
    // Rows 0 to 3 are A to D, row 4 the end-of-list entry. The drop line
    // shows above an entry's upper half and below its lower half.
    constexpr bool upper = true, lower = false;
    // All 50 combinations of 5 dragged rows, 5 target rows and 2 halves. The upper half of row n
    // means gap n, the lower half gap n + 1, and gaps below the end-of-list entry count as 4.
    // Taking out the dragged entry shifts later ones up, so a gap beyond it becomes one less: {0,
    // 2, lower} is gap 3, final row 2, BCAD. {2, 0, lower} is gap 1, not beyond row 2, so C lands
    // in row 1: ACBD. Dragging row 4 changes nothing.
    const struct {
        int from, onto;
        bool upperHalf;
        const char* order;
    } cases[] = {
        {0, 0, upper, "ABCD"}, {0, 0, lower, "ABCD"}, {0, 1, upper, "ABCD"}, {0, 1, lower, "BACD"},
        {0, 2, upper, "BACD"}, {0, 2, lower, "BCAD"}, {0, 3, upper, "BCAD"}, {0, 3, lower, "BCDA"},
        {0, 4, upper, "BCDA"}, {0, 4, lower, "BCDA"}, {1, 0, upper, "BACD"}, {1, 0, lower, "ABCD"},
        {1, 1, upper, "ABCD"}, {1, 1, lower, "ABCD"}, {1, 2, upper, "ABCD"}, {1, 2, lower, "ACBD"},
        {1, 3, upper, "ACBD"}, {1, 3, lower, "ACDB"}, {1, 4, upper, "ACDB"}, {1, 4, lower, "ACDB"},
        {2, 0, upper, "CABD"}, {2, 0, lower, "ACBD"}, {2, 1, upper, "ACBD"}, {2, 1, lower, "ABCD"},
        {2, 2, upper, "ABCD"}, {2, 2, lower, "ABCD"}, {2, 3, upper, "ABCD"}, {2, 3, lower, "ABDC"},
        {2, 4, upper, "ABDC"}, {2, 4, lower, "ABDC"}, {3, 0, upper, "DABC"}, {3, 0, lower, "ADBC"},
        {3, 1, upper, "ADBC"}, {3, 1, lower, "ABDC"}, {3, 2, upper, "ABDC"}, {3, 2, lower, "ABCD"},
        {3, 3, upper, "ABCD"}, {3, 3, lower, "ABCD"}, {3, 4, upper, "ABCD"}, {3, 4, lower, "ABCD"},
        {4, 0, upper, "ABCD"}, {4, 0, lower, "ABCD"}, {4, 1, upper, "ABCD"}, {4, 1, lower, "ABCD"},
        {4, 2, upper, "ABCD"}, {4, 2, lower, "ABCD"}, {4, 3, upper, "ABCD"}, {4, 3, lower, "ABCD"},
        {4, 4, upper, "ABCD"}, {4, 4, lower, "ABCD"},
    };
    for (const auto& c : cases) {
        // Every case starts again from ABCD, so the expected orders do not depend on the order of
        // the table.
        m_dialog.setEditor(
            LoadOrderEditor(catalogue(4), "addon0.vor:addon1.vor:addon2.vor:addon3.vor"));
        LoadOrderList* list = ui(m_dialog).loadOrderList;
        const QRect onto = list->visualItemRect(list->item(c.onto));
        list->setCurrentRow(c.from);
        // A quarter of the height away from the centre is the middle of a half, well clear of both
        // the dividing line and the neighbouring rows.
        list->dropCurrentAt(c.upperHalf ? onto.center() - QPoint(0, onto.height() / 4)
                                        : onto.center() + QPoint(0, onto.height() / 4));
        QString order;
        // Leaves out the end-of-list entry in row 4 and joins the last letters of the titles, so
        // Title B, Title C, Title A, Title D becomes "BCAD".
        for (const QString& title : rows(list).mid(0, 4))
            order += title.back();
        EXPECT_EQ(order, c.order) << "row " << c.from << " onto the "
                                  << (c.upperHalf ? "upper" : "lower") << " half of row " << c.onto;
        // The end-of-list entry is no addon and has no letter to look for. For the others the new
        // row is the letter's position: A in "BCDA" is row 3.
        if (c.from < 4) {
            EXPECT_EQ(list->currentRow(), order.indexOf(QChar('A' + c.from)))
                << "the dragged entry stays selected";
        }
    }
}

// The line below the lists, for addons in the current folder.
class OverlapLineTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        // The base class sets up first; the archives below are then written by bare file name.
        GameFolderTest::SetUp();
        // Kestrel and Osprey share three member paths but overlap in two. The map counts although
        // its paths differ in letter case and separator, and the theme counts because its contents
        // differ. The door sound is identical in both, so replacing it changes nothing and it must
        // not be counted; addoninfo.txt differs in both and is not counted either.
        writeZip("kestrel.vor", {{"addoninfo.txt", "title=Kestrel"},
                                 {"maps/MAP01.wad", "Kestrel's map"},
                                 {"music/theme.ogg", "Kestrel's theme"},
                                 {"sounds/door.wav", "one door"}});
        writeZip("osprey.vor", {{"addoninfo.txt", "title=Osprey"},
                                {"maps\\map01.wad", "Osprey's map"},
                                {"music/theme.ogg", "Osprey's theme"},
                                {"sounds/door.wav", "one door"}});
        writeZip("swift.vor", {{"music/theme.ogg", "Swift's theme"}});
        // The records are filled in by hand, without scanning the folder. Swift's archive has no
        // addoninfo.txt, so its title comes only from here.
        for (const auto& [fileName, title] : {std::pair{"kestrel.vor", "Kestrel"},
                                              {"osprey.vor", "Osprey"},
                                              {"swift.vor", "Swift"}}) {
            AddonRecord record;
            record.fileName = fileName;
            record.info.title = title;
            m_catalogue.append(record);
        }
    }

    AddonCatalogue m_catalogue;
    TranslatableTexts m_texts;
};

TEST_F(OverlapLineTest, FollowsEveryChangeOfTheLoadOrder)
{
    LoadOrderDialog dialog(m_texts, std::make_shared<AddonOverlapFinder>(), nullptr);
    QLabel* line = ui(dialog).overlapLabel;
    LoadOrderList* loadOrder = ui(dialog).loadOrderList;
    QListWidget* available = ui(dialog).availableList;
    // Runs the event loop until the line shows the expected text, and returns false if that does
    // not happen in time. A plain comparison right after a change could still see the old text.
    const auto settled = [&](const QString& expected) {
        return QTest::qWaitFor([&] { return line->text() == expected; });
    };
    dialog.setEditor(LoadOrderEditor(m_catalogue, ""));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // Added with the arrow button: Kestrel, then Osprey after it.
    for (int i = 0; i < 2; ++i) {
        available->setCurrentRow(0);
        QTest::mouseClick(ui(dialog).addButton, Qt::LeftButton);
    }
    // The addon later in the load order is the one that replaces, so it is named first.
    const QString ospreyOverKestrel = "“Osprey” replaces 2 files of “Kestrel”";
    EXPECT_TRUE(settled(ospreyOverKestrel)) << line->text().toStdString();
    // Paths are reported in lower case with forward slashes, whichever way the archives spell
    // them: both "maps/MAP01.wad" and "maps\map01.wad" appear as maps/map01.wad.
    const QString paths = "    maps/map01.wad\n    music/theme.ogg";
    EXPECT_EQ(line->accessibleName(), ospreyOverKestrel);
    EXPECT_EQ(line->accessibleDescription(), ospreyOverKestrel + "\n" + paths);
    EXPECT_TRUE(line->toolTip().contains("maps/map01.wad")) << line->toolTip().toStdString();
    EXPECT_TRUE(line->toolTip().contains("music/theme.ogg")) << line->toolTip().toStdString();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), ospreyOverKestrel);
    EXPECT_EQ(accessible->text(QAccessible::Description), ospreyOverKestrel + "\n" + paths);

    // Moved with the keyboard: the names swap places.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    loadOrder->setFocus();
    loadOrder->setCurrentRow(1);
    QTest::keyClick(loadOrder, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_TRUE(settled("“Kestrel” replaces 2 files of “Osprey”")) << line->text().toStdString();

    // Dragged back below: Osprey last again.
    loadOrder->setCurrentRow(0);
    // Row 2 is the end-of-list entry. Either half of it leads to the last addon place, so aiming
    // at its centre is not ambiguous.
    loadOrder->dropCurrentAt(loadOrder->visualItemRect(loadOrder->item(2)).center());
    EXPECT_TRUE(settled(ospreyOverKestrel)) << line->text().toStdString();

    // A third addon that replaces a file of both: the first pair and how many more.
    available->setCurrentRow(0);
    // Selecting the end-of-list entry puts Swift after Osprey. Its theme differs from both of
    // theirs, which makes three overlapping pairs: one is shown in full and the other two are
    // counted.
    loadOrder->setCurrentRow(2);
    QTest::mouseClick(ui(dialog).addButton, Qt::LeftButton);
    EXPECT_TRUE(settled(ospreyOverKestrel + " … and 2 more")) << line->text().toStdString();
    EXPECT_EQ(line->accessibleDescription(),
              ospreyOverKestrel + "\n" + paths +
                  "\n“Swift” replaces 1 file of “Kestrel”\n    music/theme.ogg"
                  "\n“Swift” replaces 1 file of “Osprey”\n    music/theme.ogg");

    // An archive damaged since the dialog opened is named.
    writeBytes("osprey.vor", "a damaged download");
    // Row 2 is Swift, so the order becomes Kestrel, Swift, Osprey, and the change of order makes
    // the line be worked out again. Osprey no longer takes part in any pair; the note that it
    // could not be read is what "1 more" counts.
    loadOrder->setCurrentRow(2);
    QTest::mouseClick(ui(dialog).moveUpButton, Qt::LeftButton);
    EXPECT_TRUE(settled("“Swift” replaces 1 file of “Kestrel” … and 1 more"))
        << line->text().toStdString();
    EXPECT_TRUE(line->accessibleDescription().endsWith("\n“Osprey” could not be read"))
        << line->accessibleDescription().toStdString();

    // Removed: nothing overlaps.
    loadOrder->setCurrentRow(1);
    QTest::mouseClick(ui(dialog).removeButton, Qt::LeftButton);
    EXPECT_TRUE(settled("“Osprey” could not be read")) << line->text().toStdString();
    loadOrder->setCurrentRow(1);
    QTest::mouseClick(ui(dialog).removeButton, Qt::LeftButton);
    EXPECT_TRUE(settled("")) << line->text().toStdString();
    EXPECT_EQ(line->accessibleDescription(), "");
    EXPECT_EQ(line->toolTip(), "");
}

// The launcher's "Select multiple addons" in a folder of five addons.
class MultiselectTest : public LauncherWindowTest {
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        writeFiveAddons();
    }

    // A, B and C in the load order; C replaces a file of A.
    static void writeOverlappingAddons()
    {
        // Written over the archives of the same names from SetUp, while d.vor and e.vor stay as
        // they were. Only the theme differs between two archives that share it, so C over A is the
        // single overlap.
        writeZip("a.vor", {{"addoninfo.txt", "title=Addon A"},
                           {"maps/map01.wad", "A's map"},
                           {"music/theme.ogg", "A's theme"}});
        writeZip("b.vor", {{"addoninfo.txt", "title=Addon B"}});
        writeZip("c.vor", {{"addoninfo.txt", "title=Addon C"}, {"music/theme.ogg", "C's theme"}});
        // Call this before creating the window, which takes its load order from this file.
        writeFile("vor-launcher.ini", "[Launcher]\nLaunchWithAddon=1\naddonTitle=x\n"
                                      "addonFileName=a.vor:b.vor:c.vor\n");
    }

    // Whether the dialog comes to show that overlap line; then closes it.
    static bool shows(LoadOrderDialog& dialog, const QString& line)
    {
        const bool shown = QTest::qWaitFor([&] { return ui(dialog).overlapLabel->text() == line; });
        // Also done when the wait ran out: a modal dialog left open would keep the click that
        // opened it from returning.
        dialog.reject();
        return shown;
    }

    // Opens the dialog, runs `use` on it while it shows, then lets it close.
    bool runDialog(LauncherWindow& window, const std::function<void(LoadOrderDialog&)>& use)
    {
        // The click at the end does not return while the dialog is open, so the timer started
        // before it does the work from within the dialog's event loop. `use` has to close the
        // dialog itself. The result is false if no load order dialog came up.
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Other modal windows, such as a message box that comes first, fail the cast and
            // polling goes on until the dialog itself is active.
            if (auto* dialog = qobject_cast<LoadOrderDialog*>(QApplication::activeModalWidget())) {
                // Stopped before `use` runs, because `use` may run the event loop itself, as
                // shows() does, and the timer would then call it again on the same dialog.
                poll.stop();
                shown = true;
                use(*dialog);
            }
        });
        poll.start(10);
        QTest::mouseClick(ui(window).selectMultipleAddonsButton, Qt::LeftButton);
        return shown;
    }

    // Adds the first available entry `count` times, then applies.
    static std::function<void(LoadOrderDialog&)> addFirst(int count)
    {
        // Captures count by value, since the returned function runs after addFirst has returned.
        return [count](LoadOrderDialog& dialog) {
            for (int i = 0; i < count; ++i) {
                // Row 0 is chosen again each time because the list shrinks from the top: a count
                // of 3 adds A, B and C in that order.
                ui(dialog).availableList->setCurrentRow(0);
                dialog.addSelected();
            }
            QTest::mouseClick(ui(dialog).applyButton, Qt::LeftButton);
        };
    }
};

TEST_F(MultiselectTest, ApplyingSetsTheSelectionAndItsTitle)
{
    // The title quotes at most three addons and counts the rest: with five chosen, 5 - 3 gives
    // "and 2 more". The file names are listed in full.
    const struct {
        int count;
        QString fileName, title;
    } cases[] = {
        {1, "a.vor", "\"Addon A\""},
        {3, "a.vor:b.vor:c.vor", "\"Addon A\", \"Addon B\", \"Addon C\""},
        {5, "a.vor:b.vor:c.vor:d.vor:e.vor", "\"Addon A\", \"Addon B\", \"Addon C\", and 2 more"},
    };
    for (const auto& c : cases) {
        // A window of its own for each case, so that none starts with the load order applied by
        // the one before.
        LauncherWindow& window = createWindow();
        ASSERT_TRUE(runDialog(window, addFirst(c.count)));
        EXPECT_EQ(window.addonFileName(), c.fileName);
        EXPECT_EQ(window.addonTitle(), c.title);
        EXPECT_EQ(ui(window).activeAddonLabel->text(), c.title);
        EXPECT_TRUE(ui(window).launchWithAddonCheckBox->isChecked());
        EXPECT_FALSE(ui(window).launchWithAddonCheckBox->isHidden());
    }
}

TEST_F(MultiselectTest, TheTilesShowTheLoadOrderApplied)
{
    LauncherWindow& window = scan(showWindow());
    // Collects names in tile order and not in load order, which is why applying
    // "d.vor:a.vor:b.vor" is expected to highlight a, b, d.
    const auto highlighted = [&] {
        QStringList names;
        for (const AddonTile* tile : ui(window).tilesPanel->tiles()) {
            if (tile->isHighlighted())
                names.append(tile->fileName());
        }
        return names;
    };
    QTest::mouseClick(ui(window).tilesPanel->tile(3)->titleButton(), Qt::LeftButton);
    ASSERT_EQ(highlighted(), QStringList{"d.vor"});

    // The clicked addon first, then the two added after it.
    ASSERT_TRUE(runDialog(window, addFirst(2)));
    EXPECT_EQ(window.addonFileName(), "d.vor:a.vor:b.vor");
    EXPECT_EQ(highlighted(), (QStringList{"a.vor", "b.vor", "d.vor"}));

    ASSERT_TRUE(runDialog(window, [](LoadOrderDialog& dialog) {
        // Three removals empty the load order of d, a and b. Applying that must clear the
        // highlights as well as the selection.
        for (int i = 0; i < 3; ++i) {
            ui(dialog).loadOrderList->setCurrentRow(0);
            dialog.removeSelected();
        }
        QTest::mouseClick(ui(dialog).applyButton, Qt::LeftButton);
    }));
    EXPECT_EQ(window.addonFileName(), "");
    EXPECT_EQ(highlighted(), QStringList());
}

TEST_F(MultiselectTest, OpensWithTheCurrentSelectionAndAppliesNone)
{
    // gone.vor has no file in the folder, so the dialog drops it and keeps the order of the other
    // two: C, then A.
    writeFile("vor-launcher.ini",
              "[Launcher]\nLaunchWithAddon=1\naddonTitle=x\naddonFileName=c.vor:gone.vor:a.vor\n");
    LauncherWindow& window = createWindow();
    ASSERT_TRUE(runDialog(window, [](LoadOrderDialog& dialog) {
        EXPECT_EQ(rows(ui(dialog).availableList), (QStringList{"Addon B", "Addon D", "Addon E"}));
        EXPECT_EQ(rows(ui(dialog).loadOrderList), (QStringList{"Addon C", "Addon A", " "}));
        // Only one row is selected for two removals: when C goes, A moves into row 0 and is
        // selected in its place.
        ui(dialog).loadOrderList->setCurrentRow(0);
        dialog.removeSelected();
        dialog.removeSelected();
        QTest::mouseClick(ui(dialog).applyButton, Qt::LeftButton);
    }));
    EXPECT_EQ(window.addonFileName(), "");
    // An empty load order unchecks and hides the checkbox and changes the label, yet the stored
    // title stays "x"; it is just no longer shown.
    EXPECT_EQ(window.addonTitle(), "x") << "the title is left as it was";
    EXPECT_FALSE(ui(window).launchWithAddonCheckBox->isChecked());
    EXPECT_TRUE(ui(window).launchWithAddonCheckBox->isHidden());
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "No addon selected.");
}

TEST_F(MultiselectTest, CancelChangesNothing)
{
    writeFile("vor-launcher.ini",
              "[Launcher]\nLaunchWithAddon=0\naddonTitle=Kept\naddonFileName=gone.vor\n");
    LauncherWindow& window = createWindow();
    ASSERT_TRUE(runDialog(window, [](LoadOrderDialog& dialog) {
        ui(dialog).availableList->setCurrentRow(0);
        dialog.addSelected();
        QTest::mouseClick(ui(dialog).cancelButton, Qt::LeftButton);
    }));
    // The selection names a missing file on purpose. Merely opening the dialog leaves such a name
    // out of its list, so a cancel that wrote anything back would show here.
    EXPECT_EQ(window.addonFileName(), "gone.vor");
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "\"Kept\"");
    EXPECT_FALSE(ui(window).launchWithAddonCheckBox->isChecked());
    EXPECT_EQ(window.addonFiles().size(), 5) << "the catalogue was scanned";
}

// Holds every thread of a pool, so that work handed to it waits until this
// is gone; then waits until that work is done.
class HeldThreadPool {
public:
    // Starts one blocking job per thread and returns only when all of them are running. From then
    // on anything started on the pool has to queue.
    explicit HeldThreadPool(QThreadPool& pool)
        : m_pool(pool)
    {
        for (int i = 0; i < m_threads; ++i)
            m_pool.start([this] {
                m_started.release();
                m_letGo.acquire();
            });
        // Without this wait a job could still be queued, and a thread would be free for the very
        // work that is meant to wait.
        m_started.acquire(m_threads);
    }

    ~HeldThreadPool()
    {
        // The jobs use this object's semaphores, so they must end before it is destroyed.
        // waitForDone() also covers the work queued behind them, so after the closing brace of the
        // holder's scope none of it is still running.
        m_letGo.release(m_threads);
        m_pool.waitForDone();
    }

private:
    QThreadPool& m_pool;
    // Must stay below m_pool, which its initialiser reads. Being fixed, it makes the number of
    // jobs started, awaited and let go the same.
    const int m_threads = m_pool.maxThreadCount();
    QSemaphore m_started;
    QSemaphore m_letGo;
};

// Rewrites an archive at its path, size and modification time: only reading
// it again tells the new one from the old.
void rewriteUnnoticed(const QString& path, const QList<ZipMember>& members)
{
    const std::filesystem::path file(path.toStdU16String());
    // Size and time are read before writeZip replaces the file, as afterwards the old values are
    // gone.
    const auto size = std::filesystem::file_size(file);
    const auto modified = std::filesystem::last_write_time(file);
    writeZip(path, members);
    // The new members must produce an archive of exactly the old size, for instance through
    // contents of equal length. On failure ASSERT leaves only this function, and the calling test
    // goes on.
    ASSERT_EQ(std::filesystem::file_size(file), size);
    // Comes last, because writing the archive sets a new modification time.
    std::filesystem::last_write_time(file, modified);
}

TEST_F(MultiselectTest, ListingsServeTheNextDialogAndAClosedDialogsSearchStops)
{
    // C replaces a file of A; B brings another file of A unchanged, until it
    // is rewritten unnoticed with a file of its own.
    const QString cOverA = "“Addon C” replaces 1 file of “Addon A”";
    const QString bAndCOverA = "“Addon B” replaces 1 file of “Addon A” … and 1 more";
    // Both cases rewrite B between two dialogs of one window, so the second line tells which B was
    // used. If the first search finished, its listing still matches in size and time and the old
    // B, which replaces nothing, stands. If the first dialog closed too early there is no listing,
    // B is read afresh, and its own map now overlaps A's.
    const struct {
        const char* name;
        bool firstSearchEnds; // otherwise the first dialog closes before its search starts
        QString secondLine;
    } cases[] = {
        {"the listings the first dialog read answer the second", true, cOverA},
        {"a dialog closed before its search ran has read nothing", false, bAndCOverA},
    };
    const auto addonB = [](const QByteArray& map) {
        return QList<ZipMember>{{"addoninfo.txt", "title=Addon B", false},
                                {"maps/map01.wad", map, false}};
    };
    for (const auto& c : cases) {
        writeOverlappingAddons();
        // Has to follow writeOverlappingAddons, which writes a b.vor without a map. This also
        // undoes the rewrite made by the previous case.
        writeZip("b.vor", addonB("A's map"));
        LauncherWindow& window = createWindow();
        if (c.firstSearchEnds) {
            ASSERT_TRUE(runDialog(window, [&](LoadOrderDialog& dialog) {
                EXPECT_TRUE(shows(dialog, cOverA)) << c.name;
            }));
        } else {
            // The search is queued behind the blocked threads while the dialog opens and closes.
            // At the end of this block the pool is let go and drained, so a search that did read
            // files would have read the old B by then, and the second dialog would show the wrong
            // line.
            const HeldThreadPool held(LoadOrderDialog::overlapSearches());
            ASSERT_TRUE(runDialog(window, [](LoadOrderDialog& dialog) { dialog.reject(); }));
        }

        // "A's map" and "B's map" are equally long, which lets the rewritten archive keep its
        // size.
        rewriteUnnoticed("b.vor", addonB("B's map"));
        ASSERT_TRUE(runDialog(window, [&](LoadOrderDialog& dialog) {
            EXPECT_TRUE(shows(dialog, c.secondLine))
                << c.name << ": " << ui(dialog).overlapLabel->text().toStdString();
        }));
    }
}

// Qt's raster engine splits large fills over its global pool and waits for
// them: searches there would hold painting up, and painting them.
TEST_F(MultiselectTest, TheSearchRunsWithQtsGlobalPoolBusy)
{
    writeOverlappingAddons();
    LauncherWindow& window = createWindow();
    // Blocks the global pool until the test ends. A search queued there could not finish while
    // shows() waits, so the line would not appear and the check would fail.
    const HeldThreadPool held(*QThreadPool::globalInstance());
    ASSERT_TRUE(runDialog(window, [](LoadOrderDialog& dialog) {
        EXPECT_TRUE(shows(dialog, "“Addon C” replaces 1 file of “Addon A”"));
    }));
}

TEST_F(MultiselectTest, UnreadableArchiveIsReportedAndTheOthersOffered)
{
    LauncherWindow& window = createWindow();
    writeFile("broken.vor", "a truncated download");
    QString reported;
    // Queued before the dialog is asked for, it runs in the first event loop that starts, which
    // has to be the message box's. Clicking the button closes the box and lets the dialog open,
    // where runDialog's own timer takes over.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "the error comes before the dialog";
        reported = box->text();
        box->defaultButton()->click();
    });
    ASSERT_TRUE(runDialog(window, [](LoadOrderDialog& dialog) {
        // The five good archives are offered; the broken one is left out.
        EXPECT_EQ(ui(dialog).availableList->count(), 5);
        dialog.reject();
    }));
    EXPECT_TRUE(reported.contains("broken.vor: not a ZIP archive")) << reported.toStdString();
}

// Every Scan and every opening of the dialog reads the folder again; a broken
// download is news once, and again only once its file changed or another
// one fails.
TEST_F(MultiselectTest, AnUnreadableArchiveIsReportedOncePerChangeOfTheFolder)
{
    LauncherWindow& window = showWindow();
    writeFile("broken.vor", "a truncated download");
    struct Notice {
        QString objectName;
        QString text;
        int buttons = 0;
    };
    QList<Notice> notices;
    QTimer answer;
    // Answers whatever message box comes up at any time in the test, so an unexpected notice is
    // counted and does not block. The contents are noted before the click that closes the box.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        notices.append({box->objectName(), box->text(), int(box->buttons().size())});
        box->buttons().first()->click();
    });
    answer.start(10);
    const auto rescan = [&] {
        if (!ui(window).tilesScrollArea->isHidden())
            QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
        scan(window);
    };
    const auto openDialog = [&] {
        EXPECT_TRUE(runDialog(window, [](LoadOrderDialog& dialog) { dialog.reject(); }));
    };
    const QString broken = QDir::current().absoluteFilePath("broken.vor");

    rescan();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].objectName, "unreadableAddonsMessage");
    EXPECT_EQ(notices[0].text, broken + ": not a ZIP archive.");
    EXPECT_EQ(notices[0].buttons, 1) << "a notice, not the dialog that offers to end the program";

    // Scanning and opening the dialog share the memory of what was told: the fault found by the
    // first scan is not reported by either way of reading the folder.
    rescan();
    openDialog();
    rescan();
    EXPECT_EQ(notices.size(), 1) << "the same fault, told again";

    // Replaced by another download that is broken too.
    writeFile("broken.vor", "another truncated download, a little longer");
    // This time the dialog is first to read the changed file and reports it; the scan after it
    // must then keep quiet.
    openDialog();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1].text, broken + ": not a ZIP archive.");
    rescan();
    EXPECT_EQ(notices.size(), 2);

    // Another broken file is news; the one told of already is not repeated.
    writeFile("other.vor", "PK\x05\x06 a directory that stops");
    rescan();
    ASSERT_EQ(notices.size(), 3);
    // Compares only the path at the start and leaves open which reason is given for this file.
    EXPECT_TRUE(notices[2].text.startsWith(QDir::current().absoluteFilePath("other.vor") + ": "))
        << notices[2].text.toStdString();
    EXPECT_FALSE(notices[2].text.contains("broken.vor")) << notices[2].text.toStdString();
}

// A folder of a thousand broken downloads: the notice lists the first few and
// fits the screen, so that its button can be reached; the details name all.
TEST_F(MultiselectTest, ANoticeOfManyUnreadableArchivesFitsTheScreen)
{
    LauncherWindow& window = showWindow();
    const int brokenCount = 1000;
    // Four digits with leading zeros, broken0000.vor to broken0999.vor, so that sorting by name
    // gives the order of the numbers and the first and last are known.
    for (int i = 0; i < brokenCount; ++i)
        writeFile(QStringLiteral("broken%1.vor").arg(i, 4, 10, QChar(u'0')),
                  "a truncated download");
    QRect shown;
    QRect available;
    QString text;
    QString details;
    QTimer answer;
    // Copies everything out while the box is open, since the click closes it. frameGeometry()
    // includes the title bar and borders, which must fit the screen too.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown = box->frameGeometry();
        available = box->screen()->availableGeometry();
        text = box->text();
        details = box->detailedText();
        box->buttons().first()->click();
    });
    answer.start(10);
    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    scan(window);
    // Without a notice both rectangles would be empty and the checks below would say nothing
    // useful, so that case ends the test here.
    ASSERT_FALSE(text.isEmpty()) << "no notice";
    EXPECT_TRUE(available.contains(shown)) << shown.height() << " high";
    EXPECT_TRUE(text.contains(QDir::current().absoluteFilePath("broken0000.vor")));
    EXPECT_FALSE(text.contains("broken0999.vor"));
    // Five archives are listed and 1000 - 5 = 995 are counted. The details repeat the reason once
    // for each archive, so counting it shows that none is missing.
    EXPECT_TRUE(text.endsWith("\n… and 995 more")) << text.right(40).toStdString();
    EXPECT_EQ(details.count(": not a ZIP archive."), brokenCount);
}

} // namespace
