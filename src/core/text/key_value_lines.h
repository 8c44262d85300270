#pragma once

#include <QString>

#include <optional>

// The rules shared by the line formats read from archives: the addon
// descriptor, the game definition and the menu definition.

// Removes a "//" comment that is not part of "://" and trims what is left;
// a line without comment comes back as it was.
QString stripComment(const QString& line);

struct KeyValue {
    QString key; // trimmed, letters A to Z lowered
    QString value;
};

// A "key = value" line after stripComment; empty for a line that is empty or
// holds no "=".
std::optional<KeyValue> parseKeyValueLine(const QString& line);
