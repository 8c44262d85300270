#include "gui/controller/feed_file.h"

#include <windows.h>

FeedFile::FeedFile(const QString& path)
{
    // Shared for writing: the program that feeds the file keeps it open.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        m_error = qt_error_string(static_cast<int>(GetLastError()));
        return;
    }
    m_handle = reinterpret_cast<qintptr>(file);
}

FeedFile::~FeedFile()
{
    if (isOpen())
        CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

qint64 FeedFile::readSome(char* buffer, qint64 size)
{
    // At the end ReadFile reads nothing, and goes on where it stopped once
    // the file has grown.
    DWORD count = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(m_handle), buffer, static_cast<DWORD>(size), &count,
                  nullptr))
        return 0;
    return count;
}
