#include "zip_archive.h"

#include "app/launcher_error.h"

#include <QDir>
#include <QFileInfo>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint32_t endOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t zip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t zip64EndSignature = 0x06064b50;
constexpr std::uint32_t directorySignature = 0x02014b50;
constexpr std::uint32_t localHeaderSignature = 0x04034b50;
constexpr std::uint64_t endOfDirectorySize = 22;
constexpr std::uint64_t zip64LocatorSize = 20;
constexpr std::uint64_t zip64EndSize = 56;
constexpr std::uint64_t directoryHeaderSize = 46;
constexpr std::uint64_t localHeaderSize = 30;
constexpr std::uint16_t zip64ExtraField = 0x0001;
constexpr std::uint16_t encryptedFlag = 0x0001;
constexpr std::uint16_t storedMethod = 0;
constexpr std::uint16_t deflateMethod = 8;

std::uint16_t le16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint16_t(b[0] | b[1] << 8);
}

std::uint32_t le32(const char* p) {
    return le16(p) | std::uint32_t(le16(p + 2)) << 16;
}

std::uint64_t le64(const char* p) {
    return le32(p) | std::uint64_t(le32(p + 4)) << 32;
}

char normalised(char c) {
    return c == '\\' ? '/' : c;
}

char asciiLowered(char c) {
    c = normalised(c);
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

bool isAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

} // namespace

ZipArchive::ZipArchive(const QString& fileName)
    : m_fileName(fileName)
    , m_file(fileName) {
    if (fileName.isEmpty())
        throw LauncherError(QStringLiteral("An archive without a name cannot be read."));
    const QFileInfo info(fileName);
    if (!info.exists())
        fail(QStringLiteral("the file does not exist"));
    if (info.isDir())
        fail(QStringLiteral("this is a folder, not a ZIP archive"));
    if (!m_file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the file cannot be opened (%1)").arg(m_file.errorString()));
    const qint64 size = m_file.size();
    if (size < qint64(endOfDirectorySize))
        fail(QStringLiteral("not a ZIP archive"));
    const uchar* mapped = m_file.map(0, size);
    if (!mapped)
        fail(QStringLiteral("the file cannot be read (%1)").arg(m_file.errorString()));
    m_data = QByteArrayView(reinterpret_cast<const char*>(mapped), size);
    readCentralDirectory();
}

void ZipArchive::fail(const QString& problem) const {
    throw LauncherError(QDir::toNativeSeparators(m_fileName) + QStringLiteral(": ") + problem +
                        u'.');
}

void ZipArchive::fail(const Entry& entry, const QString& problem) const {
    fail(QStringLiteral("member \"%1\": %2").arg(QString::fromUtf8(name(entry)), problem));
}

void ZipArchive::readCentralDirectory() {
    const char* data = m_data.data();
    const std::uint64_t size = std::uint64_t(m_data.size());

    // The end record lies within the last 64 KiB (its comment) of the file.
    std::uint64_t end = 0;
    bool found = false;
    const std::uint64_t lowest =
        size > endOfDirectorySize + 0xFFFF ? size - endOfDirectorySize - 0xFFFF : 0;
    for (std::uint64_t at = size - endOfDirectorySize + 1; at-- > lowest;) {
        if (le32(data + at) == endOfDirectorySignature &&
            at + endOfDirectorySize + le16(data + at + 20) <= size) {
            end = at;
            found = true;
            break;
        }
    }
    if (!found)
        fail(QStringLiteral("not a ZIP archive"));

    const QString damaged = QStringLiteral("the archive's directory is damaged");
    std::uint64_t count = le16(data + end + 10);
    std::uint64_t directorySize = le32(data + end + 12);
    std::uint64_t directoryOffset = le32(data + end + 16);
    if (count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
        if (end >= zip64LocatorSize &&
            le32(data + end - zip64LocatorSize) == zip64LocatorSignature) {
            const std::uint64_t record = le64(data + end - zip64LocatorSize + 8);
            if (record > size || size - record < zip64EndSize ||
                le32(data + record) != zip64EndSignature)
                fail(damaged);
            count = le64(data + record + 32);
            directorySize = le64(data + record + 40);
            directoryOffset = le64(data + record + 48);
        }
    }
    if (directoryOffset > size || directorySize > size - directoryOffset ||
        count > directorySize / directoryHeaderSize)
        fail(damaged);
    m_directory = m_data.sliced(qsizetype(directoryOffset), qsizetype(directorySize));

    m_entries.reserve(count);
    const char* directory = m_directory.data();
    std::uint64_t at = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (directorySize - at < directoryHeaderSize || le32(directory + at) != directorySignature)
            fail(damaged);
        const char* header = directory + at;
        Entry entry;
        entry.flags = le16(header + 8);
        entry.method = le16(header + 10);
        entry.crc = le32(header + 16);
        entry.compressedSize = le32(header + 20);
        entry.uncompressedSize = le32(header + 24);
        entry.nameLength = le16(header + 28);
        const std::uint64_t extraLength = le16(header + 30);
        const std::uint64_t commentLength = le16(header + 32);
        entry.localHeaderOffset = le32(header + 42);
        const std::uint64_t recordSize =
            directoryHeaderSize + entry.nameLength + extraLength + commentLength;
        if (recordSize > directorySize - at)
            fail(damaged);
        entry.nameOffset = at + directoryHeaderSize;

        // ZIP64 keeps the values that do not fit in 32 bits in an extra field.
        const char* extra = header + directoryHeaderSize + entry.nameLength;
        const char* extraEnd = extra + extraLength;
        while (extraEnd - extra >= 4) {
            const std::uint16_t id = le16(extra);
            const std::uint16_t length = le16(extra + 2);
            const char* field = extra + 4;
            if (length > extraEnd - field)
                fail(damaged);
            if (id == zip64ExtraField) {
                const char* fieldEnd = field + length;
                for (std::uint64_t* value :
                     {&entry.uncompressedSize, &entry.compressedSize, &entry.localHeaderOffset}) {
                    if (*value != 0xFFFFFFFF)
                        continue;
                    if (fieldEnd - field < 8)
                        fail(damaged);
                    *value = le64(field);
                    field += 8;
                }
            }
            extra += 4 + length;
        }
        m_entries.push_back(entry);
        at += recordSize;
    }
}

QByteArrayView ZipArchive::storedName(const Entry& entry) const {
    return m_directory.sliced(qsizetype(entry.nameOffset), entry.nameLength);
}

QByteArray ZipArchive::name(const Entry& entry) const {
    QByteArray bytes = storedName(entry).toByteArray();
    bytes.replace('\\', '/');
    return bytes;
}

bool ZipArchive::nameEquals(const Entry& entry, QByteArrayView name) const {
    const QByteArrayView stored = storedName(entry);
    return stored.size() == name.size() &&
           std::equal(stored.begin(), stored.end(), name.begin(),
                      [](char s, char n) { return normalised(s) == n; });
}

bool ZipArchive::nameEqualsIgnoringCase(const Entry& entry, QByteArrayView name) const {
    const QByteArrayView stored = storedName(entry);
    if (isAscii(stored) && isAscii(name))
        return stored.size() == name.size() &&
               std::equal(stored.begin(), stored.end(), name.begin(),
                          [](char s, char n) { return asciiLowered(s) == asciiLowered(n); });
    return QString::fromUtf8(this->name(entry))
               .compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
}

QByteArray ZipArchive::read(const Entry& entry) const {
    if (entry.flags & encryptedFlag)
        fail(entry, QStringLiteral("it is encrypted, which the launcher cannot read"));
    if (entry.method != storedMethod && entry.method != deflateMethod)
        fail(entry,
             QStringLiteral("it is compressed with method %1, which the launcher cannot read")
                 .arg(entry.method));
    if (entry.uncompressedSize > maximumMemberSize)
        fail(entry, QStringLiteral("it would take %1 MiB of memory, more than the launcher reads")
                        .arg(entry.uncompressedSize >> 20));

    const char* data = m_data.data();
    const std::uint64_t size = std::uint64_t(m_data.size());
    const std::uint64_t local = entry.localHeaderOffset;
    if (local > size || size - local < localHeaderSize ||
        le32(data + local) != localHeaderSignature)
        fail(entry, QStringLiteral("its header is damaged"));
    const std::uint64_t start =
        local + localHeaderSize + le16(data + local + 26) + le16(data + local + 28);
    if (start > size || entry.compressedSize > size - start)
        fail(entry, QStringLiteral("it reaches beyond the end of the file"));

    const char* packed = data + start;
    QByteArray content;
    if (entry.method == storedMethod) {
        if (entry.compressedSize != entry.uncompressedSize)
            fail(entry, QStringLiteral("its stored size is damaged"));
        content = QByteArray(packed, qsizetype(entry.uncompressedSize));
    } else {
        // One byte more than declared shows a member that inflates beyond its size.
        content = QByteArray(qsizetype(entry.uncompressedSize + 1), Qt::Uninitialized);
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            fail(entry, QStringLiteral("it cannot be decompressed"));
        stream.next_out = reinterpret_cast<Bytef*>(content.data());
        stream.avail_out = uInt(content.size());
        std::uint64_t remaining = entry.compressedSize;
        int status = Z_OK;
        while (status == Z_OK) {
            if (stream.avail_in == 0) {
                const uInt chunk = uInt(std::min<std::uint64_t>(remaining, 1u << 30));
                stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
                stream.avail_in = chunk;
                packed += chunk;
                remaining -= chunk;
            }
            status = inflate(&stream, Z_NO_FLUSH);
            if (status == Z_BUF_ERROR && stream.avail_in == 0 && remaining > 0)
                status = Z_OK;
        }
        const std::uint64_t produced = stream.total_out;
        inflateEnd(&stream);
        if (status != Z_STREAM_END || produced != entry.uncompressedSize)
            fail(entry, QStringLiteral("its compressed data is damaged"));
        content.truncate(qsizetype(produced));
    }
    if (crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())) !=
        entry.crc)
        fail(entry, QStringLiteral("its content is damaged (CRC mismatch)"));
    return content;
}
