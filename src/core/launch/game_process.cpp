#include "core/launch/game_process.h"

#include "core/launch/game_process_system.h"
#include "core/launcher_error.h"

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
