#include "core/launcher_error.h"

#include "core/text/text_rules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstring>

LauncherError::LauncherError(const QString& message)
    : std::runtime_error(message.toStdString())
{}

LauncherError::LauncherError(TextId id, const QStringList& values)
    : LauncherError(substitutedInTurn(launcherTexts()[id], values))
{}

namespace {

QString archiveErrorMessage(const ArchiveError& error)
{
    const auto& definitions = textDefinitions();
    const auto problem =
        std::find_if(definitions.begin(), definitions.end(), [&](const TextDefinition& definition) {
            return std::strcmp(definition.english, error.problem()) == 0;
        });
    if (problem == definitions.end())
        return QString::fromUtf8(error.what());
    // The POSIX reader's reasons are the C library's English: the toolkit says
    // the common ones in the player's language, as in the launcher's other
    // messages about files. Numbers and Windows's own words pass unchanged.
    QStringList values;
    for (const std::string& value : error.values())
        values.append(systemReason(QCoreApplication::translate("QIODevice", value.c_str())));
    const TranslatableTexts& texts = launcherTexts();
    const QString said = substitutedInTurn(texts[problem->id], values);
    if (error.fileName().empty())
        return said;
    const QString archive = shownPath(QString::fromStdString(error.fileName()));
    if (error.member().empty())
        return substitutedInTurn(texts[TextId::archiveFault], {archive, said});
    return substitutedInTurn(texts[TextId::archiveMemberFault],
                             {archive, QString::fromStdString(error.member()), said});
}

} // namespace

LauncherError::LauncherError(const ArchiveError& error)
    : LauncherError(archiveErrorMessage(error))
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
