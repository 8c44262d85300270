#include "gui/controller/feed_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FeedFile::FeedFile(const QString& path)
{
    // Without O_NONBLOCK, opening a pipe would wait for its first writer, and
    // reading it for every next line.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // A folder opens too, and then reads as nothing for ever.
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        m_error = QString::fromLocal8Bit(std::strerror(EISDIR));
        ::close(descriptor);
        return;
    }
    m_handle = descriptor;
}

FeedFile::~FeedFile()
{
    if (isOpen())
        ::close(static_cast<int>(m_handle));
}

qint64 FeedFile::readSome(char* buffer, qint64 size)
{
    for (;;) {
        const ssize_t count = ::read(static_cast<int>(m_handle), buffer, static_cast<size_t>(size));
        // 0: the end for now (a pipe without writers reads as ended until
        // the next one opens it); EAGAIN: a writer, but nothing new.
        if (count >= 0 || errno != EINTR)
            return count > 0 ? count : 0;
    }
}
