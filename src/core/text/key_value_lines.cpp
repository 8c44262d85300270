#include "core/text/key_value_lines.h"

#include "core/text/text_rules.h"

QString stripComment(const QString& line)
{
    const QString url = QStringLiteral("://");
    const QString escapedUrl = QStringLiteral(":\\/\\/");
    QString text = line;
    text.replace(url, escapedUrl);
    const qsizetype comment = text.indexOf(QStringLiteral("//"));
    if (comment >= 0)
        text = trimControlAndBlank(text.left(comment));
    return text.replace(escapedUrl, url);
}

std::optional<KeyValue> parseKeyValueLine(const QString& line)
{
    const QString text = stripComment(line);
    const qsizetype equals = text.indexOf(u'=');
    if (text.isEmpty() || equals < 0)
        return std::nullopt;
    return KeyValue{asciiLower(trimControlAndBlank(text.left(equals))),
                    trimControlAndBlank(text.mid(equals + 1))};
}
