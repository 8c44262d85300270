#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// A picture member larger than this is not read, on a tile or in a preview:
// a picture shown whole takes a few megabytes at most.
inline constexpr std::uint64_t pictureMemberLimit = 16u << 20;

// The bytes of an addon tile's picture: "preview/icon.png", or else
// "preview/1.jpg" when the addon declares preview images. Empty when neither
// is there, the archive cannot give it or it is larger than
// pictureMemberLimit: a tile without picture is no error.
std::optional<QByteArray> readTilePicture(const QString& archiveName,
                                          std::int32_t previewImageCount);

// The first `length` bytes of that picture, where a picture's header lies:
// the same member, refused by the same limit, read no further.
std::optional<QByteArray> readTilePictureStart(const QString& archiveName,
                                               std::int32_t previewImageCount,
                                               std::uint64_t length);
