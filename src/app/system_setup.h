#pragma once

#include <QString>

// Settings of the toolkit that one system needs, made before it starts.
void prepareToolkitForThisSystem();

// Whether the toolkit has no display to open a window on, said on the error
// output in the launcher's language when so: without one, Qt aborts with
// advice to reinstall.
bool reportMissingDisplay(const QString& launcherLanguage);

// While it lives, around the start of the toolkit, a display that is named
// but cannot be reached ends the program with a message in the launcher's
// language that says so, in place of the toolkit's advice to reinstall.
class UnreachableDisplayReport {
public:
    explicit UnreachableDisplayReport(const QString& launcherLanguage);
    ~UnreachableDisplayReport();
    UnreachableDisplayReport(const UnreachableDisplayReport&) = delete;
    UnreachableDisplayReport& operator=(const UnreachableDisplayReport&) = delete;
};

// The program's exit code, once its event loop is done. On Wayland the
// program ends here instead, without taking the windows still up and the
// connection down: Qt 6.4's Wayland plugin can crash taking a window down (a
// frame callback freed by two threads; any window that hides meets that
// race, this spares the last ones) or hang (its event thread never returns).
// Everything the launcher keeps is saved by then.
int finishProgram(int exitCode);
