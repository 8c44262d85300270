#include "core/launch/shell_command_line.h"
#include "support/qt_printing.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ShellCommandLine, WordsComeBackAsTheyWere)
{
    const struct {
        QString word, quoted;
    } cases[] = {
        {"vor_devcomswitch", "vor_devcomswitch"},
        {"/game/vor.exe", "/game/vor.exe"},
        {"+set", "+set"},
        {"", "''"},
        {"snow maps.pk3", "'snow maps.pk3'"},
        {"it's", "'it'\\''s'"},
        {"$HOME", "'$HOME'"},
        {"\"quoted\"", "'\"quoted\"'"},
        {"a\nb", "'a\nb'"},
        {"*.vor", "'*.vor'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shellQuoted(c.word), c.quoted) << c.word.toStdString();
}

TEST(ShellCommandLine, AShellStartsTheSameArguments)
{
    const GameCommand command{"/usr/bin/printf",
                              {"%s|", "-file", "snow maps.pk3", "", "it's", "$HOME `x`", "a\"b"}};
    QProcess shell;
    shell.start("/bin/sh", {"-c", shellCommandLine(command)});
    ASSERT_TRUE(shell.waitForFinished());
    EXPECT_EQ(shell.readAllStandardOutput(), "-file|snow maps.pk3||it's|$HOME `x`|a\"b|");

    QTemporaryDir folder("/tmp/it's a folder-XXXXXX");
    ASSERT_TRUE(folder.isValid());
    shell.start("/bin/sh", {"-c", shellCommandLineIn(folder.path(), {"/bin/pwd", {}})});
    ASSERT_TRUE(shell.waitForFinished());
    EXPECT_EQ(shell.readAllStandardOutput(), folder.path().toUtf8() + '\n');
}

} // namespace
