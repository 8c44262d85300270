#pragma once

#include "core/addons/addon_catalogue.h"
#include "core/addons/addon_fault_memory.h"
#include "core/i18n/translatable_texts.h"

#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStringList>

class AddonScanner;
class AddonTile;
class AddonTilesPanel;
class PreviewImageLoader;
class QDialog;
class QLabel;
class TypedTextIndicator;

// The scroll area of the addon tiles of a catalogue. A build reads the
// catalogue off the window's thread, so that the first tiles stand while
// later archives are still being read; it shows its progress in a bar along
// its bottom (the window's, while the area is hidden), reports the archives it could not read once
// it ends, and the area opens an addon's preview. It scrolls a pixel per step of its bar and as far
// as elsewhere per turn of the wheel, and brings a tile reached by Tab or typing into view itself:
// Tab moves focus here without scrolling. The area itself takes no focus: it has no name, and
// typing to find a title works only while a tile's title has focus; what was typed shows for a
// moment over the view's corner. A folder without addons shows where to put them.
class TilesScrollArea : public QScrollArea {
    Q_OBJECT

public:
    // The catalogue is the window's, which a build refills as it reads it.
    TilesScrollArea(AddonCatalogue& addonFiles, const TranslatableTexts& texts,
                    QWidget* parent = nullptr);

    AddonTilesPanel* tilesPanel() const { return m_tilesPanel; }
    // Builds the tiles anew from the game folder's catalogue, with the
    // descriptors' texts of that language; the archives it cannot read are
    // reported when the build ends.
    void build(const QString& launcherLanguage);
    // Ends a build without its report.
    void abandon();
    // The catalogue was read again by another: the build under way leaves
    // it and its report to that scan.
    void catalogueRescanned();
    // The bar while tiles are built; null otherwise.
    QProgressBar* progressBar() const { return m_progressBar; }
    // Where to put addons, shown while a build has found none.
    QLabel* noAddonsHint() const { return m_noAddonsHint; }
    // Starts reading this addon's preview images off the window's thread; the
    // preview window opens once the first of them has decoded, and not at all
    // when none does.
    void showPreview(const QString& fileName);
    // Runs a modal window; the build waits until it closes.
    int runModal(QDialog& window);
    // Tells the player in a notice about the archives a scan could not read,
    // those not told of before as their files are now.
    void reportUnreadable(const QStringList& faults);

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    bool viewportEvent(QEvent* event) override;
    // The bar follows the area's place and size, and the window's when hidden.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Scrolls so that the gap above the tile starts the view, when the tile is
    // above the view or in its lowest quarter or below.
    void keepInView(const AddonTile* tile);
    void placeProgressBar();
    void placeNoAddonsHint();

    AddonCatalogue& m_addonFiles;
    // Whether the build under way still fills the window's catalogue and
    // reports what it could not read.
    bool m_buildOwnsCatalogue = false;
    const TranslatableTexts m_texts;
    AddonTilesPanel* m_tilesPanel;
    TypedTextIndicator* m_typedText;
    QLabel* m_noAddonsHint;
    AddonScanner* m_scanner;
    QPointer<QProgressBar> m_progressBar;
    QStringList m_unreadable;
    AddonFaultMemory m_reportedFaults;
    // The images of the preview asked for last, while they are read or shown.
    QPointer<PreviewImageLoader> m_previewImages;
};
