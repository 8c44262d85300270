#include "core/launch/game_definition.h"
#include "core/launcher_error.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(GameDefinition, LoadEntriesAreTrimmedAndJoinedBySingleBlanks)
{
    const struct {
        QStringList lines;
        QString load;
        QStringList entries;
    } cases[] = {
        {{"LOAD = a.pk3, b.pk3"}, "a.pk3 b.pk3", {"a.pk3", "b.pk3"}},
        {{"load=\"a b.pk3\", \"c.pk3\""}, "\"a b.pk3\" \"c.pk3\"", {"\"a b.pk3\"", "\"c.pk3\""}},
        {{"load=a.pk3,,b.pk3"}, "a.pk3  b.pk3", {"a.pk3", "", "b.pk3"}},
        {{"load=a.pk3,"}, "a.pk3 ", {"a.pk3", ""}},
        {{"iwad = x.wad // main data"}, "", {}},
        {{"load=first", "title=x", "Load=second", "other=y"}, "second", {"second"}},
        {{"load"}, "", {}},
        {{"load="}, "", {}},
    };
    for (const auto& c : cases) {
        const GameInfo info = parseGameInfo(c.lines);
        EXPECT_EQ(info.load, c.load) << c.lines.join('|').toStdString();
        EXPECT_EQ(info.loadEntries, c.entries) << c.lines.join('|').toStdString();
    }
}

TEST(GameDefinition, ReadsTheArchiveMember)
{
    QTemporaryDir folder;
    const QString with = folder.filePath("with.vor");
    const QString without = folder.filePath("without.vor");
    writeZip(with, {{"gameinfo.txt", "IWAD=base.ipk3\r\nload = maps.pk3 , music.pk3\r\n"}});
    writeZip(without, {{"Gameinfo.txt", "load=hidden.pk3"}});
    const GameInfo info = readGameInfo(with);
    EXPECT_EQ(info.load, "maps.pk3 music.pk3");
    EXPECT_EQ(readGameInfo(without).load, "");
    EXPECT_THROW(readGameInfo(folder.filePath("missing.vor")), LauncherError);
    EXPECT_THROW(readGameInfo(""), LauncherError);
}
