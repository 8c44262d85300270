/*
 * Checks set names, and looks up, sorts and edits lists of saved sets. The editing functions take
 * the list by value and return the changed one; withSetRenamed removes the old name and calls
 * withSet, which removes a set of the new name before it appends and sorts. Set names are compared
 * exactly, the file names within a set by sameFileName.
 */
#include "core/addons/addon_sets.h"

#include "core/text/file_name_rules.h"
#include "core/text/natural_order.h"
#include "core/text/text_rules.h"

#include <algorithm>

SetNameFault setNameFault(const QString& name)
{
    const bool lineBreak = std::any_of(name.begin(), name.end(), isLineBreak);
    // Blank is tested first, so a name of nothing but line breaks counts as blank.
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
    // toUcs4() makes one element of a surrogate pair: 200 such pairs are 400 UTF-16 units and
    // still not too long.
    return name.toUcs4().size() > longestSetName;
}

void sortSets(QList<AddonSet>& sets)
{
    const NaturalOrder order;
    std::sort(sets.begin(), sets.end(),
              [&](const AddonSet& a, const AddonSet& b) { return order(a.name, b.name); });
}

const AddonSet* findSet(const QList<AddonSet>& sets, const QString& name)
{
    const auto found = std::find_if(sets.begin(), sets.end(),
                                    [&](const AddonSet& set) { return set.name == name; });
    // The pointer leads into `sets` and holds only while that list is neither changed nor
    // destroyed.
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
    // The file names are copied first, because `renamed` points into `sets`, which the next
    // statement moves away.
    const AddonSet set{to, renamed->fileNames};
    return withSet(withoutSet(std::move(sets), from), set);
}
