#include "core/launch/language_options.h"

#include "core/archive/archive_members.h"
#include "core/text/key_value_lines.h"
#include "core/text/text_rules.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool isListHeader(const QString& line)
{
    return asciiLower(trimControlAndBlank(line))
        .startsWith(QStringLiteral("optionstring \"vorlanguageoptions\""));
}

int braceBalance(const QString& line)
{
    return int(line.count(u'{') - line.count(u'}'));
}

} // namespace

QList<GameLanguage> parseLanguageOptions(const QStringList& lines)
{
    QList<GameLanguage> languages;
    const auto header = std::find_if(lines.begin(), lines.end(), isListHeader);
    if (header == lines.end() || header + 1 == lines.end())
        return languages;

    int balance = braceBalance(stripComment(*(header + 1)));
    if (balance == 0)
        return languages;
    for (auto line = header + 2; line != lines.end(); ++line) {
        const QString text = stripComment(*line);
        if (text.isEmpty())
            continue;
        balance += braceBalance(text);
        if (balance == 0)
            break;
        const qsizetype q1 = text.indexOf(u'"');
        const qsizetype q2 = q1 < 0 ? -1 : text.indexOf(u'"', q1 + 1);
        const qsizetype q3 = q2 < 0 ? -1 : text.indexOf(u'"', q2 + 1);
        const qsizetype q4 = q3 < 0 ? -1 : text.indexOf(u'"', q3 + 1);
        if (q4 < 0)
            continue;
        languages.append({text.mid(q1 + 1, q2 - q1 - 1), text.mid(q3 + 1, q4 - q3 - 1)});
    }
    return languages;
}

QList<GameLanguage> readLanguageOptions(const QString& dataArchive)
{
    if (!QFileInfo(dataArchive).isFile())
        return {};
    const auto lines = readMemberLines(dataArchive, QStringLiteral("menudef.txt"));
    return lines ? parseLanguageOptions(*lines) : QList<GameLanguage>{};
}
