/*
 * Converts between the settings section of saved addon sets and a list of AddonSet. Reading
 * gathers the lines by their number into StoredSet, then checked() turns each pair into a set, and
 * the first fault throws. Writing numbers the sets afresh from 1 in list order and carries
 * comments along by set name. changeAddonSets does both inside one rewriteSettingsFile call and
 * sorts in between, since setAddonSets keeps the order it is given.
 */
#include "core/settings/addon_sets_section.h"

#include "core/addons/addon_selection.h"
#include "core/launcher_error.h"
#include "core/settings/settings_file.h"
#include "core/text/escaped_value.h"
#include "core/text/text_rules.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace {

const QString section = QStringLiteral("AddonSets");

// The number and field of a set's line, as in "Name12" or "Addons12".
QRegularExpressionMatch setKeyMatch(const QString& key)
{
    // Nine digits at most keep the number inside an int (999999999 is below 2147483647), so the
    // callers' toInt() cannot overflow. Zero and leading zeros do not match, so "Name01" cannot
    // stand beside "Name1" for the same set.
    static const QRegularExpression setKey(QStringLiteral("^(name|addons)([1-9][0-9]{0,8})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return setKey.match(key);
}

bool isComment(const IniDocument::Entry& entry)
{
    // A keyless line without ";" is no comment, so addonSetsOf rejects it rather than skipping it.
    return entry.key.isEmpty() && entry.value.startsWith(u';');
}

// The comments above each set, by the set's name: numbers change when sets
// are sorted, a name stays. Those above no set are under the empty name.
QMap<QString, QList<IniDocument::Entry>> commentsAboveSets(const QList<IniDocument::Entry>& entries)
{
    QMap<int, QList<IniDocument::Entry>> byNumber;
    QMap<int, QString> names;
    QList<IniDocument::Entry> pending;
    for (const IniDocument::Entry& entry : entries) {
        if (isComment(entry)) {
            pending.append(entry);
            continue;
        }
        const QRegularExpressionMatch match = setKeyMatch(entry.key);
        if (!match.hasMatch())
            continue;
        const int number = match.captured(2).toInt();
        // Pending comments go to the number of the next set line, be it the name or the addons. A
        // comment between "Name2" and "Addons2" therefore also belongs to set 2, and moves above
        // its name when written.
        byNumber[number].append(pending);
        pending.clear();
        // A name that cannot be unescaped counts as empty here instead of throwing, so its
        // comments join those that stand above no set.
        if (asciiLower(match.captured(1)) == u"name")
            names[number] = unescapedValue(entry.value).value_or(QString());
    }
    QMap<QString, QList<IniDocument::Entry>> byName;
    for (auto comments = byNumber.cbegin(); comments != byNumber.cend(); ++comments)
        byName[names.value(comments.key())].append(comments.value());
    byName[QString()].append(pending);
    return byName;
}

// The lines found so far for one number. An unset optional means the line is missing, which
// differs from a line with an empty value.
struct StoredSet {
    std::optional<QString> name;
    std::optional<QString> fileNames;
};

QString unescaped(const IniDocument::Entry& entry)
{
    if (const std::optional<QString> text = unescapedValue(entry.value))
        return *text;
    throw LauncherError(TextId::setValueBadEscape, {entry.key});
}

AddonSet checked(int number, const StoredSet& stored)
{
    const QString shownNumber = QString::number(number);
    // One of the two is present by now, as an entry is made only for a matching line, so a set
    // name means that the addons are what is missing.
    if (!stored.name || !stored.fileNames)
        throw LauncherError(stored.name ? TextId::setLacksAddons : TextId::setLacksName,
                            {shownNumber, shownNumber});
    static const QMap<SetNameFault, TextId> faults = {
        {SetNameFault::blank, TextId::setNameBlank},
        {SetNameFault::lineBreak, TextId::setNameLineBreak},
        {SetNameFault::notText, TextId::setNameNotText},
        {SetNameFault::tooLong, TextId::setNameTooLong},
    };
    if (const SetNameFault fault = setNameFault(*stored.name); fault != SetNameFault::none)
        throw LauncherError(faults.value(fault), {shownNumber, QString::number(longestSetName)});
    const QStringList fileNames = selectedFileNames(*stored.fileNames);
    // Reached when the addons line exists but yields no file name; a missing line has failed
    // above.
    if (fileNames.isEmpty())
        throw LauncherError(TextId::setNamesNoAddon, {shownNumber});
    return {*stored.name, fileNames};
}

} // namespace

QList<AddonSet> addonSetsOf(const IniDocument& document)
{
    // Writing replaces the first: a second one would come back once the
    // first is gone.
    if (document.sectionCount(section) > 1)
        throw LauncherError(TextId::setSectionTwice, {});
    QMap<int, StoredSet> stored;
    for (const IniDocument::Entry& entry : document.entries(section)) {
        if (isComment(entry))
            continue;
        const QRegularExpressionMatch match = setKeyMatch(entry.key);
        if (!match.hasMatch())
            throw LauncherError(TextId::setLineUnknown,
                                {entry.key.isEmpty() ? entry.value : entry.key});
        // The first line with a number creates its set, so the two lines may come in either order
        // and apart from each other.
        StoredSet& set = stored[match.captured(2).toInt()];
        std::optional<QString>& field =
            asciiLower(match.captured(1)) == u"name" ? set.name : set.fileNames;
        // Keys match without regard to case, so "name3" after "Name3" is a repeat and throws
        // instead of overwriting the first value.
        if (field)
            throw LauncherError(TextId::setLineTwice, {entry.key});
        field = unescaped(entry);
    }
    QList<AddonSet> sets;
    // A hash, so that a hundred thousand sets read as fast as they are written.
    QSet<QString> names;
    // Runs in ascending number, so the lowest faulty set is the one reported. Gaps are accepted:
    // numbers 2 and 7 alone give two sets.
    for (auto set = stored.cbegin(); set != stored.cend(); ++set) {
        const AddonSet read = checked(set.key(), set.value());
        // Names compare exactly, so "Tide" and "tide" are two different sets.
        if (names.contains(read.name))
            throw LauncherError(TextId::setNameTwice, {read.name});
        names.insert(read.name);
        sets.append(read);
    }
    sortSets(sets);
    return sets;
}

// A comment stays above the set it stood above; one above a set that is gone
// (or renamed) or below the last set goes to the section's end, so no comment is lost.
void setAddonSets(IniDocument& document, const QList<AddonSet>& sets)
{
    // Collected before replaceSection discards the old lines that hold them.
    QMap<QString, QList<IniDocument::Entry>> comments =
        commentsAboveSets(document.entries(section));
    QList<IniDocument::Entry> entries;
    for (qsizetype i = 0; i < sets.size(); ++i) {
        const QString number = QString::number(i + 1);
        // take() removes what it returns, so after the loop the map holds just the comments that
        // no written set claimed.
        entries.append(comments.take(sets[i].name));
        entries.append({QStringLiteral("Name") + number, escapedValue(sets[i].name)});
        entries.append(
            {QStringLiteral("Addons") + number, escapedValue(sets[i].fileNames.join(u':'))});
    }
    // The comments of sets that are gone, then those below the last set.
    const QList<IniDocument::Entry> below = comments.take(QString());
    for (const QList<IniDocument::Entry>& left : std::as_const(comments))
        entries.append(left);
    entries.append(below);
    // With neither sets nor comments the list is empty and the section is removed; remaining
    // comments keep it in place.
    document.replaceSection(section, entries);
}

QList<AddonSet> addonSetsOfFile(const IniDocument& document, const QString& path)
{
    try {
        return addonSetsOf(document);
    } catch (const LauncherError& error) {
        // The inner message becomes the last part of a sentence that names the file and section,
        // so addonSetsOf need not know the path.
        throw LauncherError(TextId::addonSetsSectionUnreadable,
                            {shownPath(path), section, error.message()});
    }
}

QList<AddonSet> readAddonSets(const QString& path)
{
    return addonSetsOfFile(readSettingsDocument(path), path);
}

QList<AddonSet> changeAddonSets(const QString& path,
                                const std::function<QList<AddonSet>(QList<AddonSet>)>& change)
{
    QList<AddonSet> sets;
    // An exception from reading or from `change` leaves the callback before rewriteSettingsFile
    // reaches its writing. The sorted list is kept outside the callback, so the caller gets the
    // very order that was written.
    rewriteSettingsFile(path, [&](IniDocument& document) {
        sets = change(addonSetsOfFile(document, path));
        sortSets(sets);
        setAddonSets(document, sets);
    });
    return sets;
}
