#pragma once

#include "core/addons/addon_catalogue.h"

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QThreadPool>

#include <memory>

// Reads, decodes and scales the pictures of addon tiles on worker threads,
// so that the window keeps building tiles while archives are read. Each
// finished picture comes back to the loader's thread as `loaded`. A picture
// no longer wanted is dropped before it is read, so that scrolling past many
// tiles leaves no queue of pictures nobody will see.
class TilePictureLoader : public QObject {
    Q_OBJECT

public:
    explicit TilePictureLoader(QObject* parent = nullptr);
    // Waits for the pictures being decoded; those not started are dropped.
    ~TilePictureLoader() override;

    // Starts on the picture of the addon at `index` of a build, fitted into
    // `box` at `devicePixelRatio`.
    void load(int index, const AddonRecord& record, QSize box, qreal devicePixelRatio);
    // No `loaded` follows for that index, unless it is loaded again.
    void drop(int index);
    // No `loaded` follows for the loads started so far.
    void cancel();
    // Whether a picture wanted has not come yet, or a worker still reads or
    // decodes one, cancelled or not.
    bool isLoading() const;

signals:
    // `picture` is null when the addon has none that decodes.
    void loaded(int index, const QImage& picture);

private:
    // What the workers and the loader's thread share.
    struct Wanted {
        QMutex mutex;
        QSet<int> indexes;
    };
    // Set apart from the global pool, so that cancelling touches only these.
    QThreadPool m_pool;
    std::shared_ptr<Wanted> m_wanted = std::make_shared<Wanted>();
};
