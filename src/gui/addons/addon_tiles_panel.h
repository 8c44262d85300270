#pragma once

#include "core/addons/addon_catalogue.h"
#include "core/i18n/translatable_texts.h"
#include "core/text/incremental_search.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

class AddonTile;
class TilePictureLoader;

// The contents of the addon scroll area: one tile per catalogue record,
// stacked a tile gap apart, 10 px inside its left and right edges. It keeps the
// width it is given and takes the height its tiles need, so that the scroll
// area can scroll it. Tiles are built in turns of the event loop, as many as
// fit in a few milliseconds, so that the window keeps responding and repaints
// every frame; a new tile is placed below the others without laying them out
// again, so that adding one costs the same however many there are. The
// pictures are loaded ahead on worker threads; a tile is built once its own
// picture is there (or known to be missing), so no tile changes its height.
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

    // Highlights the tile of the addon that the name opens, and no other.
    void highlight(const QString& fileName);
    void fitWidth(int width);
    const QList<AddonTile*>& tiles() const { return m_tiles; }

signals:
    // Emitted after each turn that built tiles, with the number standing.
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
    void buildTiles();
    bool buildNextTile();
    void pictureLoaded(int index, const QImage& picture);
    void addTile(AddonTile* tile);
    void placeTiles();

    const TranslatableTexts m_texts;
    QTimer m_buildTimer;
    IncrementalSearch m_search;
    QElapsedTimer m_clock;
    bool m_building = false;
    bool m_paused = false;
    AddonCatalogue m_pending; // the records being built, in catalogue order
    TilePictureLoader* m_pictureLoader;
    // Pictures loaded for tiles not built yet, by record index; a null image
    // for an addon without one that decodes.
    QHash<int, QImage> m_loadedPictures;
    QList<AddonTile*> m_tiles;
    int m_contentHeight; // down to the gap below the last tile
    int m_placedWidth = -1;
};
