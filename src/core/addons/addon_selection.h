#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The addon selection that "Play" launches: one archive file name, or several
// joined by ":", and the title shown for it.

// An addon as a selection holds it.
struct AddonEntry {
    QString title;
    QString fileName;
    bool operator==(const AddonEntry&) const = default;
};

// Whether a selection can hold the file name: it joins names with ":", and the
// settings file's values lose their edge blanks and end at a line break.
bool fitsTheSelection(const QString& fileName);

// The file names joined by ":", the form "addonFileName" stores.
QString loadOrderFileNames(const QList<AddonEntry>& loadOrder);

// The file names that a stored "addonFileName" holds, in their order; an
// empty name between two ":" names no addon.
QStringList selectedFileNames(const QString& addonFileName);

// The first three titles in double quotes, separated by ", ", then
// `andMoreFormat` (", and %d more") with the number of the others.
QString loadOrderTitle(const QList<AddonEntry>& loadOrder, const QString& andMoreFormat);

// The caption of one addon chosen from its tile: its title in double quotes.
QString singleAddonCaption(const QString& title);

// The caption of a stored title: as it stands when it begins with a double
// quote (a load-order title), else in double quotes (one addon's title).
QString storedAddonCaption(const QString& addonTitle);
