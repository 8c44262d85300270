#include "core/launch/game_process.h"
#include "core/launcher_error.h"
#include "core/text/byte_preserving_text.h"
#include "support/game_folder_test.h"
#include "support/qt_printing.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Starts real programs in a temporary folder that is the current folder, as
// the launcher's own folder is.
class GameProcessTest : public GameFolderTest {
protected:
    static void writeScript(const QString& name, const QByteArray& body, bool executable,
                            const QByteArray& interpreterLine = "#!/bin/sh\n")
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(interpreterLine + body);
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        file.setPermissions(permissions);
    }

    // Waits for the detached program to leave its record, which ends in
    // "<end>\n", and gives it without that end.
    static QByteArray waitForRecord(const QString& name)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QFile file(name);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray content = file.readAll();
                if (content.endsWith("<end>\n"))
                    return content.chopped(6);
            }
            QThread::msleep(20);
        }
        return "<no record>";
    }

    // One line per argument.
    static QStringList recordedArguments(const QString& record = "args.txt")
    {
        return QString::fromUtf8(waitForRecord(record)).split('\n', Qt::SkipEmptyParts);
    }

    // The arguments' bytes, each followed by a zero byte.
    static constexpr const char* byteRecorder =
        "printf '%s\\0' \"$@\" > bytes.tmp; echo '<end>' >> bytes.tmp; mv bytes.tmp bytes.txt\n";

    static constexpr const char* recorder =
        "for a in \"$@\"; do echo \"$0|$(pwd)|$a\" >> args.tmp; done\n"
        "echo '<end>' >> args.tmp; mv args.tmp args.txt\n";
};

TEST_F(GameProcessTest, StartsTheEngineFromTheCurrentFolderWithEveryArgument)
{
    writeScript("engine", recorder, true);
    startGame(gameCommand("engine", {"-iwad", "my data.ipk3", "", "+set"}));
    const QString prefix = m_folder.filePath("engine") + "|" + m_folder.path() + "|";
    EXPECT_EQ(recordedArguments(),
              (QStringList{prefix + "-iwad", prefix + "my data.ipk3", prefix, prefix + "+set"}));
}

TEST_F(GameProcessTest, PrefersTheCommandScript)
{
    writeScript("engine", "touch engine-ran\n", true);
    writeScript("vor.cmd", recorder, false);
    const GameCommand command = gameCommand("engine", {"-iwad", "vor.ipk3"});
    EXPECT_EQ(command.program, "/bin/sh");
    startGame(command);
    const QString prefix = m_folder.filePath("vor.cmd") + "|" + m_folder.path() + "|";
    EXPECT_EQ(recordedArguments(), (QStringList{prefix + "-iwad", prefix + "vor.ipk3"}));
    EXPECT_FALSE(QFile::exists("engine-ran"));

    QFile::setPermissions("vor.cmd", QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_EQ(gameCommand("engine", {}).program, m_folder.filePath("vor.cmd"));
}

// A shell runs an executable file whose format the system refuses as a
// script; so does the start, for the command script and the engine alike.
TEST_F(GameProcessTest, RunsAnExecutableWithoutInterpreterLineThroughTheShell)
{
    for (const QString name : {"vor.cmd", "engine"}) {
        writeScript(name, recorder, true, "");
        startGame(gameCommand("engine", {"-iwad", "my data.ipk3"}));
        const QString prefix = m_folder.filePath(name) + "|" + m_folder.path() + "|";
        EXPECT_EQ(recordedArguments(), (QStringList{prefix + "-iwad", prefix + "my data.ipk3"}))
            << name.toStdString();
        QFile::remove(name);
        QFile::remove("args.txt");
    }
}

// Arguments the launcher got as bytes that are no UTF-8 reach the engine as
// those bytes.
TEST_F(GameProcessTest, PassesBytesThatAreNoUtf8Unchanged)
{
    writeScript("engine", byteRecorder, true);
    const QByteArray arguments[] = {"M\xFCller", "\xC3", "\xFF\xFE", "sp\xC3\xBCl"};
    QStringList texts;
    QByteArray expected;
    for (const QByteArray& argument : arguments) {
        texts.append(decodeKeepingBytes(argument));
        expected += argument + '\0';
    }
    startGame(gameCommand("engine", texts));
    EXPECT_EQ(waitForRecord("bytes.txt").toHex(' ').toStdString(),
              expected.toHex(' ').toStdString());
}

// The launcher's own handles, even those it inherited open across exec, are
// none of the engine's business.
TEST_F(GameProcessTest, GivesTheEngineNoHandleOfTheLauncher)
{
    const int inherited = dup(STDERR_FILENO);
    ASSERT_GE(inherited, 3);
    writeScript("engine",
                "ls /proc/self/fd > fds.tmp; echo '<end>' >> fds.tmp; mv fds.tmp fds.txt\n", true);
    startGame(gameCommand("engine", {}));
    const QByteArray record = waitForRecord("fds.txt");
    close(inherited);
    // 3 is the descriptor that ls lists its own folder with.
    EXPECT_EQ(record, "0\n1\n2\n3\n");
}

TEST_F(GameProcessTest, IgnoresAFolderNamedLikeTheScriptAndNeverSearchesThePath)
{
    ASSERT_TRUE(QDir().mkdir("vor.cmd"));
    EXPECT_EQ(gameCommand("sh", {}).program, m_folder.filePath("sh"));
}

// The shell, like the interpreter of a "#!" line, starts whether it can read
// the script or not and fails only then, after the launcher would have ended:
// a command script that the player cannot read is a start failure.
TEST_F(GameProcessTest, RefusesACommandScriptThatThePlayerCannotRead)
{
    const struct {
        const char* name;
        QByteArray interpreterLine;
        mode_t mode;
        bool starts;
    } cases[] = {
        {"readable, through the shell", "", 0644, true},
        {"readable and executable", "#!/bin/sh\n", 0755, true},
        {"no rights", "#!/bin/sh\n", 0000, false},
        {"no rights, no interpreter line", "", 0000, false},
        {"only executable", "#!/bin/sh\n", 0111, false},
        {"only executable, no interpreter line", "", 0111, false},
    };
    enum Outcome { started, refusedNamingTheScript, refusedOtherwise };
    // The player may write here, so that a script that ran leaves its trace.
    ASSERT_EQ(::chmod(QFile::encodeName(m_folder.path()).constData(), 0777), 0);
    const QString script = m_folder.filePath("vor.cmd");
    for (const auto& c : cases) {
        writeScript("vor.cmd", "echo '<end>' > ran.tmp; mv ran.tmp ran.txt\n", false,
                    c.interpreterLine);
        ASSERT_EQ(::chmod("vor.cmd", c.mode), 0) << c.name;
        const int outcome = runUnprivileged([&] {
            try {
                startGame(gameCommand("engine", {}));
                return started;
            } catch (const LauncherError& error) {
                if (error.message().startsWith(script + ": ") &&
                    error.message().contains("Permission denied"))
                    return refusedNamingTheScript;
                std::fprintf(stderr, "%s\n", error.what());
                return refusedOtherwise;
            }
        });
        EXPECT_EQ(outcome, c.starts ? started : refusedNamingTheScript) << c.name;
        if (c.starts)
            EXPECT_EQ(waitForRecord("ran.txt"), "") << c.name;
        else
            EXPECT_FALSE(QFile::exists("ran.txt")) << c.name;
        QFile::remove("ran.txt");
        QFile::remove("vor.cmd");
    }
}

TEST_F(GameProcessTest, StartFailureCarriesTheSystemReason)
{
    const struct {
        QString engine;
        QString reason;
    } cases[] = {
        {"missing.exe", "No such file or directory"},
        {".", "Permission denied"},
        {"plain", "Permission denied"},
        {"vor.exe", "Exec format error"},
    };
    writeScript("plain", "true\n", false);
    // A program for another system: refused, and no text for the shell either.
    writeScript("vor.exe", QByteArray("MZ\x90\0\x03\0\0\0\x04\0", 10) + "PE\0\0\n", true, "");
    for (const auto& c : cases) {
        try {
            startGame(gameCommand(c.engine, {}));
            FAIL() << c.engine.toStdString() << " started";
        } catch (const LauncherError& error) {
            EXPECT_TRUE(error.message().contains(c.reason)) << error.what();
        }
    }
    EXPECT_THROW(gameCommand("", {}), LauncherError);
}

} // namespace
