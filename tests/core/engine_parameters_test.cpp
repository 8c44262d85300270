#include "core/launch/engine_parameters.h"
#include "core/launch/windows_command_line.h"
#include "support/qt_printing.h"
#include "support/windows_arguments.h"

#include <gtest/gtest.h>

namespace {

LaunchSettings defaults()
{
    LaunchSettings settings;
    settings.engineExecutable = "vor.exe";
    settings.dataArchive = "vor.ipk3";
    return settings;
}

struct ParameterCase {
    const char* name;
    void (*change)(LaunchSettings&);
    QStringList expected;
};

void PrintTo(const ParameterCase& c, std::ostream* out)
{
    *out << c.name;
}

class EngineParametersTest : public testing::TestWithParam<ParameterCase> {};

TEST_P(EngineParametersTest, BuildsTheEngineParameters)
{
    LaunchSettings settings = defaults();
    GetParam().change(settings);
    const EngineParameters parameters = buildEngineParameters(settings);
    EXPECT_EQ(engineArguments(parameters), GetParam().expected);
    // The Windows command line reads back the same, but for empty parameters.
    QStringList readBack = referenceWindowsArguments(
        windowsCommandLine(settings.engineExecutable, commandLineWords(parameters)));
    EXPECT_EQ(readBack.takeFirst(), settings.engineExecutable);
    QStringList expected = GetParam().expected;
    expected.removeAll(QString());
    EXPECT_EQ(readBack, expected);
}

const QStringList base{"-iwad", "vor.ipk3"};
const QStringList commentaryOff{"+set", "vor_devcomswitch", "0"};

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineParametersTest,
    testing::Values(
        ParameterCase{"defaults", [](LaunchSettings&) {}, base + commentaryOff},
        ParameterCase{"addonNotTicked",
                      [](LaunchSettings& s) { s.choices.addonFileName = "a.vor"; },
                      base + commentaryOff},
        ParameterCase{"tickedWithoutAddon",
                      [](LaunchSettings& s) { s.choices.launchWithAddon = true; },
                      base + commentaryOff},
        ParameterCase{"oneAddonWithSpace",
                      [](LaunchSettings& s) {
                          s.choices.addonFileName = "my addon.vor";
                          s.choices.launchWithAddon = true;
                      },
                      base + QStringList{"-file", "my addon.vor"} + commentaryOff},
        ParameterCase{"addonThenDisplacementTextures",
                      [](LaunchSettings& s) {
                          s.choices.addonFileName = "a.vor";
                          s.choices.launchWithAddon = true;
                          s.choices.displacementTexturesIndex = 1;
                      },
                      base + QStringList{"-file", "a.vor", "-file", "vor_dt.pk3"} + commentaryOff},
        ParameterCase{"displacementIndexOutsideList",
                      [](LaunchSettings& s) { s.choices.displacementTexturesIndex = -1; },
                      base + commentaryOff},
        ParameterCase{"presetVeryHighAfterFiles",
                      [](LaunchSettings& s) {
                          s.choices.displacementTexturesIndex = 1;
                          s.choices.detailPresetIndex = 6;
                      },
                      base +
                          QStringList{"-file", "vor_dt.pk3", "+exec",
                                      "launcher-resource/detail-veryhigh.cfg"} +
                          commentaryOff},
        ParameterCase{"presetDefault", [](LaunchSettings& s) { s.choices.detailPresetIndex = 1; },
                      base + QStringList{"+exec", "launcher-resource/detail-default.cfg"} +
                          commentaryOff},
        ParameterCase{"presetOutsideTable",
                      [](LaunchSettings& s) { s.choices.detailPresetIndex = 7; },
                      base + commentaryOff},
        ParameterCase{"commentaryOn",
                      [](LaunchSettings& s) { s.choices.developerCommentary = true; },
                      base + QStringList{"+set", "vor_devcomswitch", "1"}},
        ParameterCase{"secondLanguage",
                      [](LaunchSettings& s) {
                          s.languageCodes = {"en", "de"};
                          s.choices.languageIndex = 2;
                      },
                      base + commentaryOff + QStringList{"+set", "language", "de"}},
        ParameterCase{"languageIndexPastCodes",
                      [](LaunchSettings& s) {
                          s.languageCodes = {"en"};
                          s.choices.languageIndex = 2;
                      },
                      base + commentaryOff},
        ParameterCase{"passThroughLast",
                      [](LaunchSettings& s) {
                          s.languageCodes = {"fr"};
                          s.choices.languageIndex = 1;
                          s.passThroughArguments = {"+map", "e1m1", "", "+map"};
                      },
                      base + commentaryOff +
                          QStringList{"+set", "language", "fr", "+map", "e1m1", "", "+map"}},
        ParameterCase{"patchedDataArchive", [](LaunchSettings& s) { s.dataArchive = ""; },
                      QStringList{"-iwad", ""} + commentaryOff}),
    [](const testing::TestParamInfo<ParameterCase>& info) { return std::string(info.param.name); });

TEST(DetailPresetFile, CoversEveryListItem)
{
    const char* expected[] = {nullptr, "default", "verylow", "low", "normal", "high", "veryhigh"};
    for (int index = 0; index < 7; ++index) {
        const auto file = detailPresetFile(index);
        if (!expected[index])
            EXPECT_FALSE(file) << index;
        else
            EXPECT_EQ(file, QString("launcher-resource/detail-%1.cfg").arg(expected[index]))
                << index;
    }
    EXPECT_FALSE(detailPresetFile(-1));
}

} // namespace
