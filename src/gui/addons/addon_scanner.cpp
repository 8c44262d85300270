#include "gui/addons/addon_scanner.h"

#include "core/addons/addon_archive_names.h"
#include "core/addons/tile_picture.h"
#include "core/launcher_error.h"
#include "gui/image_control.h"

#include <QDir>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <deque>
#include <exception>
#include <latch>
#include <utility>

namespace {

// Large enough that the window's thread takes records in few turns, small
// enough that it is soon given more to place.
constexpr qsizetype largestBatch = 256;

// The pictures of a first view of ordinary size decode at once.
constexpr int largestDecoderCount = 4;

// Holds a PNG's header (its first 33 bytes) and the frame header of a JPEG
// without a large block of metadata in front.
constexpr std::uint64_t firstPictureStart = 1u << 10;

// The size of the tile's picture, from its header: the picture's start is
// read, twice as much of it while the header lies beyond, up to the whole
// member, so that no picture is read whole for a tile that is not built.
std::optional<QSize> pictureSize(const QString& archiveName, std::int32_t previewImageCount,
                                 QSize box, qreal devicePixelRatio)
{
    for (std::uint64_t length = firstPictureStart;; length *= 2) {
        const auto start = readTilePictureStart(archiveName, previewImageCount, length);
        if (!start)
            return std::nullopt;
        // Shorter, it is the whole member.
        if (std::uint64_t(start->size()) < length || tellsPictureSize(*start))
            return fittedPictureSize(*start, box, devicePixelRatio);
    }
}

// The tile's picture, or a null one when it has none that decodes.
QImage decodedPicture(const QString& archiveName, std::int32_t previewImageCount, QSize box,
                      qreal devicePixelRatio)
{
    try {
        if (const auto bytes = readTilePicture(archiveName, previewImageCount))
            return decodeFittedPicture(*bytes, box, devicePixelRatio);
    } catch (const std::exception&) {
        // Memory running out, say: the tile shows no picture, as the
        // tiles' workers leave it.
    }
    return {};
}

// The pictures of the tiles that can show in the first view, read and
// decoded here rather than by the tiles' workers once the tiles are built, so
// that the first screenful paints with them; each on a thread of its own,
// while the scanner reads the next record.
class PicturesAhead {
public:
    PicturesAhead(QThreadPool& decoders, QSize box, qreal devicePixelRatio)
        : m_decoders(decoders)
        , m_box(box)
        , m_devicePixelRatio(devicePixelRatio)
    {}
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;
    // The decoders write into what this holds.
    ~PicturesAhead() { m_decoded.acquire(m_started); }

    // Starts on the picture of the tile at `index` of the batch under way.
    void decode(qsizetype index, const AddonRecord& record)
    {
        QImage& picture = m_pictures.emplace_back(index, QImage()).second;
        m_decoders.start(
            [this, &picture, archiveName = record.fileName, count = record.info.previewImageCount] {
                const auto done = qScopeGuard([this] { m_decoded.release(); });
                picture = decodedPicture(archiveName, count, m_box, m_devicePixelRatio);
            });
        ++m_started;
    }

    // Waits for the pictures started and gives them to their tiles.
    void giveTo(QList<AddonTileRecord>& batch)
    {
        m_decoded.acquire(std::exchange(m_started, 0));
        for (auto& [index, picture] : m_pictures) {
            AddonTileRecord& tile = batch[index];
            tile.picture = std::move(picture);
            // Its header promised a picture that does not decode.
            if (tile.picture.isNull())
                tile.pictureSize.reset();
        }
        m_pictures.clear();
    }

private:
    QThreadPool& m_decoders;
    const QSize m_box;
    const qreal m_devicePixelRatio;
    // A deque keeps each picture in place while more are added.
    std::deque<std::pair<qsizetype, QImage>> m_pictures;
    QSemaphore m_decoded;
    int m_started = 0;
};

// Starting a thread as a scan starts took up to 1.5 ms, while the window
// repainted: the pool's threads start with it and wait for work.
void startThreads(QThreadPool& pool, int count)
{
    pool.setMaxThreadCount(count);
    pool.setExpiryTimeout(-1);
    // Each holds its thread until all have one, so that the pool starts them all.
    const auto started = std::make_shared<std::latch>(count);
    for (int i = 0; i < count; ++i)
        pool.start([started] { started->arrive_and_wait(); });
}

// An error the reader does not name the file in, memory running out say: the
// window's thread would report it, but on this one it would end the program.
QString cannotBeRead(const QString& path, const std::exception& error)
{
    return LauncherError(TextId::addonUnreadable,
                         {shownPath(path), systemReason(QString::fromStdString(error.what()))})
        .message();
}

} // namespace

AddonScanner::AddonScanner(QObject* parent)
    : QObject(parent)
    , m_cancelled(std::make_shared<std::atomic_bool>(false))
{
    startThreads(m_pool, 1);
    startThreads(m_decoders, std::clamp(QThread::idealThreadCount(), 1, largestDecoderCount));
}

AddonScanner::~AddonScanner()
{
    cancel();
    m_pool.waitForDone();
}

void AddonScanner::cancel()
{
    m_cancelled->store(true);
    m_pool.clear();
}

void AddonScanner::start(const QString& launcherLanguage, QSize pictureBox, qreal devicePixelRatio,
                         int viewHeight, int tileHeightBesidePicture)
{
    cancel();
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_cancelled = cancelled;
    // Runs on the scanner's thread unless this scan was cancelled meanwhile;
    // the destructor waits for the task, so the scanner outlives the call.
    const auto post = [this, cancelled](auto&& signal) {
        QMetaObject::invokeMethod(
            this,
            [cancelled, signal = std::move(signal)] {
                if (!cancelled->load())
                    signal();
            },
            Qt::QueuedConnection);
    };
    m_pool.start([this, post, cancelled, launcherLanguage, pictureBox, devicePixelRatio, viewHeight,
                  tileHeightBesidePicture] {
        QStringList errors;
        try {
            AddonArchiveNames names;
            errors = names.errors();
            post([this, count = int(names.size())] { emit listed(count); });
            PicturesAhead ahead(m_decoders, pictureBox, devicePixelRatio);
            QList<AddonTileRecord> batch;
            qsizetype sent = 0;
            // No tile is shorter than its picture and the least height
            // beside it: once those heights fill the view, no later tile
            // can show in it.
            int viewFilled = 0;
            for (qsizetype i = 0; i < names.size() && !cancelled->load(); ++i) {
                try {
                    const QString& name = names[i];
                    AddonTileRecord tile{readAddon(name, launcherLanguage), std::nullopt, {}};
                    if (tile.record.hasAddonInfo)
                        tile.pictureSize = pictureSize(name, tile.record.info.previewImageCount,
                                                       pictureBox, devicePixelRatio);
                    const bool inFirstView = viewFilled < viewHeight;
                    if (inFirstView)
                        viewFilled += tileHeightBesidePicture +
                                      (tile.pictureSize ? tile.pictureSize->height() : 0);
                    batch.append(std::move(tile));
                    if (inFirstView && batch.back().pictureSize)
                        ahead.decode(batch.size() - 1, batch.back().record);
                } catch (const LauncherError& error) {
                    errors.append(error.message());
                } catch (const std::exception& error) {
                    errors.append(cannotBeRead(QDir::current().filePath(names[i]), error));
                }
                // The first batch holds the first view's tiles, so that one
                // turn of the window places them.
                const bool full =
                    !batch.isEmpty() && (sent == 0 ? viewFilled >= viewHeight
                                                   : batch.size() >= std::min(sent, largestBatch));
                if (full || i + 1 == names.size()) {
                    ahead.giveTo(batch);
                    sent += batch.size();
                    post([this, records = std::exchange(batch, {})] { emit read(records); });
                }
            }
        } catch (const std::exception& error) {
            // Listing the folder, or passing records on, failed: those sent stand.
            errors.append(cannotBeRead(QDir::currentPath(), error));
        }
        post([this, errors] { emit finished(errors); });
    });
}
