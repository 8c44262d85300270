#pragma once

#include <QString>
#include <QStringList>

// A text as it stands on a Windows command line: in double quotes when it
// holds a space and no double quote, otherwise unchanged.
QString windowsQuoted(const QString& text);

// The program and each parameter in quoted form, separated by single spaces.
QString windowsCommandLine(const QString& program, const QStringList& parameters);
