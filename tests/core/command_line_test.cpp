#include "core/startup/command_line.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

namespace {

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    QString mainPath;
    QString language;
    QStringList passThrough;
    std::optional<QString> set = std::nullopt;
};

void PrintTo(const CommandLineCase& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, SplitsOptionsFromEngineArguments)
{
    const CommandLineCase& c = GetParam();
    const CommandLine result = parseCommandLine(c.arguments);
    EXPECT_EQ(result.launcherMainPath, c.mainPath);
    EXPECT_EQ(result.launcherLanguage, c.language);
    EXPECT_EQ(result.passThroughArguments, c.passThrough);
    EXPECT_EQ(result.launcherSet, c.set);
}

const QString P = QStringLiteral("./");

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        CommandLineCase{"none", {}, P, {}, {}},
        CommandLineCase{
            "mainPathTrailingSlash", {"-launcher_mainpath", "/games/x/"}, "/games/x/", {}, {}},
        CommandLineCase{"mainPathNoSlash", {"-launcher_mainpath", "/games/x"}, "/games/x/", {}, {}},
        CommandLineCase{
            "mainPathBackslash", {"-launcher_mainpath", "D:\\Games\\X\\"}, "D:\\Games\\X/", {}, {}},
        CommandLineCase{
            "mainPathOnlyOneSeparatorRemoved", {"-launcher_mainpath", "a//"}, "a//", {}, {}},
        CommandLineCase{"mainPathEmpty", {"-launcher_mainpath", ""}, "/", {}, {}},
        CommandLineCase{"languageAmongEngineArguments",
                        {"+skill", "3", "-launcher_lang", "pl", "-nosound"},
                        P,
                        "pl",
                        {"+skill", "3", "-nosound"}},
        CommandLineCase{"optionCaseAndValueCase", {"-Launcher_Lang", "PL"}, P, "PL", {}},
        CommandLineCase{"upperCaseMainPath", {"-LAUNCHER_MAINPATH", "x"}, "x/", {}, {}},
        CommandLineCase{"prefixMatches",
                        {"-launcher_mainpath2", "a", "-launcher_language", "b"},
                        "a/",
                        "b",
                        {}},
        CommandLineCase{"optionAtEndPassedOn",
                        {"-nosound", "-launcher_lang"},
                        P,
                        {},
                        {"-nosound", "-launcher_lang"}},
        CommandLineCase{"valueLooksLikeOption",
                        {"-launcher_mainpath", "-launcher_lang", "de"},
                        "-launcher_lang/",
                        {},
                        {"de"}},
        CommandLineCase{"emptyLanguage", {"-launcher_lang", ""}, P, {}, {}},
        CommandLineCase{
            "lastOneWins", {"-launcher_lang", "de", "-launcher_lang", "fr"}, P, "fr", {}},
        CommandLineCase{
            "duplicatesKept", {"+map", "+map", "", "x y"}, P, {}, {"+map", "+map", "", "x y"}},
        CommandLineCase{"setAmongEngineArguments",
                        {"+map", "e1m1", "-launcher_set", "Campaign 2", "-nosound"},
                        P,
                        {},
                        {"+map", "e1m1", "-nosound"},
                        "Campaign 2"},
        CommandLineCase{"setKeepsItsSpelling",
                        {"-LAUNCHER_SET", QString::fromUtf8("  Ünïcode = [x] ")},
                        P,
                        {},
                        {},
                        QString::fromUtf8("  Ünïcode = [x] ")},
        CommandLineCase{"setEmptyChoosesNone", {"-launcher_set", ""}, P, {}, {}},
        CommandLineCase{"setAtEndPassedOn", {"-launcher_set"}, P, {}, {"-launcher_set"}},
        CommandLineCase{
            "setLastOneWins", {"-launcher_set", "a", "-launcher_set", "b"}, P, {}, {}, "b"},
        CommandLineCase{"setValueLooksLikeOption",
                        {"-launcher_set", "-launcher_lang", "de"},
                        P,
                        {},
                        {"de"},
                        "-launcher_lang"},
        CommandLineCase{"setPrefixMatches", {"-launcher_settings", "x"}, P, {}, {}, "x"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
