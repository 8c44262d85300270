#include "gui/controller/feed_file.h"

QByteArray FeedFile::readAvailable()
{
    QByteArray result;
    if (!isOpen())
        return result;
    char buffer[4096];
    while (const qint64 count = readSome(buffer, sizeof buffer))
        result.append(buffer, count);
    return result;
}
