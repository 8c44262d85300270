#include "core/addons/addon_selection.h"
#include "core/launcher_error.h"
#include "support/game_folder_test.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QDir>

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

TEST(AddonSelection, AListOfNamesNamesAFewShortenedAndCountsTheRest)
{
    const QString emoji = QString::fromUtf8("😀");
    QStringList many;
    for (int i = 1; i <= 3000; ++i)
        many.append(QString("m%1.vor").arg(i));
    const struct {
        QStringList names;
        QString list;
    } cases[] = {
        {{}, ""},
        {{"a.vor"}, "a.vor"},
        {{"a", "b", "c", "d", "e"}, "a, b, c, d, e"},
        {{"a", "b", "c", "d", "e", "f"}, "a, b, c, d, e, and 1 more"},
        {many, "m1.vor, m2.vor, m3.vor, m4.vor, m5.vor, and 2995 more"},
        {{QString(60, u'x')}, QString(60, u'x')},
        {{QString(61, u'x')}, QString(59, u'x') + QString::fromUtf8("…")},
        {{QString(50 * 1024 * 1024, u'x')}, QString(59, u'x') + QString::fromUtf8("…")},
        // Characters, not UTF-16 units: a pair is never split.
        {{emoji.repeated(60)}, emoji.repeated(60)},
        {{emoji.repeated(61)}, emoji.repeated(59) + QString::fromUtf8("…")},
        {{QString(58, u'x') + emoji + "yz"}, QString(58, u'x') + emoji + QString::fromUtf8("…")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortNameList(c.names, ", and %d more"), c.list) << c.names.size();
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

TEST(AddonSelection, WhatEachWayOfChoosingShowsAndStores)
{
    const QString andMore = ", and %d more";
    const struct {
        const char* how;
        AddonSelection selection;
        bool showsAddon;
        QString title, fileNames, caption;
    } cases[] = {
        {"nothing chosen", {}, false, "", "", ""},
        {"a tile", AddonSelection::ofAddon({"Dark Tide", "tide.vor"}), true, "Dark Tide",
         "tide.vor", "\"Dark Tide\""},
        {"a load order of one", AddonSelection::ofLoadOrder(entries({"A"}), andMore), true, "\"A\"",
         "a.vor", "\"A\""},
        {"a load order of five",
         AddonSelection::ofLoadOrder(entries({"A", "B", "C", "D", "E"}), andMore), true,
         "\"A\", \"B\", \"C\", and 2 more", "a.vor:b.vor:c.vor:d.vor:e.vor",
         "\"A\", \"B\", \"C\", and 2 more"},
        {"an empty load order", AddonSelection::ofLoadOrder({}, andMore), false, "", "", ""},
        {"one addon of a set", AddonSelection::ofAddons(entries({"A"}), andMore), true, "A",
         "a.vor", "\"A\""},
        {"two addons of a set", AddonSelection::ofAddons(entries({"A", "B"}), andMore), true,
         "\"A\", \"B\"", "a.vor:b.vor", "\"A\", \"B\""},
        {"stored tile", AddonSelection::fromStored("Dark Tide", "tide.vor"), true, "Dark Tide",
         "tide.vor", "\"Dark Tide\""},
        {"stored load order", AddonSelection::fromStored("\"A\", \"B\"", "a.vor:b.vor"), true,
         "\"A\", \"B\"", "a.vor:b.vor", "\"A\", \"B\""},
        {"stored names without a title", AddonSelection::fromStored("", "tide.vor"), false, "",
         "tide.vor", "\"\""},
        {"stored title without names", AddonSelection::fromStored("Dark Tide", ""), false,
         "Dark Tide", "", "\"Dark Tide\""},
        {"stored names that are all empty", AddonSelection::fromStored("T", "::"), true, "T",
         "::", "\"T\""},
        {"a load order given up", AddonSelection::fromStored("x", "a.vor").withoutAddons(), false,
         "x", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        EXPECT_EQ(c.selection.showsAddon(), c.showsAddon);
        EXPECT_EQ(c.selection.title(), c.title);
        EXPECT_EQ(c.selection.fileNames(), c.fileNames);
        EXPECT_EQ(c.selection.addonFileNames(), selectedFileNames(c.fileNames));
        if (c.showsAddon) {
            EXPECT_EQ(c.selection.caption(), c.caption);
        }
    }
}

AddonCatalogue catalogueOf(const QStringList& titles)
{
    AddonCatalogue catalogue;
    for (const AddonEntry& entry : entries(titles))
        catalogue.append({entry.fileName, true, AddonInfo{entry.title, {}, {}, {}, {}, 0}});
    return catalogue;
}

TEST(AddonSelection, OfFileNamesLeavesOutWhatTheCatalogueLacks)
{
    const QString andMore = ", and %d more";
    const AddonCatalogue catalogue = catalogueOf({"A", "B", "C", "D", "E"});
    const struct {
        QString fileNames;
        QString title, checkedNames;
        QStringList missing;
    } cases[] = {
        {"a.vor", "A", "a.vor", {}},
        {"c.vor:gone.vor:a.vor", "\"C\", \"A\"", "c.vor:a.vor", {"gone.vor"}},
        {"gone.vor:b.vor", "B", "b.vor", {"gone.vor"}},
        {"x.vor:y.vor", "", "", {"x.vor", "y.vor"}},
        {"e.vor:d.vor:c.vor:b.vor:a.vor",
         "\"E\", \"D\", \"C\", and 2 more",
         "e.vor:d.vor:c.vor:b.vor:a.vor",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileNames.toStdString());
        const AddonSelection::Checked checked =
            AddonSelection::ofFileNames(selectedFileNames(c.fileNames), catalogue, andMore);
        EXPECT_EQ(checked.selection.title(), c.title);
        EXPECT_EQ(checked.selection.fileNames(), c.checkedNames);
        EXPECT_EQ(checked.selection.showsAddon(), !c.checkedNames.isEmpty());
        EXPECT_EQ(checked.missing, c.missing);
    }
}

class AddonSelectionInAFolder : public GameFolderTest {};

// A drop replaced some archives: the selection is named after the new
// descriptors, its load order kept as it was.
TEST_F(AddonSelectionInAFolder, ReplacedAddonsAreNamedAnew)
{
    writeZip("a.vor", {{"addoninfo.txt", "title=New maps"}});
    writeZip("b.vor", {{"addoninfo.txt", "title=Music"}});
    writeBytes("broken.vor", "PK\x03\x04 damaged");
    ASSERT_TRUE(QDir().mkdir("folder.vor"));
    const QString andMore = ", and %d more";
    const struct {
        AddonSelection before;
        QStringList replaced;
        QString title, caption, fileNames;
    } cases[] = {
        {AddonSelection::ofAddon({"Old maps", "a.vor"}),
         {"a.vor"},
         "New maps",
         "\"New maps\"",
         "a.vor"},
        {AddonSelection::fromStored("\"Music\", \"Old maps\"", "b.vor:a.vor"),
         {"a.vor"},
         "\"Music\", \"New maps\"",
         "\"Music\", \"New maps\"",
         "b.vor:a.vor"},
        {AddonSelection::fromStored("x", "b.vor:gone.vor:a.vor"),
         {"a.vor"},
         "\"Music\", \"New maps\"",
         "\"Music\", \"New maps\"",
         "b.vor:gone.vor:a.vor"},
        {AddonSelection::fromStored("x", "b.vor:broken.vor:folder.vor:a.vor"),
         {"a.vor"},
         "\"Music\", \"New maps\"",
         "\"Music\", \"New maps\"",
         "b.vor:broken.vor:folder.vor:a.vor"},
        {AddonSelection::fromStored("x", "gone.vor:a.vor"),
         {"a.vor"},
         "\"New maps\"",
         "\"New maps\"",
         "gone.vor:a.vor"},
        {AddonSelection::ofAddon({"Old maps", "a.vor"}),
         {"b.vor"},
         "Old maps",
         "\"Old maps\"",
         "a.vor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.fileNames().toStdString() + " after " +
                     c.replaced.join(u',').toStdString());
        const AddonSelection after = c.before.afterReplacing(c.replaced, {}, andMore);
        EXPECT_EQ(after.title(), c.title);
        EXPECT_EQ(after.caption(), c.caption);
        EXPECT_EQ(after.fileNames(), c.fileNames);
    }
    EXPECT_EQ(AddonSelection().afterReplacing({"a.vor"}, {}, andMore), AddonSelection())
        << "no addon, nothing to name";
    EXPECT_THROW(AddonSelection::fromStored("x", "a.vor:broken.vor")
                     .afterReplacing({"broken.vor"}, {}, andMore),
                 LauncherError)
        << "the replaced archive itself cannot be read";
}

} // namespace
