#include "tile_picture.h"

#include "app/launcher_error.h"
#include "archive_members.h"

std::optional<QByteArray> readTilePicture(const QString& archiveName,
                                          std::int32_t previewImageCount)
{
    try {
        if (auto icon = unzipMemberToStream(archiveName, QStringLiteral("preview/icon.png")))
            return icon;
        if (previewImageCount > 0)
            return unzipMemberToStream(archiveName, QStringLiteral("preview/1.jpg"));
    } catch (const LauncherError&) {
        // A damaged picture must not stop the other tiles; the tile shows none.
    }
    return std::nullopt;
}
