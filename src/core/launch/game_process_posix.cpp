#include "core/i18n/translatable_texts.h"
#include "core/launch/game_process.h"
#include "core/launch/game_process_system.h"
#include "core/launch/shell_command_line.h"
#include "core/text/byte_preserving_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

namespace {

const QString shellPath = QStringLiteral("/bin/sh");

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

// Whether a file the system refused to run may be a script, judged as a shell
// does: no zero byte in its first line, within the first 80 bytes. Runs after a
// fork, so it makes only async-signal-safe calls.
bool looksLikeText(const char* path)
{
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    char sample[80];
    const ssize_t length = read(file, sample, sizeof sample);
    close(file);
    if (length < 0)
        return false;
    for (ssize_t i = 0; i < length && sample[i] != '\n'; ++i) {
        if (sample[i] == '\0')
            return false;
    }
    return true;
}

// Marks every descriptor past the standard three to close on exec, also those
// the launcher inherited open: the engine gets none of the launcher's handles.
// Runs after a fork; the loop serves kernels without CLOSE_RANGE_CLOEXEC.
void giveNoHandles(int lastDescriptor)
{
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    for (int descriptor = 3; descriptor <= lastDescriptor; ++descriptor) {
        const int flags = fcntl(descriptor, F_GETFD);
        if (flags >= 0)
            fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
    }
}

// Starts the program in a grandchild that the system adopts, so that the game
// outlives the launcher without being waited for; returns why the start
// failed, or nothing. Like a shell (and execvp), it runs a file whose format the
// system refuses (ENOEXEC: a script without "#!") through /bin/sh, when the
// file looks like text; a binary for another system keeps the refusal.
std::optional<QString> startDetached(const GameCommand& command)
{
    QList<QByteArray> words{encodeKeepingBytes(command.program)};
    for (const QString& argument : command.arguments)
        words.append(encodeKeepingBytes(argument));
    const ArgumentVector direct(words);
    words.prepend(QFile::encodeName(shellPath));
    const ArgumentVector throughShell(words);

    const long openMax = sysconf(_SC_OPEN_MAX);
    const int lastDescriptor = openMax > 0 ? int(std::min(openMax, 65536L)) - 1 : 1023;

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return qt_error_string(errno);
    const pid_t child = fork();
    if (child == 0) {
        // Only calls that are safe after a fork of a threaded process from here;
        // _Fork, unlike fork, runs no handlers that this copy could deadlock in.
        close(report[0]);
        setsid();
        const pid_t game = _Fork();
        if (game == 0) {
            struct sigaction defaultAction {};
            defaultAction.sa_handler = SIG_DFL;
            sigaction(SIGPIPE, &defaultAction, nullptr);
            giveNoHandles(lastDescriptor);
            execv(direct.data()[0], direct.data());
            if (errno == ENOEXEC) {
                if (looksLikeText(direct.data()[0]))
                    execv(throughShell.data()[0], throughShell.data());
                else
                    errno = ENOEXEC; // not what reading the file left there
            }
        }
        if (game <= 0) {
            const int error = errno;
            [[maybe_unused]] const ssize_t written = write(report[1], &error, sizeof error);
        }
        _exit(game < 0 ? 1 : 0);
    }
    const int forkError = errno;
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        return qt_error_string(forkError);
    }
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t length;
    while ((length = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (length == ssize_t(sizeof error))
        return qt_error_string(error);
    // The go-between died before it could tell whether the game started.
    if (waited == child && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        return launcherTexts()[TextId::startingProcessEnded];
    return std::nullopt;
}

QString commandScriptPath()
{
    return QDir::current().absoluteFilePath(commandScriptName);
}

// The command script is read by an interpreter, the shell or the one its
// "#!" line names. An engine is left alone: one that may be run but not read
// can be a program, which needs no reading.
bool runsCommandScript(const GameCommand& command)
{
    const QString script = commandScriptPath();
    return command.program == script ||
           (command.program == shellPath && command.arguments.value(0) == script);
}

} // namespace

GameCommand playCommand(const QString& engineExecutable, const EngineParameters& parameters)
{
    return gameCommand(engineExecutable, engineArguments(parameters));
}

GameCommand commandScriptCommand(const QStringList& arguments)
{
    const QString path = commandScriptPath();
    if (QFileInfo(path).isExecutable())
        return {path, arguments};
    return {shellPath, QStringList{path} + arguments};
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
    if (runsCommandScript(command))
        requireReadableScript(commandScriptPath());
    if (const std::optional<QString> reason = startDetached(command))
        throwStartFailure(command.program, *reason);
}
