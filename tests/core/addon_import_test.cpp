#include "core/addons/addon_import.h"
#include "core/launcher_error.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

class AddonImportTest : public testing::Test {
protected:
    QString downloads(const QString& name) const { return m_downloads.filePath(name); }
    QString game(const QString& name) const { return m_game.filePath(name); }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_downloads;
    QTemporaryDir m_game;
};

TEST_F(AddonImportTest, OnlyReadableZipArchivesNamedVorAreAddons)
{
    writeZip(downloads("good.vor"), {{"addoninfo.txt", "title=Good"}});
    writeZip(downloads("LOUD.VOR"), {{"readme.txt", "x"}});
    writeZip(downloads("archive.zip"), {{"readme.txt", "x"}});
    writeBytes(downloads("truncated.vor"), "PK\x03\x04 a download that stopped");
    QDir(m_downloads.path()).mkdir("folder.vor");
    using Kind = ArchiveFault::Kind;
    const struct {
        const char* name;
        bool named;
        std::optional<Kind> kind;
        const char* fault; // after the archive's path and ": "
    } cases[] = {
        {"good.vor", true, std::nullopt, ""},
        {"LOUD.VOR", true, std::nullopt, ""},
        {"archive.zip", false, std::nullopt, ""},
        {"truncated.vor", true, Kind::damaged, "not a ZIP archive."},
        {"folder.vor", true, Kind::notAFile, "this is a folder, not a ZIP archive."},
        {"missing.vor", true, Kind::unreadable, "the file does not exist."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasAddonExtension(c.name), c.named) << c.name;
        const auto fault = archiveFault(downloads(c.name));
        EXPECT_EQ(fault, c.kind ? std::optional(ArchiveFault{
                                      *c.kind,
                                      QDir::toNativeSeparators(downloads(c.name)) + ": " + c.fault})
                                : std::nullopt)
            << c.name;
    }
}

TEST_F(AddonImportTest, ACopyReplacesWholeOrLeavesNothing)
{
    // Bytes that do not compress, so that the archive takes several chunks.
    QByteArray noise(3 << 20, '\0');
    std::mt19937 random(7);
    for (char& byte : noise)
        byte = char(random());
    writeZip(downloads("maps.vor"), {{"maps.pk3", noise}});
    const QByteArray content = read(downloads("maps.vor"));
    writeBytes(game("maps.vor"), "the old version");

    // Cancelled halfway: the old file stays, and no temporary file is left.
    qint64 reported = 0;
    EXPECT_EQ(copyAddonInto(downloads("maps.vor"), m_game.path(),
                            [&](qint64 copied, qint64) {
                                reported = copied;
                                return false;
                            }),
              CopyOutcome::cancelled);
    EXPECT_GT(reported, 0);
    EXPECT_LT(reported, content.size()) << "cancelled after the first chunk";
    EXPECT_EQ(read(game("maps.vor")), "the old version");
    EXPECT_EQ(QDir(m_game.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"maps.vor"});

    QList<qint64> steps;
    EXPECT_EQ(copyAddonInto(downloads("maps.vor"), m_game.path(),
                            [&](qint64 copied, qint64 total) {
                                EXPECT_EQ(total, content.size());
                                steps.append(copied);
                                return true;
                            }),
              CopyOutcome::copied);
    EXPECT_EQ(read(game("maps.vor")), content);
    EXPECT_GE(steps.size(), 3) << "one step per chunk";
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.last(), content.size());
}

// The temporary file's name must not grow with the addon's: a name the file
// system just takes was refused as no addon.
TEST_F(AddonImportTest, NamesUpToTheFileSystemsLongestAreCopied)
{
    for (const qsizetype length : {5, 248, 249, 255}) {
        const QString name = QString(length - 4, u'm') + QStringLiteral(".vor");
        SCOPED_TRACE(length);
        writeZip(downloads("maps.zip"), {{"addoninfo.txt", "title=Maps"}});
        ASSERT_TRUE(QFile::rename(downloads("maps.zip"), downloads(name)));
        EXPECT_EQ(
            copyAddonInto(downloads(name), m_game.path(), [](qint64, qint64) { return true; }),
            CopyOutcome::copied);
        EXPECT_EQ(read(game(name)), read(downloads(name)));
        EXPECT_EQ(QDir(m_game.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        QFile::remove(game(name));
    }
}

} // namespace
