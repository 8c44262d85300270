#include "core/launcher_error.h"
#include "core/settings/settings_file.h"
#include "support/qt_printing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    const PlayerChoices settings = readSettingsFile(path());
    EXPECT_FALSE(settings.developerCommentary);
    EXPECT_EQ(settings.displacementTexturesIndex, 0);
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
        bool developerCommentary;
        int displacement;
    } cases[] = {
        {"DevCommentary=true", false, 0},       {"DevCommentary=1", true, 0},
        {"DevCommentary=10", true, 0},          {"DisplacementTextures=7", false, 7},
        {"DisplacementTextures=-1", false, -1}, {"DisplacementTextures=one", false, 0},
        {"DisplacementTextures=", false, 0},
    };
    for (const auto& c : cases) {
        write("[launcher]\n" + c.line + "\n");
        const PlayerChoices settings = readSettingsFile(path());
        EXPECT_EQ(settings.developerCommentary, c.developerCommentary) << c.line.toStdString();
        EXPECT_EQ(settings.displacementTexturesIndex, c.displacement) << c.line.toStdString();
    }
}

TEST_F(SettingsFileTest, AddonKeysAreWrittenOnlyWhenLaunchingWithAddon)
{
    write("[Launcher]\naddonTitle='Old title'\naddonFileName=old.vor\n");
    PlayerChoices settings = readSettingsFile(path());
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

// The set the addons were played as: kept with them, escaped as set names
// are, written only once a set is played and emptied by a Play without one.
TEST_F(SettingsFileTest, TheSetPlayedIsKeptWithItsAddons)
{
    const QByteArray addons = "[Launcher]\r\nDevCommentary=0\r\nDisplacementTextures=0\r\n"
                              "LaunchWithAddon=1\r\naddonTitle=D\r\naddonFileName=d.vor\r\n";
    const struct {
        QByteArray stored;
        QString set;
        QByteArray written;
    } cases[] = {
        {"", "", addons},
        {"", "Zeta", addons + "addonSet=Zeta\r\n"},
        {"", " [x] = \\ ", addons + "addonSet=\\u0020[x] = \\\\\\u0020\r\n"},
        {addons + "addonSet=Zeta\r\n", "", addons + "addonSet=\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.toStdString());
        QFile::remove(path());
        if (!c.stored.isEmpty())
            write(c.stored);
        PlayerChoices choices;
        choices.launchWithAddon = true;
        choices.addonTitle = "D";
        choices.addonFileName = "d.vor";
        choices.addonSet = c.set;
        saveSettingsFile(path(), choices);
        EXPECT_EQ(read(), c.written);
        EXPECT_EQ(readSettingsFile(path()).addonSet, c.set);
    }
    write("[Launcher]\r\naddonSet=A\\q\r\n");
    EXPECT_EQ(readSettingsFile(path()).addonSet, "") << "a damaged value names no set";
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
        EXPECT_TRUE(error.message().contains(
            QDir::toNativeSeparators(m_folder.filePath("vor-launcher.ini/sub"))))
            << error.what();
    }
}

// The window showed defaults for a file it could not read; what the file holds
// by Play stays, but for the choices the player changed since.
TEST_F(SettingsFileTest, AfterAnUnreadFileOnlyChangedChoicesAreStored)
{
    const QByteArray stored = "[Launcher]\r\nDevCommentary=1\r\nDisplacementTextures=1\r\n"
                              "LaunchWithAddon=1\r\naddonTitle=Old\r\naddonFileName=old.vor\r\n";
    const PlayerChoices shown;
    PlayerChoices commentaryOff;
    commentaryOff.developerCommentary = true;
    PlayerChoices texturesOn;
    texturesOn.displacementTexturesIndex = 1;
    PlayerChoices newAddon;
    newAddon.launchWithAddon = true;
    newAddon.addonTitle = "New";
    newAddon.addonFileName = "new.vor";
    const struct {
        const char* name;
        PlayerChoices shown;
        PlayerChoices choices;
        QByteArray expected;
    } cases[] = {
        {"nothing changed", shown, shown, stored},
        {"commentary ticked, as the file holds it", shown, commentaryOff, stored},
        {"commentary shown ticked, unticked by the player", commentaryOff, shown,
         "[Launcher]\r\nDevCommentary=0\r\nDisplacementTextures=1\r\nLaunchWithAddon=1\r\n"
         "addonTitle=Old\r\naddonFileName=old.vor\r\n"},
        {"another addon", shown, newAddon,
         "[Launcher]\r\nDevCommentary=1\r\nDisplacementTextures=1\r\nLaunchWithAddon=1\r\n"
         "addonTitle=New\r\naddonFileName=new.vor\r\n"},
        {"textures changed where the file holds the same", shown, texturesOn, stored},
    };
    for (const auto& c : cases) {
        write(stored);
        saveChangedSettings(path(), c.choices, c.shown);
        EXPECT_EQ(read(), c.expected) << c.name;
    }

    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("vor-launcher.ini"));
    EXPECT_THROW(saveChangedSettings(path(), newAddon, shown), LauncherError)
        << "a file still unread is not written";
}

TEST_F(SettingsFileTest, UnreadableFileIsAnError)
{
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("vor-launcher.ini"));
    EXPECT_THROW(readSettingsFile(path()), LauncherError);
}

} // namespace
