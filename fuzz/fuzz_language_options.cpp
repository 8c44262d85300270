// Arbitrary bytes as a menu definition with the game's language list.

#include "fuzz_input.h"
#include "launch/language_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    parseLanguageOptions(fuzzLines(data, size));
    return 0;
}
