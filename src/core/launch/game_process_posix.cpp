#include "core/launch/game_process.h"
#include "core/launch/game_process_system.h"
#include "core/launch/shell_command_line.h"
#include "core/text/byte_preserving_text.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// An exec argument vector: the words' bytes and the null-ended pointers to
// them, all made before a fork, after which nothing may allocate.
class ArgumentVector {
public:
    explicit ArgumentVector(QList<QByteArray> words)
        : m_words(std::move(words))
    {
        for (QByteArray& word : m_words)
            m_pointers.push_back(word.data());
        m_pointers.push_back(nullptr);
    }

    char* const* data() const { return m_pointers.data(); }

private:
    QList<QByteArray> m_words;
    std::vector<char*> m_pointers;
};

// Starts the program in a grandchild that the system adopts, so that the game
// outlives the launcher without being waited for; returns 0 or the errno of
// the failed start. Like a shell (and execvp), it runs a file whose format the
// system refuses (ENOEXEC: a script without "#!") through /bin/sh.
int startDetached(const GameCommand& command)
{
    QList<QByteArray> words{encodeKeepingBytes(command.program)};
    for (const QString& argument : command.arguments)
        words.append(encodeKeepingBytes(argument));
    const ArgumentVector direct(words);
    words.prepend(QByteArrayLiteral("/bin/sh"));
    const ArgumentVector throughShell(words);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return errno;
    const pid_t child = fork();
    if (child == 0) {
        // Only calls that are safe after a fork of a threaded process from here.
        close(report[0]);
        setsid();
        const pid_t game = fork();
        if (game == 0) {
            struct sigaction defaultAction {};
            defaultAction.sa_handler = SIG_DFL;
            sigaction(SIGPIPE, &defaultAction, nullptr);
            execv(direct.data()[0], direct.data());
            if (errno == ENOEXEC)
                execv(throughShell.data()[0], throughShell.data());
        }
        if (game <= 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        }
        _exit(0);
    }
    const int forkError = errno;
    close(report[1]);
    int error = 0;
    if (child < 0) {
        error = forkError;
    } else {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
        ssize_t length;
        while ((length = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        if (length != ssize_t(sizeof error))
            error = 0;
    }
    close(report[0]);
    return error;
}

} // namespace

GameCommand playCommand(const QString& engineExecutable, const EngineParameters& parameters)
{
    return gameCommand(engineExecutable, engineArguments(parameters));
}

GameCommand commandScriptCommand(const QStringList& arguments)
{
    const QFileInfo script(commandScriptName);
    const QString path = script.absoluteFilePath();
    if (script.isExecutable())
        return {path, arguments};
    return {QStringLiteral("/bin/sh"), QStringList{path} + arguments};
}

GameCommand engineCommand(const QString& engineExecutable, const QStringList& arguments)
{
    return {QDir::current().absoluteFilePath(engineExecutable), arguments};
}

PastableCommandLine pastableCommandLine(const QString& folder, const GameCommand& command)
{
    return {shellCommandLineIn(folder, command), std::nullopt};
}

void startGame(const GameCommand& command)
{
    if (const int error = startDetached(command))
        throwStartFailure(command.program, qt_error_string(error));
}
