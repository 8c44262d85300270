#include "core/addons/file_replacement.h"

#include <QDir>

#include <windows.h>

std::optional<QString> moveOver(const QString& source, const QString& target)
{
    // Unlike rename(), which refuses an existing target on Windows.
    if (!MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(source).utf16()),
                     reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(target).utf16()),
                     MOVEFILE_REPLACE_EXISTING))
        return qt_error_string(int(GetLastError()));
    return std::nullopt;
}
