#include "support/windows_arguments.h"

#include <QRandomGenerator>

QStringList referenceWindowsArguments(const QString& line)
{
    const qsizetype size = line.size();
    qsizetype at = 0;
    const auto blankAt = [&](qsizetype i) {
        return i < size && (line[i] == u' ' || line[i] == u'\t');
    };

    QStringList arguments;
    QString program;
    for (bool quoted = false; at < size && (quoted || !blankAt(at)); ++at) {
        if (line[at] == u'"')
            quoted = !quoted;
        else
            program += line[at];
    }
    arguments.append(program);

    while (true) {
        while (blankAt(at))
            ++at;
        if (at >= size)
            return arguments;
        QString argument;
        bool quoted = false;
        while (at < size && (quoted || !blankAt(at))) {
            qsizetype backslashes = 0;
            while (at < size && line[at] == u'\\') {
                ++backslashes;
                ++at;
            }
            if (at < size && line[at] == u'"') {
                argument += QString(backslashes / 2, u'\\');
                if (backslashes % 2 == 1) {
                    argument += u'"';
                } else if (quoted && at + 1 < size && line[at + 1] == u'"') {
                    argument += u'"';
                    ++at;
                } else {
                    quoted = !quoted;
                }
                ++at;
            } else if (backslashes > 0) {
                argument += QString(backslashes, u'\\');
            } else {
                argument += line[at++];
            }
        }
        arguments.append(argument);
    }
}

QList<QStringList> generatedParameterLists(int count, quint32 seed)
{
    // Backslashes and double quotes are drawn most often: their runs matter.
    static const QStringList characters{"\\", "\\", "\\", "\\", "\"", "\"", "\"", " ",
                                        " ",  "\t", "&",  "%",  "^",  "!",  "a",  "b",
                                        "z",  ":",  ".",  "-",  "é",  "ф",  "€",  "\U0001F600"};
    QRandomGenerator random(seed);
    QList<QStringList> lists;
    for (int list = 0; list < count; ++list) {
        QStringList parameters;
        for (int p = int(random.bounded(6)); p >= 0; --p) {
            QString parameter;
            for (int c = int(random.bounded(9)); c > 0; --c)
                parameter += characters[random.bounded(int(characters.size()))];
            parameters.append(parameter);
        }
        lists.append(parameters);
    }
    return lists;
}
