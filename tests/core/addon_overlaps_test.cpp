#include "core/addons/addon_overlaps.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

void PrintTo(const ArchiveOverlap& overlap, std::ostream* out)
{
    *out << overlap.later << " replaces of " << overlap.earlier << ": "
         << overlap.paths.join(", ").toStdString();
}

void PrintTo(const OverlapReport& report, std::ostream* out)
{
    *out << "{";
    for (const ArchiveOverlap& overlap : report.overlaps) {
        PrintTo(overlap, out);
        *out << "; ";
    }
    *out << "unreadable:";
    for (int archive : report.unreadable)
        *out << " " << archive;
    *out << "}";
}

namespace {

// An archive of the load order: its members, or, without any, bytes that are no archive.
struct TestArchive {
    QList<ZipMember> members;
    QByteArray damaged = {};
};

class AddonOverlapsTest : public testing::Test {
protected:
    // Writes the archives as 0.vor, 1.vor, ... and returns their paths.
    QStringList write(const QList<TestArchive>& archives)
    {
        QStringList paths;
        for (const TestArchive& archive : archives) {
            paths.append(m_folder.filePath(QString("%1.vor").arg(paths.size())));
            if (archive.members.isEmpty())
                writeBytes(paths.last(), archive.damaged);
            else
                writeZip(paths.last(), archive.members);
        }
        return paths;
    }

    QTemporaryDir m_folder;
};

TEST_F(AddonOverlapsTest, LaterArchivesReplaceFilesWithOtherContent)
{
    const struct {
        const char* name;
        QList<TestArchive> archives;
        OverlapReport report;
    } cases[] = {
        {"same path, other content",
         {{{{"maps/map01.wad", "first"}, {"maps/map02.wad", "only here"}}},
          {{{"maps/map01.wad", "second"}}}},
         {{{1, 0, {"maps/map01.wad"}}}, {}}},
        {"same size, other CRC-32",
         {{{{"music/theme.ogg", "abc"}}}, {{{"music/theme.ogg", "abd", false}}}},
         {{{1, 0, {"music/theme.ogg"}}}, {}}},
        {"other letter case and backslashes, named as the later archive stores it",
         {{{{"Maps/MAP01.wad", "first"}}}, {{{"maps\\map01.WAD", "second"}}}},
         {{{1, 0, {"maps/map01.WAD"}}}, {}}},
        {"an identical copy, stored once and deflated once",
         {{{{"sounds/door.wav", "same bytes", true}}},
          {{{"SOUNDS/door.wav", "same bytes", false}}}},
         {}},
        {"the launcher's own members, wherever the letter case",
         {{{{"addoninfo.txt", "title=One"},
            {"gameinfo.txt", "load = a.pk3"},
            {"preview/1.jpg", "one"},
            {"preview/icon.png", "one"},
            {"maps/addoninfo.txt", "nested, so the engine's"}}},
          {{{"AddonInfo.TXT", "title=Two"},
            {"GAMEINFO.TXT", "load = b.pk3"},
            {"Preview\\1.jpg", "two"},
            {"preview/icon.png", "two"},
            {"maps/addoninfo.txt", "nested, and other"}}}},
         {{{1, 0, {"maps/addoninfo.txt"}}}, {}}},
        {"folders are not files",
         {{{{"maps/", ""}, {"textures/", ""}}}, {{{"maps/", ""}, {"textures\\", ""}}}},
         {}},
        {"the last of three replaces files of both earlier ones",
         {{{{"a.wad", "1"}, {"b.wad", "1"}, {"d.wad", "1"}}},
          {{{"b.wad", "2"}, {"c.wad", "2"}}},
          {{{"c.wad", "2"}, {"b.wad", "3"}, {"a.wad", "3"}, {"d.wad", "1"}}}},
         {{{1, 0, {"b.wad"}}, {2, 0, {"b.wad", "a.wad"}}, {2, 1, {"b.wad"}}}, {}}},
        {"within one archive the last of a path counts",
         {{{{"x.wad", "1"}}}, {{{"X.wad", "2"}, {"x.WAD", "1"}}}},
         {}},
        {"unreadable archives are named and the others compared",
         {{{{"maps/map01.wad", "first"}}},
          {{}, "a truncated download"},
          {{}, ""},
          {{{"maps/map01.wad", "second"}}}},
         {{{3, 0, {"maps/map01.wad"}}}, {1, 2}}},
    };
    for (const auto& c : cases) {
        AddonOverlapFinder finder;
        EXPECT_EQ(finder.find(write(c.archives)), c.report) << c.name;
    }
}

TEST_F(AddonOverlapsTest, AMissingArchiveIsUnreadable)
{
    QStringList paths = write({{{{"a.wad", "1"}}}, {{{"a.wad", "2"}}}});
    paths.insert(1, m_folder.filePath("gone.vor"));
    AddonOverlapFinder finder;
    EXPECT_EQ(finder.find(paths), (OverlapReport{{{2, 0, {"a.wad"}}}, {1}}));
}

TEST_F(AddonOverlapsTest, ListingsAreKeptUntilTheArchiveChanges)
{
    const QStringList paths = write({{{{"a.wad", "1"}, {"b.wad", "1"}}}, {{{"a.wad", "2"}}}});
    AddonOverlapFinder finder;
    EXPECT_EQ(finder.find(paths), (OverlapReport{{{1, 0, {"a.wad"}}}, {}}));
    EXPECT_EQ(finder.find({paths[1], paths[0]}), (OverlapReport{{{1, 0, {"a.wad"}}}, {}}))
        << "the other order";

    // Same size and time: the kept listing answers, the bytes are not read again.
    const std::filesystem::path second(paths[1].toStdU16String());
    const auto modified = std::filesystem::last_write_time(second);
    writeBytes(paths[1], QByteArray(qsizetype(std::filesystem::file_size(second)), 'x'));
    std::filesystem::last_write_time(second, modified);
    EXPECT_EQ(finder.find(paths), (OverlapReport{{{1, 0, {"a.wad"}}}, {}}));

    // Another time: read again.
    std::filesystem::last_write_time(second, modified - std::chrono::seconds(60));
    EXPECT_EQ(finder.find(paths), (OverlapReport{{}, {1}}));

    writeZip(paths[1], {{"b.wad", "2"}, {"c.wad", "2"}});
    EXPECT_EQ(finder.find(paths), (OverlapReport{{{1, 0, {"b.wad"}}}, {}}));
}

TEST_F(AddonOverlapsTest, AStoppedSearchEndsAtOnceAndKeepsNoListingCutShort)
{
    // The first archive's file that the second replaces comes last of thousands.
    QList<ZipMember> many;
    for (int i = 0; i < 3000; ++i)
        many.append(ZipMember{QString("textures/t%1.png").arg(i).toUtf8(), "texture", false});
    many.append(ZipMember{"maps/map01.wad", "first"});
    const QStringList paths = write({{many}, {{{"maps/map01.wad", "second"}}}});
    const OverlapReport whole{{{1, 0, {"maps/map01.wad"}}}, {}};

    // Asked once before each archive and once before each entry read.
    const int firstArchiveRead = 1 + int(many.size());
    const struct {
        const char* name;
        int stopAtQuestion;
    } cases[] = {
        {"before anything is read", 1},
        {"within the first archive's directory", 100},
        {"at the first archive's last entry", firstArchiveRead},
        {"before the second archive", firstArchiveRead + 1},
    };
    for (const auto& c : cases) {
        AddonOverlapFinder finder;
        int questions = 0;
        EXPECT_EQ(finder.find(paths, [&] { return ++questions == c.stopAtQuestion; }), std::nullopt)
            << c.name;
        EXPECT_EQ(questions, c.stopAtQuestion) << c.name << ": asked again after the stop";
        EXPECT_EQ(finder.find(paths), whole) << c.name;
    }
}

} // namespace
