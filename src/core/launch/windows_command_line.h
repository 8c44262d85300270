#pragma once

#include "core/launch/engine_parameters.h"

#include <QString>
#include <QStringList>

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
