#include "core/addons/addon_archive_names.h"
#include "core/addons/addon_catalogue.h"
#include "core/launcher_error.h"
#include "core/text/file_name_rules.h"
#include "support/catalogue_file_names.h"
#include "support/game_folder_test.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QCollator>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Discovery runs in the current folder, as in the launcher's own folder.
class AddonCatalogueTest : public GameFolderTest {};

TEST_F(AddonCatalogueTest, ArchivesAreFoundInNameOrderWhateverTheirCase)
{
    for (const char* name : {"b.vor", "A.vor", "c.VOR", ".hidden.vor"})
        writeZip(name, {{"readme.txt", "x"}});
    writeBytes("notes.txt", "");
    writeBytes("d.vor.bak", "");
    AddonCatalogue addons;
    scanAddonFiles(addons, "en");
    EXPECT_EQ(catalogueFileNames(addons), (QStringList{".hidden.vor", "A.vor", "b.vor", "c.VOR"}));
}

// By the name of the file that the system opens for it: on Windows in any
// letter case, elsewhere exactly.
TEST_F(AddonCatalogueTest, ARecordIsFoundByTheFileThatItsNameOpens)
{
    for (const char* name : {"b.vor", "A.vor"})
        writeZip(name, {{"readme.txt", "x"}});
    AddonCatalogue addons;
    scanAddonFiles(addons, "en");
    const bool windows = systemFileNameRule == FileNameRule::windows;
    const struct {
        const char* fileName;
        const char* found; // null: no record
    } cases[] = {{"b.vor", "b.vor"},
                 {"A.vor", "A.vor"},
                 {"a.vor", windows ? "A.vor" : nullptr},
                 {"B.VOR.", windows ? "b.vor" : nullptr},
                 {"", nullptr},
                 {"gone.vor", nullptr}};
    for (const auto& c : cases) {
        const AddonRecord* record = findAddon(addons, c.fileName);
        EXPECT_EQ(record ? record->fileName : QString(), QString(c.found ? c.found : ""))
            << c.fileName;
        if (record) {
            EXPECT_GE(record, addons.data());
            EXPECT_LT(record, addons.data() + addons.size()) << "a record of the catalogue itself";
        }
    }
}

TEST_F(AddonCatalogueTest, RecordsCarryTheDescriptorOrTheFileName)
{
    writeZip("full.vor", {{"addoninfo.txt", "\xEF\xBB\xBFtitle=Full\r\ncredits=Anna\r\n"
                                            "creditsfull=Anna\\nBo\r\ndescription=Long\r\n"
                                            "requirements=None\r\npreviewimages=2\r\n"}});
    writeZip("empty.vor", {{"addoninfo.txt", ""}});
    writeZip("none.vor", {{"preview/1.jpg", "x"}});
    writeZip("other case.vor", {{"AddonInfo.txt", "title=Hidden"}});
    AddonCatalogue addons;
    scanAddonFiles(addons, "en");
    ASSERT_EQ(catalogueFileNames(addons),
              (QStringList{"empty.vor", "full.vor", "none.vor", "other case.vor"}));

    const AddonRecord& empty = addons[0];
    EXPECT_TRUE(empty.hasAddonInfo);
    EXPECT_EQ(empty.info.title, "missing title");
    EXPECT_EQ(empty.info.credits, "missing credits");
    EXPECT_EQ(empty.info.creditsFull, "");
    EXPECT_EQ(empty.info.description, "missing description");
    EXPECT_EQ(empty.info.requirements, "missing requirements");
    EXPECT_EQ(empty.info.previewImageCount, 0);

    const AddonRecord& full = addons[1];
    EXPECT_TRUE(full.hasAddonInfo);
    EXPECT_EQ(full.info.title, "Full");
    EXPECT_EQ(full.info.credits, "Anna");
    EXPECT_EQ(full.info.creditsFull, "Anna\\nBo");
    EXPECT_EQ(full.info.description, "Long");
    EXPECT_EQ(full.info.requirements, "None");
    EXPECT_EQ(full.info.previewImageCount, 2);

    for (const AddonRecord& bare : {addons[2], addons[3]}) {
        EXPECT_FALSE(bare.hasAddonInfo);
        EXPECT_EQ(bare.info.title, bare.fileName);
        EXPECT_TRUE(bare.info.credits.isEmpty() && bare.info.creditsFull.isEmpty() &&
                    bare.info.description.isEmpty() && bare.info.requirements.isEmpty());
        EXPECT_EQ(bare.info.previewImageCount, 0);
    }
}

TEST_F(AddonCatalogueTest, RescanRewritesTheRecords)
{
    writeZip("a.vor", {{"addoninfo.txt", "title=A"}});
    writeZip("c.vor", {{"readme.txt", "x"}});
    AddonCatalogue addons;
    scanAddonFiles(addons, "en");
    ASSERT_EQ(addons.size(), 2);

    scanAddonFiles(addons, "en");
    ASSERT_EQ(addons.size(), 2);
    EXPECT_EQ(addons[0].info.title, "A");

    writeZip("b.vor", {{"addoninfo.txt", "title=B"}});
    scanAddonFiles(addons, "en");
    ASSERT_EQ(catalogueFileNames(addons), (QStringList{"a.vor", "b.vor", "c.vor"}));
    EXPECT_EQ(addons[1].info.title, "B");
    EXPECT_EQ(addons[2].info.title, "c.vor");

    QFile::remove("a.vor");
    QFile::remove("b.vor");
    QFile::remove("c.vor");
    scanAddonFiles(addons, "en");
    EXPECT_TRUE(addons.isEmpty());
}

} // namespace

// The first names are put in order before the others; whichever are asked
// for first, every name ends in the catalogue's order.
TEST_F(AddonCatalogueTest, ArchiveNamesComeInOrderHoweverTheyAreTaken)
{
    QStringList written;
    for (int index = 0; index < 60; ++index)
        written.append(QString("%1addon-%2.vor").arg(index % 3 ? "" : "A").arg(index * 7919 % 61));
    for (const QString& name : written)
        writeBytes(name, "");
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList expected = written;
    std::sort(expected.begin(), expected.end(), collator);

    for (const qsizetype first : {0, 1, 15, 16, 17, 59}) {
        AddonArchiveNames names;
        ASSERT_EQ(names.size(), expected.size());
        EXPECT_EQ(names[first], expected[first]) << first;
        for (qsizetype index = 0; index < names.size(); ++index)
            EXPECT_EQ(names[index], expected[index]) << first << " then " << index;
        EXPECT_EQ(names.all(), expected);
        EXPECT_TRUE(names.errors().isEmpty());
    }
}
