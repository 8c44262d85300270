// Arbitrary bytes as an archive: open it, walk its directory, read every
// member and the start of each.

#include "core/archive/archive_members.h"
#include "core/launcher_error.h"
#include "input.h"
#include "zip/zip_archive.h"

#include <QFile>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader opens archives by name, as the launcher does.
    static const QString path = QStringLiteral("/tmp/fuzz-archive-%1.zip").arg(getpid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(fuzzBytes(data, size));
    file.close();
    try {
        const ZipArchive archive = openArchive(path);
        archive.forEachEntry([&](const ZipArchive::Entry& entry) {
            try {
                archive.read(entry);
            } catch (const ArchiveError&) {
            }
            // Shorter than most members: a start inflated on its own.
            try {
                archive.readStart(entry, 100);
            } catch (const ArchiveError&) {
            }
        });
    } catch (const ArchiveError&) {
    }
    try {
        readMemberLines(path, QStringLiteral("addoninfo.txt"));
    } catch (const LauncherError&) {
    }
    return 0;
}
