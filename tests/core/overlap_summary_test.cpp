#include "core/addons/overlap_summary.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

namespace {

TEST(OverlapSummary, NamesTheFirstFindingAndCountsTheOthers)
{
    const QStringList titles{"Kestrel", "Osprey", "Swift"};
    const struct {
        const char* name;
        OverlapReport report;
        QString line;
        QString details;
    } cases[] = {
        {"nothing", {}, "", ""},
        {"one pair",
         {{{1, 0, {"maps/map01.wad", "music/theme.ogg"}}}, {}},
         "“Osprey” replaces 2 files of “Kestrel”",
         "“Osprey” replaces 2 files of “Kestrel”\n    maps/map01.wad\n    music/theme.ogg"},
        {"two pairs and an unreadable archive",
         {{{2, 0, {"a.wad"}}, {2, 1, {"a.wad"}}}, {1}},
         "“Swift” replaces 1 file of “Kestrel” … and 2 more",
         "“Swift” replaces 1 file of “Kestrel”\n    a.wad\n"
         "“Swift” replaces 1 file of “Osprey”\n    a.wad\n“Osprey” could not be read"},
        {"only an unreadable archive",
         {{}, {0}},
         "“Kestrel” could not be read",
         "“Kestrel” could not be read"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(summarizeOverlaps(c.report, titles, TranslatableTexts()),
                  (OverlapSummary{c.line, c.details}))
            << c.name;
    }
}

// The details are a tooltip: thirty packs that each replace the same thousand
// textures made one of 435,000 lines, which took the window 24 s to lay out.
TEST(OverlapSummary, TheDetailsNameTheFirstFindingsAndPathsAndCountTheRest)
{
    QStringList titles;
    QStringList paths;
    for (int i = 0; i < 30; ++i)
        titles.append(QStringLiteral("Pack %1").arg(i));
    for (int i = 0; i < 1000; ++i)
        paths.append(QStringLiteral("textures/wall%1.png").arg(i));
    OverlapReport report;
    for (int later = 1; later < 30; ++later) {
        for (int earlier = 0; earlier < later; ++earlier)
            report.overlaps.append({later, earlier, paths});
    }
    report.unreadable = {0};
    const OverlapSummary summary = summarizeOverlaps(report, titles, TranslatableTexts());
    EXPECT_EQ(summary.line, "“Pack 1” replaces 1000 files of “Pack 0” … and 435 more");

    QStringList expected;
    const QList<std::pair<int, int>> listedPairs{{1, 0}, {2, 0}, {2, 1}, {3, 0}};
    for (const auto& [later, earlier] : listedPairs) {
        expected.append(
            QStringLiteral("“Pack %1” replaces 1000 files of “Pack %2”").arg(later).arg(earlier));
        for (const QString& path : paths.mid(0, 8))
            expected.append("    " + path);
        expected.append("    … and 992 more");
    }
    expected.append("… and 432 more");
    EXPECT_EQ(summary.details.split(u'\n'), expected);
}

TEST(OverlapSummary, TitlesAreShownAsTheyAre)
{
    // A title holding a placeholder is never filled in itself.
    const OverlapSummary summary =
        summarizeOverlaps({{{1, 0, {"x"}}}, {}}, {"100%s", "%d%%"}, TranslatableTexts());
    EXPECT_EQ(summary.line, "“%d%%” replaces 1 file of “100%s”");
}

} // namespace
