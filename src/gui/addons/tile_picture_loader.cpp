#include "gui/addons/tile_picture_loader.h"

#include "core/addons/tile_picture.h"
#include "gui/image_control.h"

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
    const int generation = m_generation;
    m_pool.start([this, generation, index, box, devicePixelRatio, fileName = record.fileName,
                  previewImageCount = record.info.previewImageCount] {
        QImage picture;
        if (const auto bytes = readTilePicture(fileName, previewImageCount))
            picture = decodeFittedPicture(*bytes, box, devicePixelRatio);
        // The destructor waits for this task, so the loader outlives the call.
        QMetaObject::invokeMethod(
            this,
            [this, generation, index, picture = std::move(picture)] {
                if (generation == m_generation)
                    emit loaded(index, picture);
            },
            Qt::QueuedConnection);
    });
}

void TilePictureLoader::cancel()
{
    m_pool.clear();
    ++m_generation;
}
