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

void scanAddonFiles(dotVorFileArray& addonFiles, const QString& launcherLanguage)
{
    const QStringList names = addonArchiveNames();
    addonFiles.resize(names.size());
    const QDir folder = QDir::current();
    for (qsizetype i = 0; i < names.size(); ++i) {
        dotVorFile& record = addonFiles[i];
        record.fileName = names[i];
        const QString path = folder.filePath(record.fileName);
        const auto lines = unzipMemberToStrings(path, QStringLiteral("addoninfo.txt"));
        if (!lines) {
            record = {record.tile, record.fileName, false, record.fileName, {}, {}, {}, {}, 0};
            continue;
        }
        AddonInfo info;
        try {
            info = parseAddonInfo(*lines, launcherLanguage);
        } catch (const LauncherError& error) {
            // The descriptor's own error does not know which archive it came from.
            throw LauncherError(QStringLiteral("%1 (addoninfo.txt): %2.")
                                    .arg(QDir::toNativeSeparators(path), error.message()));
        }
        record = {record.tile,      record.fileName,   true,
                  info.title,       info.credits,      info.creditsFull,
                  info.description, info.requirements, info.previewImageCount};
    }
}
