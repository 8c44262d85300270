#include "addon_tiles_panel.h"

#include "addon_tile.h"

namespace {

constexpr int tileGap = 15;
constexpr int sideInset = 10;

} // namespace

AddonTilesPanel::AddonTilesPanel(QWidget* parent)
    : QWidget(parent)
    , m_contentHeight(tileGap)
{
    setObjectName(QStringLiteral("pnlAddonsContainer"));
}

void AddonTilesPanel::addTile(AddonTile* tile)
{
    m_tiles.append(tile);
    const int tileWidth = width() - 2 * sideInset;
    const int height = tile->heightForWidth(tileWidth);
    tile->setGeometry(sideInset, m_contentHeight, tileWidth, height);
    m_contentHeight += height + tileGap;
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
    m_contentHeight = tileGap;
    for (AddonTile* tile : m_tiles) {
        const int height = tile->heightForWidth(tileWidth);
        tile->setGeometry(sideInset, m_contentHeight, tileWidth, height);
        m_contentHeight += height + tileGap;
    }
    resize(width(), m_contentHeight);
}
