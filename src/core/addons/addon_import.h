#pragma once

#include <QString>

#include <functional>
#include <optional>

// Adding a downloaded addon to the game folder.

// Why a file named as an addon cannot be added.
struct ArchiveFault {
    enum class Kind {
        damaged,    // its bytes are no readable ZIP archive
        notAFile,   // a folder, a pipe or a device
        unreadable, // missing, or the system refuses to open or read it
    };
    Kind kind;
    // The archive reader's message, naming the file by its full path.
    QString message;
    friend bool operator==(const ArchiveFault&, const ArchiveFault&) = default;
};

// Nothing for a ZIP archive whose directory can be read.
std::optional<ArchiveFault> archiveFault(const QString& path);

// Whether the name ends in ".vor", in any letter case.
bool hasAddonExtension(const QString& fileName);

// Told the bytes copied so far and the total (0 when the source cannot tell);
// returns false to cancel.
using CopyProgress = std::function<bool(qint64 copied, qint64 total)>;

// `damaged`: what was copied is no readable ZIP archive.
enum class CopyOutcome { copied, cancelled, damaged };

// Copies `source` into `folder` under its own name, through a temporary file
// renamed over the target at the end, so that a failed or cancelled copy
// leaves nothing half-written. The temporary file must hold a readable ZIP
// archive, since a source read once (a pipe) was not checked before. A link
// at the target's name is replaced, never written through. Throws
// LauncherError naming the file or the folder.
CopyOutcome copyAddonInto(const QString& source, const QString& folder,
                          const CopyProgress& progress);
