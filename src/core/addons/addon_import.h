#pragma once

#include <QString>

#include <functional>

// Adding a downloaded addon to the game folder.

// Whether the file can be added as an addon: a name ending in ".vor" and a
// ZIP archive whose directory can be read.
bool isAddonArchive(const QString& path);

// Whether the name ends in ".vor", in any letter case.
bool hasAddonExtension(const QString& fileName);

// Told the bytes copied so far and the total (0 when the source cannot tell);
// returns false to cancel.
using CopyProgress = std::function<bool(qint64 copied, qint64 total)>;

enum class CopyOutcome { copied, cancelled, notAnAddon };

// Copies `source` into `folder` under its own name, through a temporary file
// renamed over the target at the end, so that a failed or cancelled copy
// leaves nothing half-written. The temporary file must hold a readable ZIP
// archive, since a source read once (a pipe) was not checked before. A link
// at the target's name is replaced, never written through. Throws
// LauncherError naming the file or the folder.
CopyOutcome copyAddonInto(const QString& source, const QString& folder,
                          const CopyProgress& progress);
