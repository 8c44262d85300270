#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Text from bytes that are meant to be UTF-8 but need not be (arguments and
// file names on POSIX, lines of a file written by others), kept so that the
// same bytes can be written back. Valid UTF-8 is decoded as usual; each byte
// of a sequence that is no UTF-8 becomes the lone surrogate U+DC80 to U+DCFF,
// which decoded UTF-8 never holds (Python's "surrogateescape").
QString decodeKeepingBytes(QByteArrayView bytes);

// UTF-8 of the text, with each lone surrogate U+DC80 to U+DCFF written back
// as the byte it stands for.
QByteArray encodeKeepingBytes(QStringView text);
