// Arbitrary bytes as a menu definition with the game's language list.

#include "core/launch/language_options.h"
#include "input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    parseLanguageOptions(fuzzLines(data, size));
    return 0;
}
