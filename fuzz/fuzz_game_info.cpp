// Arbitrary bytes as a game definition.

#include "core/launch/game_definition.h"
#include "input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const GameInfo info = parseGameInfo(fuzzLines(data, size));
    if (info.loadEntries.join(u' ') != info.load)
        std::abort();
    return 0;
}
