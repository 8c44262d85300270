/*
 * Scans one folder again and again and hands each scan's faults to the same AddonFaultMemory,
 * which returns those that are news. The steps build on each other, since an answer depends on
 * what the memory was given before.
 */
#include "core/addons/addon_catalogue.h"
#include "core/addons/addon_fault_memory.h"
#include "support/game_folder_test.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <gtest/gtest.h>

namespace {

using AddonFaultMemoryTest = GameFolderTest;

// What a scan finds wrong, as the window hears of it.
QStringList faultsOfAScan()
{
    AddonCatalogue addons;
    return scanAddonFiles(addons, "en");
}

TEST_F(AddonFaultMemoryTest, EachFaultIsNewsOnceUntilItsFileChanges)
{
    writeZip("good.vor", {{"addoninfo.txt", "title=Good"}});
    writeBytes("broken.vor", "a truncated download");
    AddonFaultMemory memory;
    const QStringList first = faultsOfAScan();
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(memory.unreported(first), first);
    EXPECT_EQ(memory.unreported(faultsOfAScan()), QStringList{}) << "the same file again";

    writeZip("another.vor", {{"addoninfo.txt", "title=Another"}});
    EXPECT_EQ(memory.unreported(faultsOfAScan()), QStringList{}) << "a good addon is no news";

    // The fault's text stays equal to `first`, so the text alone cannot show that the file
    // changed.
    writeBytes("broken.vor", "a longer truncated download");
    EXPECT_EQ(memory.unreported(faultsOfAScan()), first) << "the file was replaced";

    writeBytes("worse.vor", "PK");
    const QStringList both = faultsOfAScan();
    ASSERT_EQ(both.size(), 2);
    // Faults come in name order here, broken.vor before worse.vor, so index 1 is the new one.
    EXPECT_EQ(memory.unreported(both), QStringList{both[1]}) << "only the new file";

    // Mended, then broken again: news again.
    writeZip("broken.vor", {{"addoninfo.txt", "title=Mended"}});
    EXPECT_EQ(memory.unreported(faultsOfAScan()), QStringList{});
    // The same bytes as at the start, yet news, because the file was good in between.
    writeBytes("broken.vor", "a truncated download");
    EXPECT_EQ(memory.unreported(faultsOfAScan()), first);
}

} // namespace
