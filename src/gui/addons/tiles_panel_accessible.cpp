#include "gui/addons/tiles_panel_accessible.h"

#include "gui/addons/addon_tiles_panel.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

class TileStandIn : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TileStandIn(AddonTilesPanel* panel, int index)
        : m_panel(panel)
        , m_index(index)
    {}

    int index() const { return m_index; }

    // The pointer turns null with the panel's end, and the count can fall below an index handed
    // out earlier: with 5 tiles, index 5 is no longer valid.
    bool isValid() const override { return m_panel && m_index < m_panel->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return m_panel ? m_panel->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_panel.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        if (kind == QAccessible::Name)
            return m_panel->texts(m_index).title;
        if (kind == QAccessible::Description)
            return m_panel->texts(m_index).accessibleDescription;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The panel gives the tile's place in its own coordinates, accessibility wants the
        // screen's; only the corner needs mapping, the size stays.
        const QRect tile = m_panel->tileGeometry(m_index);
        return {m_panel->mapToGlobal(tile.topLeft()), tile.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        state.offscreen = true;
        state.focusable = true;
        state.checkable = true;
        state.checked = isValid() && m_panel->isHighlighted(m_index);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast moves the pointer to the second base; a plain `this` returned as void* would be
        // read as the wrong base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& actionName) override
    {
        if (!isValid())
            return;
        if (actionName == pressAction())
            m_panel->selectTile(m_index);
        else if (actionName == setFocusAction())
            // Far from the view: it comes into view as Tab would bring it.
            m_panel->focusTile(m_index, Qt::TabFocusReason);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<AddonTilesPanel> m_panel;
    const int m_index;
};

class TilesPanelAccessible : public QAccessibleWidget {
public:
    explicit TilesPanelAccessible(AddonTilesPanel* panel)
        : QAccessibleWidget(panel, QAccessible::Pane)
    {}

    ~TilesPanelAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_standIns))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return panel()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= panel()->count())
            return nullptr;
        if (AddonTile* tile = panel()->builtTile(index))
            return QAccessible::queryAccessibleInterface(tile);
        if (const auto found = m_standIns.constFind(index); found != m_standIns.cend())
            return QAccessible::accessibleInterface(*found);
        // Qt's accessibility cache owns the interfaces registered with it.
        auto* standIn = new TileStandIn(panel(), index);
        m_standIns.insert(index, QAccessible::registerAccessibleInterface(standIn));
        return standIn;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (const auto* tile = qobject_cast<const AddonTile*>(child->object()))
            return tile->parentWidget() == widget() ? tile->index() : -1;
        const auto* standIn = dynamic_cast<const TileStandIn*>(child);
        return standIn && m_standIns.contains(standIn->index()) ? standIn->index() : -1;
    }

    // Only built tiles are on screen; the others are never searched.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint point = panel()->mapFromGlobal(QPoint(x, y));
        for (AddonTile* tile : panel()->tiles()) {
            if (tile->isVisible() && tile->geometry().contains(point))
                return QAccessible::queryAccessibleInterface(tile);
        }
        return nullptr;
    }

private:
    AddonTilesPanel* panel() const { return static_cast<AddonTilesPanel*>(widget()); }

    // By tile index; mutable because child() is const yet adds to it.
    mutable QHash<int, QAccessible::Id> m_standIns;
};

QAccessibleInterface* tilesPanelAccessible(const QString& className, QObject* object)
{
    // Null declines the object, so that Qt goes on to other factories.
    if (className != QLatin1String(AddonTilesPanel::staticMetaObject.className()))
        return nullptr;
    // Qt's accessibility cache owns the interfaces a factory makes.
    return new TilesPanelAccessible(static_cast<AddonTilesPanel*>(object));
}

} // namespace

void installTilesPanelAccessible()
{
    // A static's initialiser runs once, however often this is called.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&tilesPanelAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled)
}
