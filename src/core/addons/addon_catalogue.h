#pragma once

#include "core/addons/addon_info.h"

#include <QList>
#include <QString>
#include <QStringList>

// One addon archive of the launcher's folder.
struct AddonRecord {
    QString fileName; // without folder
    bool hasAddonInfo = false;
    // The descriptor's texts; without descriptor the title is the file name
    // and the other texts are empty.
    AddonInfo info;
};

// The addons in the order discovery found them; tiles, the load order and the
// saved choice refer to a record by its file name.
using AddonCatalogue = QList<AddonRecord>;

// The record of the archive that `fileName` opens (sameFileName: on Windows
// in any letter case); null when the catalogue no longer holds it.
const AddonRecord* findAddon(const AddonCatalogue& addonFiles, const QString& fileName);

// The record of an archive of the current folder, as discovery reads it.
// Throws LauncherError naming the archive when its descriptor cannot be read.
AddonRecord readAddon(const QString& fileName, const QString& launcherLanguage);

// Refills the catalogue from the current folder. An archive that cannot be
// read is left out, so that one broken download hides no other addon; the
// messages naming such archives are returned.
QStringList scanAddonFiles(AddonCatalogue& addonFiles, const QString& launcherLanguage);
