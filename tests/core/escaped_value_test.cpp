/*
 * Checks that escapedValue and unescapedValue undo each other, so that a text survives being kept
 * as a value in the settings file. A fixed table pins the exact spelling in both directions, a
 * list of broken escapes must be refused, and random texts then travel through IniDocument's
 * writer and parser.
 */
#include "core/settings/ini_document.h"
#include "core/text/escaped_value.h"
#include "support/qt_printing.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(EscapedValue, WritesWhatReadingWouldLoseAsEscapes)
{
    const struct {
        QString text, value;
    } cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a=b [c] ;d", "a=b [c] ;d"},
        {" edge ", "\\u0020edge\\u0020"},
        {"in side", "in side"},
        {"\"quoted\"", "\\u0022quoted\\u0022"},
        {"'single'", "\\u0027single\\u0027"},
        {"in\"side'", "in\"side\\u0027"},
        {"C:\\games\\", "C:\\\\games\\\\"},
        {"tab\there", "tab\\u0009here"},
        {"\\u0041", "\\\\u0041"},
        {"x", "x"},
        {" ", "\\u0020"},
        {"\x7f", "\\u007F"},
        {QString::fromUtf8("Größe 日本 🎮"), QString::fromUtf8("Größe 日本 🎮")},
        {QString::fromUtf8("\u00a0nbsp\u00a0"), QString::fromUtf8("\u00a0nbsp\u00a0")},
        {QString("a") + QChar(0xd800) + "b" + QChar(0xdc80), "a\\uD800b\\uDC80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(escapedValue(c.text), c.value);
        EXPECT_EQ(unescapedValue(c.value), c.text);
    }
}

TEST(EscapedValue, AnEscapeItNeverWritesIsNoValue)
{
    for (const QString value :
         {"\\", "a\\", "\\x", "\\u", "\\u12", "\\u12G4", "\\U0041", "\\n", "ok\\u004"})
        EXPECT_EQ(unescapedValue(value), std::nullopt) << value.toStdString();
    // Reading accepts more than writing produces: escapedValue leaves ä as it is and spells its
    // hex digits in upper case.
    EXPECT_EQ(unescapedValue("\\u00e4\\u00C4"), QString::fromUtf8("äÄ")) << "either case of digits";
}

// The reader of the settings file is the oracle: every generated text, as a
// value in a file, reads back as itself.
TEST(EscapedValue, GeneratedTextsReadBackThroughTheSettingsFormat)
{
    const std::u16string pool = u" \t=[];\"'\\#:%&<>|^aZ09äßéøłжЖ日本\u00a0\u3000\U0001F3AE";
    std::mt19937 random(32);
    for (int round = 0; round < 2000; ++round) {
        const int length = std::uniform_int_distribution<int>(0, 40)(random);
        QString text;
        while (text.size() < length) {
            // Both bounds are inclusive, so the last index drawn is the high surrogate's and the
            // low one never comes alone. A pair added at 39 of 40 units makes 41: length is a
            // minimum.
            const char16_t unit =
                pool[std::uniform_int_distribution<size_t>(0, pool.size() - 2)(random)];
            text += QChar(unit);
            // The astral character, the pool's last two UTF-16 units, comes whole.
            if (QChar::isHighSurrogate(unit))
                text += QChar(pool.back());
        }
        IniDocument written;
        written.setValue("Section", "Key", escapedValue(text));
        const IniDocument read = IniDocument::parse(written.toBytes());
        const std::optional<QString> value = read.value("Section", "Key");
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(unescapedValue(*value), text) << "round " << round;
    }
}

} // namespace
