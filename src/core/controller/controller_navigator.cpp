/*
 * Turns button and stick events into actions and keeps one direction repeating. Presses and stick
 * pushes meet in push(), which records the latest direction and starts its delay; releases meet in
 * letGo(). repeat() then looks the recorded direction up afresh, with the context and modifier
 * state of that moment.
 */
#include "core/controller/controller_navigator.h"

namespace {

bool isDirection(ControllerButton button)
{
    return button == ControllerButton::DpadUp || button == ControllerButton::DpadDown ||
           button == ControllerButton::DpadLeft || button == ControllerButton::DpadRight;
}

} // namespace

ControllerAction ControllerNavigator::push(Held held, ControlContext context, qint64 nowMs)
{
    m_repeating = held;
    m_repeat.hold(nowMs);
    return controllerAction(context, held.direction, m_moveHeld);
}

void ControllerNavigator::letGo(Held held)
{
    // Only the direction now repeating can stop the repeat. With right held and then down pushed,
    // letting go of right leaves down repeating. The source counts as well: releasing the d-pad's
    // down does not stop the stick's.
    if (m_repeating != held)
        return;
    m_repeating.reset();
    m_repeat.release();
}

ControllerAction ControllerNavigator::input(const ControllerInput& input, ControlContext context,
                                            qint64 nowMs)
{
    switch (input.kind) {
    case ControllerInput::Kind::ButtonPress:
        // Recorded before the lookup, so a direction already repeating changes its meaning from
        // the next step on.
        if (input.button == moveModifierButton)
            m_moveHeld = true;
        if (isDirection(input.button))
            return push({input.button, false}, context, nowMs);
        return controllerAction(context, input.button, m_moveHeld);
    case ControllerInput::Kind::ButtonRelease:
        if (input.button == moveModifierButton)
            m_moveHeld = false;
        letGo({input.button, false});
        return ControllerAction::None;
    case ControllerInput::Kind::AxisMotion: {
        const bool horizontal = input.axis == ControllerAxis::LeftX;
        if (!horizontal && input.axis != ControllerAxis::LeftY)
            return ControllerAction::None;
        const std::optional<ControllerButton> before = m_stick.held();
        if (!m_stick.move(horizontal, input.value))
            return ControllerAction::None;
        // The old direction must go before the new one is pushed; a stick swung from right to down
        // does both in one motion, while one that returns to the middle only lets go.
        if (before)
            letGo({*before, true});
        if (const auto now = m_stick.held())
            return push({*now, true}, context, nowMs);
        return ControllerAction::None;
    }
    }
    return ControllerAction::None;
}

ControllerAction ControllerNavigator::repeat(ControlContext context, qint64 nowMs)
{
    if (!m_repeating || !m_repeat.stepDue(nowMs))
        return ControllerAction::None;
    return controllerAction(context, m_repeating->direction, m_moveHeld);
}
