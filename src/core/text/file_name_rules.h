#pragma once

#include <QString>
#include <QStringList>

// How a system reads the name of a file in a folder: POSIX file systems take
// it as it stands; Windows ignores letter case and drops the dots and blanks
// at the end of a name.
enum class FileNameRule { posix, windows };

// The rule of the system the launcher was built for.
inline constexpr FileNameRule systemFileNameRule =
#ifdef Q_OS_WIN
    FileNameRule::windows;
#else
    FileNameRule::posix;
#endif

// The name that the system opens for `name`: under the Windows rule without
// its trailing dots and blanks, unless that leaves nothing of its last part
// ("." and ".." name folders).
QString effectiveFileName(const QString& name, FileNameRule rule = systemFileNameRule);

// Whether the two names open the same file of one folder. Letter case is
// compared as Windows compares it, character by character in their simple
// upper case, so that "ß" stays apart from "SS".
bool sameFileName(const QString& a, const QString& b, FileNameRule rule = systemFileNameRule);

// One text for all the names that open one file, to look names up in a
// hash: sameFileName(a, b) is fileNameKey(a) == fileNameKey(b).
QString fileNameKey(const QString& name, FileNameRule rule = systemFileNameRule);

// Whether one of `names` opens the same file as `name`.
bool containsFileName(const QStringList& names, const QString& name,
                      FileNameRule rule = systemFileNameRule);
