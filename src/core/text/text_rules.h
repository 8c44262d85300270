#pragma once

#include <QString>
#include <QStringList>

// Small text rules shared by the file formats the launcher reads.

// Lowers only the letters A to Z, so that keys compare the same in every locale.
QString asciiLower(const QString& text);

// Removes characters with codes 0 to 32 from both ends.
QString trimControlAndBlank(const QString& text);

// Whether text shown on screen breaks its line at the character: LF, CR,
// U+0085, U+2028 or U+2029.
bool isLineBreak(QChar c);
// The text with a blank for each line break, for a place that holds one line.
QString onOneLine(const QString& text);

// Lines end at CR LF, a lone CR or a lone LF; a terminator at the very end
// adds no empty line.
QStringList splitTextLines(const QString& text);

// The text with its placeholder ("%d" or "%s", as translators keep them in
// catalogue texts) replaced by the value.
QString substituted(const QString& format, QStringView placeholder, const QString& value);

// The text with each of its placeholders ("%d" or "%s") replaced by the next
// value, in turn; what a value holds is never taken for a placeholder.
QString substitutedInTurn(const QString& format, const QStringList& values);
