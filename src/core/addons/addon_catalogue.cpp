/*
 * Builds one record per addon archive of the current folder and finds a record again by file name.
 * A scan empties the catalogue, then reads each listed archive in turn; a LauncherError from one
 * becomes a message in the returned list and the loop goes on.
 */
#include "core/addons/addon_catalogue.h"

#include "core/addons/addon_archive_names.h"
#include "core/addons/addon_info.h"
#include "core/archive/archive_members.h"
#include "core/launcher_error.h"
#include "core/text/file_name_rules.h"

#include <QDir>

AddonRecord readAddon(const QString& fileName, const QString& launcherLanguage)
{
    const QString path = QDir::current().filePath(fileName);
    const auto lines = readMemberLines(path, QStringLiteral("addoninfo.txt"));
    if (!lines) {
        // An archive that yields no descriptor lines still gets a record, titled with its file
        // name.
        AddonInfo bare{fileName, {}, {}, {}, {}, 0};
        return {fileName, false, bare};
    }
    try {
        return {fileName, true, parseAddonInfo(*lines, launcherLanguage)};
    } catch (const LauncherError& error) {
        // The descriptor's own error does not know which archive it came from.
        throw LauncherError(TextId::addonInfoFault, {shownPath(path), error.message()});
    }
}

QStringList scanAddonFiles(AddonCatalogue& addonFiles, const QString& launcherLanguage)
{
    addonFiles.clear();
    AddonArchiveNames names;
    // Messages about names the listing refused come first, before those of archives that failed to
    // read.
    QStringList errors = names.errors();
    for (const QString& name : names.all()) {
        try {
            addonFiles.append(readAddon(name, launcherLanguage));
        } catch (const LauncherError& error) {
            errors.append(error.message());
        }
    }
    return errors;
}

const AddonRecord* findAddon(const AddonCatalogue& addonFiles, const QString& fileName)
{
    const auto record =
        std::find_if(addonFiles.begin(), addonFiles.end(), [&](const AddonRecord& candidate) {
            return sameFileName(candidate.fileName, fileName);
        });
    // Points into the catalogue's own list, so it must not be kept across a rescan.
    return record == addonFiles.end() ? nullptr : &*record;
}
