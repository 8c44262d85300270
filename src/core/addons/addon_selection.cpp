#include "core/addons/addon_selection.h"

#include "core/launcher_error.h"
#include "core/text/file_name_rules.h"
#include "core/text/text_rules.h"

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
    QList<AddonEntry> present;
    QStringList missing;
    for (const QString& name : fileNames) {
        if (const AddonRecord* record = findAddon(catalogue, name))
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
