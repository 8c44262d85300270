#pragma once

#include "core/controller/controller_input.h"

#include <optional>
#include <string>
#include <string_view>

// One line of the file that drives the simulated controller:
//   press a          release dpdown          axis leftx -32768
// with SDL's names of buttons and axes, and axis values as SDL reports them
// (sticks -32768..32767, triggers 0..32767). A blank line (or one of only spaces)
// does nothing; anything else that is not one of those three forms is
// rejected with the reason.
struct VirtualControllerLine {
    std::optional<ControllerInput> input;
    std::string rejection; // empty unless the line is rejected

    bool isRejected() const { return !rejection.empty(); }
};

VirtualControllerLine parseVirtualControllerLine(std::string_view line);
