#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <cstdint>

// Reads and decodes an addon's preview images on a worker thread, one after
// the other in number order, so that the window answers while a large
// archive is read. Each picture is decoded to the size the preview shows it
// at: the first at its own size within `largestArea`, the others within the
// first one's area. The pictures that decode are kept in number order; those
// still to come follow them.
class PreviewImageLoader : public QObject {
    Q_OBJECT

public:
    // Beyond this the pictures kept so far are all the preview shows.
    static constexpr qint64 memoryBudget = 256 * 1024 * 1024;

    PreviewImageLoader(const QString& archiveName, std::int32_t previewImageCount,
                       QSize largestArea, qreal devicePixelRatio, QObject* parent = nullptr);
    // Stops after the image being read and waits for it.
    ~PreviewImageLoader() override;

    // The pictures decoded so far, in number order.
    const QList<QImage>& pictures() const { return m_pictures; }
    // The images still to be read, which may yet follow the pictures.
    int pending() const { return m_pending; }
    // Where the pictures are shown, in device independent pixels: the first
    // one's size once it has arrived.
    QSize area() const { return m_area; }

signals:
    // The pictures or the images still to come have changed.
    void changed();

private:
    QList<QImage> m_pictures;
    int m_pending = 0;
    QSize m_area;
    std::atomic_bool m_stopped = false;
    // Set apart from the global pool, so that the destructor waits only for this.
    QThreadPool m_pool;
};
