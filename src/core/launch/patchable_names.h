#pragma once

#include <QByteArrayView>
#include <QString>

// Distributors rename the engine and the data archive by overwriting these
// fields in the built executable; the width never changes.
inline constexpr int engineNameFieldWidth = 63;
inline constexpr int dataArchiveNameFieldWidth = 64;

extern const char engineNameField[engineNameFieldWidth + 1];
extern const char dataArchiveNameField[dataArchiveNameFieldWidth + 1];

// A field's bytes as text: UTF-8; bytes that are no UTF-8 are kept so that
// they encode back unchanged (on Windows: read in the system's 8-bit code page).
QString decodePatchedName(QByteArrayView field);

// The whole field text, read at its full width from the executable's data.
QString rawEngineExecutable();
QString rawDataArchive();

// Keeps the part before the first ":"; a text without ":" stays whole.
void cutAtColon(QString& text);
