/*
 * Reduces a stick's two axis values to one held direction. Each move() stores one axis, checks
 * whether the held direction survives, and if not picks a new one from both.
 */
#include "core/controller/stick_direction.h"

#include <cstdlib>

namespace {

bool isHorizontal(ControllerButton direction)
{
    return direction == ControllerButton::DpadLeft || direction == ControllerButton::DpadRight;
}

} // namespace

std::optional<ControllerButton> StickDirection::directionOf(bool horizontal) const
{
    const int value = horizontal ? m_x : m_y;
    if (value == 0)
        return std::nullopt;
    if (horizontal)
        return value < 0 ? ControllerButton::DpadLeft : ControllerButton::DpadRight;
    return value < 0 ? ControllerButton::DpadUp : ControllerButton::DpadDown;
}

bool StickDirection::move(bool horizontal, int value)
{
    (horizontal ? m_x : m_y) = value;
    const int x = std::abs(m_x);
    const int y = std::abs(m_y);
    std::optional<ControllerButton> held = m_held;
    // With right held at x = 20000, a y of 18000 changes nothing, but 21000 turns it to down. An x
    // of 10000 still holds; 8000 lets go.
    if (held) {
        const bool alongX = isHorizontal(*held);
        const int along = alongX ? x : y;
        const int across = alongX ? y : x;
        // Swung to the opposite side: that side must pass the press threshold
        // on its own.
        if (along < releaseThreshold || directionOf(alongX) != held)
            held.reset();
        else if (across >= pressThreshold && across > along)
            held = directionOf(!alongX);
    }
    // Also runs right after a reset, so a swing from right to left changes direction in one call.
    // Equal axes count as horizontal.
    if (!held && (x >= pressThreshold || y >= pressThreshold))
        held = directionOf(x >= y);
    const bool changed = held != m_held;
    m_held = held;
    return changed;
}
