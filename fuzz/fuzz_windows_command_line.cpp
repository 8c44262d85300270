// Arbitrary parameters (UTF-16 text split at zero characters; a parameter
// whose first character is 1 is a "load" entry written in double quotes): the
// Windows command line gives each back to the C run time, as Microsoft
// describes its reading, and a script's check and the command prompt's form
// of that line stay within it.

#include "core/launch/windows_command_line.h"
#include "input.h"
#include "support/windows_arguments.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
    EngineParameters parameters;
    QStringList expected{"vor.exe"};
    for (const QString& piece : text.split(QChar(0))) {
        if (piece.startsWith(QChar(1))) {
            const QString entry = piece.mid(1);
            parameters.append({u'"' + entry + u'"', QStringList{u'"' + entry + u'"'}});
            expected.append(entry); // an empty one too: it stands as ""
        } else {
            parameters.append({piece, std::nullopt});
            if (!piece.isEmpty())
                expected.append(piece);
        }
    }
    const QStringList words = commandLineWords(parameters);
    if (referenceWindowsArguments(windowsCommandLine("vor.exe", words)) != expected)
        std::abort();
    const auto readAsCommand = parameterReadAsCommand("vor.cmd", words);
    if (readAsCommand && !words.contains(*readAsCommand))
        std::abort();
    const PastableCommandLine pasted = commandPromptLine("C:\\Vor", "vor.exe", words);
    if (pasted.refusedPart
            ? !words.contains(*pasted.refusedPart) || !pasted.line.isEmpty()
            : !pasted.line.startsWith(QStringLiteral("cd /d \"C:\\Vor\" && vor.exe")))
        std::abort();
    return 0;
}
