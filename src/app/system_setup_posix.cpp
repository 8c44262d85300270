#include "app/system_setup.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

QtMessageHandler toolkitMessageHandler = nullptr;

// The toolkit's one fatal message while it starts: it found no platform it could open.
void reportFailedPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        toolkitMessageHandler(type, context, message);
        return;
    }
    std::fprintf(stderr,
                 "The launcher cannot reach a display (DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\"). "
                 "Start it from a desktop session, or under xvfb-run.\n",
                 qgetenv("DISPLAY").constData(), qgetenv("WAYLAND_DISPLAY").constData());
    std::fflush(stderr);
    // The toolkit is half made: nothing of it may be destroyed.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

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

UnreachableDisplayReport::UnreachableDisplayReport()
{
    toolkitMessageHandler = qInstallMessageHandler(&reportFailedPlatform);
}

UnreachableDisplayReport::~UnreachableDisplayReport()
{
    qInstallMessageHandler(toolkitMessageHandler);
}
