#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

// A ZIP archive opened for reading members into memory. Opening reads the
// central directory of the mapped file; every offset and size it names is
// checked against the file's real size before use. Stored and deflate members
// are read, ZIP64 and data descriptors understood, CRC-32 verified.
// Every failure is a LauncherError naming the archive (and member).
class ZipArchive {
public:
    // Members that would inflate beyond this are refused, not read.
    static constexpr std::uint64_t maximumMemberSize = 256u << 20;

    struct Entry {
        std::uint32_t nameOffset = 0; // into the central directory
        std::uint16_t nameLength = 0;
        std::uint16_t flags = 0;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t uncompressedSize = 0;
        std::uint64_t localHeaderOffset = 0;
    };

    explicit ZipArchive(const QString& fileName);

    const std::vector<Entry>& entries() const { return m_entries; }

    // The stored name, with every "\" read as "/".
    QByteArray name(const Entry& entry) const;
    // Whether the stored name equals `name` byte for byte ("\" read as "/").
    bool nameEquals(const Entry& entry, QByteArrayView name) const;
    // The same, ignoring letter case.
    bool nameEqualsIgnoringCase(const Entry& entry, QByteArrayView name) const;

    QByteArray read(const Entry& entry) const;

private:
    [[noreturn]] void fail(const QString& problem) const;
    [[noreturn]] void fail(const Entry& entry, const QString& problem) const;
    QByteArrayView storedName(const Entry& entry) const;
    void readCentralDirectory();

    QString m_fileName;
    QFile m_file;
    QByteArrayView m_data; // the whole file, mapped
    QByteArrayView m_directory;
    std::vector<Entry> m_entries;
};
