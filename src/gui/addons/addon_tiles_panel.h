#pragma once

#include "core/i18n/translatable_texts.h"
#include "core/text/incremental_search.h"
#include "gui/addons/addon_tile.h"
#include "gui/addons/tile_measure.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <map>

class TilePictureLoader;

// The contents of the addon scroll area: a tile per record, stacked a tile
// gap apart, 10 px inside its left and right edges. It keeps the width it is
// given and takes the height its tiles need, so that the scroll area can
// scroll it. Every tile has its place from the start, measured from its texts
// and the size its picture's header gives, but only the tiles in and near the
// view are built, those ahead in the direction the view last moved first;
// what the view leaves far behind is released, picture and all. The first
// and last tile and the one whose title has the window's focus stay, so that
// Tab enters the tiles at either end and leaves them from there, and the
// window gives focus back to that title when it is active again.
//
// Records come in batches while the catalogue is read; they are placed in
// turns of the event loop, each turn at most doubling the tiles placed (the
// first filling the view) and within a few milliseconds, so that the window
// keeps responding. A record may bring its tile's picture decoded.
class AddonTilesPanel : public QWidget {
    Q_OBJECT

public:
    explicit AddonTilesPanel(const TranslatableTexts& texts, QWidget* parent = nullptr);

    // Removes every tile and starts a build, whose records come with
    // addRecords() until endOfRecords().
    void startBuild();
    void addRecords(const QList<AddonTileRecord>& records);
    // The build ends once the records given so far are placed.
    void endOfRecords();
    // Ends a build; the tiles placed so far stay.
    void stopBuilding();
    bool isBuilding() const { return m_building; }
    // A build waits while a modal window of the launcher is open.
    void setBuildPaused(bool paused);

    // Highlights the tiles of the addons that the names open, and no other,
    // also once built later.
    void highlight(const QStringList& fileNames);
    bool isHighlighted(int index) const;
    void fitWidth(int width);

    // The tiles placed, in catalogue order.
    int count() const { return int(m_placed.size()); }
    AddonTileTexts texts(int index) const;
    // Within the panel.
    QRect tileGeometry(int index) const;
    // The tile at `index`, built if it was not.
    AddonTile* tile(int index);
    // Null when the tile at `index` is not built.
    AddonTile* builtTile(int index) const;
    // The tiles built, in catalogue order.
    QList<AddonTile*> tiles() const;
    bool loadsPictures() const;
    // No tile is shorter than its picture's height and this, the gap to the
    // next one included.
    int tileHeightBesidePicture() const { return m_measure.heightBesidePicture() + AddonTile::gap; }
    // Whether tiles are still being measured again at a new width.
    bool isMeasuring() const { return m_remeasureTimer.isActive(); }

    // Gives the title of the tile at `index` focus, as `reason` would.
    void focusTile(int index, Qt::FocusReason reason);
    // As a click on the tile's title.
    void selectTile(int index);

signals:
    // Emitted after each turn that placed tiles, with the number placed.
    void buildProgressed(int placed);
    void buildFinished();
    void tileSelected(const QString& fileName);
    void tileFocused(AddonTile* tile);
    void previewRequested(const QString& fileName);
    // The tiles under the view moved by `pixels`: the view follows them.
    void viewShiftNeeded(int pixels);
    // Typing sought this text; `found`: a title holds it.
    void searched(const QString& sought, bool found);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Typing while a tile has focus moves to the next title holding the text.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab from one title to the next, built or not.
    bool focusNextPrevChild(bool next) override;

private:
    struct PlacedTile {
        AddonTileRecord tile;
        int top = 0;
        int height = 0;
    };

    void placeTiles();
    void placeNext();
    // Changes one tile's height; those below it move, and the view follows
    // a tile that starts above it, so that what shows below its top stays
    // even when that tile reaches into the view.
    void setTileHeight(int index, int height);
    // Gives a placed tile a new height, to be laid out; returns how far the
    // view then follows it: all the way when the tile starts above `anchor`.
    int resizePlaced(int index, int height, int anchor);
    // Places the tiles from their heights; the view follows the tiles it
    // shows by `viewShift`.
    void layOut(int viewShift);
    int measuredHeight(int index) const;
    // At a new width the built tiles take their heights at once; the others
    // are measured again in turns from the top, so that a resize never waits
    // for thousands of tiles and the view stays on the tiles it shows.
    void widthChanged();
    void remeasureTiles();
    // At a new width the tile at the view's top keeps its top, its lines
    // wrapping anew below it.
    int wrapAnchor() const;
    void updateBuiltTiles();
    AddonTile* buildTile(int index);
    void releaseTile(int index);
    void pictureLoaded(int index, const QImage& picture);
    int focusedIndex() const;
    // The first tile whose bottom lies below `y`.
    int tileBelow(int y) const;
    int tileWidth() const;

    const TranslatableTexts m_texts;
    TileMeasure m_measure;
    QTimer m_placeTimer;
    QTimer m_remeasureTimer;
    int m_remeasureNext = 0;
    IncrementalSearch m_search;
    QElapsedTimer m_clock;
    bool m_building = false;
    bool m_paused = false;
    bool m_recordsEnded = false;
    QList<AddonTileRecord> m_pending; // records not placed yet, in catalogue order
    qsizetype m_nextPending = 0;
    QList<PlacedTile> m_placed;
    std::map<int, AddonTile*> m_built;
    TilePictureLoader* m_pictureLoader;
    QSet<QString> m_highlighted; // file name keys
    int m_contentHeight;         // down to the gap below the last tile
    int m_placedWidth = -1;
    int m_lastViewTop = 0;
    // Building a tile can move the view, which asks for tiles again.
    bool m_updating = false;
    bool m_updateAgain = false;
};
