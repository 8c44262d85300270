#include "gui/addons/tile_picture_loader.h"

#include "core/addons/tile_picture.h"
#include "gui/image_control.h"

#include <exception>

TilePictureLoader::TilePictureLoader(QObject* parent)
    : QObject(parent)
{}

TilePictureLoader::~TilePictureLoader()
{
    m_pool.clear();
    m_pool.waitForDone();
}

void TilePictureLoader::load(int index, const AddonRecord& record, QSize box,
                             qreal devicePixelRatio)
{
    {
        const QMutexLocker lock(&m_wanted->mutex);
        m_wanted->indexes.insert(index);
    }
    m_pool.start([this, wanted = m_wanted, index, box, devicePixelRatio, fileName = record.fileName,
                  previewImageCount = record.info.previewImageCount] {
        {
            const QMutexLocker lock(&wanted->mutex);
            if (!wanted->indexes.contains(index))
                return;
        }
        QImage picture;
        try {
            if (const auto bytes = readTilePicture(fileName, previewImageCount))
                picture = decodeFittedPicture(*bytes, box, devicePixelRatio);
        } catch (const std::exception&) {
            // Memory running out, say, would end the program on this thread:
            // the tile shows no picture, as for one that does not decode.
        }
        // The destructor waits for this task, so the loader outlives the call.
        QMetaObject::invokeMethod(
            this,
            [this, wanted, index, picture = std::move(picture)] {
                bool stillWanted = false;
                {
                    const QMutexLocker lock(&wanted->mutex);
                    stillWanted = wanted->indexes.remove(index);
                }
                if (stillWanted)
                    emit loaded(index, picture);
            },
            Qt::QueuedConnection);
    });
}

void TilePictureLoader::drop(int index)
{
    const QMutexLocker lock(&m_wanted->mutex);
    m_wanted->indexes.remove(index);
}

void TilePictureLoader::cancel()
{
    m_pool.clear();
    // Tasks under way keep the set they were given: emptied, it lets none of
    // their pictures through onto the tiles of a later build.
    {
        const QMutexLocker lock(&m_wanted->mutex);
        m_wanted->indexes.clear();
    }
    m_wanted = std::make_shared<Wanted>();
}

bool TilePictureLoader::isLoading() const
{
    {
        const QMutexLocker lock(&m_wanted->mutex);
        if (!m_wanted->indexes.isEmpty())
            return true;
    }
    // Those of a cancelled build may still be under way.
    return m_pool.activeThreadCount() > 0;
}
