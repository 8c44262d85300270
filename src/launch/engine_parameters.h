#pragma once

#include "launch_settings.h"

#include <QStringList>

#include <optional>

// The preset configuration that "+exec" runs for an item of the detail list;
// empty for "Use last settings" and any index outside the list.
std::optional<QString> detailPresetFile(int detailPresetIndex);

// Appends each text as one parameter, in the order given.
template <typename... Texts>
void addEngineParameters(QStringList& parameters, const Texts&... texts) {
    (parameters.append(texts), ...);
}

// The engine's parameters, one element per engine argument.
QStringList buildEngineParameters(const LaunchSettings& settings);
