#pragma once

#include "core/addons/addon_sets.h"
#include "core/settings/ini_document.h"

#include <QList>
#include <QString>

#include <functional>

// The saved addon sets live in the settings file's section "AddonSets", which
// Play leaves as it is (and so does a launcher that knows no sets), one pair
// of keys per set, numbered from 1 in natural order of the names:
//   [AddonSets]
//   Name1=Campaign \u0022Dark Tide\u0022
//   Addons1=tide.vor:music.vor
// Names and file names are written as escapedValue writes them; file names
// are joined by ":" as "addonFileName" joins them.

// The sets that the document holds; none without the section. Throws
// LauncherError saying what is wrong when the section is damaged.
QList<AddonSet> addonSetsOf(const IniDocument& document);

// The section holds exactly `sets`; without sets it goes.
void setAddonSets(IniDocument& document, const QList<AddonSet>& sets);

// The sets of the settings file at `path` that `document` holds. Throws
// LauncherError naming the file, the section and its fault when that is damaged.
QList<AddonSet> addonSetsOfFile(const IniDocument& document, const QString& path);

// The sets of the settings file. Throws LauncherError naming the file when it
// cannot be read, and as addonSetsOfFile.
QList<AddonSet> readAddonSets(const QString& path);

// Reads the sets that the file holds now, writes what `change` makes of them
// and returns that. Only the section changes; the file is written as Play
// writes it, all or nothing. Throws as readAddonSets, writing nothing, and as
// saveSettingsFile.
QList<AddonSet> changeAddonSets(const QString& path,
                                const std::function<QList<AddonSet>(QList<AddonSet>)>& change);
