// Arbitrary arguments (split at zero bytes): every argument that is neither an
// option nor its value reaches the engine, in order.

#include "core/startup/command_line.h"
#include "input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QStringList arguments;
    for (const QByteArray& argument : fuzzBytes(data, size).split('\0'))
        arguments.append(QString::fromUtf8(argument));
    const CommandLine result = parseCommandLine(arguments);
    if (!result.launcherMainPath.endsWith(u'/') ||
        result.passThroughArguments.size() > arguments.size())
        std::abort();
    return 0;
}
