#pragma once

#include "core/addons/addon_catalogue.h"
#include "core/addons/addon_selection.h"

#include <QList>
#include <QString>

#include <optional>

// The two lists of the multiple addon dialog: the available addons, in the
// natural order of their titles, and the load order, which always ends with
// the end-of-list entry. Indexes into the load order count that entry: it
// stands at loadOrder().size(). Every operation does nothing where it cannot
// apply, and tells which entries to select afterwards.
class LoadOrderEditor {
public:
    // Each catalogue record goes to the load order when `addonFileName` (names
    // joined by ":") names it (sameFileName: on Windows in any letter case),
    // else to the available list. A load-order entry keeps the name as
    // `addonFileName` spells it; its title is the record's.
    LoadOrderEditor(const AddonCatalogue& catalogue, const QString& addonFileName);

    const QList<AddonEntry>& available() const { return m_available; }
    const QList<AddonEntry>& loadOrder() const { return m_loadOrder; }

    // What to select afterwards; empty where the selection is left as it was.
    struct Selection {
        std::optional<int> available;
        std::optional<int> loadOrder;
        bool operator==(const Selection&) const = default;
    };

    // Available entry `a` goes before load-order entry `b` (-1: before the end).
    Selection add(int a, int b);
    // Load-order entry `b` goes back to its sorted place among the available.
    Selection remove(int b);
    Selection moveUp(int b);
    Selection moveDown(int b);
    // Load-order entry `from` is dragged to just before entry `before`; -1 or
    // the end-of-list entry puts it after the last addon.
    Selection move(int from, int before);

    // Whether the operation of that name would change anything with these
    // entries selected (-1: none), for controls that show when it can.
    bool canAdd(int a) const;
    bool canRemove(int b) const;
    bool canMoveUp(int b) const;
    bool canMoveDown(int b) const;

private:
    void insertSorted(const AddonEntry& entry);

    QList<AddonEntry> m_available;
    QList<AddonEntry> m_loadOrder;
};
