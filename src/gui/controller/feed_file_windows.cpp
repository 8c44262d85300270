#include "gui/controller/feed_file.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

FeedFile::FeedFile(const QString& path)
{
    // Shared for writing: the program that feeds the file keeps it open.
    m_descriptor = _wsopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDONLY | _O_BINARY,
                           _SH_DENYNO, _S_IREAD);
    if (m_descriptor < 0)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
}

FeedFile::~FeedFile()
{
    if (m_descriptor >= 0)
        _close(m_descriptor);
}

QByteArray FeedFile::readAvailable()
{
    QByteArray result;
    if (m_descriptor < 0)
        return result;
    char buffer[4096];
    for (;;) {
        // 0 is the end for now; the file may grow again.
        const int count = _read(m_descriptor, buffer, sizeof buffer);
        if (count <= 0)
            return result;
        result.append(buffer, count);
    }
}
