#pragma once

#include <QString>
#include <QStringList>

// The two keys of an addon's "gameinfo.txt" that the launcher knows.
struct GameInfo {
    QString iwad;
    QString load;            // the entries, each trimmed, joined by single blanks
    QStringList loadEntries; // the same entries, one each
};

GameInfo parseGameInfo(const QStringList& lines);

// Both empty when the archive has no "gameinfo.txt". Throws LauncherError when
// the archive cannot be read, or its name is empty.
GameInfo readGameInfo(const QString& archiveName);
