#include "archive_members.h"

#include "app/text_rules.h"
#include "zip_archive.h"

#include <QStringDecoder>

#include <algorithm>

int findMemberIndex(const ZipArchive& archive, const QByteArray& memberName) {
    const auto& entries = archive.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (archive.nameEquals(entries[i], memberName))
            return int(i);
    }
    return -1;
}

std::optional<QByteArray> unzipMemberToStream(const QString& archiveName,
                                              const QString& memberName) {
    const ZipArchive archive(archiveName);
    const QByteArray name = memberName.toUtf8();
    if (findMemberIndex(archive, name) < 0)
        return std::nullopt;
    const auto& entries = archive.entries();
    const auto last = std::find_if(entries.rbegin(), entries.rend(), [&](const auto& entry) {
        return archive.nameEqualsIgnoringCase(entry, name);
    });
    return archive.read(*last);
}

std::optional<QStringList> unzipMemberToStrings(const QString& archiveName,
                                                const QString& memberName) {
    const auto bytes = unzipMemberToStream(archiveName, memberName);
    if (!bytes)
        return std::nullopt;
    return splitTextLines(decodeMemberText(*bytes));
}

QString decodeMemberText(const QByteArray& bytes) {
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
