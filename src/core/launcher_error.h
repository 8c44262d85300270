#pragma once

#include "zip/archive_error.h"

#include <stdexcept>
#include <string>

class QString;

// The one error type of the launcher: its message is meant for the player and
// names the file (and member) concerned. Code without the toolkit gives the
// message as UTF-8; the ZIP reader's errors become this one, word for word.
class LauncherError : public std::runtime_error {
public:
    explicit LauncherError(const std::string& message)
        : std::runtime_error(message)
    {}
    explicit LauncherError(const QString& message);
    explicit LauncherError(const ArchiveError& error)
        : std::runtime_error(error.what())
    {}

    QString message() const;
};
