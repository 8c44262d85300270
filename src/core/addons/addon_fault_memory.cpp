#include "core/addons/addon_fault_memory.h"

#include "core/launcher_error.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// The message with the size and time of every archive of the folder it names:
// the same text about a replaced file is another fault.
QString stamped(const QString& fault, const QFileInfoList& archives)
{
    QString stamp = fault;
    for (const QFileInfo& archive : archives) {
        if (fault.contains(shownPath(archive.filePath())))
            stamp += QStringLiteral("\n%1 %2 %3 %4")
                         .arg(archive.fileName())
                         .arg(archive.size())
                         .arg(archive.lastModified().toMSecsSinceEpoch())
                         .arg(archive.metadataChangeTime().toMSecsSinceEpoch());
    }
    return stamp;
}

} // namespace

QStringList AddonFaultMemory::unreported(const QStringList& faults)
{
    // A folder without faults is not listed again.
    if (faults.isEmpty()) {
        m_reported.clear();
        return {};
    }
    const QFileInfoList archives = QDir::current().entryInfoList(
        {QStringLiteral("*.vor")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    QSet<QString> now;
    QStringList news;
    for (const QString& fault : faults) {
        const QString stamp = stamped(fault, archives);
        now.insert(stamp);
        if (!m_reported.contains(stamp))
            news.append(fault);
    }
    m_reported = now;
    return news;
}
