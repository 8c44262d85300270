#include "input.h"

#include "core/archive/archive_members.h"
#include "core/text/text_rules.h"

QStringList fuzzLines(const std::uint8_t* data, std::size_t size)
{
    return splitTextLines(decodeMemberText(fuzzBytes(data, size)));
}
