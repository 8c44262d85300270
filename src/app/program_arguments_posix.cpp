#include "app/program_arguments.h"
#include "core/text/byte_preserving_text.h"

QStringList programArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(decodeKeepingBytes(argv[i]));
    return arguments;
}
