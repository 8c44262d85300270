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
    m_descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_descriptor < 0)
        m_error = QString::fromLocal8Bit(std::strerror(errno));
}

FeedFile::~FeedFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QByteArray FeedFile::readAvailable()
{
    QByteArray result;
    if (m_descriptor < 0)
        return result;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(m_descriptor, buffer, sizeof buffer);
        if (count > 0) {
            result.append(buffer, count);
            continue;
        }
        // 0: the end for now (a pipe without writers reads as ended until
        // the next one opens it); EAGAIN: a writer, but nothing new.
        if (count < 0 && errno == EINTR)
            continue;
        return result;
    }
}
