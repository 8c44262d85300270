#include "core/addons/addon_import.h"
#include "core/launcher_error.h"
#include "support/qt_printing.h"
#include "support/unprivileged.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

} // namespace
