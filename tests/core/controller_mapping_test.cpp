/*
 * Pins down which action a controller button has for each kind of focused control, and which hints
 * are shown for it. Everything the mapping needs is passed in with the call: the control, the
 * button and whether the move button is held. The first test is a table of chosen combinations,
 * the second goes through all buttons for a message box, and the third compares whole lists of
 * hints.
 */
#include "core/controller/controller_mapping.h"

#include <gtest/gtest.h>

namespace {

using enum ControlContext;
using enum ControllerAction;
using Pad = ControllerButton;

TEST(ControllerMapping, EachButtonDoesWhatTheFocusedControlExpects)
{
    // The same button appears under several controls because its meaning depends on the focus: A
    // activates a button, toggles a check box and removes an entry from the load order.
    const struct {
        ControlContext context;
        ControllerButton button;
        // Whether Y is held. In this table it changes the result only for up and down in the load
        // order list; left, A and the available list act as they do without it.
        bool moveHeld;
        ControllerAction action;
    } cases[] = {
        // The d-pad moves the focus wherever nothing more specific applies.
        {Button, Pad::DpadUp, false, FocusUp},
        {Button, Pad::DpadDown, false, FocusDown},
        {CheckBox, Pad::DpadLeft, false, FocusLeft},
        {Tile, Pad::DpadRight, false, FocusRight},
        {Dialog, Pad::DpadDown, false, FocusDown},
        {AvailableList, Pad::DpadUp, false, FocusUp},
        {MessageBox, Pad::DpadRight, false, FocusRight},
        {OpenComboBox, Pad::DpadDown, false, FocusDown},
        {OpenComboBox, Pad::DpadLeft, false, None},
        {OpenComboBox, Pad::DpadRight, false, None},
        // A: press, toggle, open a list and choose.
        {Button, Pad::A, false, Activate},
        {Tile, Pad::A, false, Activate},
        {Dialog, Pad::A, false, Activate},
        {Preview, Pad::A, false, Activate},
        {CheckBox, Pad::A, false, Toggle},
        // X on a tile: its preview, as Return on its title.
        {Tile, Pad::X, false, OpenPreview},
        {ClosedComboBox, Pad::A, false, OpenList},
        {OpenComboBox, Pad::A, false, Choose},
        {MessageBox, Pad::A, false, PressDefaultButton},
        // B goes back, one step.
        {OpenComboBox, Pad::B, false, ClosePopup},
        {Dialog, Pad::B, false, CancelDialog},
        {AvailableList, Pad::B, false, CancelDialog},
        {LoadOrderList, Pad::B, false, CancelDialog},
        {Preview, Pad::B, false, ClosePreview},
        {Tile, Pad::B, false, HideTiles},
        {Button, Pad::B, false, HideTiles},
        {CheckBox, Pad::B, false, HideTiles},
        {ClosedComboBox, Pad::B, false, HideTiles},
        {MessageBox, Pad::B, false, DismissMessage},
        // The shoulders: the dialog's other list, the preview's pages.
        {AvailableList, Pad::LeftShoulder, false, SwitchList},
        {LoadOrderList, Pad::RightShoulder, false, SwitchList},
        {Dialog, Pad::LeftShoulder, false, SwitchList},
        {Preview, Pad::LeftShoulder, false, PreviousPicture},
        {Preview, Pad::RightShoulder, false, NextPicture},
        {Preview, Pad::DpadLeft, false, PreviousPicture},
        {Preview, Pad::DpadRight, false, NextPicture},
        {Tile, Pad::LeftShoulder, false, None},
        // Start plays from the window and the preview, applies a dialog.
        {Button, Pad::Start, false, Play},
        {CheckBox, Pad::Start, false, Play},
        {ClosedComboBox, Pad::Start, false, Play},
        {Tile, Pad::Start, false, Play},
        {Preview, Pad::Start, false, Play},
        {LoadOrderList, Pad::Start, false, AcceptDialog},
        {Dialog, Pad::Start, false, AcceptDialog},
        {MessageBox, Pad::Start, false, None},
        {OpenComboBox, Pad::Start, false, None},
        // Building a load order: A adds or removes as a double click does,
        // Y held turns up and down into moving the entry.
        {AvailableList, Pad::A, false, AddEntry},
        {LoadOrderList, Pad::A, false, RemoveEntry},
        {LoadOrderList, Pad::DpadUp, true, MoveEntryUp},
        {LoadOrderList, Pad::DpadDown, true, MoveEntryDown},
        {LoadOrderList, Pad::DpadLeft, true, FocusLeft},
        {LoadOrderList, Pad::DpadUp, false, FocusUp},
        {AvailableList, Pad::DpadUp, true, FocusUp},
        {LoadOrderList, Pad::A, true, RemoveEntry},
        // Buttons without a meaning do nothing.
        {Button, Pad::Y, false, None},
        {Button, Pad::X, false, None},
        {Button, Pad::Back, false, None},
        {Button, Pad::Guide, false, None},
        {Tile, Pad::Touchpad, false, None},
    };
    // A mismatch does not stop the loop, so one run shows every wrong row. The control is printed
    // as its number, the button by name.
    for (const auto& c : cases)
        EXPECT_EQ(controllerAction(c.context, c.button, c.moveHeld), c.action)
            << "context " << static_cast<int>(c.context) << ", button "
            << controllerButtonName(c.button) << (c.moveHeld ? " with Y held" : "");
}

TEST(ControllerMapping, NoButtonEndsTheProgramOrAcceptsAMessageUnasked)
{
    // In a message box only A takes an answer (the default, which keeps the
    // program running); B and every other button leave it to Escape's answer.
    for (int button = 0; button < controllerButtonCount; ++button) {
        // Both states are tried, so that holding Y cannot give a button another meaning in a
        // message box.
        for (const bool moveHeld : {false, true}) {
            // The cast relies on the buttons being numbered without gaps from 0 up to
            // controllerButtonCount.
            const ControllerAction action =
                controllerAction(MessageBox, static_cast<ControllerButton>(button), moveHeld);
            // The range check depends on the order of the enumerators: the four focus actions must
            // stay next to each other, with FocusUp first and FocusRight last. An action inserted
            // between them would be accepted here unnoticed.
            if (static_cast<ControllerButton>(button) == Pad::A)
                EXPECT_EQ(action, PressDefaultButton);
            else
                EXPECT_TRUE(action == None || action == DismissMessage ||
                            (action >= FocusUp && action <= FocusRight))
                    << controllerButtonName(static_cast<ControllerButton>(button));
        }
    }
}

// Lists are compared whole, so an extra hint, a missing one or a changed order fails. Hints are
// not the full mapping: the d-pad also turns the preview's pages and moves the focus in a message
// box, yet it is not listed. Y is listed for the load order with MoveEntryUp, although pressing it
// alone does nothing; it only changes what up and down do while it is held.
TEST(ControllerMapping, HintsNameWhatTheButtonsDoThere)
{
    using Hints = std::vector<ControllerHint>;
    const struct {
        ControlContext context;
        // Expected in display order. Buttons that do nothing for a control have no hint, so Start
        // is absent for the message box and the open combo box.
        Hints hints;
    } cases[] = {
        {Tile,
         Hints{{Pad::A, Activate}, {Pad::B, HideTiles}, {Pad::X, OpenPreview}, {Pad::Start, Play}}},
        {LoadOrderList, Hints{{Pad::A, RemoveEntry},
                              {Pad::B, CancelDialog},
                              {Pad::Y, MoveEntryUp},
                              {Pad::LeftShoulder, SwitchList},
                              {Pad::RightShoulder, SwitchList},
                              {Pad::Start, AcceptDialog}}},
        {Preview, Hints{{Pad::A, Activate},
                        {Pad::B, ClosePreview},
                        {Pad::LeftShoulder, PreviousPicture},
                        {Pad::RightShoulder, NextPicture},
                        {Pad::Start, Play}}},
        {MessageBox, Hints{{Pad::A, PressDefaultButton}, {Pad::B, DismissMessage}}},
        {OpenComboBox, Hints{{Pad::A, Choose}, {Pad::B, ClosePopup}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controllerHints(c.context), c.hints) << "context " << static_cast<int>(c.context);
}

} // namespace
