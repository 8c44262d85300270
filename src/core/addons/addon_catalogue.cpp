#include "core/addons/addon_catalogue.h"

#include "core/addons/addon_info.h"
#include "core/addons/addon_selection.h"
#include "core/archive/archive_members.h"
#include "core/launcher_error.h"
#include "core/text/file_name_rules.h"

#include <QCollator>
#include <QDir>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

namespace {

// The folder listing matches "*.vor" itself, so that it sees names that are no UTF-8.
bool isAddonArchiveName(std::string_view name)
{
    constexpr std::string_view extension = ".vor";
    return name.size() >= extension.size() &&
           std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char e, char n) { return e == char(std::tolower((unsigned char)n)); });
}

} // namespace

QStringList addonArchiveNames(QStringList& errors)
{
    QStringList names;
    std::error_code failure;
    for (std::filesystem::directory_iterator entry(".", failure), end; !failure && entry != end;
         entry.increment(failure)) {
        const std::u8string name8 = entry->path().filename().u8string();
        const std::string bytes(name8.begin(), name8.end());
        if (!isAddonArchiveName(bytes))
            continue;
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString name = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        if (utf8.hasError())
            errors.append(LauncherError(TextId::addonNameNotUtf8, {shownPath(name)}).message());
        else if (fitsTheSelection(name))
            names.append(name);
    }
    if (failure)
        errors.append(LauncherError(TextId::gameFolderUnreadable,
                                    {shownPath(QDir::currentPath()),
                                     systemReason(QString::fromStdString(failure.message()))})
                          .message());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

AddonRecord readAddon(const QString& fileName, const QString& launcherLanguage)
{
    const QString path = QDir::current().filePath(fileName);
    const auto lines = readMemberLines(path, QStringLiteral("addoninfo.txt"));
    if (!lines) {
        AddonInfo bare{fileName, {}, {}, {}, {}, 0};
        return {fileName, false, bare};
    }
    try {
        return {fileName, true, parseAddonInfo(*lines, launcherLanguage)};
    } catch (const LauncherError& error) {
        // The descriptor's own error does not know which archive it came from.
        throw LauncherError(TextId::addonInfoFault, {shownPath(path), error.message()});
    }
}

QStringList scanAddonFiles(AddonCatalogue& addonFiles, const QString& launcherLanguage)
{
    addonFiles.clear();
    QStringList errors;
    for (const QString& name : addonArchiveNames(errors)) {
        try {
            addonFiles.append(readAddon(name, launcherLanguage));
        } catch (const LauncherError& error) {
            errors.append(error.message());
        }
    }
    return errors;
}

const AddonRecord* findAddon(const AddonCatalogue& addonFiles, const QString& fileName)
{
    const auto record =
        std::find_if(addonFiles.begin(), addonFiles.end(), [&](const AddonRecord& candidate) {
            return sameFileName(candidate.fileName, fileName);
        });
    return record == addonFiles.end() ? nullptr : &*record;
}
