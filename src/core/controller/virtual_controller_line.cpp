/*
 * Parses one text line, such as "press a" or "axis leftx -32768", into a controller input or a
 * reason for refusing it. The line is split at blanks, the first word selects the parser for the
 * rest, and that parser checks the number of words, then the name, then the value. The first check
 * that fails supplies the reason.
 */
#include "core/controller/virtual_controller_line.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The words are views into `line`, so its characters must outlive them.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t at = line.find_first_not_of(blanks);
    while (at != std::string_view::npos) {
        const std::size_t end = line.find_first_of(blanks, at);
        // At the last word `end` may be npos, which as a length means the rest of the line; the
        // search from npos below then finds nothing and ends the loop.
        result.push_back(line.substr(at, end == std::string_view::npos ? end : end - at));
        at = line.find_first_not_of(blanks, end);
    }
    return result;
}

VirtualControllerLine rejected(std::string reason)
{
    return {std::nullopt, std::move(reason)};
}

// A word of the line as the reason shows it: control characters as codes,
// since the reason goes to a terminal, and a long word cut short.
std::string quoted(std::string_view text)
{
    constexpr std::size_t longest = 40;
    constexpr char digits[] = "0123456789abcdef";
    std::string result = "\"";
    for (const char character : text.substr(0, longest)) {
        // Unsigned, so that bytes from 0x80 up are not taken for negative and thus for control
        // characters. They pass through unchanged, while an escape character becomes \x1b.
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7f) {
            result += "\\x";
            result += digits[byte >> 4];
            result += digits[byte & 0xf];
        } else {
            result += character;
        }
    }
    if (text.size() > longest)
        result += "...";
    result += '"';
    return result;
}

VirtualControllerLine buttonLine(const std::vector<std::string_view>& words, bool press)
{
    // The count includes the command word itself.
    if (words.size() != 2)
        return rejected(quoted(words[0]) + " takes one button name, as in \"" +
                        std::string(words[0]) + " a\"");
    const auto button = controllerButtonFromName(words[1]);
    if (!button)
        return rejected(quoted(words[1]) + " is no button name (a, b, x, y, back, guide, "
                                           "start, leftstick, rightstick, leftshoulder, "
                                           "rightshoulder, dpup, dpdown, dpleft, dpright, ...)");
    return {press ? ControllerInput::press(*button) : ControllerInput::release(*button), {}};
}

VirtualControllerLine axisLine(const std::vector<std::string_view>& words)
{
    if (words.size() != 3)
        return rejected("\"axis\" takes an axis name and a value, as in \"axis leftx -32768\"");
    const auto axis = controllerAxisFromName(words[1]);
    if (!axis)
        return rejected(quoted(words[1]) + " is no axis name (leftx, lefty, rightx, righty, "
                                           "lefttrigger, righttrigger)");
    const std::string_view text = words[2];
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be used up: "12x" and "1.5" stop early, and "+5" fails because
    // from_chars takes no plus sign. A number too large for long long does use up its digits and
    // goes on to the range check.
    if (error == std::errc::invalid_argument || end != text.data() + text.size())
        return rejected(quoted(text) + " is no whole number");
    // The error has to be tested as well as the value, since from_chars leaves `value` at 0 on
    // overflow, which would pass as in range.
    if (error == std::errc::result_out_of_range ||
        value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return rejected(quoted(text) + " lies outside -32768..32767");
    const bool trigger =
        *axis == ControllerAxis::LeftTrigger || *axis == ControllerAxis::RightTrigger;
    if (trigger && value < 0)
        return rejected(quoted(text) + ": a trigger runs from 0 (let go) to 32767");
    return {ControllerInput::motion(*axis, static_cast<std::int16_t>(value)), {}};
}

} // namespace

VirtualControllerLine parseVirtualControllerLine(std::string_view line)
{
    const auto parts = words(line);
    // A blank line is no error: it gives neither an input nor a reason.
    if (parts.empty())
        return {};
    // Commands must be in lower case, unlike the button and axis names: "press DPUP" is read,
    // "Press dpup" is rejected.
    if (parts[0] == "press" || parts[0] == "release")
        return buttonLine(parts, parts[0] == "press");
    if (parts[0] == "axis")
        return axisLine(parts);
    return rejected(quoted(parts[0]) + " is no command (press, release or axis)");
}
