#include "gui/addons/addon_tiles_panel.h"

#include "core/text/file_name_rules.h"
#include "gui/addons/tile_picture_loader.h"
#include "gui/addons/tiles_panel_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

constexpr int sideInset = 10;
// Tiles are placed while a turn has taken less than this, so that with the
// tile that overruns it, the paint that follows and a time slice that a
// worker may take from this thread meanwhile, a turn stays within a frame of
// 60 Hz.
constexpr qint64 turnBudgetNs = 6'000'000;

} // namespace

AddonTilesPanel::AddonTilesPanel(const TranslatableTexts& texts, QWidget* parent)
    : QWidget(parent)
    , m_texts(texts)
    , m_measure(this)
    , m_pictureLoader(new TilePictureLoader(this))
    , m_contentHeight(AddonTile::gap)
{
    setObjectName(QStringLiteral("pnlAddonsContainer"));
    installTilesPanelAccessible();
    m_clock.start();
    m_placeTimer.setInterval(0);
    connect(&m_placeTimer, &QTimer::timeout, this, &AddonTilesPanel::placeTiles);
    m_remeasureTimer.setInterval(0);
    connect(&m_remeasureTimer, &QTimer::timeout, this, &AddonTilesPanel::remeasureTiles);
    connect(m_pictureLoader, &TilePictureLoader::loaded, this, &AddonTilesPanel::pictureLoaded);
}

void AddonTilesPanel::startBuild()
{
    for (const auto& [index, tile] : m_built)
        delete tile;
    m_built.clear();
    // Pictures of an earlier build would land on the wrong tiles.
    m_pictureLoader->cancel();
    m_placed.clear();
    m_remeasureTimer.stop();
    m_pending.clear();
    m_nextPending = 0;
    m_contentHeight = AddonTile::gap;
    resize(width(), m_contentHeight);
    // New tiles show no selection.
    m_highlighted.clear();
    m_building = true;
    m_paused = false;
    m_recordsEnded = false;
}

void AddonTilesPanel::addRecords(const QList<AddonTileRecord>& records)
{
    if (!m_building)
        return;
    m_pending.append(records);
    if (!m_paused)
        m_placeTimer.start();
}

void AddonTilesPanel::endOfRecords()
{
    m_recordsEnded = true;
    if (m_building && !m_paused)
        m_placeTimer.start();
}

void AddonTilesPanel::stopBuilding()
{
    if (!m_building)
        return;
    m_building = false;
    m_placeTimer.stop();
    m_pending.clear();
    m_nextPending = 0;
    emit buildFinished();
}

void AddonTilesPanel::setBuildPaused(bool paused)
{
    if (!m_building)
        return;
    m_paused = paused;
    if (paused)
        m_placeTimer.stop();
    else
        m_placeTimer.start();
}

void AddonTilesPanel::placeTiles()
{
    QElapsedTimer turn;
    turn.start();
    const int before = count();
    // A turn at most doubles the tiles placed, or fills the view: the first
    // screenful paints at once, and the turns grow until the budget holds them.
    const int limit = std::max(1, 2 * before);
    const int viewBottom = -y() + (parentWidget() ? parentWidget()->height() : height());
    while (m_nextPending < m_pending.size() && (count() < limit || m_contentHeight < viewBottom) &&
           turn.nsecsElapsed() < turnBudgetNs)
        placeNext();
    if (m_nextPending == m_pending.size()) {
        m_pending.clear();
        m_nextPending = 0;
    }
    if (count() > before) {
        resize(width(), m_contentHeight);
        updateBuiltTiles();
        emit buildProgressed(count());
    }
    if (m_pending.isEmpty()) {
        if (m_recordsEnded)
            stopBuilding();
        else
            m_placeTimer.stop(); // until more records come
    }
}

void AddonTilesPanel::placeNext()
{
    PlacedTile placed{m_pending[m_nextPending++], m_contentHeight, 0};
    placed.height = m_measure.height(placed.tile, m_texts, tileWidth());
    m_contentHeight += placed.height + AddonTile::gap;
    m_placed.append(std::move(placed));
}

void AddonTilesPanel::highlight(const QStringList& fileNames)
{
    QSet<QString> keys;
    for (const QString& name : fileNames)
        keys.insert(fileNameKey(name));
    std::vector<int> changed;
    for (int index = 0; index < count(); ++index) {
        if (isHighlighted(index) !=
            keys.contains(fileNameKey(m_placed[index].tile.record.fileName)))
            changed.push_back(index);
    }
    m_highlighted = std::move(keys);
    for (const int index : changed) {
        if (AddonTile* tile = builtTile(index)) {
            tile->setHighlighted(isHighlighted(index));
            continue;
        }
        // Its title tells itself once built; until then a screen reader
        // hears of it from the tile's stand-in.
        if (QAccessibleInterface* standIn =
                QAccessible::queryAccessibleInterface(this)->child(index)) {
            QAccessible::State checked;
            checked.checked = true;
            QAccessibleStateChangeEvent event(standIn, checked);
            QAccessible::updateAccessibility(&event);
        }
    }
}

bool AddonTilesPanel::isHighlighted(int index) const
{
    return m_highlighted.contains(fileNameKey(m_placed[index].tile.record.fileName));
}

AddonTileTexts AddonTilesPanel::texts(int index) const
{
    return addonTileTexts(m_placed[index].tile.record, m_texts);
}

QRect AddonTilesPanel::tileGeometry(int index) const
{
    return {sideInset, m_placed[index].top, tileWidth(), m_placed[index].height};
}

int AddonTilesPanel::tileWidth() const
{
    return width() - 2 * sideInset;
}

AddonTile* AddonTilesPanel::tile(int index)
{
    AddonTile* built = builtTile(index);
    return built ? built : buildTile(index);
}

AddonTile* AddonTilesPanel::builtTile(int index) const
{
    const auto found = m_built.find(index);
    return found == m_built.end() ? nullptr : found->second;
}

QList<AddonTile*> AddonTilesPanel::tiles() const
{
    QList<AddonTile*> built;
    built.reserve(qsizetype(m_built.size()));
    for (const auto& [index, tile] : m_built)
        built.append(tile);
    return built;
}

bool AddonTilesPanel::loadsPictures() const
{
    return m_pictureLoader->isLoading();
}

AddonTile* AddonTilesPanel::buildTile(int index)
{
    auto* tile = new AddonTile(index, m_placed[index].tile, m_texts, this);
    // The tile holds it now; built again later, it loads its picture as the others do.
    m_placed[index].tile.picture = QImage();
    connect(tile, &AddonTile::selected, this, &AddonTilesPanel::tileSelected);
    connect(tile, &AddonTile::titleFocused, this, &AddonTilesPanel::tileFocused);
    connect(tile, &AddonTile::previewRequested, this, &AddonTilesPanel::previewRequested);
    tile->setGeometry(tileGeometry(index));
    if (isHighlighted(index))
        tile->setHighlighted(true);
    // Tab goes from title to title in catalogue order, whichever was built first.
    const auto next = m_built.lower_bound(index);
    if (next != m_built.begin())
        QWidget::setTabOrder(std::prev(next)->second->titleButton(), tile->titleButton());
    m_built.emplace_hint(next, index, tile);
    if (tile->waitsForPicture())
        m_pictureLoader->load(index, m_placed[index].tile.record, AddonTile::pictureBox(*this),
                              devicePixelRatioF());
    tile->show();
    // The measure stands in for the tile's parts; should they differ, the tile is right.
    setTileHeight(index, tile->heightForWidth(tileWidth()));
    return tile;
}

void AddonTilesPanel::releaseTile(int index)
{
    const auto found = m_built.find(index);
    AddonTile* tile = found->second;
    m_built.erase(found);
    m_pictureLoader->drop(index);
    // It may be the one whose event is being handled.
    tile->hide();
    tile->deleteLater();
}

void AddonTilesPanel::pictureLoaded(int index, const QImage& picture)
{
    AddonTile* tile = builtTile(index);
    if (!tile)
        return;
    tile->setPicture(picture);
    // Its header promised a picture that did not decode.
    if (picture.isNull()) {
        m_placed[index].tile.pictureSize.reset();
        setTileHeight(index, tile->heightForWidth(tileWidth()));
    }
}

void AddonTilesPanel::setTileHeight(int index, int height)
{
    if (height == m_placed[index].height)
        return;
    layOut(resizePlaced(index, height, -y()));
}

int AddonTilesPanel::resizePlaced(int index, int height, int anchor)
{
    PlacedTile& placed = m_placed[index];
    const int by = height - placed.height;
    placed.height = height;
    return placed.top < anchor ? by : 0;
}

void AddonTilesPanel::layOut(int viewShift)
{
    m_contentHeight = AddonTile::gap;
    for (PlacedTile& placed : m_placed) {
        placed.top = m_contentHeight;
        m_contentHeight += placed.height + AddonTile::gap;
    }
    for (const auto& [index, tile] : m_built)
        tile->setGeometry(tileGeometry(index));
    // The view moves up before the panel shrinks under it, and down once it
    // has grown, so that the scroll bar's range never cuts the move short.
    if (viewShift < 0)
        emit viewShiftNeeded(viewShift);
    resize(width(), m_contentHeight);
    if (viewShift > 0)
        emit viewShiftNeeded(viewShift);
}

int AddonTilesPanel::measuredHeight(int index) const
{
    const AddonTile* built = builtTile(index);
    return built ? built->heightForWidth(tileWidth())
                 : m_measure.height(m_placed[index].tile, m_texts, tileWidth());
}

int AddonTilesPanel::wrapAnchor() const
{
    const int index = tileBelow(-y());
    return index < count() ? m_placed[index].top : m_contentHeight;
}

void AddonTilesPanel::widthChanged()
{
    const int anchor = wrapAnchor();
    int shift = 0;
    for (const auto& [index, tile] : m_built)
        shift += resizePlaced(index, tile->heightForWidth(tileWidth()), anchor);
    layOut(shift);
    m_remeasureNext = 0;
    m_remeasureTimer.start();
}

void AddonTilesPanel::remeasureTiles()
{
    QElapsedTimer turn;
    turn.start();
    const int anchor = wrapAnchor();
    int shift = 0;
    bool changed = false;
    for (; m_remeasureNext < count() && turn.nsecsElapsed() < turnBudgetNs; ++m_remeasureNext) {
        const int height = measuredHeight(m_remeasureNext);
        if (height != m_placed[m_remeasureNext].height) {
            shift += resizePlaced(m_remeasureNext, height, anchor);
            changed = true;
        }
    }
    if (m_remeasureNext >= count())
        m_remeasureTimer.stop();
    if (changed)
        layOut(shift);
}

int AddonTilesPanel::tileBelow(int y) const
{
    const auto found =
        std::partition_point(m_placed.begin(), m_placed.end(), [y](const PlacedTile& placed) {
            return placed.top + placed.height <= y;
        });
    return int(found - m_placed.begin());
}

void AddonTilesPanel::updateBuiltTiles()
{
    if (!isVisible() || m_placed.isEmpty())
        return;
    if (m_updating) {
        m_updateAgain = true;
        return;
    }
    m_updating = true;
    do {
        m_updateAgain = false;
        const int viewHeight = parentWidget() ? parentWidget()->height() : height();
        const int viewTop = -y();
        const bool down = viewTop >= m_lastViewTop;
        m_lastViewTop = viewTop;
        // A view's height either way, and another ahead.
        const int first = tileBelow(viewTop - viewHeight * (down ? 1 : 2));
        const int last = std::min(count() - 1, tileBelow(viewTop + viewHeight * (down ? 3 : 2)));
        const int shownFirst = tileBelow(viewTop);
        const int shownLast = std::min(count() - 1, tileBelow(viewTop + viewHeight));
        const int focused = focusedIndex();
        const auto wanted = [&](int index) {
            return (index >= first && index <= last) || index == 0 || index == count() - 1 ||
                   index == focused;
        };
        std::vector<int> released;
        for (const auto& [index, tile] : m_built) {
            if (!wanted(index))
                released.push_back(index);
        }
        for (const int index : released)
            releaseTile(index);
        // The tiles shown first, then those ahead, then those behind: their
        // pictures are loaded in that order.
        std::vector<int> order;
        for (int index = shownFirst; index <= shownLast; ++index)
            order.push_back(index);
        const auto ahead = [&](int from, int to, int step) {
            for (int index = from; index != to; index += step)
                order.push_back(index);
        };
        if (down) {
            ahead(shownLast + 1, last + 1, 1);
            ahead(shownFirst - 1, first - 1, -1);
        } else {
            ahead(shownFirst - 1, first - 1, -1);
            ahead(shownLast + 1, last + 1, 1);
        }
        order.push_back(0);
        order.push_back(count() - 1);
        for (const int index : order) {
            if (m_updateAgain)
                break;
            if (index >= 0 && index < count() && !builtTile(index))
                buildTile(index);
        }
    } while (m_updateAgain);
    m_updating = false;
}

int AddonTilesPanel::focusedIndex() const
{
    // No title has focus while another window is active (the preview,
    // another program); the window gives it back to the one it remembers.
    const QWidget* focus = window()->focusWidget();
    for (const auto& [index, tile] : m_built) {
        if (tile->titleButton() == focus)
            return index;
    }
    return -1;
}

void AddonTilesPanel::focusTile(int index, Qt::FocusReason reason)
{
    tile(index)->titleButton()->setFocus(reason);
}

void AddonTilesPanel::selectTile(int index)
{
    emit tileSelected(m_placed[index].tile.record.fileName);
}

void AddonTilesPanel::fitWidth(int width)
{
    if (width != m_placedWidth)
        resize(width, height());
    updateBuiltTiles();
}

void AddonTilesPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() != m_placedWidth) {
        m_placedWidth = width();
        widthChanged();
    }
    updateBuiltTiles();
}

void AddonTilesPanel::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    updateBuiltTiles();
}

void AddonTilesPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateBuiltTiles();
}

bool AddonTilesPanel::focusNextPrevChild(bool next)
{
    const int current = focusedIndex();
    const int target = current + (next ? 1 : -1);
    if (current < 0 || target < 0 || target >= count())
        return QWidget::focusNextPrevChild(next);
    focusTile(target, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void AddonTilesPanel::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.front().isPrint() && !text.front().isSpace() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!typed) {
        QWidget::keyPressEvent(event);
        return;
    }
    QStringList titles;
    titles.reserve(m_placed.size());
    for (const PlacedTile& placed : m_placed)
        titles.append(placed.tile.record.info.title);
    const int found = m_search.type(text, titles, focusedIndex(), m_clock.elapsed());
    // As Tab would: the window brings a tile focused this way into view.
    if (found >= 0)
        focusTile(found, Qt::TabFocusReason);
    emit searched(m_search.sought(), found >= 0);
}
