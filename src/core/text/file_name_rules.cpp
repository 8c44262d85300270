#include "core/text/file_name_rules.h"

#include <algorithm>

QString effectiveFileName(const QString& name, FileNameRule rule)
{
    if (rule == FileNameRule::posix)
        return name;
    qsizetype end = name.size();
    while (end > 0 && (name[end - 1] == u'.' || name[end - 1] == u' '))
        --end;
    if (end == 0 || name[end - 1] == u'/' || name[end - 1] == u'\\')
        return name;
    return name.left(end);
}

QString fileNameKey(const QString& name, FileNameRule rule)
{
    QString key = effectiveFileName(name, rule);
    if (rule == FileNameRule::windows)
        std::transform(key.begin(), key.end(), key.begin(), [](QChar c) { return c.toUpper(); });
    return key;
}

bool sameFileName(const QString& a, const QString& b, FileNameRule rule)
{
    return fileNameKey(a, rule) == fileNameKey(b, rule);
}

bool containsFileName(const QStringList& names, const QString& name, FileNameRule rule)
{
    return std::any_of(names.begin(), names.end(), [&](const QString& candidate) {
        return sameFileName(candidate, name, rule);
    });
}
