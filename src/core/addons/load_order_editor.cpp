#include "core/addons/load_order_editor.h"

#include "core/text/file_name_rules.h"
#include "core/text/natural_order.h"

#include <algorithm>

namespace {

const NaturalOrder& titleOrder()
{
    static const NaturalOrder order;
    return order;
}

} // namespace

LoadOrderEditor::LoadOrderEditor(const AddonCatalogue& catalogue, const QString& addonFileName)
{
    const QStringList selected = selectedFileNames(addonFileName);
    for (const AddonRecord& record : catalogue) {
        if (!containsFileName(selected, record.fileName))
            insertSorted({record.info.title, record.fileName});
    }
    // A name keeps the player's spelling, so that an unchanged load order is
    // stored as it was.
    for (const QString& name : selected) {
        if (const AddonRecord* record = findAddon(catalogue, name))
            m_loadOrder.append({record->info.title, name});
    }
}

void LoadOrderEditor::insertSorted(const AddonEntry& entry)
{
    const auto place = std::upper_bound(
        m_available.begin(), m_available.end(), entry,
        [](const AddonEntry& a, const AddonEntry& b) { return titleOrder()(a.title, b.title); });
    m_available.insert(place, entry);
}

bool LoadOrderEditor::canAdd(int a) const
{
    return a >= 0 && a < m_available.size();
}

// The end-of-list entry stands at m_loadOrder.size(): it is neither removed nor moved.
bool LoadOrderEditor::canRemove(int b) const
{
    return b >= 0 && b < m_loadOrder.size();
}

bool LoadOrderEditor::canMoveUp(int b) const
{
    return b > 0 && b < m_loadOrder.size();
}

// The last addon stays before the end-of-list entry.
bool LoadOrderEditor::canMoveDown(int b) const
{
    return b >= 0 && b < m_loadOrder.size() - 1;
}

LoadOrderEditor::Selection LoadOrderEditor::add(int a, int b)
{
    if (!canAdd(a))
        return {};
    const int before = b < 0 || b > m_loadOrder.size() ? int(m_loadOrder.size()) : b;
    m_loadOrder.insert(before, m_available.takeAt(a));
    if (m_available.isEmpty())
        return {-1, std::nullopt};
    return {std::min(a, int(m_available.size()) - 1), std::nullopt};
}

LoadOrderEditor::Selection LoadOrderEditor::remove(int b)
{
    if (!canRemove(b))
        return {};
    insertSorted(m_loadOrder.takeAt(b));
    return {std::nullopt, b};
}

LoadOrderEditor::Selection LoadOrderEditor::moveUp(int b)
{
    if (!canMoveUp(b))
        return {};
    m_loadOrder.move(b, b - 1);
    return {std::nullopt, b - 1};
}

LoadOrderEditor::Selection LoadOrderEditor::moveDown(int b)
{
    if (!canMoveDown(b))
        return {};
    m_loadOrder.move(b, b + 1);
    return {std::nullopt, b + 1};
}

LoadOrderEditor::Selection LoadOrderEditor::move(int from, int before)
{
    if (from < 0 || from >= m_loadOrder.size())
        return {};
    // Nothing goes after the end-of-list entry: past the last addon is as far as it gets.
    const int end = int(m_loadOrder.size());
    const int gap = before < 0 || before > end ? end : before;
    // Taking the entry out shifts every later place up by one.
    const int target = gap > from ? gap - 1 : gap;
    m_loadOrder.move(from, target);
    return {std::nullopt, target};
}
