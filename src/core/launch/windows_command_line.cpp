#include "core/launch/windows_command_line.h"

QStringList parameterTexts(const EngineParameters& parameters)
{
    QStringList texts;
    for (const EngineParameter& parameter : parameters)
        texts.append(parameter.text);
    return texts;
}

QString windowsQuoted(const QString& text)
{
    if (text.contains(u' ') && !text.contains(u'"'))
        return u'"' + text + u'"';
    return text;
}

QString windowsCommandLine(const QString& program, const QStringList& parameters)
{
    QString commandLine = windowsQuoted(program);
    for (const QString& parameter : parameters)
        commandLine += u' ' + windowsQuoted(parameter);
    return commandLine;
}
