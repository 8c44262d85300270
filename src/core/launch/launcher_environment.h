#pragma once

#include <QByteArray>
#include <QStringList>

// The launcher sets a few environment variables for its own sake (the
// toolkit reads them); the game still gets the environment the launcher
// received.

// Sets `name` to `value` for the launcher, keeping the value it had, or its
// absence, for the game.
void setLauncherOwnVariable(const char* name, const QByteArray& value);

// `environment` (its "NAME=value" entries, in the system's order) with every
// variable set through setLauncherOwnVariable as the launcher received it:
// its value back, or its entry left out. Windows compares names without
// letter case; its hidden "=C:=..." entries are no variables of that kind.
QStringList receivedEnvironment(const QStringList& environment, Qt::CaseSensitivity names);
