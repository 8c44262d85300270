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

std::uint16_t le16(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint16_t(b[0] | b[1] << 8);
}

std::uint32_t le32(const char* p)
{
    return le16(p) | std::uint32_t(le16(p + 2)) << 16;
}

std::uint64_t le64(const char* p)
{
    return le32(p) | std::uint64_t(le32(p + 4)) << 32;
}

char normalised(char c)
{
    return c == '\\' ? '/' : c;
}

char asciiLowered(char c)
{
    c = normalised(c);
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

QString directoryDamaged()
{
    return QStringLiteral("the archive's directory is damaged");
}

QString tooLarge(std::uint64_t bytes)
{
    return QStringLiteral("it would take %1 MiB of memory, more than the launcher reads")
        .arg(bytes >> 20);
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

} // namespace

ZipArchive::ZipArchive(const QString& fileName)
    : m_fileName(fileName)
    , m_file(fileName)
{
    if (fileName.isEmpty())
        throw LauncherError(QStringLiteral("An archive without a name cannot be read."));
    const QFileInfo info(fileName);
    if (!info.exists())
        fail(QStringLiteral("the file does not exist"));
    if (info.isDir())
        fail(QStringLiteral("this is a folder, not a ZIP archive"));
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("the file cannot be opened (%1)").arg(m_file.errorString()));
    m_size = std::uint64_t(m_file.size());
    if (m_size < endOfDirectorySize)
        fail(QStringLiteral("not a ZIP archive"));
    findCentralDirectory();
}

QByteArray ZipArchive::readAt(std::uint64_t offset, std::uint64_t length) const
{
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (!m_file.seek(qint64(offset)) || m_file.read(bytes.data(), bytes.size()) != bytes.size())
        fail(QStringLiteral("the file cannot be read (%1)").arg(m_file.errorString()));
    return bytes;
}

void ZipArchive::fail(const QString& problem) const
{
    throw LauncherError(QDir::toNativeSeparators(m_fileName) + QStringLiteral(": ") + problem +
                        u'.');
}

void ZipArchive::fail(const Entry& entry, const QString& problem) const
{
    fail(QStringLiteral("member \"%1\": %2").arg(QString::fromUtf8(name(entry)), problem));
}

void ZipArchive::findCentralDirectory()
{
    // The end record lies within the last 64 KiB (its comment) of the file, a
    // ZIP64 locator right before it.
    const std::uint64_t size = m_size;
    const std::uint64_t tailLength =
        std::min<std::uint64_t>(size, endOfDirectorySize + 0xFFFF + zip64LocatorSize);
    const std::uint64_t tailStart = size - tailLength;
    m_tail = readAt(tailStart, tailLength);
    const char* data = m_tail.constData();

    std::uint64_t end = 0;
    bool found = false;
    for (std::uint64_t at = tailLength - endOfDirectorySize + 1; at-- > 0;) {
        if (le32(data + at) == endOfDirectorySignature &&
            at + endOfDirectorySize + le16(data + at + 20) <= tailLength) {
            end = at;
            found = true;
            break;
        }
    }
    if (!found)
        fail(QStringLiteral("not a ZIP archive"));

    std::uint64_t count = le16(data + end + 10);
    std::uint64_t directorySize = le32(data + end + 12);
    std::uint64_t directoryOffset = le32(data + end + 16);
    if ((count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) &&
        end >= zip64LocatorSize && le32(data + end - zip64LocatorSize) == zip64LocatorSignature) {
        const std::uint64_t record = le64(data + end - zip64LocatorSize + 8);
        if (record > size || size - record < zip64EndSize)
            fail(directoryDamaged());
        const QByteArray zip64End = readAt(record, zip64EndSize);
        if (le32(zip64End.constData()) != zip64EndSignature)
            fail(directoryDamaged());
        count = le64(zip64End.constData() + 32);
        directorySize = le64(zip64End.constData() + 40);
        directoryOffset = le64(zip64End.constData() + 48);
    }
    if (directoryOffset > size || directorySize > size - directoryOffset ||
        count > directorySize / directoryHeaderSize)
        fail(directoryDamaged());
    m_entryCount = count;
    if (directoryOffset >= tailStart) {
        m_directory = QByteArrayView(m_tail).sliced(qsizetype(directoryOffset - tailStart),
                                                    qsizetype(directorySize));
        return;
    }
    // A large directory is mapped: the page cache serves it without a copy.
    const uchar* mapped = m_file.map(qint64(directoryOffset), qint64(directorySize));
    if (!mapped)
        fail(QStringLiteral("the file cannot be read (%1)").arg(m_file.errorString()));
    m_directory = QByteArrayView(reinterpret_cast<const char*>(mapped), qsizetype(directorySize));
}

void ZipArchive::forEachEntry(const std::function<void(const Entry&)>& visit) const
{
    const char* directory = m_directory.data();
    const std::uint64_t directorySize = std::uint64_t(m_directory.size());
    std::uint64_t at = 0;
    for (std::uint64_t i = 0; i < m_entryCount; ++i) {
        if (directorySize - at < directoryHeaderSize || le32(directory + at) != directorySignature)
            fail(directoryDamaged());
        const char* header = directory + at;
        Entry entry;
        entry.flags = le16(header + 8);
        entry.method = le16(header + 10);
        entry.crc = le32(header + 16);
        entry.compressedSize = le32(header + 20);
        entry.uncompressedSize = le32(header + 24);
        const std::uint64_t nameLength = le16(header + 28);
        const std::uint64_t extraLength = le16(header + 30);
        const std::uint64_t commentLength = le16(header + 32);
        entry.localHeaderOffset = le32(header + 42);
        const std::uint64_t recordSize =
            directoryHeaderSize + nameLength + extraLength + commentLength;
        if (recordSize > directorySize - at)
            fail(directoryDamaged());
        entry.storedName = QByteArrayView(header + directoryHeaderSize, qsizetype(nameLength));

        // ZIP64 keeps the values that do not fit in 32 bits in an extra field.
        const char* extra = header + directoryHeaderSize + nameLength;
        const char* extraEnd = extra + extraLength;
        while (extraEnd - extra >= 4) {
            const std::uint16_t id = le16(extra);
            const std::uint16_t length = le16(extra + 2);
            const char* field = extra + 4;
            if (length > extraEnd - field)
                fail(directoryDamaged());
            if (id == zip64ExtraField) {
                const char* fieldEnd = field + length;
                for (std::uint64_t* value :
                     {&entry.uncompressedSize, &entry.compressedSize, &entry.localHeaderOffset}) {
                    if (*value != 0xFFFFFFFF)
                        continue;
                    if (fieldEnd - field < 8)
                        fail(directoryDamaged());
                    *value = le64(field);
                    field += 8;
                }
            }
            extra += 4 + length;
        }
        visit(entry);
        at += recordSize;
    }
}

QByteArray ZipArchive::name(const Entry& entry)
{
    QByteArray bytes = entry.storedName.toByteArray();
    bytes.replace('\\', '/');
    return bytes;
}

bool ZipArchive::nameEquals(const Entry& entry, QByteArrayView name)
{
    const QByteArrayView stored = entry.storedName;
    return stored.size() == name.size() &&
           std::equal(stored.begin(), stored.end(), name.begin(),
                      [](char s, char n) { return normalised(s) == n; });
}

bool ZipArchive::nameEqualsIgnoringCase(const Entry& entry, QByteArrayView name)
{
    const QByteArrayView stored = entry.storedName;
    if (isAscii(stored) && isAscii(name))
        return stored.size() == name.size() &&
               std::equal(stored.begin(), stored.end(), name.begin(),
                          [](char s, char n) { return asciiLowered(s) == asciiLowered(n); });
    return QString::fromUtf8(ZipArchive::name(entry))
               .compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0;
}

QByteArray ZipArchive::read(const Entry& entry) const
{
    if (entry.flags & encryptedFlag)
        fail(entry, QStringLiteral("it is encrypted, which the launcher cannot read"));
    if (entry.method != storedMethod && entry.method != deflateMethod)
        fail(entry,
             QStringLiteral("it is compressed with method %1, which the launcher cannot read")
                 .arg(entry.method));
    if (entry.uncompressedSize > maximumMemberSize)
        fail(entry, tooLarge(entry.uncompressedSize));

    const std::uint64_t size = m_size;
    const std::uint64_t local = entry.localHeaderOffset;
    if (local > size || size - local < localHeaderSize)
        fail(entry, QStringLiteral("its header is damaged"));
    const QByteArray header = readAt(local, localHeaderSize);
    if (le32(header.constData()) != localHeaderSignature)
        fail(entry, QStringLiteral("its header is damaged"));
    const std::uint64_t start =
        local + localHeaderSize + le16(header.constData() + 26) + le16(header.constData() + 28);
    if (start > size || entry.compressedSize > size - start)
        fail(entry, QStringLiteral("it reaches beyond the end of the file"));
    if (entry.compressedSize > maximumMemberSize)
        fail(entry, tooLarge(entry.compressedSize));
    const QByteArray packed = readAt(start, entry.compressedSize);

    if (entry.method == storedMethod) {
        if (entry.compressedSize != entry.uncompressedSize)
            fail(entry, QStringLiteral("its stored size is damaged"));
        return checked(entry, packed);
    }
    // One byte more than declared shows a member that inflates beyond its size.
    QByteArray content(qsizetype(entry.uncompressedSize + 1), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        fail(entry, QStringLiteral("it cannot be decompressed"));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = uInt(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(content.data());
    stream.avail_out = uInt(content.size());
    const int status = inflate(&stream, Z_FINISH);
    const std::uint64_t produced = stream.total_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != entry.uncompressedSize)
        fail(entry, QStringLiteral("its compressed data is damaged"));
    content.truncate(qsizetype(produced));
    return checked(entry, content);
}

QByteArray ZipArchive::checked(const Entry& entry, const QByteArray& content) const
{
    if (crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())) !=
        entry.crc)
        fail(entry, QStringLiteral("its content is damaged (CRC mismatch)"));
    return content;
}
