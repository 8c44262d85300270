/*
 * Walks the current folder with a directory_iterator and reports iteration errors through an error
 * code instead of an exception.
 */
#include "core/addons/folder_entry_names.h"

#include <filesystem>

std::optional<QString> forEachFolderEntryName(const std::function<void(std::string_view)>& take)
{
    std::error_code failure;
    for (std::filesystem::directory_iterator entry(".", failure), end; !failure && entry != end;
         entry.increment(failure)) {
        const std::u8string name = entry->path().filename().u8string();
        // The view points into `name`, so it ends with this pass.
        take(std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
    }
    if (failure)
        return QString::fromStdString(failure.message());
    return std::nullopt;
}
