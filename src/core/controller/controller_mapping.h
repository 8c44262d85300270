#pragma once

#include "core/controller/controller_input.h"

#include <vector>

// Where the focus is when a controller button is pressed: the kind of control,
// and for a dialog's own controls which surface holds them.
enum class ControlContext {
    Button,         // a push button of the main window
    CheckBox,       // a check box of the main window
    ClosedComboBox, // a drop-down list whose list is not shown
    OpenComboBox,   // a drop-down list's open list (anywhere)
    AvailableList,  // the load-order dialog's list of addons to add
    LoadOrderList,  // the load-order dialog's chosen order
    Tile,           // an addon tile
    Preview,        // the preview of an addon's pictures
    MessageBox,     // a message or error box
    Dialog,         // any other control of a dialog (its buttons)
};

// What the window does for a controller button in a context. Each is the
// command the keyboard and mouse trigger too.
enum class ControllerAction {
    None,
    FocusUp,
    FocusDown,
    FocusLeft,
    FocusRight,
    Activate,           // press the focused button, select the focused tile
    OpenPreview,        // the focused tile's preview, as Return there opens it
    Toggle,             // the focused check box
    OpenList,           // show the focused drop-down list's list
    Choose,             // take the highlighted entry of an open list, close it
    ClosePopup,         // close an open list without changing the choice
    CancelDialog,       // the dialog's Cancel
    AcceptDialog,       // the dialog's default (Apply, OK)
    ClosePreview,       // back from the preview to the window
    HideTiles,          // back from the tiles to the settings
    PressDefaultButton, // a message box's default button (the focused one)
    DismissMessage,     // close a message box as Escape does; never ends the program
    SwitchList,         // focus the load-order dialog's other list
    PreviousPicture,
    NextPicture,
    Play,
    AddEntry,      // the available list's entry into the load order, as a double click adds
    RemoveEntry,   // the load order's entry back to the available list
    MoveEntryUp,   // the load order's entry one place earlier
    MoveEntryDown, // ... and later
};

// The action of `button` pressed while the focus is in `context`; `moveHeld`
// says whether the button that turns the d-pad into moving a load-order
// entry (Y) is held. The d-pad's buttons stand for the left stick's
// directions too.
ControllerAction controllerAction(ControlContext context, ControllerButton button, bool moveHeld);

// The button that, held, makes up and down move the load order's entry.
inline constexpr ControllerButton moveModifierButton = ControllerButton::Y;

// What a button does in a context, for the row of hints. Y stands for Y held
// with up or down.
struct ControllerHint {
    ControllerButton button;
    ControllerAction action;
    friend bool operator==(const ControllerHint&, const ControllerHint&) = default;
};

// The face, shoulder and Start buttons that do something in `context`, in
// the order the row shows them, read from the same table as the actions.
std::vector<ControllerHint> controllerHints(ControlContext context);
