#include "core/launch/engine_parameters.h"
#include "core/launch/windows_command_line.h"
#include "core/launcher_error.h"
#include "support/game_folder_test.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Several addons pass each archive's "load" list; the archives lie in the
// current folder, as in the launcher's own folder.
class SeveralAddonsTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        writeZip("plain.vor", {{"gameinfo.txt", "load = maps.pk3, music.pk3\niwad=other.ipk3"}});
        writeZip("quoted.vor", {{"gameinfo.txt", "load=\"my maps.pk3\", \"\", \"x.pk3\""}});
        writeZip("bare.vor", {{"addoninfo.txt", "title=No definition"}});
        writeZip("noload.vor", {{"gameinfo.txt", "iwad=only.ipk3"}});
    }

    static LaunchSettings withAddons(const QString& addonFileName)
    {
        LaunchSettings settings;
        settings.engineExecutable = "vor.exe";
        settings.dataArchive = "vor.ipk3";
        settings.choices.addonFileName = addonFileName;
        settings.choices.launchWithAddon = true;
        return settings;
    }
};

TEST_F(SeveralAddonsTest, EachArchivePassesItsLoadList)
{
    const EngineParameters parameters = buildEngineParameters(withAddons("plain.vor:bare.vor"));
    EXPECT_EQ(windowsCommandLine("vor.exe", commandLineWords(parameters)),
              "vor.exe -iwad vor.ipk3 -file maps.pk3 music.pk3  +set vor_devcomswitch 0");
    EXPECT_EQ(engineArguments(parameters),
              (QStringList{"-iwad", "vor.ipk3", "-file", "maps.pk3", "music.pk3", "+set",
                           "vor_devcomswitch", "0"}));
}

TEST_F(SeveralAddonsTest, QuotedEntriesKeepTheirQuotesOnTheCommandLineOnly)
{
    LaunchSettings settings = withAddons("quoted.vor:noload.vor:plain.vor");
    settings.choices.displacementTexturesIndex = 1;
    const EngineParameters parameters = buildEngineParameters(settings);
    EXPECT_EQ(windowsCommandLine("vor.exe", commandLineWords(parameters)),
              "vor.exe -iwad vor.ipk3 -file \"my maps.pk3\" \"\" \"x.pk3\"  maps.pk3 music.pk3 "
              "-file vor_dt.pk3 +set vor_devcomswitch 0");
    EXPECT_EQ(engineArguments(parameters),
              (QStringList{"-iwad", "vor.ipk3", "-file", "my maps.pk3", "x.pk3", "maps.pk3",
                           "music.pk3", "-file", "vor_dt.pk3", "+set", "vor_devcomswitch", "0"}));
}

TEST_F(SeveralAddonsTest, UnreadableSegmentStopsTheLaunch)
{
    writeBytes("broken.vor", "not an archive");
    for (const QString selection : {"plain.vor:", ":plain.vor", "plain.vor::bare.vor",
                                    "plain.vor:missing.vor", "broken.vor:plain.vor"})
        EXPECT_THROW(buildEngineParameters(withAddons(selection)), LauncherError)
            << selection.toStdString();
}

TEST_F(SeveralAddonsTest, NotTickedPassesNothing)
{
    LaunchSettings settings = withAddons("missing.vor:broken.vor");
    settings.choices.launchWithAddon = false;
    EXPECT_EQ(engineArguments(buildEngineParameters(settings)),
              (QStringList{"-iwad", "vor.ipk3", "+set", "vor_devcomswitch", "0"}));
}

} // namespace
