#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

// Calls `take` with the name of every entry of the current folder, as the
// system's bytes (UTF-8 where the system names files in UTF-16). The
// system's reason when the folder cannot be read to its end.
std::optional<QString> forEachFolderEntryName(const std::function<void(std::string_view)>& take);
