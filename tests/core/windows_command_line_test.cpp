#include "core/launch/windows_command_line.h"
#include "support/qt_printing.h"
#include "support/windows_arguments.h"

#include <QList>

#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h> // and shellapi.h with it, for CommandLineToArgvW
#endif

namespace {

QStringList quotedWords(const QStringList& texts)
{
    QStringList words;
    for (const QString& text : texts)
        words.append(windowsQuoted(text));
    return words;
}

TEST(WindowsCommandLine, QuotesSoThatTheRunTimeReadsTheTextBack)
{
    const struct {
        QString text;
        QString quoted;
    } cases[] = {
        // Where quoting only for a blank without double quote was exact, as it was.
        {"vor.ipk3", "vor.ipk3"},
        {"my addon.vor", "\"my addon.vor\""},
        {"", ""},
        {"C:\\Games\\", "C:\\Games\\"},
        {"C:\\My Games\\maps.pk3", "\"C:\\My Games\\maps.pk3\""},
        {"\\\\server\\share", "\\\\server\\share"},
        // Elsewhere escaped.
        {"D:\\My Saves\\", "\"D:\\My Saves\\\\\""},
        {"a\"b", "a\\\"b"},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"\"a.pk3\" \"b.pk3\"", "\"\\\"a.pk3\\\" \\\"b.pk3\\\"\""},
        {"a\\\"b", "a\\\\\\\"b"},
        {"a\\\\\"b c", "\"a\\\\\\\\\\\"b c\""},
        {"tab\there", "\"tab\there\""},
        {"\\", "\\"},
        {" \\\\", "\" \\\\\\\\\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowsQuoted(c.text), c.quoted) << c.text.toStdString();
}

TEST(WindowsCommandLine, InQuotesAlwaysForEntriesWrittenInThem)
{
    EXPECT_EQ(inWindowsQuotes("music.pk3"), "\"music.pk3\"");
    EXPECT_EQ(inWindowsQuotes("maps one.pk3"), "\"maps one.pk3\"");
    EXPECT_EQ(inWindowsQuotes(""), "\"\"");
    EXPECT_EQ(inWindowsQuotes("a\"b\\"), "\"a\\\"b\\\\\"");
}

TEST(WindowsCommandLine, JoinsProgramAndWordsWithSingleSpaces)
{
    EXPECT_EQ(windowsCommandLine("vor.exe", {"-iwad", "vor.ipk3", "+set", "vor_devcomswitch", "0"}),
              "vor.exe -iwad vor.ipk3 +set vor_devcomswitch 0");
    EXPECT_EQ(windowsCommandLine("C:\\Game Folder\\vor.exe", {"-file", "\"a b.pk3\"", ""}),
              "\"C:\\Game Folder\\vor.exe\" -file \"a b.pk3\" ");
}

TEST(WindowsCommandLine, EachLoadEntryIsAWordAndQuotedEntriesKeepTheirQuotes)
{
    const auto load = [](QStringList entries) {
        return EngineParameter{entries.join(u' '), entries};
    };
    const struct {
        EngineParameters parameters;
        QStringList words;
    } cases[] = {
        {{{"-file", {}}, load({"two.pk3", "three.pk3"})}, {"-file", "two.pk3", "three.pk3"}},
        {{load({"\"maps one.pk3\"", "\"music.pk3\""})}, {"\"maps one.pk3\"", "\"music.pk3\""}},
        {{load({"\"my maps.pk3\"", "\"\"", "\"x.pk3\""})},
         {"\"my maps.pk3\"", "\"\"", "\"x.pk3\""}},
        {{load({"a b.pk3", "", "c.pk3"})}, {"\"a b.pk3\"", "", "c.pk3"}},
        {{load({})}, {""}},
        {{load({"\"a\"b\""})}, {"\"a\\\"b\""}},
        {{load({"\"a.pk3\" &calc&"})}, {"\"\\\"a.pk3\\\" &calc&\""}},
        {{{"+set", {}}, {"savedir", {}}, {"D:\\My Saves\\", {}}},
         {"+set", "savedir", "\"D:\\My Saves\\\\\""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commandLineWords(c.parameters), c.words) << c.words.join(u'|').toStdString();
}

// What the engine reads back from a command line: the program's name first.
using ArgumentReader = std::function<QStringList(const QString&)>;

QList<std::pair<const char*, ArgumentReader>> argumentReaders()
{
    QList<std::pair<const char*, ArgumentReader>> readers{{"reference", referenceWindowsArguments}};
#ifdef Q_OS_WIN
    readers.append({"CommandLineToArgvW", [](const QString& line) {
                        QStringList arguments;
                        int count = 0;
                        const std::wstring text = line.toStdWString();
                        wchar_t** words = CommandLineToArgvW(text.c_str(), &count);
                        for (int i = 0; words && i < count; ++i)
                            arguments.append(QString::fromWCharArray(words[i]));
                        LocalFree(words);
                        return arguments;
                    }});
#endif
    return readers;
}

TEST(WindowsCommandLine, EveryGeneratedParameterComesBackExactly)
{
    // An empty parameter is a second blank: no parameter at all.
    const QString program = "C:\\Game Folder\\vor.exe";
    for (const auto& [name, read] : argumentReaders()) {
        for (const QStringList& parameters : generatedParameterLists(3000, 19)) {
            QStringList expected{program};
            for (const QString& parameter : parameters) {
                if (!parameter.isEmpty())
                    expected.append(parameter);
            }
            const QString line = windowsCommandLine(program, quotedWords(parameters));
            ASSERT_EQ(read(line), expected) << name << ": " << line.toStdString();
        }
    }
}

TEST(WindowsCommandLine, ProgramFileIsTheOneWindowsStarts)
{
    const struct {
        QString program;
        QString file;
    } cases[] = {
        {"vor.exe", "vor.exe"},
        {"vor", "vor.exe"},
        {"my game", "my game.exe"},
        // A trailing dot counts as an extension, and goes.
        {"vor.exe.", "vor.exe"},
        {"vor.exe..", "vor.exe"},
        {"vor.exe ", "vor.exe"},
        {"vor.exe. ", "vor.exe"},
        {"vor.", "vor"},
        {"vor.cmd.", "vor.cmd"},
        // The extension is the name's own, not a folder's.
        {"games.d\\vor", "games.d\\vor.exe"},
        {"games.d/vor.", "games.d/vor"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowsProgramFile(c.program), c.file) << c.program.toStdString();
}

TEST(WindowsCommandLine, ProgramsThatRunInTheCommandInterpreter)
{
    for (const QString program : {"vor.cmd", "run.bat", "RUN.BAT", "Run.Cmd", "run.bat.",
                                  "run.bat . .", "bin\\run.bat", "C:/Game Folder/start.cmd"})
        EXPECT_TRUE(runsInCommandInterpreter(program)) << program.toStdString();
    for (const QString program :
         {"vor.exe", "vor", "run.bat.exe", "run.batch", "bat", "cmd", "run.bat\\vor.exe", ""})
        EXPECT_FALSE(runsInCommandInterpreter(program)) << program.toStdString();
}

TEST(WindowsCommandLine, FindsWhatTheCommandInterpreterWouldReadAsCommands)
{
    // Words as they stand on the line.
    const struct {
        QStringList words;
        std::optional<QString> readAsCommand;
    } cases[] = {
        {{"-iwad", "vor.ipk3", "-file", "\"my addon.vor\"", "", "+set", "language", "fr"}, {}},
        {{"-file", "\"Tom & Jerry.vor\""}, {}},
        {{"-file", "\"a&b.pk3\"", "\"c.pk3\""}, {}},
        {{"-file", "x&calc&.vor"}, "x&calc&.vor"},
        // The interpreter knows no escape: the quote after the backslash ends its quotes.
        {{"-file", "\"\\\"a&b.pk3\\\" c\""}, "\"\\\"a&b.pk3\\\" c\""},
        {{"\"a", "c|d"}, {}},           // the quote opened runs on
        {{"\"a", "b\"", "c|d"}, "c|d"}, // and is closed again
        {{"\"50% off.vor\""}, "\"50% off.vor\""},
        {{"%PATH%"}, "%PATH%"},
        {{"\"two lines\nhere\""}, "\"two lines\nhere\""}, // even inside quotes
        {{"up^arrow"}, "up^arrow"},
        {{"<in"}, "<in"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parameterReadAsCommand("vor.cmd", c.words), c.readAsCommand)
            << c.words.join(u',').toStdString();
    EXPECT_EQ(parameterReadAsCommand("a&b.bat", {}), "a&b.bat");
}

TEST(WindowsCommandLine, TypedAtTheCommandPromptWithCaretsOutsideQuotes)
{
    const struct {
        QStringList parameters;
        QString typedWords;
    } cases[] = {
        {{"-iwad", "vor.ipk3", "-file", "my addon.vor"}, "-iwad vor.ipk3 -file \"my addon.vor\""},
        {{"x&pwn&.vor"}, "x^&pwn^&.vor"},
        {{"Tom & Jerry.vor"}, "\"Tom & Jerry.vor\""},
        {{"a|b<c>d^e(f)g!h"}, "a^|b^<c^>d^^e^(f^)g^!h"},
        // After an escaped double quote the prompt reads on inside quotes.
        {{"a\"&b", "c&d\""}, "a\\\"&b c&d\\\""},
        // A % after which no name can begin.
        {{"50% off.vor"}, "\"50% off.vor\""},
        {{"50% off.vor", "100%"}, "\"50% off.vor\" 100%"},
        {{"100%", "%"}, "100% %"},
        {{"% x%"}, "\"% x%\""},
        {{"say \"100%\""}, "\"say \\\"100%\\\"\""},
        {{"\u00e9%", "%(\u0444)"}, "\u00e9% %^(\u0444^)"},
    };
    for (const auto& c : cases) {
        const PastableCommandLine line =
            commandPromptLine("C:\\Games (x86)\\Vor & Co", "vor.exe", quotedWords(c.parameters));
        EXPECT_FALSE(line.refusedPart) << line.refusedPart->toStdString();
        EXPECT_EQ(line.line, "cd /d \"C:\\Games (x86)\\Vor & Co\" && vor.exe " + c.typedWords);
    }
}

TEST(WindowsCommandLine, RefusesWhatThePromptWouldChangeInEveryForm)
{
    const struct {
        QString folder;
        QStringList parameters;
        QString refused;
    } cases[] = {
        // Where a variable's name may follow a %, inside quotes or out.
        {"C:\\Vor", {"a %PATH% b"}, "\"a %PATH% b\""},
        {"C:\\Vor", {"%PATH%"}, "%PATH%"},
        {"C:\\Vor", {"x", "%PATH:~0,1%"}, "%PATH:~0,1%"},
        {"C:\\Vor", {"%%x%%"}, "%%x%%"},
        {"C:\\Vor", {"50%off x", "%y"}, "\"50%off x\""},
        {"C:\\Vor", {"x%y z", "100%"}, "\"x%y z\""},
        {"C:\\Vor", {"a%&b", "%"}, "a%&b"},
        {"C:\\Vor", {"100%\"", "%c"}, "100%\\\""},
        {"C:\\50%a b", {"%"}, "\"C:\\50%a b\""},
        // Control characters.
        {"C:\\Vor", {"two\nlines"}, "two\nlines"},
        {"C:\\Vor", {"tab\there"}, "\"tab\there\""},
        {"C:\\Vor", {"\r"}, "\r"},
        {"C:\\Vor\"", {}, "\"C:\\Vor\"\""},
    };
    for (const auto& c : cases) {
        const PastableCommandLine line =
            commandPromptLine(c.folder, "vor.exe", quotedWords(c.parameters));
        EXPECT_EQ(line.refusedPart, c.refused) << line.line.toStdString();
    }
}

} // namespace
