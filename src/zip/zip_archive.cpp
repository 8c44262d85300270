#include "zip/zip_archive.h"

#include <zlib.h>

#include <algorithm>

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
constexpr std::uint64_t initialInflateBuffer = 64u << 10;
// The compressed bytes read at a time for the start of a member, at most.
constexpr std::uint64_t startChunkSize = 16u << 10;
constexpr std::uint64_t startChunkSlack = 1u << 10;
// The file's last bytes read first, for the end record.
constexpr std::uint64_t shortTail = 1u << 10;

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

std::string mebibytes(std::uint64_t bytes)
{
    return std::to_string(bytes >> 20);
}

const std::string& nonEmptyName(const std::string& fileName)
{
    if (fileName.empty())
        throw ArchiveError({}, {}, archiveProblem::noName);
    return fileName;
}

} // namespace

ZipArchive::ZipArchive(std::string fileName)
    : m_file(nonEmptyName(fileName))
{
    if (m_file.size() < endOfDirectorySize)
        fail(archiveProblem::notZip);
    findCentralDirectory();
}

void ZipArchive::fail(const char* problem, std::vector<std::string> values) const
{
    throwArchiveError(m_file.fileName(), problem, std::move(values));
}

void ZipArchive::fail(const Entry& entry, const char* problem,
                      std::vector<std::string> values) const
{
    throw ArchiveError(m_file.fileName(), name(entry), problem, std::move(values));
}

void ZipArchive::findCentralDirectory()
{
    // The end record lies within the last 64 KiB (its comment) of the file, a
    // ZIP64 locator right before it. Most archives have no comment: a short
    // tail then holds the end record and the locator, so that a small
    // archive is not read whole.
    const std::uint64_t size = m_file.size();
    const std::uint64_t longestTail =
        std::min<std::uint64_t>(size, endOfDirectorySize + 0xFFFF + zip64LocatorSize);
    std::uint64_t tailLength = std::min(longestTail, shortTail);
    std::uint64_t end = 0;
    for (;;) {
        m_tail = m_file.read(size - tailLength, tailLength);
        bool found = false;
        // Searched from the file's end, as the longest tail would be.
        for (std::uint64_t at = tailLength - endOfDirectorySize + 1; at-- > 0;) {
            if (le32(m_tail.data() + at) == endOfDirectorySignature &&
                at + endOfDirectorySize + le16(m_tail.data() + at + 20) <= tailLength) {
                end = at;
                found = at >= zip64LocatorSize || tailLength == longestTail;
                break;
            }
        }
        if (found)
            break;
        if (tailLength == longestTail)
            fail(archiveProblem::notZip);
        tailLength = longestTail;
    }
    const char* data = m_tail.data();

    std::uint64_t count = le16(data + end + 10);
    std::uint64_t directorySize = le32(data + end + 12);
    std::uint64_t directoryOffset = le32(data + end + 16);
    if ((count == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) &&
        end >= zip64LocatorSize && le32(data + end - zip64LocatorSize) == zip64LocatorSignature) {
        const std::uint64_t record = le64(data + end - zip64LocatorSize + 8);
        if (record > size || size - record < zip64EndSize)
            fail(archiveProblem::directoryDamaged);
        const std::string zip64End = m_file.read(record, zip64EndSize);
        if (le32(zip64End.data()) != zip64EndSignature)
            fail(archiveProblem::directoryDamaged);
        count = le64(zip64End.data() + 32);
        directorySize = le64(zip64End.data() + 40);
        directoryOffset = le64(zip64End.data() + 48);
    }
    if (directoryOffset > size || directorySize > size - directoryOffset ||
        count > directorySize / directoryHeaderSize)
        fail(archiveProblem::directoryDamaged);
    if (directorySize > maximumMemberSize)
        fail(archiveProblem::directoryTooLarge, {mebibytes(directorySize)});
    m_entryCount = count;
    std::uint64_t tailStart = size - tailLength;
    // A directory beyond the short tail, but no longer than the longest, is
    // read as the tail would have held it.
    if (directoryOffset < tailStart && size - directoryOffset <= longestTail) {
        tailStart = directoryOffset;
        m_tail = m_file.read(tailStart, size - tailStart);
    }
    if (directoryOffset >= tailStart) {
        m_directory = std::string_view(m_tail).substr(directoryOffset - tailStart, directorySize);
        return;
    }
    // A large directory stays in memory while the archive lives.
    m_directory = m_file.hold(directoryOffset, directorySize);
}

void ZipArchive::forEachEntry(const std::function<void(const Entry&)>& visit) const
{
    const char* directory = m_directory.data();
    const std::uint64_t directorySize = m_directory.size();
    std::uint64_t at = 0;
    for (std::uint64_t i = 0; i < m_entryCount; ++i) {
        if (directorySize - at < directoryHeaderSize || le32(directory + at) != directorySignature)
            fail(archiveProblem::directoryDamaged);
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
            fail(archiveProblem::directoryDamaged);
        entry.storedName = std::string_view(header + directoryHeaderSize, nameLength);

        // ZIP64 keeps the values that do not fit in 32 bits in an extra field.
        const char* extra = header + directoryHeaderSize + nameLength;
        const char* extraEnd = extra + extraLength;
        while (extraEnd - extra >= 4) {
            const std::uint16_t id = le16(extra);
            const std::uint16_t length = le16(extra + 2);
            const char* field = extra + 4;
            if (length > extraEnd - field)
                fail(archiveProblem::directoryDamaged);
            if (id == zip64ExtraField) {
                const char* fieldEnd = field + length;
                for (std::uint64_t* value :
                     {&entry.uncompressedSize, &entry.compressedSize, &entry.localHeaderOffset}) {
                    if (*value != 0xFFFFFFFF)
                        continue;
                    if (fieldEnd - field < 8)
                        fail(archiveProblem::directoryDamaged);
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

std::string ZipArchive::name(const Entry& entry)
{
    std::string bytes(entry.storedName);
    std::transform(bytes.begin(), bytes.end(), bytes.begin(), comparedNameByte);
    return bytes;
}

bool ZipArchive::nameEquals(const Entry& entry, std::string_view name)
{
    const std::string_view stored = entry.storedName;
    return stored.size() == name.size() &&
           std::equal(stored.begin(), stored.end(), name.begin(),
                      [](char s, char n) { return comparedNameByte(s) == n; });
}

std::uint64_t ZipArchive::dataStart(const Entry& entry, std::uint64_t maximumSize) const
{
    if (entry.flags & encryptedFlag)
        fail(entry, archiveProblem::encrypted);
    if (entry.method != storedMethod && entry.method != deflateMethod)
        fail(entry, archiveProblem::method, {std::to_string(entry.method)});
    const std::uint64_t limit = std::min(maximumSize, maximumMemberSize);
    if (entry.uncompressedSize > limit)
        fail(entry, archiveProblem::memberTooLarge, {mebibytes(entry.uncompressedSize)});

    const std::uint64_t size = m_file.size();
    const std::uint64_t local = entry.localHeaderOffset;
    if (local > size || size - local < localHeaderSize)
        fail(entry, archiveProblem::headerDamaged);
    const std::string header = m_file.read(local, localHeaderSize);
    if (le32(header.data()) != localHeaderSignature)
        fail(entry, archiveProblem::headerDamaged);
    const std::uint64_t start =
        local + localHeaderSize + le16(header.data() + 26) + le16(header.data() + 28);
    if (start > size || entry.compressedSize > size - start)
        fail(entry, archiveProblem::beyondEnd);
    // No compressor makes more of `limit` bytes than zlib's compressBound()
    // says: a member of more is padded, and its bytes are not read either.
    const std::uint64_t packedLimit = limit + (limit >> 12) + (limit >> 14) + (limit >> 25) + 13;
    if (entry.compressedSize > std::min(packedLimit, maximumMemberSize))
        fail(entry, archiveProblem::memberTooLarge, {mebibytes(entry.compressedSize)});
    if (entry.method == storedMethod && entry.compressedSize != entry.uncompressedSize)
        fail(entry, archiveProblem::storedSizeDamaged);
    return start;
}

std::string ZipArchive::read(const Entry& entry, std::uint64_t maximumSize) const
{
    const std::uint64_t start = dataStart(entry, maximumSize);
    std::string packed = m_file.read(start, entry.compressedSize);
    if (entry.method == storedMethod)
        return checked(entry, std::move(packed));
    // The buffer grows with the data actually produced, so that a size the
    // directory overstates costs no memory; one byte more than declared
    // shows a member that inflates beyond its size.
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        fail(entry, archiveProblem::cannotDecompress);
    stream.next_in = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_in = uInt(packed.size());
    std::string content;
    std::uint64_t produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (produced == content.size()) {
            if (content.size() > entry.uncompressedSize)
                break;
            content.resize(std::min<std::uint64_t>(
                entry.uncompressedSize + 1,
                std::max<std::uint64_t>(2 * content.size(), initialInflateBuffer)));
        }
        stream.next_out = reinterpret_cast<Bytef*>(content.data() + produced);
        stream.avail_out = uInt(content.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = stream.total_out;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != entry.uncompressedSize)
        fail(entry, archiveProblem::dataDamaged);
    content.resize(produced);
    return checked(entry, std::move(content));
}

std::string ZipArchive::readStart(const Entry& entry, std::uint64_t length,
                                  std::uint64_t maximumSize) const
{
    if (length >= entry.uncompressedSize)
        return read(entry, maximumSize);
    const std::uint64_t start = dataStart(entry, maximumSize);
    if (entry.method == storedMethod)
        return m_file.read(start, length);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        fail(entry, archiveProblem::cannotDecompress);
    std::string content(length, '\0');
    stream.next_out = reinterpret_cast<Bytef*>(content.data());
    stream.avail_out = uInt(length);
    std::string packed;
    std::uint64_t taken = 0;
    int status = Z_OK;
    while (status == Z_OK && stream.avail_out > 0) {
        if (stream.avail_in == 0) {
            if (taken == entry.compressedSize)
                break;
            // A short start needs about as many compressed bytes, and room
            // for the blocks' headers.
            const std::uint64_t chunk =
                std::min({startChunkSize, length + startChunkSlack, entry.compressedSize - taken});
            packed = m_file.read(start + taken, chunk);
            taken += chunk;
            stream.next_in = reinterpret_cast<Bytef*>(packed.data());
            stream.avail_in = uInt(packed.size());
        }
        status = inflate(&stream, Z_NO_FLUSH);
    }
    inflateEnd(&stream);
    // The member is longer than `length`: all of it must have come.
    if (stream.avail_out > 0)
        fail(entry, archiveProblem::dataDamaged);
    return content;
}

std::string ZipArchive::checked(const Entry& entry, std::string content) const
{
    if (crc32(0, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size())) != entry.crc)
        fail(entry, archiveProblem::contentDamaged);
    return content;
}
