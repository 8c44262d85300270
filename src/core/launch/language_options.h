#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A language the game offers: the code handed to the engine and the name shown.
struct GameLanguage {
    QString code;
    QString name;
    bool operator==(const GameLanguage&) const = default;
};

// The entries of the first "vorlanguageoptions" option list of a menu
// definition, in file order.
QList<GameLanguage> parseLanguageOptions(const QStringList& lines);

// The languages listed in "menudef.txt" of the game data archive; none when
// the archive is not a file or lacks the member. Throws LauncherError when the
// archive exists but cannot be read.
QList<GameLanguage> readLanguageOptions(const QString& dataArchive);
