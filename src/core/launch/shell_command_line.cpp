#include "core/launch/shell_command_line.h"

#include <QStringList>

#include <algorithm>

QString shellQuoted(const QString& word)
{
    const auto literal = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               QStringView(u"_@%+=:,./-").contains(c);
    };
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), literal))
        return word;
    // Inside single quotes only the quote itself needs care: end, escape, reopen.
    return u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

QString shellCommandLine(const GameCommand& command)
{
    QStringList words{shellQuoted(command.program)};
    for (const QString& argument : command.arguments)
        words.append(shellQuoted(argument));
    return words.join(u' ');
}

QString shellCommandLineIn(const QString& folder, const GameCommand& command)
{
    return QStringLiteral("cd ") + shellQuoted(folder) + QStringLiteral(" && ") +
           shellCommandLine(command);
}
