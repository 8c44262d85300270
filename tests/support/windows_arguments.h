#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The C run time's reading of a Windows command line, written from
// Microsoft's description of it ("Parsing C command-line arguments") and
// independent of the launcher's quoting: the program's name (double quotes
// only group it), then each argument. Blanks and tabs separate arguments
// outside double quotes; backslashes are text unless a double quote follows,
// where each pair gives one backslash and an odd one makes the quote text; a
// pair of double quotes inside quotes is one double quote.
QStringList referenceWindowsArguments(const QString& commandLine);

// Parameter lists drawn from a fixed seed out of the characters that quoting
// must get right: backslashes, double quotes, blanks, tabs, & and %, ^ and !,
// letters, and text beyond ASCII up to a pair of surrogates; some parameters
// are empty.
QList<QStringList> generatedParameterLists(int count, quint32 seed);
