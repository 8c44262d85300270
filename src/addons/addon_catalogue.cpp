#include "addon_catalogue.h"

#include "addon_info.h"
#include "app/launcher_error.h"
#include "archive_members.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

QStringList addonArchiveNames()
{
    QDir folder = QDir::current();
    folder.setNameFilters({QStringLiteral("*.vor")});
    folder.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    folder.setSorting(QDir::Unsorted);
    QStringList names = folder.entryList();
    names.removeIf([](const QString& name) { return name.contains(u':'); });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

namespace {

// The record of one archive, without tile.
dotVorFile readAddon(const QString& path, const QString& fileName, const QString& launcherLanguage)
{
    const auto lines = unzipMemberToStrings(path, QStringLiteral("addoninfo.txt"));
    if (!lines)
        return {{}, fileName, false, fileName, {}, {}, {}, {}, 0};
    AddonInfo info;
    try {
        info = parseAddonInfo(*lines, launcherLanguage);
    } catch (const LauncherError& error) {
        // The descriptor's own error does not know which archive it came from.
        throw LauncherError(QStringLiteral("%1 (addoninfo.txt): %2.")
                                .arg(QDir::toNativeSeparators(path), error.message()));
    }
    return {{},
            fileName,
            true,
            info.title,
            info.credits,
            info.creditsFull,
            info.description,
            info.requirements,
            info.previewImageCount};
}

} // namespace

QStringList scanAddonFiles(dotVorFileArray& addonFiles, const QString& launcherLanguage)
{
    const QDir folder = QDir::current();
    QList<dotVorFile> readable;
    QStringList errors;
    for (const QString& name : addonArchiveNames()) {
        try {
            readable.append(readAddon(folder.filePath(name), name, launcherLanguage));
        } catch (const LauncherError& error) {
            errors.append(error.message());
        }
    }
    addonFiles.resize(readable.size());
    for (qsizetype i = 0; i < readable.size(); ++i) {
        readable[i].tile = addonFiles[i].tile;
        addonFiles[i] = readable[i];
    }
    return errors;
}
