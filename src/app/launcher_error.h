#pragma once

#include <QString>

#include <stdexcept>

// The one error type of the launcher: its message is meant for the player and
// names the file (and member) concerned.
class LauncherError : public std::runtime_error {
public:
    explicit LauncherError(const QString& message)
        : std::runtime_error(message.toStdString())
    {}

    QString message() const { return QString::fromStdString(what()); }
};
