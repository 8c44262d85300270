#include "core/launch/patchable_names.h"

#include "core/text/byte_preserving_text.h"

// `used` keeps each field as one contiguous run of bytes in the executable even
// where the compiler could see every reader.
[[gnu::used]] const char engineNameField[engineNameFieldWidth + 1] =
    "vor.exe:PADDINGPADDINGPADDINGPADDINGFORYOURHEXEDITMODIFICATIONS";
[[gnu::used]] const char dataArchiveNameField[dataArchiveNameFieldWidth + 1] =
    "vor.ipk3:PADDINGPADDINGPADDINGPADDINGFORYOURHEXEDITMODIFICATIONS";

namespace {

// Reads through a volatile pointer so that the compiler cannot replace the
// patched bytes by the text it compiled in, nor stop at a zero byte.
QString readField(const char* field, int width)
{
    const volatile char* bytes = field;
    QByteArray text(width, '\0');
    for (int i = 0; i < width; ++i)
        text[i] = bytes[i];
    return decodePatchedName(text);
}

} // namespace

QString decodePatchedName(QByteArrayView field)
{
#ifdef Q_OS_WIN
    return field.isValidUtf8() ? QString::fromUtf8(field) : QString::fromLocal8Bit(field);
#else
    // File names are bytes here: keep those that are no UTF-8 for exec.
    return decodeKeepingBytes(field);
#endif
}

QString rawEngineExecutable()
{
    return readField(engineNameField, engineNameFieldWidth);
}

QString rawDataArchive()
{
    return readField(dataArchiveNameField, dataArchiveNameFieldWidth);
}

void cutAtColon(QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0)
        text.truncate(colon);
}
