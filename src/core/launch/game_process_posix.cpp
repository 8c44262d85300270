#include "core/launch/game_process.h"
#include "core/launch/game_process_system.h"
#include "core/launch/shell_command_line.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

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

QString pastableCommandLine(const QString& folder, const GameCommand& command)
{
    return shellCommandLineIn(folder, command);
}

void startGame(const GameCommand& command)
{
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    if (process.startDetached())
        return;
    QString reason = process.errorString();
    // Qt prefixes the failing system call; the player only needs the reason.
    const qsizetype prefix = reason.indexOf(QStringLiteral(": "));
    if (reason.startsWith(QStringLiteral("exec")) && prefix >= 0)
        reason = reason.mid(prefix + 2);
    throwStartFailure(command.program, reason);
}
