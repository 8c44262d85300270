#include "core/controller/virtual_controller_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Input = ControllerInput;
using Pad = ControllerButton;

TEST(VirtualControllerLine, ReadsPressReleaseAndAxisLines)
{
    const struct {
        const char* line;
        std::optional<ControllerInput> input;
    } cases[] = {
        {"press a", Input::press(Pad::A)},
        {"release a", Input::release(Pad::A)},
        {"press dpdown", Input::press(Pad::DpadDown)},
        {"press leftshoulder", Input::press(Pad::LeftShoulder)},
        {"release touchpad", Input::release(Pad::Touchpad)},
        {"press START", Input::press(Pad::Start)}, // SDL reads names in any case
        {"  press\tb \r\n", Input::press(Pad::B)}, // blanks around, a CR of Windows
        {"axis leftx -32768", Input::motion(ControllerAxis::LeftX, -32768)},
        {"axis lefty 32767", Input::motion(ControllerAxis::LeftY, 32767)},
        {"axis righttrigger 0", Input::motion(ControllerAxis::RightTrigger, 0)},
        {"axis lefttrigger 32767", Input::motion(ControllerAxis::LeftTrigger, 32767)},
        {"axis RightX -1", Input::motion(ControllerAxis::RightX, -1)},
        {"", std::nullopt},
        {"   \t", std::nullopt},
    };
    for (const auto& c : cases) {
        const VirtualControllerLine parsed = parseVirtualControllerLine(c.line);
        EXPECT_FALSE(parsed.isRejected()) << c.line << ": " << parsed.rejection;
        EXPECT_EQ(parsed.input, c.input) << c.line;
    }
}

TEST(VirtualControllerLine, RejectsAnythingElseWithTheReason)
{
    const struct {
        const char* line;
        const char* reason; // a part of the reason
    } cases[] = {
        {"push a", "\"push\" is no command"},
        {"Press a", "\"Press\" is no command"},
        {"press", "takes one button name"},
        {"release a b", "takes one button name"},
        {"press z", "\"z\" is no button name"},
        {"press leftx", "\"leftx\" is no button name"},
        {"press dp down", "takes one button name"},
        {"axis a 100", "\"a\" is no axis name"},
        {"axis leftx", "takes an axis name and a value"},
        {"axis leftx 1 2", "takes an axis name and a value"},
        {"axis leftx 32768", "\"32768\" lies outside -32768..32767"},
        {"axis leftx -32769", "lies outside"},
        {"axis leftx 99999999999999999999999", "lies outside"},
        {"axis leftx +5", "\"+5\" is no whole number"},
        {"axis leftx 5x", "\"5x\" is no whole number"},
        {"axis leftx 1.5", "is no whole number"},
        {"axis leftx -", "is no whole number"},
        {"axis leftx 0x10", "is no whole number"},
        {"axis lefttrigger -1", "\"-1\": a trigger runs from 0 (let go) to 32767"},
        {"axis righttrigger -32768", "a trigger runs from 0"},
        {"\xff\xfe press a", "is no command"},
    };
    for (const auto& c : cases) {
        const VirtualControllerLine parsed = parseVirtualControllerLine(c.line);
        EXPECT_TRUE(parsed.isRejected()) << c.line;
        EXPECT_FALSE(parsed.input) << c.line;
        EXPECT_NE(parsed.rejection.find(c.reason), std::string::npos)
            << c.line << ": " << parsed.rejection;
    }
}

// The reason goes to a terminal: a NUL would end it there, an escape
// sequence would act on it, and a word of a kilobyte would bury it.
TEST(VirtualControllerLine, AReasonShowsControlCharactersAsCodesAndLongWordsCut)
{
    const std::string nul("press\0a", 7);
    EXPECT_EQ(parseVirtualControllerLine(nul).rejection,
              "\"press\\x00a\" is no command (press, release or axis)");
    EXPECT_EQ(parseVirtualControllerLine("press \x1b[2Ja").rejection.substr(0, 13),
              "\"\\x1b[2Ja\" is");
    const std::string rejection =
        parseVirtualControllerLine("press " + std::string(1000, 'z')).rejection;
    EXPECT_LT(rejection.size(), 200u) << rejection;
    EXPECT_NE(rejection.find("zzz...\" is no button name"), std::string::npos) << rejection;
}

TEST(VirtualControllerLine, EveryNameReadsBackAsItsButtonOrAxis)
{
    for (int i = 0; i < controllerButtonCount; ++i) {
        const auto button = static_cast<ControllerButton>(i);
        const std::string name(controllerButtonName(button));
        EXPECT_EQ(parseVirtualControllerLine("press " + name).input, Input::press(button)) << name;
    }
    for (int i = 0; i < controllerAxisCount; ++i) {
        const auto axis = static_cast<ControllerAxis>(i);
        const std::string name(controllerAxisName(axis));
        EXPECT_EQ(parseVirtualControllerLine("axis " + name + " 7").input, Input::motion(axis, 7))
            << name;
    }
}

} // namespace
