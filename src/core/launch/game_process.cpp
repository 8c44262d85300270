#include "core/launch/game_process.h"

#include "core/launch/game_process_system.h"
#include "core/launcher_error.h"

#include <QFile>
#include <QFileInfo>

const QString commandScriptName = QStringLiteral("vor.cmd");

GameCommand gameCommand(const QString& engineExecutable, const QStringList& arguments)
{
    if (QFileInfo(commandScriptName).isFile())
        return commandScriptCommand(arguments);
    if (engineExecutable.isEmpty())
        throw LauncherError(
            QStringLiteral("The game could not be started: the engine's name is empty."));
    return engineCommand(engineExecutable, arguments);
}

void throwStartFailure(const QString& program, const QString& reason)
{
    throw LauncherError(
        QStringLiteral("%1: the game could not be started: %2").arg(program, reason));
}

void requireReadableScript(const QString& script)
{
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throwStartFailure(script, QStringLiteral("the script cannot be read (%1). Let your user "
                                                 "read it, or remove it.")
                                      .arg(file.errorString()));
}
