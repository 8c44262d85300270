#include "gui/addons/addon_tiles_panel.h"

#include "core/addons/tile_picture.h"
#include "gui/addons/addon_tile.h"
#include "gui/image_control.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

constexpr int sideInset = 10;

} // namespace

AddonTilesPanel::AddonTilesPanel(const TranslatableTexts& texts, QWidget* parent)
    : QWidget(parent)
    , m_texts(texts)
    , m_contentHeight(AddonTile::gap)
{
    setObjectName(QStringLiteral("pnlAddonsContainer"));
    m_clock.start();
    m_buildTimer.setInterval(0);
    connect(&m_buildTimer, &QTimer::timeout, this, &AddonTilesPanel::buildNextTile);
}

void AddonTilesPanel::build(const AddonCatalogue& catalogue)
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_contentHeight = AddonTile::gap;
    resize(width(), m_contentHeight);
    m_pending = catalogue;
    m_building = true;
    if (m_pending.isEmpty())
        stopBuilding();
    else
        m_buildTimer.start();
}

void AddonTilesPanel::stopBuilding()
{
    if (!m_building)
        return;
    m_building = false;
    m_buildTimer.stop();
    m_pending.clear();
    emit buildFinished();
}

void AddonTilesPanel::setBuildPaused(bool paused)
{
    if (!m_building)
        return;
    if (paused)
        m_buildTimer.stop();
    else
        m_buildTimer.start();
}

void AddonTilesPanel::buildNextTile()
{
    const int index = int(m_tiles.size());
    if (index >= m_pending.size()) {
        stopBuilding();
        return;
    }
    const AddonRecord& record = m_pending[index];
    QImage picture;
    if (record.hasAddonInfo) {
        if (const auto bytes = readTilePicture(record.fileName, record.info.previewImageCount))
            picture =
                decodeFittedPicture(*bytes, AddonTile::pictureBox(*this), devicePixelRatioF());
    }
    auto* tile = new AddonTile(index, record, picture, m_texts, this);
    connect(tile, &AddonTile::selected, this, &AddonTilesPanel::tileSelected);
    connect(tile, &AddonTile::titleFocused, this, &AddonTilesPanel::tileFocused);
    connect(tile, &AddonTile::pictureDoubleClicked, this, &AddonTilesPanel::previewRequested);
    addTile(tile);
    tile->show();
    emit buildProgressed(index + 1);
}

void AddonTilesPanel::highlight(const QString& fileName)
{
    for (AddonTile* tile : m_tiles)
        tile->setHighlighted(tile->fileName() == fileName);
}

void AddonTilesPanel::addTile(AddonTile* tile)
{
    m_tiles.append(tile);
    const int tileWidth = width() - 2 * sideInset;
    const int height = tile->heightForWidth(tileWidth);
    tile->setGeometry(sideInset, m_contentHeight, tileWidth, height);
    m_contentHeight += height + AddonTile::gap;
    resize(width(), m_contentHeight);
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
