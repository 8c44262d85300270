#pragma once

#include <QByteArrayView>

class QFileDevice;

// Writes all of `bytes` to `file` and flushes them; false when the system
// takes them not all. A write or flush that the system cuts short (a full
// disk) is tried again for the rest, so that a failure leaves the system's
// reason in the file's errorString(), not an unknown error.
bool writeCompletely(QFileDevice& file, QByteArrayView bytes);
