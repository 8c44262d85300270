#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>

// A ZIP archive opened for reading members into memory. Opening reads the
// file's tail and finds the central directory; the directory is walked, never
// copied into a table, so that a look-up in an archive of many thousand
// entries costs one pass over its bytes. Every offset and size is checked
// against the file's real size before use. Stored and deflate members are
// read, ZIP64 and data descriptors understood, CRC-32 verified. Every failure
// is a LauncherError naming the archive (and member).
class ZipArchive {
public:
    // Members that would take more memory than this are refused, not read.
    static constexpr std::uint64_t maximumMemberSize = 256u << 20;

    struct Entry {
        QByteArrayView storedName; // as stored; "\" is read as "/" when compared
        std::uint16_t flags = 0;
        std::uint16_t method = 0;
        std::uint32_t crc = 0;
        std::uint64_t compressedSize = 0;
        std::uint64_t uncompressedSize = 0;
        std::uint64_t localHeaderOffset = 0;
    };

    explicit ZipArchive(const QString& fileName);

    std::uint64_t entryCount() const { return m_entryCount; }

    // Visits every entry in directory order. Throws when the directory is
    // damaged; the entries visited before stay valid while the archive lives.
    void forEachEntry(const std::function<void(const Entry&)>& visit) const;

    // The stored name with every "\" read as "/".
    static QByteArray name(const Entry& entry);
    // Whether the stored name equals `name` byte for byte ("\" read as "/").
    static bool nameEquals(const Entry& entry, QByteArrayView name);
    // The same, ignoring letter case.
    static bool nameEqualsIgnoringCase(const Entry& entry, QByteArrayView name);

    QByteArray read(const Entry& entry) const;

private:
    [[noreturn]] void fail(const QString& problem) const;
    [[noreturn]] void fail(const Entry& entry, const QString& problem) const;
    // Exactly `length` bytes from `offset`, which the caller has checked.
    QByteArray readAt(std::uint64_t offset, std::uint64_t length) const;
    // The content, once its CRC-32 matches the directory's.
    QByteArray checked(const Entry& entry, const QByteArray& content) const;
    void findCentralDirectory();

    QString m_fileName;
    mutable QFile m_file;
    std::uint64_t m_size = 0;
    QByteArray m_tail;          // the file's last bytes, where small archives keep everything
    QByteArrayView m_directory; // within m_tail or mapped from the file
    std::uint64_t m_entryCount = 0;
};
