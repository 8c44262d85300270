// Arbitrary bytes as a settings file's addon sets: reading either refuses
// the section with the launcher's error or gives sets that, written back
// and read again, are the same sets, and a second write the same bytes.

#include "core/launcher_error.h"
#include "core/settings/addon_sets_section.h"
#include "input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    IniDocument document = IniDocument::parse(fuzzBytes(data, size));
    QList<AddonSet> sets;
    try {
        sets = addonSetsOf(document);
    } catch (const LauncherError&) {
        return 0;
    }
    for (const AddonSet& set : sets) {
        if (!isValidSetName(set.name) || set.fileNames.isEmpty())
            std::abort();
    }
    setAddonSets(document, sets);
    const QByteArray written = document.toBytes();
    IniDocument reread = IniDocument::parse(written);
    if (addonSetsOf(reread) != sets)
        std::abort();
    setAddonSets(reread, sets);
    if (reread.toBytes() != written)
        std::abort();
    return 0;
}
