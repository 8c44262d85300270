#pragma once

#include <QList>
#include <QWidget>

class AddonTile;

// The contents of the addon scroll box: tiles stacked 15 px apart, 10 px
// inside its left and right edges. It keeps the width it is given and takes
// the height its tiles need, so that the scroll box can scroll it. A new tile
// is placed below the others without laying them out again, so that adding
// one costs the same however many there are.
class AddonTilesPanel : public QWidget {
public:
    explicit AddonTilesPanel(QWidget* parent = nullptr);

    void addTile(AddonTile* tile);
    void fitWidth(int width);
    const QList<AddonTile*>& tiles() const { return m_tiles; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();

    QList<AddonTile*> m_tiles;
    int m_contentHeight; // down to the gap below the last tile
    int m_placedWidth = -1;
};
