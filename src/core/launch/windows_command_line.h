#pragma once

#include "core/launch/engine_parameters.h"

#include <QString>
#include <QStringList>

#include <optional>

// For the Windows build, which starts the game with one command line instead
// of an argument vector: the rules of that line.

// One text per parameter, as they stand on a Windows command line: a "load"
// list is one parameter there.
QStringList parameterTexts(const EngineParameters& parameters);

// A text as it stands on a Windows command line: in double quotes when it
// holds a space and no double quote, otherwise unchanged.
QString windowsQuoted(const QString& text);

// The program and each parameter in quoted form, separated by single spaces.
QString windowsCommandLine(const QString& program, const QStringList& parameters);

// A command script runs in the command interpreter, which reads its command
// line again: outside double quotes it takes & | < > ^ as commands and
// redirections, and anywhere it expands %NAME% and ends at a line break. The
// first parameter in which it would read more than text, if any.
std::optional<QString> parameterReadAsCommand(const QString& program,
                                              const QStringList& parameters);
