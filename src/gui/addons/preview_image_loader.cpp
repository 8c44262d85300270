/*
 * One pool task reads and decodes the images in turn and posts each outcome to the loader's own
 * thread. The pictures, the pending count and the area change only in those queued updates, so
 * they need no lock; the atomic flag carries the request to stop the other way.
 */
#include "gui/addons/preview_image_loader.h"

#include "core/addons/preview_images.h"
#include "gui/image_control.h"

PreviewImageLoader::PreviewImageLoader(const QString& archiveName, std::int32_t previewImageCount,
                                       QSize largestArea, qreal devicePixelRatio, QObject* parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
    m_pool.start([this, archiveName, previewImageCount, largestArea, devicePixelRatio] {
        // The destructor waits for this task, so the loader outlives the calls.
        const auto post = [this](auto update) {
            QMetaObject::invokeMethod(
                this,
                [this, update = std::move(update)] {
                    update();
                    emit changed();
                },
                Qt::QueuedConnection);
        };
        QSize area = largestArea; // the first picture's, once one has decoded
        bool first = true;
        qint64 kept = 0;
        readPreviewImages(
            archiveName, previewImageCount,
            [&](qsizetype images) { post([this, images] { m_pending = int(images); }); },
            [&](std::optional<QByteArray> bytes) {
                if (m_stopped)
                    return false;
                QImage picture;
                QSize shown;
                if (bytes) {
                    picture = decodeBoundedPicture(
                        *bytes,
                        [&](QSize own) {
                            // Each side is limited separately: 800 x 200 within 400 x 300 gives
                            // 400 x 200.
                            shown = own.boundedTo(area);
                            return shown;
                        },
                        devicePixelRatio);
                }
                kept += picture.sizeInBytes();
                // The picture that crosses the budget is dropped too. Its zero count is queued
                // behind the earlier updates, so none of them can change it afterwards.
                if (kept > memoryBudget) {
                    post([this] { m_pending = 0; });
                    return false;
                }
                // Images that fail to decode leave the area as it was, but still count down the
                // pending number.
                if (first && !picture.isNull()) {
                    first = false;
                    area = shown;
                }
                post([this, picture = std::move(picture), area] {
                    --m_pending;
                    if (!picture.isNull())
                        m_pictures.append(picture);
                    m_area = area;
                });
                return true;
            });
    });
}

PreviewImageLoader::~PreviewImageLoader()
{
    // Set before the wait, which would otherwise last until the reading ended by itself.
    m_stopped = true;
    m_pool.waitForDone();
}
