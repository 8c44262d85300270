#include "core/launch/game_process.h"
#include "core/launch/shell_command_line.h"
#include "core/launcher_error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString commandScript = QStringLiteral("vor.cmd");

} // namespace

GameCommand playCommand(const QString& engineExecutable, const EngineParameters& parameters)
{
    return gameCommand(engineExecutable, engineArguments(parameters));
}

GameCommand gameCommand(const QString& engineExecutable, const QStringList& parameters)
{
    const QFileInfo script(commandScript);
    if (script.isFile()) {
        const QString path = script.absoluteFilePath();
        if (script.isExecutable())
            return {path, parameters};
        return {QStringLiteral("/bin/sh"), QStringList{path} + parameters};
    }
    if (engineExecutable.isEmpty())
        throw LauncherError(
            QStringLiteral("The game could not be started: the engine's name is empty."));
    return {QDir::current().absoluteFilePath(engineExecutable), parameters};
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
    throw LauncherError(QStringLiteral("%1: the game could not be started: %2")
                            .arg(QDir::toNativeSeparators(command.program), reason));
}
