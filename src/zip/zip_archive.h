#pragma once

#include "zip/archive_file.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A ZIP archive opened for reading members into memory. Opening reads the
// file's tail and its central directory into memory; the directory is walked,
// never copied into a table, so that a look-up in an archive of many thousand
// entries costs one pass over its bytes. Nothing is mapped: an archive
// rewritten in place while it is open gives errors, never a crash. Every
// offset and size is checked against the file's real size before use. Stored
// and deflate members are read, ZIP64 and data descriptors understood, CRC-32
// verified. Every failure is an ArchiveError naming the archive (and member).
//
// Standard C++, the system's file interface (archive_file.h) and zlib only: a
// program that only reads archives starts without loading the toolkit.
class ZipArchive {
public:
    // Members, and central directories, that would take more memory than
    // this are refused, not read.
    static constexpr std::uint64_t maximumMemberSize = 256u << 20;

    struct Entry {
        std::string_view storedName; // as stored; "\" is read as "/" when compared
        std::uint16_t flags = 0;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t uncompressedSize = 0;
        std::uint64_t localHeaderOffset = 0;
    };

    // `fileName` as ArchiveFile takes it; messages show it as it is.
    explicit ZipArchive(std::string fileName);

    std::uint64_t entryCount() const { return m_entryCount; }

    // Visits every entry in directory order. Throws when the directory is
    // damaged; the entries visited before stay valid while the archive lives.
    void forEachEntry(const std::function<void(const Entry&)>& visit) const;

    // A byte of a stored name as names compare: "\" read as "/".
    static constexpr char comparedNameByte(char c) { return c == '\\' ? '/' : c; }
    // The same with the letters A to Z lowered, where letter case is ignored.
    static constexpr char foldedNameByte(char c)
    {
        c = comparedNameByte(c);
        return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }

    // The stored name with every "\" read as "/".
    static std::string name(const Entry& entry);
    // Whether the stored name equals `name` byte for byte ("\" read as "/").
    static bool nameEquals(const Entry& entry, std::string_view name);

    // Refuses, before reading anything, a member larger than `maximumSize`.
    std::string read(const Entry& entry, std::uint64_t maximumSize = maximumMemberSize) const;
    // The member's first `length` bytes, or the whole member when it is no
    // longer, for which no more of it is read and inflated than they need.
    // Refuses what read() refuses; only a whole member's CRC-32 is checked.
    std::string readStart(const Entry& entry, std::uint64_t length,
                          std::uint64_t maximumSize = maximumMemberSize) const;

private:
    [[noreturn]] void fail(const char* problem, std::vector<std::string> values = {}) const;
    [[noreturn]] void fail(const Entry& entry, const char* problem,
                           std::vector<std::string> values = {}) const;
    // Where the member's data starts, once what read() refuses is ruled out.
    std::uint64_t dataStart(const Entry& entry, std::uint64_t maximumSize) const;
    // The content, once its CRC-32 matches the directory's.
    std::string checked(const Entry& entry, std::string content) const;
    void findCentralDirectory();

    ArchiveFile m_file;
    std::string m_tail;           // the file's last bytes, where small archives keep everything
    std::string_view m_directory; // within m_tail or held by m_file
    std::uint64_t m_entryCount = 0;
};
