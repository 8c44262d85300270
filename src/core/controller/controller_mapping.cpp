/*
 * Decides what a button press does from the kind of control that has the focus. A lookup goes
 * through three stages: moving a load-order entry while the modifier is held, then the table of
 * rows, then the d-pad's ordinary focus movement. The hints are obtained by asking that same
 * lookup about each button, so a changed row changes both the behaviour and the hint.
 */
#include "core/controller/controller_mapping.h"

#include <array>
#include <optional>

namespace {

using enum ControlContext;
using enum ControllerAction;
using Pad = ControllerButton;

// One context and button pair with its action. Each pair stands in the table once; of two equal
// pairs only the first would take effect.
struct Row {
    ControlContext context;
    ControllerButton button;
    ControllerAction action;
};

// Everything but the d-pad, which moves the focus unless a row here says
// otherwise. A button without a row does nothing: above all, no B ends the
// program or leaves the main window.
constexpr auto rows = std::to_array<Row>({
    {Button, Pad::A, Activate},
    {Button, Pad::B, HideTiles},
    {Button, Pad::Start, Play},
    {CheckBox, Pad::A, Toggle},
    {CheckBox, Pad::B, HideTiles},
    {CheckBox, Pad::Start, Play},
    {ClosedComboBox, Pad::A, OpenList},
    {ClosedComboBox, Pad::B, HideTiles},
    {ClosedComboBox, Pad::Start, Play},
    // An open list has no sideways.
    {OpenComboBox, Pad::A, Choose},
    {OpenComboBox, Pad::B, ClosePopup},
    {OpenComboBox, Pad::DpadLeft, None},
    {OpenComboBox, Pad::DpadRight, None},
    {Tile, Pad::A, Activate},
    {Tile, Pad::X, OpenPreview},
    {Tile, Pad::B, HideTiles},
    {Tile, Pad::Start, Play},
    // A in a list does what a double click does there.
    {AvailableList, Pad::A, AddEntry},
    {AvailableList, Pad::B, CancelDialog},
    {AvailableList, Pad::Start, AcceptDialog},
    {AvailableList, Pad::LeftShoulder, SwitchList},
    {AvailableList, Pad::RightShoulder, SwitchList},
    {LoadOrderList, Pad::A, RemoveEntry},
    {LoadOrderList, Pad::B, CancelDialog},
    {LoadOrderList, Pad::Start, AcceptDialog},
    {LoadOrderList, Pad::LeftShoulder, SwitchList},
    {LoadOrderList, Pad::RightShoulder, SwitchList},
    {Dialog, Pad::A, Activate},
    {Dialog, Pad::B, CancelDialog},
    {Dialog, Pad::Start, AcceptDialog},
    {Dialog, Pad::LeftShoulder, SwitchList},
    {Dialog, Pad::RightShoulder, SwitchList},
    {Preview, Pad::A, Activate},
    {Preview, Pad::B, ClosePreview},
    {Preview, Pad::Start, Play},
    {Preview, Pad::LeftShoulder, PreviousPicture},
    {Preview, Pad::RightShoulder, NextPicture},
    {Preview, Pad::DpadLeft, PreviousPicture},
    {Preview, Pad::DpadRight, NextPicture},
    {MessageBox, Pad::A, PressDefaultButton},
    {MessageBox, Pad::B, DismissMessage},
});

// The focus movement of a d-pad button; nullopt for other buttons, which the caller turns into
// None.
std::optional<ControllerAction> direction(ControllerButton button)
{
    switch (button) {
    case Pad::DpadUp:
        return FocusUp;
    case Pad::DpadDown:
        return FocusDown;
    case Pad::DpadLeft:
        return FocusLeft;
    case Pad::DpadRight:
        return FocusRight;
    default:
        return std::nullopt;
    }
}

} // namespace

ControllerAction controllerAction(ControlContext context, ControllerButton button, bool moveHeld)
{
    // Must come before the table and the d-pad fallback, or up and down would move the focus
    // instead of the entry. Left and right fall through and still move the focus while the
    // modifier is held.
    if (context == LoadOrderList && moveHeld) {
        if (button == Pad::DpadUp)
            return MoveEntryUp;
        if (button == Pad::DpadDown)
            return MoveEntryDown;
    }
    // A row holding None ends the search too. That is how left in an open list does nothing:
    // without its row it would reach the fallback below and become FocusLeft.
    for (const Row& row : rows) {
        if (row.context == context && row.button == button)
            return row.action;
    }
    return direction(button).value_or(None);
}

std::vector<ControllerHint> controllerHints(ControlContext context)
{
    std::vector<ControllerHint> hints;
    // The order of these lists is the order of the result. For Tile it comes to A, B, X, Start;
    // for LoadOrderList, which has no X row, to A, B, Y, both shoulders, Start.
    for (const ControllerButton button : {Pad::A, Pad::B, Pad::X}) {
        if (const ControllerAction action = controllerAction(context, button, false);
            action != None)
            hints.push_back({button, action});
    }
    // The modifier has no row of its own, so its hint is found by trying up with the modifier
    // held. Only a context where that moves an entry gets the hint, and MoveEntryUp stands there
    // for both directions.
    if (controllerAction(context, Pad::DpadUp, true) == MoveEntryUp)
        hints.push_back({moveModifierButton, MoveEntryUp});
    for (const ControllerButton button : {Pad::LeftShoulder, Pad::RightShoulder, Pad::Start}) {
        if (const ControllerAction action = controllerAction(context, button, false);
            action != None)
            hints.push_back({button, action});
    }
    return hints;
}
