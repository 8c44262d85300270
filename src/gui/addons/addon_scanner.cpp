#include "gui/addons/addon_scanner.h"

#include "core/addons/addon_archive_names.h"
#include "core/addons/tile_picture.h"
#include "core/launcher_error.h"
#include "gui/image_control.h"

#include <QDir>

#include <algorithm>
#include <exception>

namespace {

// Large enough that the window's thread takes records in few turns, small
// enough that it is soon given more to place.
constexpr qsizetype largestBatch = 256;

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

// The tile's picture, read and decoded here rather than by the tiles' workers
// once the tile is built, so that the first screenful paints with it.
void decodeAhead(AddonTileRecord& tile, QSize box, qreal devicePixelRatio)
{
    try {
        if (const auto bytes =
                readTilePicture(tile.record.fileName, tile.record.info.previewImageCount))
            tile.picture = decodeFittedPicture(*bytes, box, devicePixelRatio);
    } catch (const std::exception&) {
        // Memory running out, say: the tile shows no picture, as the
        // tiles' workers leave it.
    }
    // Its header promised a picture that does not decode.
    if (tile.picture.isNull())
        tile.pictureSize.reset();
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
    m_pool.setMaxThreadCount(1);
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
                         int viewHeight)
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
    m_pool.start(
        [this, post, cancelled, launcherLanguage, pictureBox, devicePixelRatio, viewHeight] {
            QStringList errors;
            try {
                AddonArchiveNames names;
                errors = names.errors();
                post([this, count = int(names.size())] { emit listed(count); });
                QList<AddonTileRecord> batch;
                qsizetype sent = 0;
                // A tile is at least as tall as its picture: once the pictures
                // decoded fill the view, no later tile can show in it.
                int picturesAhead = 0;
                for (qsizetype i = 0; i < names.size() && !cancelled->load(); ++i) {
                    try {
                        const QString& name = names[i];
                        AddonTileRecord tile{readAddon(name, launcherLanguage), std::nullopt, {}};
                        if (tile.record.hasAddonInfo)
                            tile.pictureSize = pictureSize(name, tile.record.info.previewImageCount,
                                                           pictureBox, devicePixelRatio);
                        if (tile.pictureSize && picturesAhead < viewHeight) {
                            picturesAhead += tile.pictureSize->height();
                            decodeAhead(tile, pictureBox, devicePixelRatio);
                        }
                        batch.append(std::move(tile));
                    } catch (const LauncherError& error) {
                        errors.append(error.message());
                    } catch (const std::exception& error) {
                        errors.append(cannotBeRead(QDir::current().filePath(names[i]), error));
                    }
                    if (batch.size() >= std::clamp<qsizetype>(sent, 1, largestBatch) ||
                        i + 1 == names.size()) {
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
