#include "app/program_arguments.h"

#include <windows.h> // and shellapi.h with it, for CommandLineToArgvW

QStringList programArguments(int, char**)
{
    QStringList arguments;
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.append(QString::fromWCharArray(words[i]));
    LocalFree(words);
    return arguments;
}
