#include "core/addons/addon_import.h"
#include "core/launcher_error.h"
#include "support/file_size_limit.h"
#include "support/qt_printing.h"
#include "support/unprivileged.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(AddonImportPermissions, AFolderThatCannotBeWrittenIsNamed)
{
    QTemporaryDir downloads;
    QTemporaryDir gameFolder;
    const QString source = downloads.filePath("maps.vor");
    writeZip(source, {{"addoninfo.txt", "title=Maps"}});
    const auto everyone = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(downloads.path(), everyone | QFile::WriteOwner);
    QFile::setPermissions(source, QFile::ReadOwner | QFile::ReadOther);
    QFile::setPermissions(gameFolder.path(), everyone);
    const QString folder = gameFolder.path();
    const int result = runUnprivileged([&] {
        try {
            copyAddonInto(source, folder, [](qint64, qint64) { return true; });
        } catch (const LauncherError& error) {
            return error.message().contains(folder) ? 0 : 2;
        }
        return 1;
    });
    QFile::setPermissions(gameFolder.path(), everyone | QFile::WriteOwner);
    EXPECT_EQ(result, 0) << "1: copied into a read-only folder, 2: the error names no folder";
    EXPECT_FALSE(QFile::exists(gameFolder.filePath("maps.vor")));
}

// An archive the player may not read is not called damaged.
TEST(AddonImportPermissions, AnArchiveThatCannotBeOpenedIsUnreadable)
{
    QTemporaryDir downloads;
    const QString source = downloads.filePath("maps.vor");
    writeZip(source, {{"addoninfo.txt", "title=Maps"}});
    QFile::setPermissions(downloads.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther);
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    const int result = runUnprivileged([&] {
        const auto fault = archiveFault(source);
        if (!fault)
            return 1;
        if (fault->kind != ArchiveFault::Kind::unreadable)
            return 2;
        return fault->message.startsWith(source + ": the file cannot be opened (") ? 0 : 3;
    });
    EXPECT_EQ(result, 0) << "1: read, 2: another kind, 3: another message";
}

// A copy cut short, as by a full disk, leaves the old addon and no temporary
// file, and says which file and why.
TEST(AddonImportPermissions, ACopyCutShortKeepsTheOldAddon)
{
    QTemporaryDir downloads;
    QTemporaryDir gameFolder;
    const QString source = downloads.filePath("maps.vor");
    // Bytes that do not compress, so that the archive takes several chunks.
    QByteArray noise(3 << 20, '\0');
    std::mt19937 random(11);
    for (char& byte : noise)
        byte = char(random());
    writeZip(source, {{"maps.pk3", noise}});
    const qint64 size = QFileInfo(source).size();
    const QString target = gameFolder.filePath("maps.vor");
    for (const qint64 limit : {qint64(0), size / 2, size - 1}) {
        SCOPED_TRACE(limit);
        writeBytes(target, "the old version");
        try {
            const FileSizeLimit limited{rlim_t(limit)};
            copyAddonInto(source, gameFolder.path(), [](qint64, qint64) { return true; });
            ADD_FAILURE() << "copied past the limit";
        } catch (const LauncherError& error) {
            EXPECT_TRUE(error.message().contains(target) &&
                        error.message().contains("File too large"))
                << error.what();
        }
        EXPECT_EQ(readBytes(target), "the old version");
        EXPECT_EQ(QDir(gameFolder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"maps.vor"});
    }
}

} // namespace
