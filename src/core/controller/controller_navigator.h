#pragma once

#include "core/controller/controller_input.h"
#include "core/controller/controller_mapping.h"
#include "core/controller/direction_repeat.h"
#include "core/controller/stick_direction.h"

#include <QtGlobal>

#include <optional>

// Turns one controller's input into the window's actions: buttons act when
// pressed; the d-pad and the left stick act when pushed and then repeat while
// held. The latest direction pushed is the one that repeats; letting it go
// stops the repeat. The context is asked anew for every action, since an
// action moves the focus.
class ControllerNavigator {
public:
    // The action of `input` at `nowMs` (None for most releases and motions).
    ControllerAction input(const ControllerInput& input, ControlContext context, qint64 nowMs);

    // The repeated action of the held direction due at `nowMs`, if any.
    ControllerAction repeat(ControlContext context, qint64 nowMs);

    // When to call repeat() next.
    std::optional<qint64> nextRepeatMs() const { return m_repeat.nextStepMs(); }

private:
    // A direction of the d-pad or (`byStick`) of the stick.
    struct Held {
        ControllerButton direction;
        bool byStick;
        friend bool operator==(const Held&, const Held&) = default;
    };

    ControllerAction push(Held held, ControlContext context, qint64 nowMs);
    void letGo(Held held);

    StickDirection m_stick;
    DirectionRepeat m_repeat;
    std::optional<Held> m_repeating;
    bool m_moveHeld = false;
};
