#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

// One addon archive of the launcher's folder.
struct dotVorFile {
    QPointer<QObject> tile; // its tile in the tiles panel, once built
    QString fileName;       // without folder
    bool hasAddonInfo = false;
    QString title;
    QString credits;
    QString creditsFull;
    QString description;
    QString requirements;
    std::int32_t previewImageCount = 0;
};

using dotVorFileArray = QList<dotVorFile>;

// The "*.vor" entries of the current folder (any letter case, hidden ones
// too), ordered by name as the user's locale sorts, ignoring case. Names
// holding ":" are left out: the selection joins names with ":".
QStringList addonArchiveNames();

// Refills the catalogue from the current folder. Records keep their place and
// their tile; every other field is rewritten. An archive that cannot be read
// is left out, so that one broken download hides no other addon; the
// messages naming such archives are returned.
QStringList scanAddonFiles(dotVorFileArray& addonFiles, const QString& launcherLanguage);
