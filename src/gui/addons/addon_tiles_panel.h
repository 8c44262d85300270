#pragma once

#include "core/addons/addon_catalogue.h"
#include "core/i18n/translatable_texts.h"
#include "core/text/incremental_search.h"

#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QWidget>

class AddonTile;

// The contents of the addon scroll area: one tile per catalogue record,
// stacked a tile gap apart, 10 px inside its left and right edges. It keeps the
// width it is given and takes the height its tiles need, so that the scroll
// area can scroll it. Tiles are built one per pass of the event loop, so that
// the window keeps responding and tiles show up one after the other; a new
// tile is placed below the others without laying them out again, so that
// adding one costs the same however many there are.
class AddonTilesPanel : public QWidget {
    Q_OBJECT

public:
    explicit AddonTilesPanel(const TranslatableTexts& texts, QWidget* parent = nullptr);

    // Replaces the tiles with those of `catalogue`, built from here on.
    void build(const AddonCatalogue& catalogue);
    // Ends a build; the tiles built so far stay.
    void stopBuilding();
    bool isBuilding() const { return m_building; }
    // A build waits while a modal window of the launcher is open.
    void setBuildPaused(bool paused);

    // Highlights the tile of this addon, and no other.
    void highlight(const QString& fileName);
    void fitWidth(int width);
    const QList<AddonTile*>& tiles() const { return m_tiles; }

signals:
    // Emitted after each tile, with the number of tiles standing.
    void buildProgressed(int built);
    void buildFinished();
    void tileSelected(const QString& fileName);
    void tileFocused(AddonTile* tile);
    void previewRequested(const QString& fileName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Typing while a tile has focus moves to the next title holding the text.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildNextTile();
    void addTile(AddonTile* tile);
    void placeTiles();

    const TranslatableTexts m_texts;
    QTimer m_buildTimer;
    IncrementalSearch m_search;
    QElapsedTimer m_clock;
    bool m_building = false;
    AddonCatalogue m_pending; // the records being built, in catalogue order
    QList<AddonTile*> m_tiles;
    int m_contentHeight; // down to the gap below the last tile
    int m_placedWidth = -1;
};
