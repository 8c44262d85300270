#pragma once

#include "core/launch/launch_settings.h"

#include <QList>
#include <QStringList>

#include <optional>

// One engine parameter. The "load" list of a several-addon launch also keeps
// its entries, since an argument vector passes each entry on its own.
struct EngineParameter {
    QString text;
    std::optional<QStringList> loadEntries;
};

using EngineParameters = QList<EngineParameter>;

// The preset configuration that "+exec" runs for an item of the detail list;
// empty for "Use last settings" and any index outside the list.
std::optional<QString> detailPresetFile(int detailPresetIndex);

// The engine's parameters. With several addons, each archive's game definition
// is read for its "load" list; an archive that cannot be read throws
// LauncherError before anything is started.
EngineParameters buildEngineParameters(const LaunchSettings& settings);

// The text between the double quotes of a "load" entry written in them, else
// nothing.
std::optional<QString> textInDoubleQuotes(const QString& entry);

// The argument vector: one argument per parameter, except that each entry of a
// "load" list becomes an argument of its own, without its enclosing double
// quotes, and empty entries add none.
QStringList engineArguments(const EngineParameters& parameters);
