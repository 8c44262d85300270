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
         "“Osprey” replaces files of “Kestrel”: 2",
         "“Osprey” replaces files of “Kestrel”: 2\n    maps/map01.wad\n    music/theme.ogg"},
        {"two pairs and an unreadable archive",
         {{{2, 0, {"a.wad"}}, {2, 1, {"a.wad"}}}, {1}},
         "“Swift” replaces files of “Kestrel”: 1 … and 2 more",
         "“Swift” replaces files of “Kestrel”: 1\n    a.wad\n"
         "“Swift” replaces files of “Osprey”: 1\n    a.wad\n“Osprey” could not be read"},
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

TEST(OverlapSummary, TitlesAreShownAsTheyAre)
{
    // A title holding a placeholder is never filled in itself.
    const OverlapSummary summary =
        summarizeOverlaps({{{1, 0, {"x"}}}, {}}, {"100%s", "%d%%"}, TranslatableTexts());
    EXPECT_EQ(summary.line, "“%d%%” replaces files of “100%s”: 1");
}

} // namespace
