// Arbitrary bytes as a settings file: reading, writing and reading again must
// give the same values, and a second write the same bytes.

#include "core/settings/ini_document.h"
#include "core/text/text_rules.h"
#include "input.h"

#include <cstdlib>

namespace {

// The values that the format carries unchanged: reading trims a value and
// takes one pair of outer quotes off, by design.
bool survivesReading(const QString& value)
{
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                        value.back() == value.front();
    return value == trimControlAndBlank(value) && !quoted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList keys{"DevCommentary", "DisplacementTextures", "LaunchWithAddon", "addonTitle",
                           "addonFileName"};
    IniDocument document = IniDocument::parse(fuzzBytes(data, size));
    for (const QString& key : keys) {
        if (const auto value = document.value("Launcher", key); value && survivesReading(*value))
            document.setValue("Launcher", key, *value);
    }
    document.setValue("Launcher", "DevCommentary", "1");
    const QByteArray written = document.toBytes();
    const IniDocument reread = IniDocument::parse(written);
    for (const QString& key : keys) {
        if (document.value("Launcher", key) != reread.value("Launcher", key))
            std::abort();
    }
    if (reread.toBytes() != written)
        std::abort();
    return 0;
}
