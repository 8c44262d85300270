#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The bytes of an addon tile's picture: "preview/icon.png", or else
// "preview/1.jpg" when the addon declares preview images. Empty when neither
// is there or the archive cannot give it: a tile without picture is no error.
std::optional<QByteArray> readTilePicture(const QString& archiveName,
                                          std::int32_t previewImageCount);
