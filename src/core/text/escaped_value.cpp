#include "core/text/escaped_value.h"

#include "core/text/text_rules.h"

#include <algorithm>

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

// What the reader trims from a value's ends, and the quotes of which it
// takes an outer pair away.
bool isLostAtAnEnd(QChar c)
{
    return trimControlAndBlank(QString(c)).isEmpty() || c == u'"' || c == u'\'';
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Half of a pair that is not there: UTF-8 has no bytes for it.
bool isLoneSurrogate(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

} // namespace

QString escapedValue(const QString& text)
{
    QString value;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool atAnEnd = i == 0 || i == text.size() - 1;
        if (c == u'\\')
            value += QStringLiteral("\\\\");
        else if (isControl(c) || isLoneSurrogate(text, i) || (atAnEnd && isLostAtAnEnd(c)))
            value += QStringLiteral("\\u") +
                     QStringLiteral("%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
        else
            value += c;
    }
    return value;
}

std::optional<QString> unescapedValue(const QString& value)
{
    QString text;
    qsizetype i = 0;
    while (i < value.size()) {
        if (value[i] != u'\\') {
            text += value[i];
            i += 1;
        } else if (i + 1 < value.size() && value[i + 1] == u'\\') {
            text += u'\\';
            i += 2;
        } else if (i + 5 < value.size() && value[i + 1] == u'u' &&
                   std::all_of(value.begin() + i + 2, value.begin() + i + 6, isHexDigit)) {
            text += QChar(char16_t(value.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 6;
        } else {
            return std::nullopt;
        }
    }
    return text;
}
