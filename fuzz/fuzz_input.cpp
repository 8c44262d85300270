#include "fuzz_input.h"

#include "addons/archive_members.h"
#include "app/text_rules.h"

QStringList fuzzLines(const std::uint8_t* data, std::size_t size)
{
    return splitTextLines(decodeMemberText(fuzzBytes(data, size)));
}
