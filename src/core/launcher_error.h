#pragma once

#include "core/i18n/translatable_texts.h"
#include "zip/archive_error.h"

#include <QStringList>

#include <stdexcept>
#include <string>

// The one error type of the launcher: its message is meant for the player and
// names the file (and member) concerned. Code without the toolkit gives the
// message as UTF-8; the ZIP reader's errors become this one, word for word.
class LauncherError : public std::runtime_error {
public:
    explicit LauncherError(const std::string& message)
        : std::runtime_error(message)
    {}
    explicit LauncherError(const QString& message);
    // The process's text of `id` with its placeholders filled in turn.
    LauncherError(TextId id, const QStringList& values);
    // The reader's error in the process's language, naming the archive by
    // its full path.
    explicit LauncherError(const ArchiveError& error);

    QString message() const;
};

// A file as a message names it: its full path, as the system writes paths.
QString shownPath(const QString& path);

// The system's reason for a failure, to stand in parentheses or after a colon
// inside a sentence: without the full stop some systems end it with.
QString systemReason(const QString& reason);
