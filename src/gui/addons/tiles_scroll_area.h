#pragma once

#include "core/addons/addon_catalogue.h"
#include "core/i18n/translatable_texts.h"

#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStringList>

class AddonTile;
class AddonTilesPanel;
class PreviewImageLoader;
class QDialog;

// The scroll area of the addon tiles of a catalogue. It shows a build's
// progress in a bar along its bottom, reports the archives the build's scan
// could not read once the build ends, and opens an addon's preview. It
// scrolls a pixel per step of its bar and as far as elsewhere per turn of the
// wheel, and brings a tile reached by Tab or typing into view itself: Tab
// moves focus here without scrolling. The area itself takes no focus: it has
// no name, and typing to find a title works only while a tile's title has
// focus.
class TilesScrollArea : public QScrollArea {
    Q_OBJECT

public:
    // The catalogue is the window's, rescanned in place.
    TilesScrollArea(const AddonCatalogue& addonFiles, const TranslatableTexts& texts,
                    QWidget* parent = nullptr);

    AddonTilesPanel* tilesPanel() const { return m_tilesPanel; }
    // Builds the tiles anew; `unreadable` is reported when the build ends.
    void build(const QStringList& unreadable);
    // Ends a build without its report.
    void abandon();
    // The report of the build under way is left to a newer scan.
    void dropReport() { m_unreadable.clear(); }
    // The bar while tiles are built; null otherwise.
    QProgressBar* progressBar() const { return m_progressBar; }
    // Starts reading this addon's preview images off the window's thread; the
    // preview window opens once the first of them has decoded, and not at all
    // when none does.
    void showPreview(const QString& fileName);
    // Runs a modal window; the build waits until it closes.
    int runModal(QDialog& window);

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Scrolls so that the gap above the tile starts the view, when the tile is
    // above the view or in its lowest quarter or below.
    void keepInView(const AddonTile* tile);
    void placeProgressBar();

    const AddonCatalogue& m_addonFiles;
    const TranslatableTexts m_texts;
    AddonTilesPanel* m_tilesPanel;
    QPointer<QProgressBar> m_progressBar;
    QStringList m_unreadable;
    // The images of the preview asked for last, while they are read or shown.
    QPointer<PreviewImageLoader> m_previewImages;
};
