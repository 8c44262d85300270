#include "core/controller/controller_navigator.h"
#include "core/controller/direction_repeat.h"
#include "core/controller/stick_direction.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using enum ControllerAction;
using Pad = ControllerButton;

TEST(DirectionRepeat, StepsAfterThePauseThenAtTheInterval)
{
    DirectionRepeat repeat;
    EXPECT_FALSE(repeat.stepDue(10'000)); // nothing held
    repeat.hold(1000);
    // Each step: when asked, whether a step is due.
    const struct {
        qint64 at;
        bool due;
    } steps[] = {
        {1000, false}, {1399, false}, {1400, true}, // the initial delay
        {1400, false}, {1519, false}, {1520, true}, // then every interval
        {1640, true},  {5000, true},                // a late call steps once...
        {5001, false},                              // ... and counts the interval from then
        {5120, true},
    };
    for (const auto& step : steps)
        EXPECT_EQ(repeat.stepDue(step.at), step.due) << "at " << step.at;
    repeat.release();
    EXPECT_FALSE(repeat.stepDue(9000));
    EXPECT_FALSE(repeat.nextStepMs());
}

TEST(StickDirection, ADeadZoneAndHysteresisKeepTheDirectionSteady)
{
    const int press = StickDirection::pressThreshold;
    const int release = StickDirection::releaseThreshold;
    // Each step: which axis moves to what, and the direction held after it.
    const struct {
        bool horizontal;
        int value;
        std::optional<ControllerButton> held;
    } steps[] = {
        {true, release, std::nullopt},   // a little: still the dead zone
        {true, press - 1, std::nullopt}, // not yet
        {true, press, Pad::DpadRight},
        {true, release, Pad::DpadRight}, // back down to the release threshold: held
        {true, release - 1, std::nullopt},
        {true, press - 1, std::nullopt},     // once let go, it must pass the press threshold again
        {false, -press, Pad::DpadUp},        // up is negative
        {true, press - 1, Pad::DpadUp},      // a diagonal below the threshold does not steal it
        {true, press + 100, Pad::DpadRight}, // past it and further than the held axis
        {false, -press, Pad::DpadRight},     // the other axis as far, not further: stays
        {false, 0, Pad::DpadRight},
        {true, -release, std::nullopt}, // swung to the other side without passing the threshold
        {true, -32768, Pad::DpadLeft},
        {false, 0, Pad::DpadLeft},
        {true, 32767, Pad::DpadRight}, // swung straight across
        {true, 0, std::nullopt},
        {false, 32767, Pad::DpadDown},
    };
    StickDirection stick;
    for (const auto& step : steps) {
        const std::optional<ControllerButton> before = stick.held();
        EXPECT_EQ(stick.move(step.horizontal, step.value), before != step.held)
            << (step.horizontal ? "x " : "y ") << step.value;
        EXPECT_EQ(stick.held(), step.held) << (step.horizontal ? "x " : "y ") << step.value;
    }
}

TEST(ControllerNavigator, HeldDirectionsRepeatAndButtonsActOnce)
{
    using Input = ControllerInput;
    constexpr auto context = ControlContext::Button;
    ControllerNavigator navigator;
    // Each step: the input (or none: a repeat tick), when, and the action.
    const struct {
        std::optional<ControllerInput> input;
        qint64 at;
        ControllerAction action;
    } steps[] = {
        {Input::press(Pad::DpadDown), 0, FocusDown},
        {std::nullopt, 399, None},
        {std::nullopt, 400, FocusDown},
        {std::nullopt, 520, FocusDown},
        {Input::press(Pad::A), 530, Activate}, // other buttons keep the direction going
        {Input::release(Pad::A), 540, None},
        {std::nullopt, 640, FocusDown},
        {Input::release(Pad::DpadDown), 700, None},
        {std::nullopt, 5000, None},
        // The stick pushes and holds like the d-pad.
        {Input::motion(ControllerAxis::LeftY, -30000), 6000, FocusUp},
        {Input::motion(ControllerAxis::LeftY, -29000), 6100, None}, // still held: no new step
        {std::nullopt, 6400, FocusUp},
        {Input::motion(ControllerAxis::LeftY, 0), 6440, None},
        {Input::motion(ControllerAxis::LeftX, 32767), 6450, FocusRight}, // a new direction
        {std::nullopt, 6700, None},                                      // starts its own pause
        {std::nullopt, 6850, FocusRight},
        // The d-pad pushed meanwhile takes over; the stick letting go of its
        // own direction does not stop the d-pad's.
        {Input::press(Pad::DpadLeft), 6900, FocusLeft},
        {Input::motion(ControllerAxis::LeftX, 0), 6950, None},
        {std::nullopt, 7300, FocusLeft},
        // ... but the stick's release stops the stick's.
        {Input::release(Pad::DpadLeft), 7310, None},
        {Input::motion(ControllerAxis::LeftY, 20000), 7400, FocusDown},
        {Input::motion(ControllerAxis::LeftY, 100), 7500, None},
        {std::nullopt, 9000, None},
        // The right stick and the triggers do not move the focus.
        {Input::motion(ControllerAxis::RightX, 32767), 9100, None},
        {Input::motion(ControllerAxis::RightTrigger, 32767), 9200, None},
        {std::nullopt, 9800, None},
    };
    for (const auto& step : steps) {
        const ControllerAction action = step.input ? navigator.input(*step.input, context, step.at)
                                                   : navigator.repeat(context, step.at);
        EXPECT_EQ(action, step.action) << "at " << step.at;
    }
}

TEST(ControllerNavigator, YHeldMovesTheLoadOrdersEntryAndRepeatsTheMove)
{
    using Input = ControllerInput;
    constexpr auto list = ControlContext::LoadOrderList;
    ControllerNavigator navigator;
    EXPECT_EQ(navigator.input(Input::press(Pad::Y), list, 0), None);
    EXPECT_EQ(navigator.input(Input::press(Pad::DpadUp), list, 10), MoveEntryUp);
    EXPECT_EQ(navigator.repeat(list, 410), MoveEntryUp);
    EXPECT_EQ(navigator.input(Input::release(Pad::Y), list, 420), None);
    // Y let go while up is still held: the repeat moves the focus again.
    EXPECT_EQ(navigator.repeat(list, 530), FocusUp);
    EXPECT_EQ(navigator.input(Input::release(Pad::DpadUp), list, 540), None);
    EXPECT_EQ(navigator.input(Input::press(Pad::DpadDown), list, 600), FocusDown);
    // The context is asked at every step: the focus may have moved meanwhile.
    EXPECT_EQ(navigator.repeat(ControlContext::Preview, 1000), FocusDown);
    EXPECT_EQ(navigator.nextRepeatMs(), 1120);
}

} // namespace
