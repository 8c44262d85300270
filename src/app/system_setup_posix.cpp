#include "app/system_setup.h"

#include <QtGlobal>

#include <cstdio>

void prepareToolkitForThisSystem() {}

bool reportMissingDisplay()
{
    // A platform named by the player (offscreen, say) needs no display.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    std::fputs("The launcher needs a display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start it "
               "from a desktop session, or under xvfb-run.\n",
               stderr);
    return true;
}
