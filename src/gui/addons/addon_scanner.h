#pragma once

#include "gui/addons/addon_tile.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <memory>

// Reads the catalogue of the game folder on a worker thread, in catalogue
// order, with the size of each tile's picture read from its header, so that
// the first tiles stand while later archives are still being read. The
// records come back to the scanner's thread in batches: the first holds the
// tiles that can show in the first view, their pictures decoded, so that the
// first screenful needs no round through the tiles' workers; each later one
// is at most as large as all sent before it and a few hundred. The scanner's
// threads start with it and wait for scans.
class AddonScanner : public QObject {
    Q_OBJECT

public:
    explicit AddonScanner(QObject* parent = nullptr);
    // Waits for the archive under way.
    ~AddonScanner() override;

    // Starts a scan of the current folder; one under way is dropped. The
    // pictures of the tiles that may show in a view of `viewHeight` come
    // decoded with their records; no tile is shorter than its picture and
    // `tileHeightBesidePicture`.
    void start(const QString& launcherLanguage, QSize pictureBox, qreal devicePixelRatio,
               int viewHeight, int tileHeightBesidePicture);
    // No signal follows for the scan under way.
    void cancel();

signals:
    void listed(int archiveCount);
    void read(const QList<AddonTileRecord>& records);
    // The messages naming the archives that could not be read, as
    // scanAddonFiles() returns them; an error it leaves to its caller, such as
    // memory running out, names the archive with the error's own words.
    void finished(const QStringList& errors);

private:
    // The first view's pictures; never cleared, since a scan waits for them.
    QThreadPool m_decoders;
    // Set apart from the global pool, so that cancelling touches only this.
    QThreadPool m_pool;
    std::shared_ptr<std::atomic_bool> m_cancelled;
};
