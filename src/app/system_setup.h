#pragma once

#include <QString>

// Settings of the toolkit that one system needs, made before it starts.
void prepareToolkitForThisSystem();

// Whether the toolkit has no display to open a window on, said on the error
// output in the launcher's language when so: without one, Qt aborts with
// advice to reinstall.
bool reportMissingDisplay(const QString& launcherLanguage);
