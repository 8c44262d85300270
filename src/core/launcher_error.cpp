#include "core/launcher_error.h"

#include <QString>

LauncherError::LauncherError(const QString& message)
    : std::runtime_error(message.toStdString())
{}

QString LauncherError::message() const
{
    return QString::fromStdString(what());
}
