#include "archive_members.h"

#include "app/text_rules.h"
#include "zip_archive.h"

#include <QStringDecoder>

namespace {

// What one pass over the directory finds for a member name.
struct MemberMatch {
    int exactIndex = -1;                        // first entry with exactly this name
    std::optional<ZipArchive::Entry> lastMatch; // last entry with this name in any letter case
};

MemberMatch matchMember(const ZipArchive& archive, QByteArrayView memberName)
{
    MemberMatch match;
    int index = 0;
    archive.forEachEntry([&](const ZipArchive::Entry& entry) {
        if (match.exactIndex < 0 && ZipArchive::nameEquals(entry, memberName))
            match.exactIndex = index;
        if (ZipArchive::nameEqualsIgnoringCase(entry, memberName))
            match.lastMatch = entry;
        ++index;
    });
    return match;
}

} // namespace

int findMemberIndex(const ZipArchive& archive, const QByteArray& memberName)
{
    return matchMember(archive, memberName).exactIndex;
}

std::optional<QByteArray> unzipMemberToStream(const QString& archiveName, const QString& memberName)
{
    const ZipArchive archive(archiveName);
    const MemberMatch match = matchMember(archive, memberName.toUtf8());
    if (match.exactIndex < 0)
        return std::nullopt;
    return archive.read(*match.lastMatch);
}

std::optional<QStringList> unzipMemberToStrings(const QString& archiveName,
                                                const QString& memberName)
{
    const auto bytes = unzipMemberToStream(archiveName, memberName);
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
