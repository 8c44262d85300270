#pragma once

#include "core/launch/engine_parameters.h"
#include "core/launch/game_process.h"

#include <QString>
#include <QStringList>

#include <optional>

// For the Windows build, which starts the game with one command line instead
// of an argument vector: how that line is written so that the engine's C run
// time reads back each parameter, and how the command interpreter (cmd.exe)
// reads the same line.

// A text as it stands on a Windows command line, so that the C run time (and
// CommandLineToArgvW) reads it back exactly: unchanged when it holds no blank,
// tab or double quote; otherwise each double quote escaped by a backslash,
// with the backslashes before it doubled, and the whole in double quotes when
// it holds a blank or a tab, with the backslashes at its end doubled too. An
// empty text stays empty: a second blank on the line, read as no parameter.
QString windowsQuoted(const QString& text);

// The same, always in double quotes, for a "load" entry written in them.
QString inWindowsQuotes(const QString& text);

// Each parameter as it stands on the command line (windowsQuoted). A "load"
// list gives one word per entry: an entry written in double quotes keeps
// them, an empty entry stays a second blank, and an empty list is one.
QStringList commandLineWords(const EngineParameters& parameters);

// The program, in double quotes when it holds a blank or a tab (the system
// reads a program name up to the next double quote, without escapes), then
// each word after a single space.
QString windowsCommandLine(const QString& program, const QStringList& words);

// The file that Windows starts for a program named first on a command line:
// ".exe" added when the name has no "." (one at its end counts, as the system
// completes a name), then the trailing dots and blanks dropped, as from any
// file name, so that "vor.exe." starts vor.exe.
QString windowsProgramFile(const QString& program);

// True for the programs that Windows runs through its command interpreter:
// names ending in ".bat" or ".cmd" in any letter case, once the trailing dots
// and blanks that Windows drops from a file name are removed.
bool runsInCommandInterpreter(const QString& program);

// The command interpreter reads a command line again: outside double quotes
// it takes & | < > ^ as commands and redirections, and anywhere it expands
// %NAME% and ends at a line break. The first word (the program or one of the
// words after it, as they stand) in which it would read more than text, if
// any.
std::optional<QString> parameterReadAsCommand(const QString& program, const QStringList& words);

// "cd /d <folder> && <command line>" as typed at the command prompt (cmd.exe,
// with its default settings), so that the program gets exactly
// windowsCommandLine(program, words). Outside double quotes the prompt takes
// & | < > ^ ( ) ! as syntax unless a caret escapes them, so each gets one.
// Anywhere it replaces %NAME% by a variable's value, and no form of a % keeps
// it from doing so everywhere: Windows expands before it removes carets, so a
// caret after the % would do there, but Wine's prompt removes them first. So
// a % is taken only where no name can begin after it: before a blank, a tab,
// a double quote, or with no other % after it on the line. A control
// character has no form either (a line break ends the command, a tab
// completes a file name). The word holding such a character is refused.
PastableCommandLine commandPromptLine(const QString& folder, const QString& program,
                                      const QStringList& words);
