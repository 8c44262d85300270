#pragma once

#include "core/addons/addon_catalogue.h"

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

// At most the first five names, each cut to 60 characters with "…" at the
// cut, separated by ", ", then `andMoreFormat` (", and %d more") with the
// number of the others: a message stays readable however many names there
// are and however long each is.
QString shortNameList(const QStringList& names, const QString& andMoreFormat);

// The caption of one addon chosen from its tile: its title in double quotes.
QString singleAddonCaption(const QString& title);

// The caption of a stored title: as it stands when it begins with a double
// quote (a load-order title), else in double quotes (one addon's title).
QString storedAddonCaption(const QString& addonTitle);

// The addons Play starts, in load order, with the title the settings file
// keeps ("addonTitle") and the caption "Launch with:" shows.
class AddonSelection {
public:
    // No addon.
    AddonSelection() = default;
    // One addon, chosen from its tile: the title is stored bare.
    static AddonSelection ofAddon(const AddonEntry& addon);
    // A load order applied in the dialog: the titles in double quotes; none
    // for an empty load order.
    static AddonSelection ofLoadOrder(const QList<AddonEntry>& loadOrder,
                                      const QString& andMoreFormat);
    // One addon as a tile chooses it, several as a load order.
    static AddonSelection ofAddons(const QList<AddonEntry>& addons, const QString& andMoreFormat);
    // As the settings file keeps it; without a title or a file name it shows
    // no addon, and keeps what it was given for the next save.
    static AddonSelection fromStored(const QString& addonTitle, const QString& addonFileName);

    // Whether the selection names an addon that "Launch with:" can show.
    bool showsAddon() const { return !m_title.isEmpty() && !m_fileNames.isEmpty(); }
    // The stored forms: "addonTitle" and "addonFileName".
    const QString& title() const { return m_title; }
    const QString& fileNames() const { return m_fileNames; }
    const QString& caption() const { return m_caption; }
    // The file names in load order, empty names left out.
    QStringList addonFileNames() const { return selectedFileNames(m_fileNames); }

    // No addon any more; the title stays for the settings file, which keeps
    // it unless an addon is launched.
    AddonSelection withoutAddons() const;

    // Of `fileNames`, the addons that the catalogue holds, in order, with the
    // catalogue's titles (file names as given), as ofAddons chooses them, and
    // the names it lacks: missing or unreadable addons are left out, as the
    // load-order dialog leaves them out.
    struct Checked;
    static Checked ofFileNames(const QStringList& fileNames, const AddonCatalogue& catalogue,
                               const QString& andMoreFormat);

    // The selection after the archives `replaced` were replaced in the game
    // folder: titles read anew from the current folder; another addon of it
    // that cannot be read is left out of the title. Unchanged when it holds
    // none of them. Throws LauncherError when a replaced one cannot be read.
    AddonSelection afterReplacing(const QStringList& replaced, const QString& launcherLanguage,
                                  const QString& andMoreFormat) const;

    bool operator==(const AddonSelection&) const = default;

private:
    AddonSelection(QString title, QString fileNames, QString caption);

    QString m_title;
    QString m_fileNames;
    QString m_caption;
};

struct AddonSelection::Checked {
    AddonSelection selection;
    QStringList missing;
};
