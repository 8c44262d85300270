#include "core/addons/addon_sets.h"

#include "core/text/file_name_rules.h"
#include "core/text/text_rules.h"

#include <QCollator>

#include <algorithm>

SetNameFault setNameFault(const QString& name)
{
    const bool lineBreak = std::any_of(name.begin(), name.end(), isLineBreak);
    if (name.trimmed().isEmpty())
        return SetNameFault::blank;
    if (lineBreak)
        return SetNameFault::lineBreak;
    if (!name.isValidUtf16())
        return SetNameFault::notText;
    if (isTooLongSetName(name))
        return SetNameFault::tooLong;
    return SetNameFault::none;
}

bool isValidSetName(const QString& name)
{
    return setNameFault(name) == SetNameFault::none;
}

bool isTooLongSetName(const QString& name)
{
    return name.toUcs4().size() > longestSetName;
}

namespace {

// The next run of digits or of other characters from `from` on.
QStringView nextRun(QStringView text, qsizetype from)
{
    const bool digits = text[from].isDigit();
    qsizetype end = from;
    while (end < text.size() && text[end].isDigit() == digits)
        ++end;
    return text.sliced(from, end - from);
}

int compareNumbers(QStringView a, QStringView b)
{
    const auto withoutLeadingZeros = [](QStringView digits) {
        while (digits.size() > 1 && digits.front() == u'0')
            digits = digits.sliced(1);
        return digits;
    };
    a = withoutLeadingZeros(a);
    b = withoutLeadingZeros(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Runs of digits compare by their value, since the collation's own numeric
// mode is missing under some locales (such as "C"); other runs as the
// player's language sorts them.
int compareNaturally(const QCollator& collator, QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView runA = nextRun(a, i);
        const QStringView runB = nextRun(b, j);
        const bool numbers = runA.front().isDigit() && runB.front().isDigit();
        const int order = numbers ? compareNumbers(runA, runB) : collator.compare(runA, runB);
        if (order != 0)
            return order;
        i += runA.size();
        j += runB.size();
    }
    return (i < a.size()) - (j < b.size());
}

} // namespace

void sortSets(QList<AddonSet>& sets)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names the collation takes for equal still come in one fixed order.
    std::sort(sets.begin(), sets.end(), [&](const AddonSet& a, const AddonSet& b) {
        const int order = compareNaturally(collator, a.name, b.name);
        return order != 0 ? order < 0 : a.name < b.name;
    });
}

const AddonSet* findSet(const QList<AddonSet>& sets, const QString& name)
{
    const auto found = std::find_if(sets.begin(), sets.end(),
                                    [&](const AddonSet& set) { return set.name == name; });
    return found == sets.end() ? nullptr : &*found;
}

const AddonSet* findSetOf(const QList<AddonSet>& sets, const QStringList& fileNames,
                          const QString& storedName)
{
    const auto holdsThem = [&](const AddonSet& set) {
        return std::equal(set.fileNames.begin(), set.fileNames.end(), fileNames.begin(),
                          fileNames.end(),
                          [](const QString& a, const QString& b) { return sameFileName(a, b); });
    };
    if (const AddonSet* named = findSet(sets, storedName); named && holdsThem(*named))
        return named;
    const auto found = std::find_if(sets.begin(), sets.end(), holdsThem);
    return found == sets.end() ? nullptr : &*found;
}

QList<AddonSet> withSet(QList<AddonSet> sets, const AddonSet& set)
{
    sets = withoutSet(std::move(sets), set.name);
    sets.append(set);
    sortSets(sets);
    return sets;
}

QList<AddonSet> withoutSet(QList<AddonSet> sets, const QString& name)
{
    sets.removeIf([&](const AddonSet& set) { return set.name == name; });
    return sets;
}

QList<AddonSet> withSetRenamed(QList<AddonSet> sets, const QString& from, const QString& to)
{
    const AddonSet* renamed = findSet(sets, from);
    if (!renamed || from == to)
        return sets;
    const AddonSet set{to, renamed->fileNames};
    return withSet(withoutSet(std::move(sets), from), set);
}
