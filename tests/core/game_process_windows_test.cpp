#include "core/launch/game_process.h"
#include "core/launch/windows_command_line.h"
#include "core/launcher_error.h"
#include "support/game_folder_test.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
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

    // Waits for the detached program to leave its record, and takes it away.
    static QString recordedCommandLine()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            QFile file("recorded-command-line");
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                file.close();
                QFile::remove("recorded-command-line");
                return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                          bytes.size() / 2);
            }
            QThread::msleep(20);
        }
        return "<no record>";
    }
};

const QStringList parameterLists[] = {
    {"-iwad", "vor.ipk3", "+set", "vor_devcomswitch", "0"},
    {"-iwad", "vor.ipk3", "-file", "my addon.vor"},
    {"-file", "\"first.pk3\" \"second file.pk3\"", "", "-file", "a.pk3 b.pk3"},
    {"", ""},
    {"+map", "e1 m1", "say \"hi there\"", "\u00e9t\u00e9 \u0444"},
};

TEST_F(GameProcessWindowsTest, TheEngineGetsExactlyTheCommandLineOfItsNameAndParameters)
{
    for (const QStringList& parameters : parameterLists) {
        const GameCommand command = gameCommand("vor.exe", parameters);
        EXPECT_EQ(command.program, "vor.exe");
        startGame(command);
        EXPECT_EQ(recordedCommandLine(), windowsCommandLine("vor.exe", parameters));
    }
}

TEST_F(GameProcessWindowsTest, AnEngineNamedWithoutExtensionIsItsExecutable)
{
    // As Windows completes a program name on a command line.
    const GameCommand command = gameCommand("vor", {"-iwad", "vor.ipk3"});
    startGame(command);
    EXPECT_EQ(recordedCommandLine(), windowsCommandLine("vor", command.arguments));
}

TEST_F(GameProcessWindowsTest, TheCommandScriptIsStartedInsteadAndNamedFirst)
{
    // The script hands its own name (%0) and its command line's rest (%*) on
    // to the recorder, unchanged; but %* starts at the first word after the
    // name and ends at the last, so lists with empty parameters, whose blanks
    // the engine test above checks, are left out here.
    writeBytes("vor.cmd", "@vor.exe %0 %*\r\n");
    for (const QStringList& parameters : parameterLists) {
        if (parameters.contains(QString()))
            continue;
        const GameCommand command = gameCommand("engine.exe", parameters);
        EXPECT_EQ(command.program, "vor.cmd");
        startGame(command);
        EXPECT_EQ(recordedCommandLine(), "vor.exe " + windowsCommandLine("vor.cmd", parameters));
    }
}

TEST_F(GameProcessWindowsTest, TheScriptIsNotStartedWithWhatItsInterpreterWouldRun)
{
    writeBytes("vor.cmd", "@vor.exe %0 %*\r\n");
    const QString addon = "x&echo>hijacked&.vor";
    try {
        startGame(gameCommand("vor.exe", {"-iwad", "vor.ipk3", "-file", addon}));
        FAIL() << "started";
    } catch (const LauncherError& error) {
        EXPECT_TRUE(error.message().startsWith("vor.cmd: the game was not started: "))
            << error.what();
        EXPECT_TRUE(error.message().contains('"' + addon + '"')) << error.what();
    }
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
        EXPECT_TRUE(error.message().endsWith("(error 2)")) << error.what();
    }
    qputenv("PATH", path);
}

TEST_F(GameProcessWindowsTest, ThePastableCommandLineStartsTheSameFromAnotherFolder)
{
    const GameCommand command = gameCommand("vor.exe", {"-file", "my addon.vor", "+map", "e1m1"});
    QProcess shell;
    shell.setProgram("cmd.exe");
    shell.setNativeArguments("/c " + pastableCommandLine(QDir::currentPath(), command));
    shell.setWorkingDirectory(QDir::rootPath());
    shell.start();
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(recordedCommandLine(), windowsCommandLine("vor.exe", command.arguments));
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
        {"plain.exe", "(error 193)"},
    };
    for (const auto& c : cases) {
        try {
            startGame(gameCommand(c.engine, {"-iwad", "vor.ipk3"}));
            FAIL() << c.engine.toStdString() << " started";
        } catch (const LauncherError& error) {
            EXPECT_TRUE(error.message().startsWith(c.engine + ": the game could not be started: "))
                << error.what();
            EXPECT_TRUE(error.message().endsWith(c.code)) << error.what();
        }
    }
    EXPECT_THROW(gameCommand("", {}), LauncherError);
}

} // namespace
