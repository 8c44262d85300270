#include "core/launch/game_definition.h"

#include "core/archive/archive_members.h"
#include "core/text/key_value_lines.h"
#include "core/text/text_rules.h"

GameInfo parseGameInfo(const QStringList& lines)
{
    GameInfo info;
    for (const QString& line : lines) {
        const auto pair = parseKeyValueLine(line);
        if (pair && pair->key == QStringLiteral("load"))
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
    const auto lines = readMemberLines(archiveName, QStringLiteral("gameinfo.txt"));
    return lines ? parseGameInfo(*lines) : GameInfo{};
}
