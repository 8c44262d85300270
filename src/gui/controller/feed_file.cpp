/*
 * Gathers waiting bytes chunk by chunk until a read comes back empty or the limit is reached.
 */
#include "gui/controller/feed_file.h"

#include <algorithm>

QByteArray FeedFile::readAvailable(qint64 limit)
{
    QByteArray result;
    if (!isOpen())
        return result;
    char buffer[4096];
    while (result.size() < limit) {
        // After a full first chunk, a limit of 5000 leaves 904 bytes to ask for.
        const qint64 count =
            readSome(buffer, std::min<qint64>(sizeof buffer, limit - result.size()));
        if (count == 0)
            break;
        result.append(buffer, count);
    }
    return result;
}
