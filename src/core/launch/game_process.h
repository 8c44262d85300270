#pragma once

#include "core/launch/engine_parameters.h"

#include <QString>
#include <QStringList>

// What is started for "Play": a program and its arguments.
struct GameCommand {
    QString program;
    QStringList arguments;
};

// "vor.cmd" when such a file exists in the current folder, else the engine.
// POSIX: both as paths in the current folder, never looked up on the search
// path; a script that is not executable runs through /bin/sh. Windows: both
// named as they stand, as the first word of the command line; the engine is
// started from the current folder (with ".exe" added to a name without
// extension), never looked up on the search path.
GameCommand gameCommand(const QString& engineExecutable, const QStringList& arguments);

// The command of "Play": gameCommand with the engine's parameters as this
// system passes them: an argument vector on POSIX (engineArguments), one text
// per parameter on Windows, where they make one command line (parameterTexts).
GameCommand playCommand(const QString& engineExecutable, const EngineParameters& parameters);

// Starts the command without waiting, in the current folder, with the
// launcher's environment and none of its handles. On Windows the program gets
// exactly windowsCommandLine(program, arguments). On POSIX, as a shell does, a
// program whose format the system refuses (a script without "#!") runs
// through /bin/sh, and the arguments are the bytes the launcher was given
// (encodeKeepingBytes). Throws LauncherError with
// the system's reason (and, on Windows, its error code); on Windows also,
// without starting anything, when "vor.cmd" would get a parameter that its
// command interpreter reads as commands (parameterReadAsCommand).
void startGame(const GameCommand& command);

// The command as one line that, pasted into this system's shell, starts the
// same thing in `folder`.
QString pastableCommandLine(const QString& folder, const GameCommand& command);
