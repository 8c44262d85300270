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

TEST(WindowsCommandLine, FindsWhatTheCommandInterpreterWouldReadAsCommands)
{
    const struct {
        QStringList parameters;
        std::optional<QString> readAsCommand;
    } cases[] = {
        {{"-iwad", "vor.ipk3", "-file", "my addon.vor", "", "+set", "language", "fr"}, {}},
        {{"-file", "Tom & Jerry.vor"}, {}},       // quoted on the line
        {{"-file", "\"a&b.pk3\" \"c.pk3\""}, {}}, // inside its own quotes
        {{"-file", "x&calc&.vor"}, "x&calc&.vor"},
        {{"-file", "say \"hi\" >out"}, "say \"hi\" >out"},     // has quotes, so not quoted
        {{"\"a", "c|d"}, {}},                                  // the quote opened runs on
        {{"\"a", "b\"", "c|d"}, "c|d"},                        // and is closed again
        {{"-file", "\"a.pk3 \"b&c.pk3"}, "\"a.pk3 \"b&c.pk3"}, // its quotes as written
        {{"50% off.vor"}, "50% off.vor"},
        {{"%PATH%"}, "%PATH%"},
        {{"two lines\nhere"}, "two lines\nhere"}, // even inside quotes
        {{"up^arrow"}, "up^arrow"},
        {{"<in"}, "<in"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parameterReadAsCommand("vor.cmd", c.parameters), c.readAsCommand)
            << c.parameters.join(u',').toStdString();
}
