#pragma once

#include "core/controller/controller_input.h"

#include <optional>

// The direction a stick is pushed to, as one of the d-pad's four: the
// stronger of its two axes once it passes the press threshold. The direction
// holds until its axis falls back below the lower release threshold, so that
// a stick resting near the threshold does not flicker on and off, or until
// the other axis is pushed past the press threshold and further.
class StickDirection {
public:
    static constexpr int pressThreshold = 16384;  // half way
    static constexpr int releaseThreshold = 8192; // a quarter; below is the dead zone

    // Takes a new value of the stick's horizontal (`horizontal`) or vertical
    // axis; returns true when the held direction changed.
    bool move(bool horizontal, int value);

    // A d-pad button: DpadUp, DpadDown, DpadLeft or DpadRight.
    std::optional<ControllerButton> held() const { return m_held; }

private:
    std::optional<ControllerButton> directionOf(bool horizontal) const;

    int m_x = 0;
    int m_y = 0;
    std::optional<ControllerButton> m_held;
};
