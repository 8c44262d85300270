#include "core/addons/addon_catalogue.h"
#include "core/launch/game_definition.h"
#include "core/text/byte_preserving_text.h"
#include "support/catalogue_file_names.h"
#include "support/game_folder_test.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

// Named pipes, symbolic links, names that are no UTF-8 and names that hold
// ":", control characters or a trailing blank: POSIX only.

namespace {

class AddonCataloguePosixTest : public GameFolderTest {};

TEST_F(AddonCataloguePosixTest, UnreadableArchivesAreLeftOutAndNamed)
{
    writeZip("a.vor", {{"addoninfo.txt", "title=A"}});
    writeZip("c.vor", {{"addoninfo.txt", "title=C\npreviewimages=several"}});
    writeZip("d.vor", {{"addoninfo.txt", "title=D"}});
    writeBytes("e.vor", "a truncated download");
    ASSERT_TRUE(QDir().mkdir("b.vor"));
    ASSERT_EQ(::mkfifo("f.vor", 0600), 0) << "opening it must not wait for a writer";
    ASSERT_TRUE(QFile::link("d.vor", "g.vor")) << "a link is read as what it names";
    writeZip("h.vor", {{"addoninfo.txt", "title=H"}});
    ASSERT_EQ(std::rename("h.vor", "h-\xff.vor"), 0) << "a name that is no UTF-8";
    AddonCatalogue addons(5);

    const QStringList errors = scanAddonFiles(addons, "en");
    EXPECT_EQ(catalogueFileNames(addons), (QStringList{"a.vor", "d.vor", "g.vor"}));
    EXPECT_EQ(addons[1].info.title, "D");
    ASSERT_EQ(errors.size(), 5) << errors.join('\n').toStdString();
    const struct {
        const char* name;
        const char* problem;
    } expected[] = {
        {"h-", "not valid UTF-8"}, // named while the folder is listed
        {"b.vor", "folder"},
        {"c.vor", "“several”"},
        {"e.vor", "not a ZIP archive"},
        {"f.vor", "not a regular file"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_TRUE(errors[i].contains(expected[i].name) && errors[i].contains(expected[i].problem))
            << errors[i].toStdString();
    }
}

TEST_F(AddonCataloguePosixTest, NamesTheSelectionCannotHoldAreLeftOut)
{
    for (const char* name : {"a.vor", "b:c.vor", " lead.vor", "trail.vor ", "line\nbreak.vor",
                             "return\rhere.vor", "in side.vor"})
        writeZip(name, {{"readme.txt", "x"}});
    AddonCatalogue addons;
    EXPECT_TRUE(scanAddonFiles(addons, "en").isEmpty());
    EXPECT_EQ(catalogueFileNames(addons), (QStringList{"a.vor", "in side.vor"}));
}

// A settings file may name an archive with bytes that are no UTF-8 (written
// by hand, or by a launcher of another code page); Play reads that archive.
TEST_F(AddonCataloguePosixTest, AStoredNameThatIsNoUtf8ReadsTheArchiveOfThoseBytes)
{
    writeZip("m.vor", {{"addoninfo.txt", "title=Maps"}, {"gameinfo.txt", "load=maps.pk3"}});
    ASSERT_EQ(std::rename("m.vor", "M\xfcller.vor"), 0);
    const QString stored = decodeKeepingBytes("M\xfcller.vor");
    EXPECT_EQ(readAddon(stored, "en").info.title, "Maps");
    EXPECT_EQ(readGameInfo(stored).loadEntries, QStringList{"maps.pk3"});
}

} // namespace
