#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A game controller's buttons and axes in the standard layout of SDL's
// game-controller API, in its order, named as SDL names them ("a", "dpdown",
// "leftx"), so that the launcher's core reads them without SDL.
enum class ControllerButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Misc1,
    Paddle1,
    Paddle2,
    Paddle3,
    Paddle4,
    Touchpad,
};
inline constexpr int controllerButtonCount = static_cast<int>(ControllerButton::Touchpad) + 1;

enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int controllerAxisCount = static_cast<int>(ControllerAxis::RightTrigger) + 1;

// SDL's name of a button or an axis, and back; names are read in any letter
// case, as SDL reads them.
std::string_view controllerButtonName(ControllerButton button);
std::string_view controllerAxisName(ControllerAxis axis);
std::optional<ControllerButton> controllerButtonFromName(std::string_view name);
std::optional<ControllerAxis> controllerAxisFromName(std::string_view name);

// One thing a controller did: a button went down or up, or an axis moved.
// Axis values run as SDL's do: sticks -32768..32767 (down and right
// positive), triggers 0..32767.
struct ControllerInput {
    enum class Kind { ButtonPress, ButtonRelease, AxisMotion };

    Kind kind = Kind::ButtonPress;
    ControllerButton button = ControllerButton::A;
    ControllerAxis axis = ControllerAxis::LeftX;
    std::int16_t value = 0;

    static ControllerInput press(ControllerButton button) { return {Kind::ButtonPress, button}; }
    static ControllerInput release(ControllerButton button)
    {
        return {Kind::ButtonRelease, button};
    }
    static ControllerInput motion(ControllerAxis axis, std::int16_t value)
    {
        return {Kind::AxisMotion, ControllerButton::A, axis, value};
    }

    friend bool operator==(const ControllerInput&, const ControllerInput&) = default;
};
