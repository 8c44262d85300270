#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Load orders the player saved under a name, to switch between them in one step.

struct AddonSet {
    QString name;
    QStringList fileNames; // in load order
    bool operator==(const AddonSet&) const = default;
};

inline constexpr qsizetype longestSetName = 200; // characters, not UTF-16 units

// What keeps a text from being a set's name: a set's name is any text with a
// character that is not blank, without a line break, up to longestSetName
// characters. A lone surrogate is no text: it stands for a byte of a file
// that is no UTF-8, or for half of a pair.
enum class SetNameFault { none, blank, lineBreak, notText, tooLong };
SetNameFault setNameFault(const QString& name);

// Whether a player may give a set this name.
bool isValidSetName(const QString& name);
// Whether the name has more than longestSetName characters.
bool isTooLongSetName(const QString& name);

// Sets in the natural order of their names, so "Campaign 2" comes before
// "campaign 10".
void sortSets(QList<AddonSet>& sets);

// The set of exactly that name; null when there is none.
const AddonSet* findSet(const QList<AddonSet>& sets, const QString& name);

// The set a stored choice shows as: the set named `storedName` while it holds
// exactly these addons in this order (names compared as sameFileName
// compares them), else the first set that does, as for a choice stored
// without the set's name; null when there is none.
const AddonSet* findSetOf(const QList<AddonSet>& sets, const QStringList& fileNames,
                          const QString& storedName);

// The sets with `set` in place of the set of its name, or added, in natural order.
QList<AddonSet> withSet(QList<AddonSet> sets, const AddonSet& set);

// The sets without the one of that name.
QList<AddonSet> withoutSet(QList<AddonSet> sets, const QString& name);

// The set `from` named `to`; a set that had the name `to` gives way to it.
QList<AddonSet> withSetRenamed(QList<AddonSet> sets, const QString& from, const QString& to);
