#include "core/addons/addon_selection.h"

#include "core/text/text_rules.h"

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
