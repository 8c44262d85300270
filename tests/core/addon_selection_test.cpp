#include "core/addons/addon_selection.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

namespace {

QList<AddonEntry> entries(const QStringList& titles)
{
    QList<AddonEntry> result;
    for (const QString& title : titles)
        result.append({title, title.toLower() + ".vor"});
    return result;
}

TEST(AddonSelection, AppliedSelectionFormats)
{
    const QString andMore = ", and %d more";
    const struct {
        QStringList titles;
        QString fileNames, title;
    } cases[] = {
        {{}, "", ""},
        {{"A"}, "a.vor", "\"A\""},
        {{"A", "B", "C"}, "a.vor:b.vor:c.vor", "\"A\", \"B\", \"C\""},
        {{"A", "B", "C", "D", "E"},
         "a.vor:b.vor:c.vor:d.vor:e.vor",
         "\"A\", \"B\", \"C\", and 2 more"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(loadOrderFileNames(entries(c.titles)), c.fileNames);
        EXPECT_EQ(loadOrderTitle(entries(c.titles), andMore), c.title);
        QStringList fileNames;
        for (const AddonEntry& entry : entries(c.titles))
            fileNames.append(entry.fileName);
        EXPECT_EQ(selectedFileNames(c.fileNames), fileNames);
    }
}

TEST(AddonSelection, AStoredSelectionSkipsEmptyNames)
{
    EXPECT_EQ(selectedFileNames(":a.vor::b.vor:"), (QStringList{"a.vor", "b.vor"}));
}

TEST(AddonSelection, CaptionsQuoteASingleTitleOnce)
{
    const struct {
        QString title, single, stored;
    } cases[] = {
        {"Dark Tide", "\"Dark Tide\"", "\"Dark Tide\""},
        {"\"A\", \"B\"", "\"\"A\", \"B\"\"", "\"A\", \"B\""},
        {"", "\"\"", "\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(singleAddonCaption(c.title), c.single);
        EXPECT_EQ(storedAddonCaption(c.title), c.stored);
    }
}

} // namespace
