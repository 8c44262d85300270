#include "core/launcher_error.h"

#include "core/text/text_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

LauncherError::LauncherError(const QString& message)
    : std::runtime_error(message.toStdString())
{}

LauncherError::LauncherError(TextId id, const QStringList& values)
    : LauncherError(substitutedInTurn(launcherTexts()[id], values))
{}

QString LauncherError::message() const
{
    return QString::fromStdString(what());
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

QString systemReason(const QString& reason)
{
    QString trimmed = reason.trimmed();
    while (trimmed.endsWith(u'.'))
        trimmed.chop(1);
    return trimmed;
}
