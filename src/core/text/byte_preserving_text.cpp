#include "core/text/byte_preserving_text.h"

namespace {

constexpr char16_t firstEscape = 0xDC80;

// The length of the UTF-8 sequence that starts at `bytes[0]`, or 0 when no
// valid sequence starts there.
qsizetype validSequenceLength(QByteArrayView bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    const qsizetype length = lead < 0x80   ? 1
                             : lead < 0xC0 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                                           : 4;
    if (length == 0 || length > bytes.size() || !bytes.first(length).isValidUtf8())
        return 0;
    return length;
}

bool isEscape(char16_t c)
{
    return c >= firstEscape && c <= 0xDCFF;
}

} // namespace

QString decodeKeepingBytes(QByteArrayView bytes)
{
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    QString text;
    qsizetype runStart = 0; // of valid UTF-8 not yet decoded
    qsizetype at = 0;
    while (at < bytes.size()) {
        if (const qsizetype length = validSequenceLength(bytes.sliced(at))) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(bytes.sliced(runStart, at - runStart));
        text += QChar(char16_t(firstEscape - 0x80 + static_cast<unsigned char>(bytes[at])));
        runStart = ++at;
    }
    return text + QString::fromUtf8(bytes.sliced(runStart));
}

QByteArray encodeKeepingBytes(QStringView text)
{
    QByteArray bytes;
    qsizetype runStart = 0; // of text not yet encoded
    for (qsizetype at = 0; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            ++at; // a pair, whatever its low half
            continue;
        }
        if (!isEscape(c))
            continue;
        bytes += text.sliced(runStart, at - runStart).toUtf8();
        bytes += char(c - firstEscape + 0x80);
        runStart = at + 1;
    }
    return bytes + text.sliced(runStart).toUtf8();
}
