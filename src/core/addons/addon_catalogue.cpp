#include "core/addons/addon_catalogue.h"

#include "core/addons/addon_info.h"
#include "core/archive/archive_members.h"
#include "core/launcher_error.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace {

// The "*.vor" entries of the current folder (any letter case, hidden ones
// too), ordered by name as the user's locale sorts, ignoring case. Names
// holding ":" are left out: the selection joins names with ":".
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

// The record of one archive.
AddonRecord readAddon(const QString& path, const QString& fileName, const QString& launcherLanguage)
{
    const auto lines = readMemberLines(path, QStringLiteral("addoninfo.txt"));
    if (!lines) {
        AddonInfo bare{fileName, {}, {}, {}, {}, 0};
        return {fileName, false, bare};
    }
    try {
        return {fileName, true, parseAddonInfo(*lines, launcherLanguage)};
    } catch (const LauncherError& error) {
        // The descriptor's own error does not know which archive it came from.
        throw LauncherError(QStringLiteral("%1 (addoninfo.txt): %2.")
                                .arg(QDir::toNativeSeparators(path), error.message()));
    }
}

} // namespace

QStringList scanAddonFiles(AddonCatalogue& addonFiles, const QString& launcherLanguage)
{
    const QDir folder = QDir::current();
    addonFiles.clear();
    QStringList errors;
    for (const QString& name : addonArchiveNames()) {
        try {
            addonFiles.append(readAddon(folder.filePath(name), name, launcherLanguage));
        } catch (const LauncherError& error) {
            errors.append(error.message());
        }
    }
    return errors;
}
