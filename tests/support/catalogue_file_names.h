#pragma once

#include "core/addons/addon_catalogue.h"

#include <QStringList>

// The file names of a catalogue's addons, in its order.
inline QStringList catalogueFileNames(const AddonCatalogue& addons)
{
    QStringList names;
    for (const AddonRecord& addon : addons)
        names.append(addon.fileName);
    return names;
}
