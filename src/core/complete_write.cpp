#include "core/complete_write.h"

#include <QFileDevice>

bool writeCompletely(QFileDevice& file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    // A flush cut short keeps the rest buffered; the next one meets the failure.
    for (qint64 buffered = file.bytesToWrite(); !file.flush();) {
        if (file.bytesToWrite() >= buffered)
            return false;
        buffered = file.bytesToWrite();
    }
    return true;
}
