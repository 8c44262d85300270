/*
 * Pins down when two file names mean the same file under the posix rule, which compares them
 * exactly, and the windows rule, which ignores letter case and dots and blanks at the end. The
 * comparing, trimming and list lookup tests pass the rule explicitly; the last test checks which
 * one applies when it is left out.
 */
#include "core/text/file_name_rules.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameRules, ComparesNamesAsEachSystemOpensThem)
{
    // Case is folded letter by letter and accents count: ς and σ share the capital Σ, so λόγος
    // equals ΛΌΓΟΣ, while ß does not grow into SS and straße stays apart from STRASSE.
    const struct {
        QString a;
        QString b;
        bool samePosix;
        bool sameWindows;
    } cases[] = {
        {"a.vor", "a.vor", true, true},
        {"A.VOR", "a.vor", false, true},
        {"B.vor", "b.VOR", false, true},
        {"a.vor", "b.vor", false, false},
        {"a.vor", "a.vor.", false, true},
        {"a.vor", "a.vor . .", false, true},
        {" a.vor", "a.vor", false, false},
        {"a.vor", "a.vo", false, false},
        // Letters beyond ASCII, in their simple upper case.
        {QString::fromUtf8("Ärger.vor"), QString::fromUtf8("äRGER.VOR"), false, true},
        {QString::fromUtf8("Σοφία.vor"), QString::fromUtf8("ΣΟΦΊΑ.vor"), false, true},
        {QString::fromUtf8("λόγος.vor"), QString::fromUtf8("ΛΌΓΟΣ.vor"), false, true},
        {QString::fromUtf8("straße.vor"), QString::fromUtf8("STRASSE.vor"), false, false},
        {QString::fromUtf8("Ärger.vor"), "Arger.vor", false, false},
        {"", "", true, true},
        {"", "a.vor", false, false},
    };
    for (const auto& c : cases) {
        const std::string names = (c.a + " / " + c.b).toStdString();
        EXPECT_EQ(sameFileName(c.a, c.b, FileNameRule::posix), c.samePosix) << names;
        EXPECT_EQ(sameFileName(c.a, c.b, FileNameRule::windows), c.sameWindows) << names;
        // The answer must not depend on which name comes first.
        EXPECT_EQ(sameFileName(c.b, c.a, FileNameRule::windows), c.sameWindows) << names;
    }
}

TEST(FileNameRules, DropsWhatWindowsDropsAtTheEndOfAName)
{
    // Dots and blanks go from the very end in any mix: "vor.exe. ." loses three characters, while
    // a tab or a leading blank stays. Behind a folder, too, a last part of nothing but dots is
    // kept whole.
    const struct {
        QString name;
        QString windows;
    } cases[] = {
        {"vor.exe", "vor.exe"},
        {"vor.exe.", "vor.exe"},
        {"vor.exe ", "vor.exe"},
        {"vor.exe. .", "vor.exe"},
        {"my game.exe", "my game.exe"},
        {" vor.exe", " vor.exe"},
        {"vor.exe\t", "vor.exe\t"},
        {"games\\vor.", "games\\vor"},
        // Nothing left of the name: it stays, as the folders "." and ".." do.
        {".", "."},
        {"..", ".."},
        {". ", ". "},
        {"games\\..", "games\\.."},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(effectiveFileName(c.name, FileNameRule::windows), c.windows)
            << c.name.toStdString();
        EXPECT_EQ(effectiveFileName(c.name, FileNameRule::posix), c.name) << c.name.toStdString();
    }
}

TEST(FileNameRules, FindsANameInAListByTheRule)
{
    // A.VOR differs from the name sought only in case, so it is the entry that separates the two
    // rules.
    const QStringList names{"A.VOR", "b.vor"};
    EXPECT_TRUE(containsFileName(names, "a.vor", FileNameRule::windows));
    EXPECT_FALSE(containsFileName(names, "a.vor", FileNameRule::posix));
    EXPECT_TRUE(containsFileName(names, "b.vor", FileNameRule::posix));
    EXPECT_FALSE(containsFileName(names, "c.vor", FileNameRule::windows));
    EXPECT_FALSE(containsFileName({}, "a.vor", FileNameRule::windows));
}

// The launcher built for Windows (and its tests under Wine) uses the Windows
// rule; elsewhere names keep their letter case.
TEST(FileNameRules, TheSystemsRuleIsTheDefault)
{
#ifdef Q_OS_WIN
    EXPECT_EQ(systemFileNameRule, FileNameRule::windows);
    // Called without a rule, sameFileName must agree with systemFileNameRule.
    EXPECT_TRUE(sameFileName("A.VOR", "a.vor"));
#else
    EXPECT_EQ(systemFileNameRule, FileNameRule::posix);
    EXPECT_FALSE(sameFileName("A.VOR", "a.vor"));
#endif
}

} // namespace
