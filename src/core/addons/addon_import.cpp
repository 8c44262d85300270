#include "core/addons/addon_import.h"

#include "core/archive/archive_members.h"
#include "core/launcher_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool isAddonArchive(const QString& path)
{
    if (!path.endsWith(QStringLiteral(".vor"), Qt::CaseInsensitive))
        return false;
    try {
        openArchive(path).forEachEntry([](const ZipArchive::Entry&) {});
        return true;
    } catch (const ArchiveError&) {
        return false;
    }
}

bool copyAddonInto(const QString& source, const QString& folder, const CopyProgress& progress)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw LauncherError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(source), input.errorString()));
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        throw LauncherError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), output.errorString()));
    constexpr qint64 chunk = 1 << 20;
    const qint64 total = input.size();
    qint64 copied = 0;
    while (copied < total) {
        const QByteArray bytes = input.read(std::min(chunk, total - copied));
        if (bytes.isEmpty() || output.write(bytes) != bytes.size())
            throw LauncherError(QStringLiteral("%1: %2").arg(
                QDir::toNativeSeparators(bytes.isEmpty() ? source : target),
                bytes.isEmpty() ? input.errorString() : output.errorString()));
        copied += bytes.size();
        if (!progress(copied, total)) {
            output.cancelWriting();
            return false;
        }
    }
    if (!output.commit())
        throw LauncherError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(target), output.errorString()));
    return true;
}
