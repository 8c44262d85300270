#include "core/launch/windows_command_line.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

TEST(WindowsCommandLine, QuotesOnlyTextsWithSpaceAndNoQuote)
{
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        {"vor.ipk3", "vor.ipk3"},
        {"my addon.vor", "\"my addon.vor\""},
        {"\"a.pk3\" \"b.pk3\"", "\"a.pk3\" \"b.pk3\""},
        {"", ""},
        {"a\"b", "a\"b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowsQuoted(c.text), c.quoted) << c.text.toStdString();
}

TEST(WindowsCommandLine, JoinsProgramAndParametersWithSingleSpaces)
{
    EXPECT_EQ(windowsCommandLine("vor.exe", {"-iwad", "vor.ipk3", "+set", "vor_devcomswitch", "0"}),
              "vor.exe -iwad vor.ipk3 +set vor_devcomswitch 0");
    EXPECT_EQ(windowsCommandLine("C:\\Game Folder\\vor.exe", {"-file", "a b.pk3 c.pk3", ""}),
              "\"C:\\Game Folder\\vor.exe\" -file \"a b.pk3 c.pk3\" ");
}
