#include "core/launch/game_process.h"

#include "core/launch/game_process_system.h"
#include "core/launcher_error.h"
#include "core/text/text_rules.h"

#include <QFile>
#include <QFileInfo>

const QString commandScriptName = QStringLiteral("vor.cmd");

GameCommand gameCommand(const QString& engineExecutable, const QStringList& arguments)
{
    if (QFileInfo(commandScriptName).isFile())
        return commandScriptCommand(arguments);
    if (engineExecutable.isEmpty())
        throw LauncherError(TextId::engineNameEmpty, {});
    return engineCommand(engineExecutable, arguments);
}

void throwStartFailure(const QString& program, const QString& reason)
{
    throw LauncherError(TextId::gameNotStarted, {shownPath(program), systemReason(reason)});
}

void requireReadableScript(const QString& script)
{
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throwStartFailure(script, substituted(launcherTexts()[TextId::scriptUnreadable], u"%s",
                                              systemReason(file.errorString())));
}
