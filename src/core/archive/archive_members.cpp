#include "core/archive/archive_members.h"

#include "core/launcher_error.h"
#include "core/text/byte_preserving_text.h"
#include "core/text/text_rules.h"

#include <QDir>
#include <QStringDecoder>

#include <algorithm>

namespace {

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

// Whether the entry's name equals `name` ignoring letter case, Unicode's
// included ("\" in stored names read as "/").
bool memberNameEqualsIgnoringCase(const ZipArchive::Entry& entry, QByteArrayView name)
{
    // Most names differ from the sought one within a few ASCII characters;
    // only a difference at a non-ASCII character needs Unicode case folding.
    const QByteArrayView stored(entry.storedName.data(), qsizetype(entry.storedName.size()));
    const qsizetype common = std::min(stored.size(), name.size());
    qsizetype at = 0;
    for (; at < common; ++at) {
        const char s = stored[at];
        const char n = name[at];
        if ((s | n) & 0x80)
            break;
        if (ZipArchive::foldedNameByte(s) != ZipArchive::foldedNameByte(n))
            return false;
    }
    if (at == common && stored.size() == name.size())
        return true;
    if (isAscii(stored.sliced(at)) && isAscii(name.sliced(at)))
        return false;
    return QString::fromStdString(ZipArchive::name(entry))
               .compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
}

// What one pass over the directory finds for a member name.
struct MemberMatch {
    bool exact = false;                         // an entry has exactly this name
    std::optional<ZipArchive::Entry> lastMatch; // last entry with this name in any letter case
};

MemberMatch matchMember(const ZipArchive& archive, QByteArrayView memberName)
{
    MemberMatch match;
    const std::string_view exactName(memberName.data(), std::size_t(memberName.size()));
    archive.forEachEntry([&](const ZipArchive::Entry& entry) {
        if (!match.exact && ZipArchive::nameEquals(entry, exactName))
            match.exact = true;
        if (memberNameEqualsIgnoringCase(entry, memberName))
            match.lastMatch = entry;
    });
    return match;
}

} // namespace

ZipArchive openArchive(const QString& archiveName)
{
    // UTF-8 is the file system's encoding for Qt on POSIX, and what the reader
    // turns into UTF-16 names on Windows; a name kept from bytes that are no
    // UTF-8 (a settings file's) gets those bytes back. Messages show native
    // separators.
    return ZipArchive(encodeKeepingBytes(QDir::toNativeSeparators(archiveName)).toStdString());
}

namespace {

// What `read` gives of the member that readMember() reads.
template <class Read>
std::optional<QByteArray> readFoundMember(const QString& archiveName, const QString& memberName,
                                          const Read& read)
{
    try {
        const ZipArchive archive = openArchive(archiveName);
        const MemberMatch match = matchMember(archive, memberName.toUtf8());
        if (!match.exact)
            return std::nullopt;
        return QByteArray::fromStdString(read(archive, *match.lastMatch));
    } catch (const ArchiveError& error) {
        throw LauncherError(error);
    }
}

} // namespace

std::optional<QByteArray> readMember(const QString& archiveName, const QString& memberName,
                                     std::uint64_t maximumSize)
{
    return readFoundMember(archiveName, memberName,
                           [&](const ZipArchive& archive, const ZipArchive::Entry& entry) {
                               return archive.read(entry, maximumSize);
                           });
}

std::optional<QByteArray> readMemberStart(const QString& archiveName, const QString& memberName,
                                          std::uint64_t length, std::uint64_t maximumSize)
{
    return readFoundMember(archiveName, memberName,
                           [&](const ZipArchive& archive, const ZipArchive::Entry& entry) {
                               return archive.readStart(entry, length, maximumSize);
                           });
}

std::optional<QStringList> readMemberLines(const QString& archiveName, const QString& memberName)
{
    const auto bytes = readMember(archiveName, memberName);
    if (!bytes)
        return std::nullopt;
    return splitTextLines(decodeMemberText(*bytes));
}

QString decodeMemberText(const QByteArray& bytes)
{
    const auto decode = [&](QStringConverter::Encoding encoding, qsizetype markLength) {
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        return QString(decoder(QByteArrayView(bytes).sliced(markLength)));
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decode(QStringConverter::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return decode(QStringConverter::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return decode(QStringConverter::Utf16BE, 2);
    return decode(QStringConverter::Utf8, 0);
}
