/*
 * Translates between the button and axis enums and their lower-case text names. Both directions
 * share two constant tables whose positions are the enum values, so a value indexes straight into
 * its table and a name is searched for until its position gives the value back. Nothing else ties
 * the two together, so the tables and the enums must keep the same order.
 */
#include "core/controller/controller_input.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The explicit size rejects a surplus name at compile time, but a missing one would only leave an
// empty last entry.
constexpr std::array<std::string_view, controllerButtonCount> buttonNames{"a",
                                                                          "b",
                                                                          "x",
                                                                          "y",
                                                                          "back",
                                                                          "guide",
                                                                          "start",
                                                                          "leftstick",
                                                                          "rightstick",
                                                                          "leftshoulder",
                                                                          "rightshoulder",
                                                                          "dpup",
                                                                          "dpdown",
                                                                          "dpleft",
                                                                          "dpright",
                                                                          "misc1",
                                                                          "paddle1",
                                                                          "paddle2",
                                                                          "paddle3",
                                                                          "paddle4",
                                                                          "touchpad"};

constexpr std::array<std::string_view, controllerAxisCount> axisNames{
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    // Ranges of different length are unequal, so "dp" does not match "dpup". Taking the characters
    // as unsigned char matters: std::tolower is undefined for the negative values that bytes above
    // 0x7f may have as plain char.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

template <typename Enum, std::size_t size>
std::optional<Enum> fromName(const std::array<std::string_view, size>& names, std::string_view name)
{
    const auto found = std::ranges::find_if(
        names, [name](std::string_view candidate) { return equalIgnoringCase(candidate, name); });
    if (found == names.end())
        return std::nullopt;
    // The position is the value: "DPDOWN" matches entry 12, which is ControllerButton::DpadDown.
    // An unmatched name, the empty one included, has left above with nullopt.
    return static_cast<Enum>(found - names.begin());
}

} // namespace

std::string_view controllerButtonName(ControllerButton button)
{
    // at() throws std::out_of_range for a number cast to the enum that has no name.
    return buttonNames.at(static_cast<std::size_t>(button));
}

std::string_view controllerAxisName(ControllerAxis axis)
{
    return axisNames.at(static_cast<std::size_t>(axis));
}

std::optional<ControllerButton> controllerButtonFromName(std::string_view name)
{
    return fromName<ControllerButton>(buttonNames, name);
}

std::optional<ControllerAxis> controllerAxisFromName(std::string_view name)
{
    return fromName<ControllerAxis>(axisNames, name);
}
