#include "addon_tiles_panel.h"

#include "addon_tile.h"

namespace {

constexpr int tileGap = 15;
constexpr int sideInset = 10;

} // namespace

AddonTilesPanel::AddonTilesPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlAddonsContainer"));
}

void AddonTilesPanel::addTile(AddonTile* tile)
{
    m_tiles.append(tile);
    fitWidth(width());
    placeTiles();
}

void AddonTilesPanel::fitWidth(int width)
{
    resize(width, heightForWidth(width));
}

int AddonTilesPanel::heightForWidth(int width) const
{
    int height = tileGap;
    for (const AddonTile* tile : m_tiles)
        height += tile->heightForWidth(width - 2 * sideInset) + tileGap;
    return height;
}

void AddonTilesPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTiles();
}

void AddonTilesPanel::placeTiles()
{
    const int tileWidth = width() - 2 * sideInset;
    int top = tileGap;
    for (AddonTile* tile : m_tiles) {
        const int height = tile->heightForWidth(tileWidth);
        tile->setGeometry(sideInset, top, tileWidth, height);
        top += height + tileGap;
    }
}
