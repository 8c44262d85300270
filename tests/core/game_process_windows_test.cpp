#include "core/launch/game_process.h"
#include "core/launch/launcher_environment.h"
#include "core/launch/windows_command_line.h"
#include "core/launcher_error.h"
#include "support/game_folder_test.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Starts a real program that records its raw command line (GetCommandLineW),
// in a temporary folder that is the current folder, as the launcher's own
// folder is.
class GameProcessWindowsTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        ASSERT_TRUE(QFile::copy(QStringLiteral(COMMAND_LINE_RECORDER), "vor.exe"));
    }

    // Waits for the detached program to leave its records, and takes them
    // away: its command line, then the texts of its other records.
    static QString recordedCommandLine() { return recorded("recorded-command-line"); }
    static QStringList recordedArguments() { return recordedList("recorded-arguments"); }
    static QStringList recordedEnvironment() { return recordedList("recorded-environment"); }

    static QString recorded(const QString& name)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            QFile file(name);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                file.close();
                QFile::remove(name);
                return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                          bytes.size() / 2);
            }
            QThread::msleep(20);
        }
        return "<no record>";
    }

    static QStringList recordedList(const QString& name)
    {
        QStringList items = recorded(name).split(QChar(0));
        items.removeLast(); // after the zero that ends the last one
        return items;
    }

    // Starts the engine, and checks that it got the command line of its
    // parameters and that the system's splitting gives them back.
    static void expectStartedWith(const QStringList& parameters)
    {
        const QStringList words = quoted(parameters);
        const GameCommand command = gameCommand("vor.exe", words);
        EXPECT_EQ(command.program, "vor.exe");
        startGame(command);
        EXPECT_EQ(recordedCommandLine(), windowsCommandLine("vor.exe", words));
        QStringList expected = QStringList{"vor.exe"} + parameters;
        expected.removeAll(QString()); // a second blank, no parameter
        EXPECT_EQ(recordedArguments(), expected);
        recordedEnvironment();
    }

    // A deleted file stays until the last process holding it closes it, and
    // the interpreter of the script started last may still be running.
    static bool removeOnceClosed(const QString& name)
    {
        if (!QFile::remove(name))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (QFileInfo::exists(name) && clock.elapsed() < 20000)
            QThread::msleep(20);
        return !QFileInfo::exists(name);
    }

    static QStringList quoted(const QStringList& parameters)
    {
        QStringList words;
        for (const QString& parameter : parameters)
            words.append(windowsQuoted(parameter));
        return words;
    }
};

const QStringList parameterLists[] = {
    {"-iwad", "vor.ipk3", "+set", "vor_devcomswitch", "0"},
    {"-iwad", "vor.ipk3", "-file", "my addon.vor"},
    {"-file", "first.pk3", "second file.pk3", "", "-file", "a.pk3 b.pk3"},
    {"", ""},
    {"+map", "e1 m1", "say \"hi there\"", "\u00e9t\u00e9 \u0444"},
    {"+set", "savedir", "D:\\My Saves\\", "+set", "name", "\"Ace\"", "tab\there"},
};

TEST_F(GameProcessWindowsTest, TheEngineGetsExactlyTheCommandLineOfItsNameAndParameters)
{
    for (const QStringList& parameters : parameterLists)
        expectStartedWith(parameters);
}

TEST_F(GameProcessWindowsTest, AnEngineNameStartsTheFileWindowsOpensForIt)
{
    // As Windows completes a program name on a command line, and drops the
    // dots and blanks at the end of a file name; the name stands as given.
    for (const QString engine : {"vor", "vor.exe.", "vor.exe ", "VOR.EXE. ."}) {
        const GameCommand command = gameCommand(engine, {"-iwad", "vor.ipk3"});
        startGame(command);
        EXPECT_EQ(recordedCommandLine(), windowsCommandLine(engine, command.arguments))
            << engine.toStdString();
    }
}

TEST_F(GameProcessWindowsTest, CommandScriptsAreStartedWithTheSameLine)
{
    // The script hands its own name (%0) and its command line's rest (%*) on
    // to the recorder, unchanged; but %* starts at the first word after the
    // name and ends at the last, so lists with empty parameters, whose blanks
    // the engine test above checks, are left out here. "vor.cmd" is started
    // in place of the engine; an engine named as a script is started itself.
    const QString script = "@vor.exe %0 %*\r\n";
    writeBytes("vor.cmd", script.toUtf8());
    writeBytes("Run.Bat", script.toUtf8());
    const struct {
        QString engine;
        QString program;
    } cases[] = {{"engine.exe", "vor.cmd"}, {"Run.Bat", "vor.cmd"}, {"Run.Bat", "Run.Bat"}};
    for (const auto& c : cases) {
        if (c.program != "vor.cmd") {
            ASSERT_TRUE(removeOnceClosed("vor.cmd"));
        }
        for (const QStringList& parameters : parameterLists) {
            if (parameters.contains(QString()))
                continue;
            const GameCommand command = gameCommand(c.engine, quoted(parameters));
            EXPECT_EQ(command.program, c.program);
            startGame(command);
            EXPECT_EQ(recordedCommandLine(),
                      "vor.exe " + windowsCommandLine(c.program, command.arguments));
        }
    }
}

TEST_F(GameProcessWindowsTest, NoScriptIsStartedWithWhatItsInterpreterWouldRun)
{
    // However Windows comes to run the interpreter: the script in place of
    // the engine, or an engine named as a script in any letter case.
    writeBytes("hijack.bat", "@echo hijacked>hijacked\r\n");
    const QString addon = "x&hijack&.vor";
    const struct {
        QString engine;
        bool commandScript;
    } cases[] = {{"vor.exe", true}, {"run.bat", false}, {"RUN.CMD", false}};
    for (const auto& c : cases) {
        QFile::remove("vor.cmd");
        if (c.commandScript)
            writeBytes("vor.cmd", "@vor.exe %*\r\n");
        else
            writeBytes(c.engine, "@vor.exe %*\r\n");
        try {
            startGame(gameCommand(c.engine, {"-iwad", "vor.ipk3", "-file", addon}));
            ADD_FAILURE() << c.engine.toStdString() << " started";
        } catch (const LauncherError& error) {
            const QString program = c.commandScript ? "vor.cmd" : c.engine;
            EXPECT_TRUE(
                error.message().startsWith(shownPath(program) + ": the game was not started: "))
                << error.what();
            EXPECT_TRUE(error.message().contains('"' + addon + '"')) << error.what();
            EXPECT_EQ(error.message().contains("remove vor.cmd"), c.commandScript) << error.what();
        }
    }
    QThread::msleep(1000);
    EXPECT_FALSE(QFile::exists("hijacked"));
    EXPECT_FALSE(QFile::exists("recorded-command-line"));
}

TEST_F(GameProcessWindowsTest, TheGameGetsTheEnvironmentTheLauncherReceived)
{
    qputenv("VORTHANE_TEST_SWITCH", "1");
    qunsetenv("VORTHANE_TEST_NEW");
    setLauncherOwnVariable("VORTHANE_TEST_SWITCH", "0");
    setLauncherOwnVariable("VORTHANE_TEST_NEW", "0");
    qputenv("VORTHANE_TEST_OTHER", "kept");
    startGame(gameCommand("vor.exe", {}));
    recordedCommandLine();
    recordedArguments();
    const QStringList environment = recordedEnvironment();
    EXPECT_TRUE(environment.contains("VORTHANE_TEST_SWITCH=1"))
        << environment.join(u' ').toStdString();
    EXPECT_TRUE(environment.contains("VORTHANE_TEST_OTHER=kept"))
        << environment.join(u' ').toStdString();
    EXPECT_TRUE(environment.filter("VORTHANE_TEST_NEW", Qt::CaseInsensitive).isEmpty());
    EXPECT_EQ(qgetenv("VORTHANE_TEST_SWITCH"), "0");
}

TEST_F(GameProcessWindowsTest, TheEngineIsNotLookedUpOnTheSearchPath)
{
    ASSERT_TRUE(QDir().mkdir("elsewhere"));
    ASSERT_TRUE(QFile::copy("vor.exe", "elsewhere/other.exe"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH",
            QDir::toNativeSeparators(QDir::current().absoluteFilePath("elsewhere")).toLocal8Bit() +
                ';' + path);
    try {
        startGame(gameCommand("other.exe", {}));
        ADD_FAILURE() << "the copy on the search path was started";
    } catch (const LauncherError& error) {
        EXPECT_TRUE(error.message().endsWith("(error 2).")) << error.what();
    }
    qputenv("PATH", path);
}

TEST_F(GameProcessWindowsTest, ThePastableCommandLineStartsTheSameAndNothingElse)
{
    // What the command prompt would run or read as syntax, and a % where it
    // would look up no variable.
    writeBytes("pwn.bat", "@echo pwned>pwned\r\n");
    const QStringList pastedLists[] = {
        {"-file", "my addon.vor", "", "+map", "e1m1", ""},
        {"-file", "x&pwn&.vor", "a|pwn", "(b)", "c^d!e", "<f>"},
        {"50% off.vor", "100%", "\"quoted&\"", "Tom & Jerry.vor", "a\"&pwn&\"b"},
        {"D:\\My Saves\\", "\u00e9t\u00e9 \u0444%", "%(\u0444)"},
        {"say \"100%\"", "a\"&pwn&", "c&d\""},
    };
    for (const QStringList& parameters : pastedLists) {
        const GameCommand command = gameCommand("vor.exe", quoted(parameters));
        const PastableCommandLine pastable = pastableCommandLine(QDir::currentPath(), command);
        ASSERT_FALSE(pastable.refusedPart) << pastable.refusedPart->toStdString();
        QProcess shell;
        shell.setProgram("cmd.exe");
        shell.setNativeArguments("/c " + pastable.line);
        shell.setWorkingDirectory(QDir::rootPath());
        shell.start();
        ASSERT_TRUE(shell.waitForFinished(60000));
        EXPECT_EQ(recordedCommandLine(), windowsCommandLine("vor.exe", command.arguments))
            << pastable.line.toStdString();
        recordedArguments();
        recordedEnvironment();
    }
    EXPECT_FALSE(QFile::exists("pwned"));
}

TEST_F(GameProcessWindowsTest, NoPastableCommandLineWithWhatThePromptWouldChange)
{
    // A script reads its parameters again; the prompt replaces a variable's
    // name by its value.
    const struct {
        QString engine;
        QString parameter;
    } cases[] = {{"run.bat", "x&pwn&.vor"}, {"vor.exe", "%VORTHANE_TEST_VARIABLE%"}};
    for (const auto& c : cases) {
        const PastableCommandLine pastable =
            pastableCommandLine(QDir::currentPath(), gameCommand(c.engine, {"-file", c.parameter}));
        EXPECT_EQ(pastable.refusedPart, c.parameter);
    }
}

TEST_F(GameProcessWindowsTest, AFolderNamedLikeTheScriptIsIgnored)
{
    ASSERT_TRUE(QDir().mkdir("vor.cmd"));
    EXPECT_EQ(gameCommand("vor.exe", {}).program, "vor.exe");
}

TEST_F(GameProcessWindowsTest, StartFailureCarriesTheSystemErrorCode)
{
    writeBytes("plain.exe", "not a program");
    const struct {
        QString engine;
        QString code;
    } cases[] = {
        {"missing.exe", "(error 2)"},
        {"missing.bat", "(error 2)"},
        {"plain.exe", "(error 193)"},
    };
    for (const auto& c : cases) {
        try {
            startGame(gameCommand(c.engine, {"-iwad", "vor.ipk3"}));
            FAIL() << c.engine.toStdString() << " started";
        } catch (const LauncherError& error) {
            EXPECT_TRUE(error.message().startsWith(shownPath(c.engine) +
                                                   ": the game could not be started: "))
                << error.what();
            EXPECT_TRUE(error.message().endsWith(c.code + u'.')) << error.what();
        }
    }
    EXPECT_THROW(gameCommand("", {}), LauncherError);
}

} // namespace
