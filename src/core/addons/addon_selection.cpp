#include "core/addons/addon_selection.h"

#include "core/launcher_error.h"
#include "core/text/file_name_rules.h"
#include "core/text/text_rules.h"

#include <QHash>

#include <algorithm>
#include <utility>

bool fitsTheSelection(const QString& fileName)
{
    return !fileName.contains(u':') && !fileName.contains(u'\n') && !fileName.contains(u'\r') &&
           trimControlAndBlank(fileName) == fileName;
}

QString loadOrderFileNames(const QList<AddonEntry>& loadOrder)
{
    QStringList names;
    for (const AddonEntry& entry : loadOrder)
        names.append(entry.fileName);
    return names.join(u':');
}

QStringList selectedFileNames(const QString& addonFileName)
{
    return addonFileName.split(u':', Qt::SkipEmptyParts);
}

QString loadOrderTitle(const QList<AddonEntry>& loadOrder, const QString& andMoreFormat)
{
    QStringList shown;
    for (const AddonEntry& entry : loadOrder.mid(0, 3))
        shown.append(singleAddonCaption(entry.title));
    QString title = shown.join(QStringLiteral(", "));
    if (loadOrder.size() > 3)
        title += substituted(andMoreFormat, u"%d", QString::number(loadOrder.size() - 3));
    return title;
}

namespace {

// The UTF-16 units of the character at `at`: a surrogate pair is one character.
qsizetype unitsAt(const QString& text, qsizetype at)
{
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2
                                                                                               : 1;
}

// The name cut to `longest` characters, the last of them "…". Only the
// start is looked at, so a name of millions costs no more than a short one.
QString shortened(const QString& name, qsizetype longest)
{
    qsizetype end = 0;
    for (qsizetype characters = 0; end < name.size() && characters < longest - 1; ++characters)
        end += unitsAt(name, end);
    if (end == name.size() || end + unitsAt(name, end) == name.size())
        return name;
    return name.left(end) + u'…';
}

} // namespace

QString shortNameList(const QStringList& names, const QString& andMoreFormat)
{
    constexpr qsizetype shownNames = 5;
    // Wider would not fit the message box in one line, which hides the rest.
    constexpr qsizetype longestName = 60;
    QStringList parts;
    for (const QString& name : names.mid(0, shownNames))
        parts.append(shortened(name, longestName));
    QString list = parts.join(QStringLiteral(", "));
    if (names.size() > shownNames)
        list += substituted(andMoreFormat, u"%d", QString::number(names.size() - shownNames));
    return list;
}

QString singleAddonCaption(const QString& title)
{
    return u'"' + title + u'"';
}

QString storedAddonCaption(const QString& addonTitle)
{
    return addonTitle.startsWith(u'"') ? addonTitle : singleAddonCaption(addonTitle);
}

AddonSelection::AddonSelection(QString title, QString fileNames, QString caption)
    : m_title(std::move(title))
    , m_fileNames(std::move(fileNames))
    , m_caption(std::move(caption))
{}

AddonSelection AddonSelection::ofAddon(const AddonEntry& addon)
{
    return {addon.title, addon.fileName, singleAddonCaption(addon.title)};
}

AddonSelection AddonSelection::ofLoadOrder(const QList<AddonEntry>& loadOrder,
                                           const QString& andMoreFormat)
{
    if (loadOrder.isEmpty())
        return {};
    const QString title = loadOrderTitle(loadOrder, andMoreFormat);
    return {title, loadOrderFileNames(loadOrder), title};
}

AddonSelection AddonSelection::ofAddons(const QList<AddonEntry>& addons,
                                        const QString& andMoreFormat)
{
    return addons.size() == 1 ? ofAddon(addons[0]) : ofLoadOrder(addons, andMoreFormat);
}

AddonSelection AddonSelection::fromStored(const QString& addonTitle, const QString& addonFileName)
{
    return {addonTitle, addonFileName, storedAddonCaption(addonTitle)};
}

AddonSelection AddonSelection::withoutAddons() const
{
    return {m_title, {}, {}};
}

AddonSelection::Checked AddonSelection::ofFileNames(const QStringList& fileNames,
                                                    const AddonCatalogue& catalogue,
                                                    const QString& andMoreFormat)
{
    // Looked up in a hash, so that a set of thousands of names in a folder of
    // thousands of addons is checked in one pass over each.
    QHash<QString, const AddonRecord*> records;
    for (const AddonRecord& record : catalogue) {
        const QString key = fileNameKey(record.fileName);
        if (!records.contains(key))
            records.insert(key, &record);
    }
    QList<AddonEntry> present;
    QStringList missing;
    for (const QString& name : fileNames) {
        if (const AddonRecord* record = records.value(fileNameKey(name)))
            present.append({record->info.title, name});
        else
            missing.append(name);
    }
    return {ofAddons(present, andMoreFormat), missing};
}

AddonSelection AddonSelection::afterReplacing(const QStringList& replaced,
                                              const QString& launcherLanguage,
                                              const QString& andMoreFormat) const
{
    const QStringList chosen = addonFileNames();
    if (!showsAddon() || std::none_of(chosen.begin(), chosen.end(), [&](const QString& name) {
            return containsFileName(replaced, name);
        }))
        return *this;
    QList<AddonEntry> readable;
    for (const QString& name : chosen) {
        try {
            readable.append({readAddon(name, launcherLanguage).info.title, name});
        } catch (const LauncherError&) {
            if (containsFileName(replaced, name))
                throw;
        }
    }
    // The load order stays as chosen, also its unreadable names: only its
    // title follows the new files.
    AddonSelection renamed =
        chosen.size() == 1 ? ofAddon(readable[0]) : ofLoadOrder(readable, andMoreFormat);
    renamed.m_fileNames = m_fileNames;
    return renamed;
}
