#pragma once

#include "core/launch/game_process.h"

// What each system's start (game_process_posix.cpp, game_process_windows.cpp)
// gives the rules they share (game_process.cpp).

// The command script's name, in the current folder.
extern const QString commandScriptName;

// The command that starts the command script, or the engine, with `arguments`.
GameCommand commandScriptCommand(const QStringList& arguments);
GameCommand engineCommand(const QString& engineExecutable, const QStringList& arguments);

// Throws the start's failure, naming the script, when the script cannot be
// read: its interpreter would start all the same and fail only then, after the
// launcher had taken the game for started.
void requireReadableScript(const QString& script);

// Throws the start's failure: "<program>: the game could not be started:
// <reason>".
[[noreturn]] void throwStartFailure(const QString& program, const QString& reason);
