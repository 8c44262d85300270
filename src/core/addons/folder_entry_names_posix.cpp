#include "core/addons/folder_entry_names.h"

#include <QScopeGuard>

#include <dirent.h>

#include <cerrno>

// readdir() rather than a directory iterator, which builds a path for every
// entry: in a folder of 10,000 archives, that took longer than the system's
// reading of the folder.
std::optional<QString> forEachFolderEntryName(const std::function<void(std::string_view)>& take)
{
    DIR* folder = ::opendir(".");
    if (!folder)
        return qt_error_string(errno);
    const auto closing = qScopeGuard([folder] { ::closedir(folder); });
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry)
            return errno == 0 ? std::nullopt : std::optional(qt_error_string(errno));
        take(entry->d_name);
    }
}
