#include "gui/controller/feed_file.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FeedFile::FeedFile(const QString& path)
{
    // Without O_NONBLOCK, opening a pipe would wait for its first writer, and
    // reading it for every next line.
    m_handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (!isOpen())
        m_error = QString::fromLocal8Bit(std::strerror(errno));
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
