#include "game_definition.h"

#include "addons/archive_members.h"
#include "addons/member_text.h"
#include "app/text_rules.h"

GameInfo parseGameInfo(const QStringList& lines)
{
    GameInfo info;
    for (const QString& line : lines) {
        const auto pair = parseKeyValueLine(line);
        if (!pair)
            continue;
        if (pair->key == QStringLiteral("iwad"))
            info.iwad = pair->value;
        else if (pair->key == QStringLiteral("load"))
            info.load = pair->value;
    }
    if (!info.load.isEmpty()) {
        for (const QString& entry : info.load.split(u','))
            info.loadEntries.append(trimControlAndBlank(entry));
        info.load = info.loadEntries.join(u' ');
    }
    return info;
}

GameInfo readGameInfo(const QString& archiveName)
{
    const auto lines = unzipMemberToStrings(archiveName, QStringLiteral("gameinfo.txt"));
    return lines ? parseGameInfo(*lines) : GameInfo{};
}
