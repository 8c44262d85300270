#include "core/addons/addon_import.h"

#include "core/addons/file_replacement.h"
#include "core/archive/archive_members.h"
#include "core/complete_write.h"
#include "core/launcher_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryFile>

#include <cstring>
#include <optional>

namespace {

LauncherError fileError(const QString& path, const QString& reason)
{
    return LauncherError(QStringLiteral("%1: %2").arg(shownPath(path), systemReason(reason)));
}

// Copies the input into a new file beside `target` and returns its name, or
// nothing when cancelled. The name comes back once no handle holds the file:
// QTemporaryFile keeps its own until it is destroyed, and Windows moves no
// open file.
std::optional<QString> writeBeside(QFile& input, const QString& target,
                                   const CopyProgress& progress)
{
    // Not QSaveFile: it writes to the file a link at the target points to. A
    // name of its own length, since the addon's may be as long as names get.
    QTemporaryFile output(QFileInfo(target).dir().filePath(QStringLiteral(".addon-copy-XXXXXX")));
    if (!output.open())
        throw fileError(QFileInfo(target).path(), output.errorString());
    constexpr qint64 chunk = 1 << 20;
    const qint64 total = input.size();
    qint64 copied = 0;
    QByteArray buffer(chunk, Qt::Uninitialized);
    // Read to the end, not to the size: a pipe tells no size.
    for (qint64 read; (read = input.read(buffer.data(), chunk)) != 0;) {
        if (read < 0)
            throw fileError(input.fileName(), input.errorString());
        if (!writeCompletely(output, QByteArrayView(buffer.constData(), read)))
            throw fileError(target, output.errorString());
        copied += read;
        if (!progress(copied, total))
            return std::nullopt;
    }
    // A temporary file is the owner's only; an addon is everyone's to read.
    output.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    output.setAutoRemove(false);
    return output.fileName();
}

// Only a file whose bytes the reader refuses is a damaged archive.
ArchiveFault::Kind faultKind(const ArchiveError& error)
{
    const auto is = [&](const char* problem) {
        return std::strcmp(error.problem(), problem) == 0;
    };
    if (is(archiveProblem::folder) || is(archiveProblem::notRegular))
        return ArchiveFault::Kind::notAFile;
    if (is(archiveProblem::missing) || is(archiveProblem::cannotOpen) ||
        is(archiveProblem::cannotRead))
        return ArchiveFault::Kind::unreadable;
    return ArchiveFault::Kind::damaged;
}

} // namespace

bool hasAddonExtension(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".vor"), Qt::CaseInsensitive);
}

std::optional<ArchiveFault> archiveFault(const QString& path)
{
    try {
        openArchive(path).forEachEntry([](const ZipArchive::Entry&) {});
        return std::nullopt;
    } catch (const ArchiveError& error) {
        return ArchiveFault{faultKind(error), LauncherError(error).message()};
    }
}

CopyOutcome copyAddonInto(const QString& source, const QString& folder,
                          const CopyProgress& progress)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw fileError(source, input.errorString());
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    const auto written = writeBeside(input, target, progress);
    if (!written)
        return CopyOutcome::cancelled;
    auto removeWritten = qScopeGuard([&] { QFile::remove(*written); });
    if (archiveFault(*written))
        return CopyOutcome::damaged;
    if (const auto failure = moveOver(*written, target))
        throw fileError(target, *failure);
    removeWritten.dismiss();
    return CopyOutcome::copied;
}
