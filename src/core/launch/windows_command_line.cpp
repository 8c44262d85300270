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

std::optional<QString> parameterReadAsCommand(const QString& program, const QStringList& parameters)
{
    // The quotes' state runs on from word to word, as the interpreter reads.
    bool quoted = false;
    const auto readAsCommand = [&quoted](const QString& word) {
        for (const QChar c : windowsQuoted(word)) {
            if (c == u'"')
                quoted = !quoted;
            else if (c == u'%' || c == u'\r' || c == u'\n')
                return true;
            else if (!quoted && QStringView(u"&|<>^").contains(c))
                return true;
        }
        return false;
    };
    if (readAsCommand(program))
        return program;
    for (const QString& parameter : parameters) {
        if (readAsCommand(parameter))
            return parameter;
    }
    return std::nullopt;
}
