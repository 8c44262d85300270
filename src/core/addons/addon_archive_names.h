#pragma once

#include <QCollator>
#include <QStringList>

// The "*.vor" entries of the current folder (any letter case, hidden ones
// too), ordered by name as the user's locale sorts, ignoring case: the order
// of the catalogue. Names that do not fit the selection are left out; names
// that are no UTF-8 are named in the listing's errors, since nothing could
// pass them on to the engine. The names are put in order as far as they are
// asked for, so that the first archives of a large folder are read before
// all of its names are sorted.
class AddonArchiveNames {
public:
    // Lists the current folder.
    AddonArchiveNames();

    qsizetype size() const { return m_names.size(); }
    const QString& operator[](qsizetype index);
    // Every name, in order.
    const QStringList& all();
    const QStringList& errors() const { return m_errors; }

private:
    QStringList m_names;
    QStringList m_errors;
    QCollator m_collator;
    qsizetype m_sorted = 0; // the names in order at the front
};
