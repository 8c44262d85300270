#pragma once

#include "zip/archive_error.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The file of a ZIP archive, opened for reading at any offset. Each platform
// has its own implementation (archive_file_posix.cpp, archive_file_windows.cpp)
// that gives the same messages: a missing file, a folder, a pipe or device,
// and a file that cannot be read are told apart.
class ArchiveFile {
public:
    // `fileName` is UTF-8 on Windows, the file system's bytes elsewhere.
    explicit ArchiveFile(const std::string& fileName);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    const std::string& fileName() const { return m_fileName; }
    std::uint64_t size() const { return m_size; }

    // Exactly `length` bytes from `offset`, which the caller has checked
    // against size(). Nothing is mapped: a file cut short meanwhile, as a
    // copy over it does, is an error ("it ended early"), never a fault.
    std::string read(std::uint64_t offset, std::uint64_t length) const;

    // The same, read into memory that this file keeps while it is open, for
    // a large region read many times (the central directory). One region at a
    // time: a second call releases the first.
    std::string_view hold(std::uint64_t offset, std::uint64_t length);

private:
    struct System; // the platform's handle, and the held region
    [[noreturn]] void failWithSystemError(const char* problem) const;
    void readInto(char* bytes, std::uint64_t offset, std::uint64_t length) const;

    std::string m_fileName;
    std::unique_ptr<System> m_system;
    std::uint64_t m_size = 0;
};
