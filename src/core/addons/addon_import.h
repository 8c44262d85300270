#pragma once

#include <QString>

#include <functional>

// Adding a downloaded addon to the game folder.

// Whether the file can be added as an addon: a name ending in ".vor" and a
// ZIP archive whose directory can be read.
bool isAddonArchive(const QString& path);

// Copies above this size show their progress and can be cancelled.
inline constexpr qint64 largeAddonBytes = 200LL << 20;

// Told the bytes copied so far and the total; returns false to cancel.
using CopyProgress = std::function<bool(qint64 copied, qint64 total)>;

// Copies `source` into `folder` under its own name, through a temporary file
// renamed over the target at the end, so that a failed or cancelled copy
// leaves nothing half-written (an existing file of that name is replaced).
// False when cancelled. Throws LauncherError naming the file or the folder.
bool copyAddonInto(const QString& source, const QString& folder, const CopyProgress& progress);
