#include "core/addons/addon_import.h"

#include "core/archive/archive_members.h"
#include "core/launcher_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

bool isReadableZip(const QString& path)
{
    try {
        openArchive(path).forEachEntry([](const ZipArchive::Entry&) {});
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

LauncherError fileError(const QString& path, const QString& reason)
{
    return LauncherError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason));
}

} // namespace

bool hasAddonExtension(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral(".vor"), Qt::CaseInsensitive);
}

bool isAddonArchive(const QString& path)
{
    return hasAddonExtension(path) && isReadableZip(path);
}

CopyOutcome copyAddonInto(const QString& source, const QString& folder,
                          const CopyProgress& progress)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw fileError(source, input.errorString());
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    // Not QSaveFile: it writes to the file a link at the target points to. A
    // name of its own length, since the addon's may be as long as names get.
    QTemporaryFile output(QDir(folder).filePath(QStringLiteral(".addon-copy-XXXXXX")));
    if (!output.open())
        throw fileError(folder, output.errorString());
    constexpr qint64 chunk = 1 << 20;
    const qint64 total = input.size();
    qint64 copied = 0;
    QByteArray buffer(chunk, Qt::Uninitialized);
    // Read to the end, not to the size: a pipe tells no size.
    for (qint64 read; (read = input.read(buffer.data(), chunk)) != 0;) {
        if (read < 0)
            throw fileError(source, input.errorString());
        if (output.write(buffer.constData(), read) != read)
            throw fileError(target, output.errorString());
        copied += read;
        if (!progress(copied, total))
            return CopyOutcome::cancelled;
    }
    // A temporary file is the owner's only; an addon is everyone's to read.
    output.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!output.flush())
        throw fileError(target, output.errorString());
    output.close();
    if (!isReadableZip(output.fileName()))
        return CopyOutcome::notAnAddon;
    // rename() replaces a link itself, never the file it points to.
    std::error_code failure;
    std::filesystem::rename(QFileInfo(output.fileName()).filesystemAbsoluteFilePath(),
                            QFileInfo(target).filesystemAbsoluteFilePath(), failure);
    if (failure)
        throw fileError(target, QString::fromStdString(failure.message()));
    output.setAutoRemove(false);
    return CopyOutcome::copied;
}
