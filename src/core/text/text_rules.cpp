#include "core/text/text_rules.h"

QString asciiLower(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return result;
}

QString trimControlAndBlank(const QString& text)
{
    const auto isTrimmed = [](QChar c) {
        return c.unicode() <= 32;
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c == u'\x85';
}

QString onOneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (isLineBreak(c))
            c = u' ';
    }
    return line;
}

QStringList splitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString substituted(const QString& format, QStringView placeholder, const QString& value)
{
    return QString(format).replace(placeholder.toString(), value);
}

QString substitutedInTurn(const QString& format, const QStringList& values)
{
    QString text;
    qsizetype next = 0;
    for (qsizetype at = 0; at < format.size(); ++at) {
        const bool placeholder = format[at] == u'%' && at + 1 < format.size() &&
                                 (format[at + 1] == u'd' || format[at + 1] == u's');
        if (placeholder && next < values.size()) {
            text += values[next++];
            ++at;
        } else {
            text += format[at];
        }
    }
    return text;
}
