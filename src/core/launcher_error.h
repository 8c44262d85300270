#pragma once

#include <stdexcept>
#include <string>

class QString;

// The one error type of the launcher: its message is meant for the player and
// names the file (and member) concerned. Code without the toolkit (the ZIP
// reader) gives the message as UTF-8.
class LauncherError : public std::runtime_error {
public:
    explicit LauncherError(const std::string& message)
        : std::runtime_error(message)
    {}
    explicit LauncherError(const QString& message);

    QString message() const;
};
