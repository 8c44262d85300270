#pragma once

#include <QString>

#include <optional>

// Any text as one value of the settings file, so that it reads back exactly:
// a backslash is doubled, and each character that reading would drop or
// change becomes \uXXXX (its UTF-16 code in hexadecimal): control characters
// and halves of a surrogate pair without the other anywhere, blanks and
// quotes at either end.
QString escapedValue(const QString& text);

// The text that escapedValue wrote; nothing when `value` holds a backslash
// that starts neither "\\" nor "\u" with four hexadecimal digits.
std::optional<QString> unescapedValue(const QString& value);
