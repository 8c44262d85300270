#include "core/launcher_error.h"
#include "core/settings/settings_file.h"
#include "support/qt_printing.h"
#include "support/unprivileged.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

namespace {

class SettingsFileTest : public testing::Test {
protected:
    QString path() const { return m_folder.filePath("vor-launcher.ini"); }

    void write(const QByteArray& content) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray read() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_folder;
};

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndFirstSaveWritesFourLines)
{
    const StoredSettings settings = readSettingsFile(path());
    EXPECT_FALSE(settings.devCommentary);
    EXPECT_EQ(settings.displacementTextures, 0);
    EXPECT_FALSE(settings.launchWithAddon);
    EXPECT_TRUE(settings.addonTitle.isEmpty());
    EXPECT_TRUE(settings.addonFileName.isEmpty());

    saveSettingsFile(path(), settings);
    EXPECT_EQ(read(),
              "[Launcher]\r\nDevCommentary=0\r\nDisplacementTextures=0\r\nLaunchWithAddon=0\r\n");
}

TEST_F(SettingsFileTest, ReadsBooleansAndIntegersLeniently)
{
    const struct {
        QByteArray line;
        bool devCommentary;
        int displacement;
    } cases[] = {
        {"DevCommentary=true", false, 0},       {"DevCommentary=1", true, 0},
        {"DevCommentary=10", true, 0},          {"DisplacementTextures=7", false, 7},
        {"DisplacementTextures=-1", false, -1}, {"DisplacementTextures=one", false, 0},
        {"DisplacementTextures=", false, 0},
    };
    for (const auto& c : cases) {
        write("[launcher]\n" + c.line + "\n");
        const StoredSettings settings = readSettingsFile(path());
        EXPECT_EQ(settings.devCommentary, c.devCommentary) << c.line.toStdString();
        EXPECT_EQ(settings.displacementTextures, c.displacement) << c.line.toStdString();
    }
}

TEST_F(SettingsFileTest, AddonKeysAreWrittenOnlyWhenLaunchingWithAddon)
{
    write("[Launcher]\naddonTitle='Old title'\naddonFileName=old.vor\n");
    StoredSettings settings = readSettingsFile(path());
    EXPECT_EQ(settings.addonTitle, "Old title");
    settings.addonTitle = "New";
    settings.addonFileName = "new.vor";

    settings.launchWithAddon = false;
    saveSettingsFile(path(), settings);
    EXPECT_EQ(read(), "[Launcher]\r\naddonTitle='Old title'\r\naddonFileName=old.vor\r\n"
                      "DevCommentary=0\r\nDisplacementTextures=0\r\nLaunchWithAddon=0\r\n");

    settings.launchWithAddon = true;
    saveSettingsFile(path(), settings);
    EXPECT_EQ(read(), "[Launcher]\r\naddonTitle=New\r\naddonFileName=new.vor\r\n"
                      "DevCommentary=0\r\nDisplacementTextures=0\r\nLaunchWithAddon=1\r\n");
}

TEST_F(SettingsFileTest, SaveCreatesMissingFolders)
{
    const QString nested = m_folder.filePath("a/b/vor-launcher.ini");
    saveSettingsFile(nested, {});
    EXPECT_TRUE(QFile::exists(nested));
}

TEST_F(SettingsFileTest, FolderThatCannotBeCreatedIsNamed)
{
    write("");
    const QString blocked = m_folder.filePath("vor-launcher.ini/sub/vor-launcher.ini");
    try {
        saveSettingsFile(blocked, {});
        FAIL() << "no error for a folder that cannot be created";
    } catch (const LauncherError& error) {
        EXPECT_TRUE(error.message().contains(m_folder.filePath("vor-launcher.ini/sub")))
            << error.what();
    }
}

TEST_F(SettingsFileTest, UnreadableFileIsAnError)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("vor-launcher.ini"));
    EXPECT_THROW(readSettingsFile(path()), LauncherError);
}

ino_t inodeOf(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Run as a user whom permissions bind, even when the tests run as root.
TEST(SettingsFilePermissions, SavesWhereverTheFileCanBeWrittenAndNamesWhatBlocksIt)
{
    enum Outcome { saved, refusedNamingIt, refusedNamingSomethingElse };
    const struct {
        const char* name;
        mode_t fileMode; // 0: no file
        mode_t folderMode;
        const char* target;
        Outcome outcome;
        const char* named; // what the error names, relative to the folder
        bool replaced;     // a new file took the old one's place
    } cases[] = {
        {"writable file, writable folder", 0666, 0777, "vor-launcher.ini", saved, "", true},
        {"writable file, read-only folder", 0666, 0555, "vor-launcher.ini", saved, "", false},
        {"read-only file, writable folder", 0444, 0777, "vor-launcher.ini", refusedNamingIt,
         "vor-launcher.ini", false},
        {"read-only file, read-only folder", 0444, 0555, "vor-launcher.ini", refusedNamingIt,
         "vor-launcher.ini", false},
        {"no file, read-only folder", 0, 0555, "vor-launcher.ini", refusedNamingIt,
         "vor-launcher.ini", false},
        {"missing folder in a read-only folder", 0, 0555, "sub/vor-launcher.ini", refusedNamingIt,
         "sub", false},
    };
    const QByteArray before = "[Launcher]\nDevCommentary=0\n";
    const QByteArray after =
        "[Launcher]\r\nDevCommentary=1\r\nDisplacementTextures=0\r\nLaunchWithAddon=0\r\n";

    QTemporaryDir root;
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0711), 0);
    int index = 0;
    for (const auto& c : cases) {
        const QDir folder(root.filePath(QString::number(index++)));
        ASSERT_TRUE(folder.mkpath("."));
        const QString file = folder.filePath("vor-launcher.ini");
        if (c.fileMode != 0) {
            QFile initial(file);
            ASSERT_TRUE(initial.open(QIODevice::WriteOnly));
            initial.write(before);
            initial.close();
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.fileMode), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), c.folderMode), 0);
        const ino_t inodeBefore = inodeOf(file);

        const QString named = folder.filePath(c.named);
        const int outcome = runUnprivileged([&] {
            StoredSettings settings;
            settings.devCommentary = true;
            try {
                saveSettingsFile(folder.filePath(c.target), settings);
                return saved;
            } catch (const LauncherError& error) {
                if (error.message().contains(named))
                    return refusedNamingIt;
                std::fprintf(stderr, "%s\n", error.what());
                return refusedNamingSomethingElse;
            }
        });
        // Let the temporary folder be removed also without root's rights.
        ::chmod(QFile::encodeName(folder.path()).constData(), 0700);

        EXPECT_EQ(outcome, c.outcome) << c.name;
        QFile result(file);
        if (c.fileMode != 0 || c.outcome == saved) {
            ASSERT_TRUE(result.open(QIODevice::ReadOnly)) << c.name;
            EXPECT_EQ(result.readAll(), c.outcome == saved ? after : before) << c.name;
            EXPECT_EQ(inodeOf(file) != inodeBefore, c.replaced) << c.name;
        } else {
            EXPECT_FALSE(result.exists()) << c.name;
        }
    }
}

} // namespace
