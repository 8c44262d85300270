#include "app/system_setup.h"
#include "core/launch/launcher_environment.h"

#include <QByteArray>

void prepareToolkitForThisSystem()
{
    // The pictures decode on a worker thread, where loading Qt's image plugin
    // matches file names with a regular expression. With the MinGW run time,
    // the just-in-time compiler's per-thread stack is freed at that thread's
    // exit from memory already gone, and the launcher crashed at start about
    // one time in six under Wine. Without the compiler, no such stack exists.
    // The game gets the switch as the launcher received it.
    setLauncherOwnVariable("QT_ENABLE_REGEXP_JIT", QByteArray("0"));
}

bool reportMissingDisplay(const QString&)
{
    // Every Windows session has its desktop.
    return false;
}

// A failing toolkit here lacks its own files, as its message says.
UnreachableDisplayReport::UnreachableDisplayReport(const QString&) {}
UnreachableDisplayReport::~UnreachableDisplayReport() = default;

int finishProgram(int exitCode)
{
    return exitCode;
}
