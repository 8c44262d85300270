#include "zip/archive_file.h"

#include <windows.h>

#include <algorithm>

namespace {

std::wstring wideName(const std::string& utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(std::max(length, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), length);
    return wide;
}

// The system's own wording of an error code, as UTF-8, with the code.
std::string systemMessage(DWORD code)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide(text ? text : L"", length);
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.' ||
                             wide.back() == L' '))
        wide.pop_back();
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(std::size_t(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr,
                        nullptr);
    // A "%1" in the wording stands for the file, which the message names first.
    for (std::size_t at = utf8.find("%1"); at != std::string::npos; at = utf8.find("%1"))
        utf8.replace(at, 2, "the file");
    return (utf8.empty() ? std::string("unknown error") : utf8) + ", error " + std::to_string(code);
}

} // namespace

struct ArchiveFile::System {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string held;

    ~System()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

ArchiveFile::ArchiveFile(const std::string& fileName)
    : m_fileName(fileName)
    , m_system(std::make_unique<System>())
{
    // Backup semantics open a folder too, so that it is told apart from a
    // file that cannot be opened; sharing everything lets the game folder's
    // files be replaced while an archive is read.
    m_system->handle =
        CreateFileW(wideName(m_fileName).c_str(), GENERIC_READ,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (m_system->handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            throwArchiveError(m_fileName, archiveProblem::missing);
        SetLastError(error);
        failWithSystemError(archiveProblem::cannotOpen);
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(m_system->handle) == FILE_TYPE_DISK &&
        GetFileInformationByHandle(m_system->handle, &information) &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        throwArchiveError(m_fileName, archiveProblem::folder);
    if (GetFileType(m_system->handle) != FILE_TYPE_DISK)
        throwArchiveError(m_fileName, archiveProblem::notRegular);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(m_system->handle, &size))
        failWithSystemError(archiveProblem::cannotOpen);
    m_size = std::uint64_t(size.QuadPart);
}

ArchiveFile::~ArchiveFile() = default;

void ArchiveFile::failWithSystemError(const char* problem) const
{
    throwArchiveError(m_fileName, problem, {systemMessage(GetLastError())});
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
        // The offset travels with each read, so no shared file position is moved.
        OVERLAPPED at{};
        at.Offset = DWORD((offset + done) & 0xFFFFFFFFu);
        at.OffsetHigh = DWORD((offset + done) >> 32);
        const auto chunk = DWORD(std::min<std::uint64_t>(length - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(m_system->handle, bytes + done, chunk, &got, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF)
                throwArchiveError(m_fileName, archiveProblem::endedEarly);
            failWithSystemError(archiveProblem::cannotRead);
        }
        if (got == 0)
            throwArchiveError(m_fileName, archiveProblem::endedEarly);
        done += got;
    }
}

std::string_view ArchiveFile::hold(std::uint64_t offset, std::uint64_t length)
{
    m_system->held = read(offset, length);
    return m_system->held;
}
