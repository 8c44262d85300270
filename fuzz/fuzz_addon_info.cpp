// Arbitrary bytes as an addon descriptor, in several launcher languages.

#include "core/addons/addon_info.h"
#include "core/launcher_error.h"
#include "input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines = fuzzLines(data, size);
    for (const QString language : {"en", "de", ""}) {
        try {
            parseAddonInfo(lines, language);
        } catch (const LauncherError&) {
        }
    }
    return 0;
}
