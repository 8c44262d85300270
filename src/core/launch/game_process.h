#pragma once

#include "core/launch/engine_parameters.h"

#include <QString>
#include <QStringList>

#include <optional>

// What is started for "Play": a program and its arguments.
struct GameCommand {
    QString program;
    QStringList arguments;
};

// "vor.cmd" when such a file exists in the current folder, else the engine.
// POSIX: both as paths in the current folder, never looked up on the search
// path; a script that is not executable runs through /bin/sh; the arguments
// are an argument vector. Windows: both named as they stand, as the first
// word of the command line, the arguments being the words after it as they
// stand there (commandLineWords); the program is started from the current
// folder (the engine with ".exe" added to a name without extension), never
// looked up on the search path.
GameCommand gameCommand(const QString& engineExecutable, const QStringList& arguments);

// The command of "Play": gameCommand with the engine's parameters as this
// system passes them: an argument vector on POSIX (engineArguments), the
// words of one command line on Windows (commandLineWords).
GameCommand playCommand(const QString& engineExecutable, const EngineParameters& parameters);

// Starts the command without waiting, in the current folder, with the
// launcher's environment (on Windows, as the launcher received it:
// launcher_environment.h) and none of its handles. On Windows the program gets
// exactly windowsCommandLine(program, arguments). On POSIX, as a shell does, a
// program whose format the system refuses (a script without "#!") runs
// through /bin/sh, and the arguments are the bytes the launcher was given
// (encodeKeepingBytes). Throws LauncherError with the system's reason (and, on
// Windows, its error code); also, without starting anything, when a script
// that an interpreter would read (the command script; on Windows any program
// run through the command interpreter) cannot be read; on Windows also when a
// program that Windows runs through its command interpreter
// (runsInCommandInterpreter) would get a parameter that the interpreter reads
// as commands (parameterReadAsCommand).
void startGame(const GameCommand& command);

// A line to paste into this system's shell, or the part of the command that
// the shell cannot be given as it stands.
struct PastableCommandLine {
    QString line;
    std::optional<QString> refusedPart;
};

// The command as one line that, pasted into this system's shell (POSIX: sh;
// Windows: the command prompt, cmd.exe), starts the same thing in `folder`.
PastableCommandLine pastableCommandLine(const QString& folder, const GameCommand& command);
