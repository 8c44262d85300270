#include "core/text/incremental_search.h"

#include <gtest/gtest.h>

namespace {

const QStringList titles{"Frostmark", "old-roads.vor", "Skyforge", "The Ashen Crypts",
                         "The Lantern Bearer"};

TEST(IncrementalSearch, TypingMovesToTheNextTitleHoldingTheText)
{
    // Each step: what is typed, when (ms), from which entry, where it leads,
    // and the text then sought.
    const struct {
        const char* typed;
        qint64 at;
        int current;
        int found;
        const char* sought;
    } steps[] = {
        {"s", 0, -1, 0, "s"},           // "FroStmark": anywhere in the title
        {"k", 200, 0, 2, "sk"},         // the found entry no longer fits, the next does
        {"y", 400, 2, 2, "sky"},        // still fits: stay
        {"t", 2000, 2, 3, "t"},         // a pause: a new search, from the next entry
        {"t", 3200, 3, 4, "t"},         // again "t", after a pause: the next title with a t
        {"t", 4400, 4, 0, "t"},         // wraps to the first ("FrosTmark")
        {"X", 5600, 0, -1, "X"},        // nothing holds an x
        {"q", 5700, 0, -1, "Xq"},       // nor this
        {" ", 6800, 0, -1, ""},         // a blank starts no search
        {"the", 8000, 0, 3, "the"},     // ...
        {" l", 8100, 3, 4, "the l"},    // but within one it counts: "The Lantern Bearer"
        {"ASHEN", 9500, 4, 3, "ASHEN"}, // letter case does not count
    };
    IncrementalSearch search;
    for (const auto& step : steps) {
        EXPECT_EQ(search.type(step.typed, titles, step.current, step.at), step.found)
            << step.typed << " at " << step.at;
        EXPECT_EQ(search.sought(), QString(step.sought)) << step.typed << " at " << step.at;
    }
}

TEST(IncrementalSearch, NoTitlesFindNothing)
{
    IncrementalSearch search;
    EXPECT_EQ(search.type("a", {}, -1, 0), -1);
}

} // namespace
