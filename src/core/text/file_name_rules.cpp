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

bool sameFileName(const QString& a, const QString& b, FileNameRule rule)
{
    if (rule == FileNameRule::posix)
        return a == b;
    const QString first = effectiveFileName(a, rule);
    const QString second = effectiveFileName(b, rule);
    return first.size() == second.size() &&
           std::equal(first.begin(), first.end(), second.begin(),
                      [](QChar x, QChar y) { return x.toUpper() == y.toUpper(); });
}

bool containsFileName(const QStringList& names, const QString& name, FileNameRule rule)
{
    return std::any_of(names.begin(), names.end(), [&](const QString& candidate) {
        return sameFileName(candidate, name, rule);
    });
}
