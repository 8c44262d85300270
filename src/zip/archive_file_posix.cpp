#include "zip/archive_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t hugePage = 2u << 20;

struct FreeMemory {
    void operator()(char* bytes) const { std::free(bytes); }
};

} // namespace

struct ArchiveFile::System {
    int descriptor = -1;
    std::unique_ptr<char[], FreeMemory> held;

    ~System()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

ArchiveFile::ArchiveFile(const std::string& fileName)
    : m_fileName(fileName)
    , m_system(std::make_unique<System>())
{
    // Opening a pipe would wait for a writer, opening a device may act on it:
    // only a regular file is opened, and without waiting in case the path
    // changes in between (the descriptor is checked again below).
    struct stat named {};
    if (::stat(m_fileName.c_str(), &named) == 0) {
        if (S_ISDIR(named.st_mode))
            throwArchiveError(m_fileName, archiveProblem::folder);
        if (!S_ISREG(named.st_mode))
            throwArchiveError(m_fileName, archiveProblem::notRegular);
    }
    m_system->descriptor = ::open(m_fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_system->descriptor < 0) {
        if (errno == ENOENT)
            throwArchiveError(m_fileName, archiveProblem::missing);
        failWithSystemError(archiveProblem::cannotOpen);
    }
    struct stat status {};
    if (::fstat(m_system->descriptor, &status) != 0)
        failWithSystemError(archiveProblem::cannotOpen);
    if (S_ISDIR(status.st_mode))
        throwArchiveError(m_fileName, archiveProblem::folder);
    if (!S_ISREG(status.st_mode))
        throwArchiveError(m_fileName, archiveProblem::notRegular);
    ::fcntl(m_system->descriptor, F_SETFL, ::fcntl(m_system->descriptor, F_GETFL) & ~O_NONBLOCK);
    m_size = std::uint64_t(status.st_size);
}

ArchiveFile::~ArchiveFile() = default;

void ArchiveFile::failWithSystemError(const char* problem) const
{
    throwArchiveError(m_fileName, problem, {std::strerror(errno)});
}

std::string ArchiveFile::read(std::uint64_t offset, std::uint64_t length) const
{
    std::string bytes(length, '\0');
    readInto(bytes.data(), offset, length);
    return bytes;
}

void ArchiveFile::readInto(char* bytes, std::uint64_t offset, std::uint64_t length) const
{
    std::uint64_t done = 0;
    while (done < length) {
        const ssize_t got =
            ::pread(m_system->descriptor, bytes + done, length - done, off_t(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failWithSystemError(archiveProblem::cannotRead);
        if (got == 0)
            throwArchiveError(m_fileName, archiveProblem::endedEarly);
        done += std::uint64_t(got);
    }
}

std::string_view ArchiveFile::hold(std::uint64_t offset, std::uint64_t length)
{
    // In huge pages where the system offers them: faulting a few fresh
    // megabytes in page by page cost four times the read itself.
    m_system->held.reset();
    // Never empty: aligned_alloc may answer a request for nothing with nothing.
    const std::size_t capacity = (std::size_t(length) / hugePage + 1) * hugePage;
    m_system->held.reset(static_cast<char*>(std::aligned_alloc(hugePage, capacity)));
    if (!m_system->held)
        throw std::bad_alloc();
    ::madvise(m_system->held.get(), capacity, MADV_HUGEPAGE);
    readInto(m_system->held.get(), offset, length);
    return std::string_view(m_system->held.get(), std::size_t(length));
}
