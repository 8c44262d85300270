#include "core/startup/command_line.h"

#include "core/text/text_rules.h"

namespace {

bool startsWithOption(const QString& argument, QLatin1StringView option)
{
    return asciiLower(argument.left(option.size())) == option;
}

QString withoutOneTrailingSeparator(QString folder)
{
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    const qsizetype count = arguments.size();
    qsizetype i = 0;
    while (i < count) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < count;
        if (hasValue && startsWithOption(argument, QLatin1StringView("-launcher_mainpath"))) {
            result.launcherMainPath = withoutOneTrailingSeparator(arguments[i + 1]) + u'/';
            i += 2;
        } else if (hasValue && startsWithOption(argument, QLatin1StringView("-launcher_lang"))) {
            result.launcherLanguage = arguments[i + 1];
            i += 2;
        } else if (hasValue && startsWithOption(argument, QLatin1StringView("-launcher_set"))) {
            // An empty name, as an empty language code, asks for nothing.
            result.launcherSet = arguments[i + 1].isEmpty()
                                     ? std::nullopt
                                     : std::optional<QString>(arguments[i + 1]);
            i += 2;
        } else {
            result.passThroughArguments.append(argument);
            i += 1;
        }
    }
    return result;
}
