#pragma once

#include "core/addons/addon_overlaps.h"
#include "core/i18n/translatable_texts.h"

#include <QString>
#include <QStringList>

// What the load-order dialog says about the overlaps of its load order.
struct OverlapSummary {
    // One line: the first overlap or unreadable archive, and how many more;
    // empty when nothing overlaps.
    QString line;
    // The first overlaps with their first paths, and unreadable archives, one
    // per line; what is left out is counted.
    QString details;
    bool operator==(const OverlapSummary&) const = default;
};

// `titles` are the load order's titles, in the order the report indexes them.
OverlapSummary summarizeOverlaps(const OverlapReport& report, const QStringList& titles,
                                 const TranslatableTexts& texts);
