/*
 * Checks the rules for named addon sets: which names are accepted, how sets are sorted, what
 * saving, renaming and deleting do to a list, and which set a stored choice belongs to. Cases sit
 * in tables of input and expected result, and a loop compares them without stopping at the first
 * failing row. Small helpers build sets from bare names and reduce sets to names again, which
 * keeps the tables short.
 */
#include "core/addons/addon_sets.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

// Readable failure messages for sets, found by GoogleTest in the type's namespace.
void PrintTo(const AddonSet& set, std::ostream* out)
{
    *out << "{" << set.name.toStdString() << ": " << set.fileNames.join(u':').toStdString() << "}";
}

namespace {

QStringList namesOf(const QList<AddonSet>& sets)
{
    QStringList names;
    for (const AddonSet& set : sets)
        names.append(set.name);
    return names;
}

// Gives each set one file named after it, so "Maps" holds "Maps.vor" and a renamed set can still
// be told by its file.
QList<AddonSet> setsNamed(const QStringList& names)
{
    QList<AddonSet> sets;
    for (const QString& name : names)
        sets.append({name, {name + ".vor"}});
    return sets;
}

TEST(AddonSets, NamesAPlayerMayGive)
{
    // One character of two UTF-16 units. 200 of them make a QString of size 400 that still passes,
    // so the limit counts code points and not QString::size().
    const QString astral = QString::fromUtf8("🎮");
    const struct {
        QString name;
        SetNameFault fault;
    } cases[] = {
        {"Campaign", SetNameFault::none},
        {" edges ", SetNameFault::none},
        {"=[];\"'\\", SetNameFault::none},
        {"tab\tinside", SetNameFault::none},
        {QString(200, u'x'), SetNameFault::none},
        {QString(201, u'x'), SetNameFault::tooLong},
        {astral.repeated(200), SetNameFault::none},
        {astral.repeated(201), SetNameFault::tooLong},
        {"", SetNameFault::blank},
        {"   ", SetNameFault::blank},
        {"two\nlines", SetNameFault::lineBreak},
        {"two\rlines", SetNameFault::lineBreak},
        {QString("two") + QChar::LineSeparator + "lines", SetNameFault::lineBreak},
        {QString("lone ") + QChar(0xd800), SetNameFault::notText},
        {QString("Caf") + QChar(0xdce9), SetNameFault::notText},
    };
    for (const auto& c : cases)
        EXPECT_EQ(setNameFault(c.name), c.fault) << c.name.toStdString();
}

TEST(AddonSets, NaturalOrder)
{
    // Digits compare by value, so "9" precedes "10". Case only separates names that are otherwise
    // equal: "a" must come before "A" although the input has them the other way round.
    QList<AddonSet> sets =
        setsNamed({"campaign 10", "Campaign 2", "b", "A", "a", "Campaign 1", "10", "9"});
    sortSets(sets);
    EXPECT_EQ(namesOf(sets),
              (QStringList{"9", "10", "a", "A", "b", "Campaign 1", "Campaign 2", "campaign 10"}));
}

TEST(AddonSets, SavingRenamingAndDeleting)
{
    // Already sorted, since the results must keep that order: "music" is expected before "Music",
    // and "Tunes" after it.
    const QList<AddonSet> sets = setsNamed({"Maps", "Music"});
    const struct {
        const char* what;
        QList<AddonSet> result;
        QList<AddonSet> expected;
    } cases[] = {
        {"a new set goes to its place",
         withSet(sets, {"Mods", {"m.vor"}}),
         {sets[0], {"Mods", {"m.vor"}}, sets[1]}},
        {"a set of a known name replaces it",
         withSet(sets, {"Music", {"x.vor", "y.vor"}}),
         {sets[0], {"Music", {"x.vor", "y.vor"}}}},
        {"names compare exactly",
         withSet(sets, {"music", {"x.vor"}}),
         {sets[0], {"music", {"x.vor"}}, sets[1]}},
        {"renamed, it moves to its new place",
         withSetRenamed(sets, "Maps", "Tunes"),
         {sets[1], {"Tunes", {"Maps.vor"}}}},
        {"renamed over another, that one goes",
         withSetRenamed(sets, "Maps", "Music"),
         {{"Music", {"Maps.vor"}}}},
        {"renamed to itself", withSetRenamed(sets, "Maps", "Maps"), sets},
        {"an unknown set is not renamed", withSetRenamed(sets, "Gone", "New"), sets},
        {"deleted", withoutSet(sets, "Maps"), {sets[1]}},
        {"an unknown set is not deleted", withoutSet(sets, "maps"), sets},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
    // The result points into the list passed in, so addresses are compared and the list must
    // outlive the pointer.
    EXPECT_EQ(findSet(sets, "Music"), &sets[1]);
    EXPECT_EQ(findSet(sets, "music"), nullptr);
}

TEST(AddonSets, TheSetOfAStoredChoice)
{
    // The first two sets hold the same files, so only a stored name can tell them apart.
    const QList<AddonSet> sets = {
        {"Pair", {"a.vor", "b.vor"}}, {"Same pair", {"a.vor", "b.vor"}}, {"One", {"b.vor"}}};
    // The stored name counts only if its set holds exactly these files in this order. "One" does
    // not hold a.vor, so the first set that matches the files is taken instead.
    const struct {
        QStringList fileNames;
        QString storedName;
        const AddonSet* set;
    } cases[] = {
        {{"a.vor", "b.vor"}, "", &sets[0]},
        {{"a.vor", "b.vor"}, "Same pair", &sets[1]},
        // A stored name whose set no longer holds the stored addons.
        {{"a.vor", "b.vor"}, "One", &sets[0]},
        {{"b.vor"}, "Gone", &sets[2]},
        {{"b.vor", "a.vor"}, "", nullptr},
        {{"b.vor"}, "", &sets[2]},
        {{"a.vor"}, "Pair", nullptr},
        {{"a.vor", "b.vor", "c.vor"}, "", nullptr},
        {{}, "", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findSetOf(sets, c.fileNames, c.storedName), c.set)
            << c.fileNames.join(u':').toStdString() << " " << c.storedName.toStdString();
}

} // namespace
