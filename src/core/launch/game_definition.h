#pragma once

#include <QString>
#include <QStringList>

// What the launcher takes from an addon's "gameinfo.txt": its "load" list.
// (Its "iwad" key is the engine's business: "-iwad" always names the data
// archive.)
struct GameInfo {
    QString load;            // the entries, each trimmed, joined by single blanks
    QStringList loadEntries; // the same entries, one each
};

GameInfo parseGameInfo(const QStringList& lines);

// Empty when the archive has no "gameinfo.txt". Throws LauncherError when
// the archive cannot be read, or its name is empty.
GameInfo readGameInfo(const QString& archiveName);
