/*
 * Reads the picture for an addon's tile, whole or only its start. Both public functions give
 * readChosenPicture a reader of their own, so they share the choice of the member and the handling
 * of errors.
 */
#include "core/addons/tile_picture.h"

#include "core/archive/archive_members.h"
#include "core/launcher_error.h"

namespace {

// The member that `read` gives of the tile's picture.
template <class Read>
std::optional<QByteArray> readChosenPicture(std::int32_t previewImageCount, const Read& read)
{
    try {
        // Only a reader that returns nothing leads on to the preview image; when reading the icon
        // throws, the catch below ends the search without trying it.
        if (auto icon = read(QStringLiteral("preview/icon.png")))
            return icon;
        if (previewImageCount > 0)
            return read(QStringLiteral("preview/1.jpg"));
    } catch (const LauncherError&) {
        // A damaged picture must not stop the other tiles; the tile shows none.
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> readTilePicture(const QString& archiveName,
                                          std::int32_t previewImageCount)
{
    return readChosenPicture(previewImageCount, [&](const QString& member) {
        return readMember(archiveName, member, pictureMemberLimit);
    });
}

std::optional<QByteArray> readTilePictureStart(const QString& archiveName,
                                               std::int32_t previewImageCount, std::uint64_t length)
{
    return readChosenPicture(previewImageCount, [&](const QString& member) {
        return readMemberStart(archiveName, member, length, pictureMemberLimit);
    });
}
