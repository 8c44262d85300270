#include "core/addons/tile_picture.h"

#include "core/archive/archive_members.h"
#include "core/launcher_error.h"

std::optional<QByteArray> readTilePicture(const QString& archiveName,
                                          std::int32_t previewImageCount)
{
    try {
        if (auto icon =
                readMember(archiveName, QStringLiteral("preview/icon.png"), pictureMemberLimit))
            return icon;
        if (previewImageCount > 0)
            return readMember(archiveName, QStringLiteral("preview/1.jpg"), pictureMemberLimit);
    } catch (const LauncherError&) {
        // A damaged picture must not stop the other tiles; the tile shows none.
    }
    return std::nullopt;
}
