#include "gui/addons/addon_tiles_panel.h"

#include "core/text/file_name_rules.h"
#include "gui/addons/addon_tile.h"
#include "gui/addons/tile_picture_loader.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr int sideInset = 10;
// Tiles are added while a turn has taken less than this, so that with the
// tile that overruns it, the paint that follows and a time slice that a
// picture worker may take from this thread meanwhile, a turn stays within a
// frame of 60 Hz.
constexpr qint64 turnBudgetNs = 6'000'000;

} // namespace

AddonTilesPanel::AddonTilesPanel(const TranslatableTexts& texts, QWidget* parent)
    : QWidget(parent)
    , m_texts(texts)
    , m_pictureLoader(new TilePictureLoader(this))
    , m_contentHeight(AddonTile::gap)
{
    setObjectName(QStringLiteral("pnlAddonsContainer"));
    m_clock.start();
    m_buildTimer.setInterval(0);
    connect(&m_buildTimer, &QTimer::timeout, this, &AddonTilesPanel::buildTiles);
    connect(m_pictureLoader, &TilePictureLoader::loaded, this, &AddonTilesPanel::pictureLoaded);
}

void AddonTilesPanel::build(const AddonCatalogue& catalogue)
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
    // Pictures of an earlier build would land on the wrong tiles.
    m_pictureLoader->cancel();
    m_loadedPictures.clear();
    m_contentHeight = AddonTile::gap;
    resize(width(), m_contentHeight);
    m_pending = catalogue;
    m_building = true;
    m_paused = false;
    if (m_pending.isEmpty()) {
        stopBuilding();
        return;
    }
    const QSize pictureBox = AddonTile::pictureBox(*this);
    for (int index = 0; index < m_pending.size(); ++index) {
        if (m_pending[index].hasAddonInfo)
            m_pictureLoader->load(index, m_pending[index], pictureBox, devicePixelRatioF());
    }
    m_buildTimer.start();
}

void AddonTilesPanel::stopBuilding()
{
    if (!m_building)
        return;
    m_building = false;
    m_buildTimer.stop();
    m_pictureLoader->cancel();
    m_loadedPictures.clear();
    m_pending.clear();
    emit buildFinished();
}

void AddonTilesPanel::setBuildPaused(bool paused)
{
    if (!m_building)
        return;
    m_paused = paused;
    if (paused)
        m_buildTimer.stop();
    else
        m_buildTimer.start();
}

void AddonTilesPanel::pictureLoaded(int index, const QImage& picture)
{
    m_loadedPictures.insert(index, picture);
    // The build may be waiting for this very picture.
    if (!m_paused && index == m_tiles.size())
        m_buildTimer.start();
}

void AddonTilesPanel::buildTiles()
{
    QElapsedTimer turn;
    turn.start();
    const qsizetype before = m_tiles.size();
    // A turn at most doubles the tiles standing: the first ones paint at once,
    // and the turns grow until the budget holds them.
    const qsizetype limit = std::min(m_pending.size(), std::max<qsizetype>(1, 2 * before));
    bool waiting = false;
    while (m_tiles.size() < limit && turn.nsecsElapsed() < turnBudgetNs) {
        if (!buildNextTile()) {
            waiting = true;
            break;
        }
    }
    if (m_tiles.size() > before) {
        resize(width(), m_contentHeight);
        emit buildProgressed(int(m_tiles.size()));
    }
    if (m_tiles.size() == m_pending.size())
        stopBuilding();
    else if (waiting)
        m_buildTimer.stop(); // until the picture comes
}

bool AddonTilesPanel::buildNextTile()
{
    const int index = int(m_tiles.size());
    const AddonRecord& record = m_pending[index];
    QImage picture;
    if (record.hasAddonInfo) {
        const auto loaded = m_loadedPictures.constFind(index);
        if (loaded == m_loadedPictures.cend())
            return false;
        picture = *loaded;
        m_loadedPictures.erase(loaded);
    }
    auto* tile = new AddonTile(index, record, picture, m_texts, this);
    connect(tile, &AddonTile::selected, this, &AddonTilesPanel::tileSelected);
    connect(tile, &AddonTile::titleFocused, this, &AddonTilesPanel::tileFocused);
    connect(tile, &AddonTile::previewRequested, this, &AddonTilesPanel::previewRequested);
    addTile(tile);
    tile->show();
    return true;
}

void AddonTilesPanel::highlight(const QString& fileName)
{
    for (AddonTile* tile : m_tiles)
        tile->setHighlighted(sameFileName(tile->fileName(), fileName));
}

void AddonTilesPanel::addTile(AddonTile* tile)
{
    m_tiles.append(tile);
    const int tileWidth = width() - 2 * sideInset;
    const int height = tile->heightForWidth(tileWidth);
    tile->setGeometry(sideInset, m_contentHeight, tileWidth, height);
    m_contentHeight += height + AddonTile::gap;
}

void AddonTilesPanel::fitWidth(int width)
{
    if (width == m_placedWidth)
        return;
    resize(width, height());
}

void AddonTilesPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() != m_placedWidth)
        placeTiles();
}

void AddonTilesPanel::placeTiles()
{
    m_placedWidth = width();
    const int tileWidth = width() - 2 * sideInset;
    m_contentHeight = AddonTile::gap;
    for (AddonTile* tile : m_tiles) {
        const int height = tile->heightForWidth(tileWidth);
        tile->setGeometry(sideInset, m_contentHeight, tileWidth, height);
        m_contentHeight += height + AddonTile::gap;
    }
    resize(width(), m_contentHeight);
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
    int current = -1;
    for (const AddonTile* tile : m_tiles) {
        if (tile->titleButton()->hasFocus())
            current = int(titles.size());
        titles.append(tile->title());
    }
    const int found = m_search.type(text, titles, current, m_clock.elapsed());
    // As Tab would: the window brings a tile focused this way into view.
    if (found >= 0)
        m_tiles[found]->titleButton()->setFocus(Qt::TabFocusReason);
}
