// Arbitrary bytes as a translation catalogue, applied to the launcher's texts
// as the launcher applies one: whatever entries survive.

#include "core/i18n/po_catalogue.h"
#include "core/i18n/translatable_texts.h"
#include "input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QList<PoCatalogue::DroppedEntry> dropped;
    const PoCatalogue catalogue = PoCatalogue::parse(fuzzBytes(data, size), dropped);
    TranslatableTexts texts;
    texts.applyCatalogue(catalogue);
    return 0;
}
