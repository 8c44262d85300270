#pragma once

#include "core/launch/game_process.h"

#include <QString>

// A word as a POSIX shell reads it back: as it stands when it holds only
// characters the shell takes literally, else in single quotes.
QString shellQuoted(const QString& word);

// The program and its arguments as one line that, pasted into a POSIX shell,
// starts the same thing.
QString shellCommandLine(const GameCommand& command);

// The same, started in `folder`: "cd <folder> && <command>".
QString shellCommandLineIn(const QString& folder, const GameCommand& command);
