#include "core/launch/game_process.h"
#include "core/launch/game_process_system.h"
#include "core/launch/launcher_environment.h"
#include "core/launch/windows_command_line.h"
#include "core/launcher_error.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace {

// The environment block of the game: the launcher's, with what the launcher
// set for its own sake as it was received.
std::wstring gameEnvironmentBlock()
{
    QStringList environment;
    if (wchar_t* block = GetEnvironmentStringsW()) {
        for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1)
            environment.append(QString::fromWCharArray(entry));
        FreeEnvironmentStringsW(block);
    }
    std::wstring gameBlock;
    for (const QString& entry : receivedEnvironment(environment, Qt::CaseInsensitive))
        gameBlock += entry.toStdWString() + L'\0';
    return gameBlock + L'\0';
}

// The system's wording of an error code, with the code. Its "%1" (the
// program, in messages such as "%1 is not a valid Win32 application") is
// filled in.
QString systemMessage(DWORD code, const QString& program)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = QString::fromWCharArray(text ? text : L"", int(length)).trimmed();
    LocalFree(text);
    if (message.endsWith(u'.'))
        message.chop(1);
    if (message.isEmpty())
        message = QStringLiteral("unknown error");
    message.replace(QStringLiteral("%1"), program);
    return message + QStringLiteral(" (error ") + QString::number(code) + u')';
}

// No handles inherited, no wait, no console or show mode imposed, the
// launcher's folder and the environment it received.
bool createProcess(const wchar_t* application, QString commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine.toStdWString(); // CreateProcessW may write into it
    std::wstring environment = gameEnvironmentBlock();
    if (!CreateProcessW(application, line.data(), nullptr, nullptr, FALSE,
                        NORMAL_PRIORITY_CLASS | CREATE_UNICODE_ENVIRONMENT, environment.data(),
                        nullptr, &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// The interpreter reads the command line of a command script again, whether
// Windows starts it or the prompt: nothing in a parameter may run there.
std::optional<QString> wordReadAsCommand(const GameCommand& command)
{
    if (!runsInCommandInterpreter(command.program))
        return std::nullopt;
    return parameterReadAsCommand(command.program, command.arguments);
}

} // namespace

GameCommand playCommand(const QString& engineExecutable, const EngineParameters& parameters)
{
    return gameCommand(engineExecutable, commandLineWords(parameters));
}

GameCommand commandScriptCommand(const QStringList& arguments)
{
    return {commandScriptName, arguments};
}

GameCommand engineCommand(const QString& engineExecutable, const QStringList& arguments)
{
    return {engineExecutable, arguments};
}

PastableCommandLine pastableCommandLine(const QString& folder, const GameCommand& command)
{
    if (const auto word = wordReadAsCommand(command))
        return {{}, *word};
    return commandPromptLine(QDir::toNativeSeparators(folder), command.program, command.arguments);
}

void startGame(const GameCommand& command)
{
    const QString commandLine = windowsCommandLine(command.program, command.arguments);
    if (const auto word = wordReadAsCommand(command))
        throw LauncherError(command.program == commandScriptName
                                ? TextId::commandInterpreterRefusedScript
                                : TextId::commandInterpreterRefused,
                            {shownPath(command.program), *word});
    // The program by its full path, so that a missing one is reported instead
    // of another found on the search path, completed as the system completes
    // a name on a command line.
    const bool script = runsInCommandInterpreter(command.program);
    const QString programPath =
        QDir::current().absoluteFilePath(windowsProgramFile(command.program));
    // A missing one is the system's to report, with its error code.
    if (script && QFileInfo(programPath).isFile())
        requireReadableScript(programPath);
    const std::wstring path = QDir::toNativeSeparators(programPath).toStdWString();
    if (createProcess(path.c_str(), commandLine))
        return;
    DWORD error = GetLastError();
    // Windows starts a command script named as the program through its command
    // interpreter; a system that refuses one gets the interpreter asked directly.
    if (error == ERROR_BAD_EXE_FORMAT && script) {
        wchar_t folder[MAX_PATH];
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            const std::wstring interpreter = std::wstring(folder, length) + L"\\cmd.exe";
            if (createProcess(interpreter.c_str(),
                              QStringLiteral("cmd.exe /s /c \"%1\"").arg(commandLine)))
                return;
            error = GetLastError();
        }
    }
    throwStartFailure(command.program, systemMessage(error, command.program));
}
