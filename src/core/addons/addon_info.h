#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What an addon's "addoninfo.txt" says about it.
struct AddonInfo {
    QString title;
    QString credits;
    QString creditsFull;
    QString description;
    QString requirements;
    std::int32_t previewImageCount = 0;
};

// Reads the descriptor's lines; keys with the suffix "_" + language (none for
// exactly "en") stand beside the plain ones, and the last line naming a result
// wins. A text the descriptor does not give is the process's text for its
// absence ("missing requirements" in English). Throws LauncherError naming a
// "previewimages" value that is no number.
AddonInfo parseAddonInfo(const QStringList& lines, const QString& launcherLanguage);

// A whole 32-bit number: optional sign, then decimal digits, or "$", "x" or
// "0x" and hexadecimal, "&" and octal, "%" and binary digits.
std::optional<std::int32_t> parseInteger(const QString& text);
