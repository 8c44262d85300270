#include "core/launch/engine_parameters.h"

#include "core/launch/game_definition.h"

#include <array>

namespace {

// Appends each text as one parameter, in the order given.
template <typename... Texts>
void addEngineParameters(EngineParameters& parameters, const Texts&... texts)
{
    (parameters.append(EngineParameter{texts, std::nullopt}), ...);
}

} // namespace

std::optional<QString> detailPresetFile(int detailPresetIndex)
{
    static const std::array<const char*, 7> files{
        nullptr,
        "launcher-resource/detail-default.cfg",
        "launcher-resource/detail-verylow.cfg",
        "launcher-resource/detail-low.cfg",
        "launcher-resource/detail-normal.cfg",
        "launcher-resource/detail-high.cfg",
        "launcher-resource/detail-veryhigh.cfg",
    };
    if (detailPresetIndex < 0 || detailPresetIndex >= int(files.size()) ||
        !files[detailPresetIndex])
        return std::nullopt;
    return QString::fromLatin1(files[detailPresetIndex]);
}

EngineParameters buildEngineParameters(const LaunchSettings& settings)
{
    const PlayerChoices& choices = settings.choices;
    EngineParameters parameters;
    addEngineParameters(parameters, QStringLiteral("-iwad"), settings.dataArchive);
    if (!choices.addonFileName.isEmpty() && choices.launchWithAddon) {
        addEngineParameters(parameters, QStringLiteral("-file"));
        if (!choices.addonFileName.contains(u':')) {
            addEngineParameters(parameters, choices.addonFileName);
        } else {
            for (const QString& archive : choices.addonFileName.split(u':')) {
                const GameInfo info = readGameInfo(archive);
                parameters.append({info.load, info.loadEntries});
            }
        }
    }
    if (choices.displacementTexturesIndex == 1)
        addEngineParameters(parameters, QStringLiteral("-file"), QStringLiteral("vor_dt.pk3"));
    if (const auto preset = detailPresetFile(choices.detailPresetIndex))
        addEngineParameters(parameters, QStringLiteral("+exec"), *preset);
    addEngineParameters(parameters, QStringLiteral("+set"), QStringLiteral("vor_devcomswitch"),
                        choices.developerCommentary ? QStringLiteral("1") : QStringLiteral("0"));
    // An index past the codes cannot come from the window; it adds nothing rather than a
    // language setting without a language.
    if (choices.languageIndex >= 1 && choices.languageIndex <= settings.languageCodes.size())
        addEngineParameters(parameters, QStringLiteral("+set"), QStringLiteral("language"),
                            settings.languageCodes[choices.languageIndex - 1]);
    for (const QString& argument : settings.passThroughArguments)
        addEngineParameters(parameters, argument);
    return parameters;
}

std::optional<QString> textInDoubleQuotes(const QString& entry)
{
    if (entry.size() >= 2 && entry.startsWith(u'"') && entry.endsWith(u'"'))
        return entry.mid(1, entry.size() - 2);
    return std::nullopt;
}

QStringList engineArguments(const EngineParameters& parameters)
{
    QStringList arguments;
    for (const EngineParameter& parameter : parameters) {
        if (!parameter.loadEntries) {
            arguments.append(parameter.text);
            continue;
        }
        for (const QString& entry : *parameter.loadEntries) {
            const QString argument = textInDoubleQuotes(entry).value_or(entry);
            if (!argument.isEmpty())
                arguments.append(argument);
        }
    }
    return arguments;
}
