#include "core/addons/preview_images.h"

#include "core/addons/tile_picture.h"
#include "core/archive/archive_members.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace {

// n when the stored name reads "preview/<n>.jpg", n written as "%d" writes it.
std::optional<std::int32_t> previewNumber(std::string_view stored, bool ignoreCase,
                                          std::int32_t count)
{
    const auto letter = [&](char c) {
        return ignoreCase ? ZipArchive::foldedNameByte(c) : ZipArchive::comparedNameByte(c);
    };
    constexpr std::string_view prefix = "preview/";
    constexpr std::string_view suffix = ".jpg";
    if (stored.size() <= prefix.size() + suffix.size())
        return std::nullopt;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (letter(stored[i]) != prefix[i])
            return std::nullopt;
    }
    const std::size_t digitsEnd = stored.size() - suffix.size();
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (letter(stored[digitsEnd + i]) != suffix[i])
            return std::nullopt;
    }
    if (stored[prefix.size()] == '0')
        return std::nullopt;
    std::int64_t number = 0;
    for (std::size_t i = prefix.size(); i < digitsEnd; ++i) {
        if (stored[i] < '0' || stored[i] > '9')
            return std::nullopt;
        number = number * 10 + (stored[i] - '0');
        if (number > count)
            return std::nullopt;
    }
    return std::int32_t(number);
}

} // namespace

void readPreviewImages(const QString& archiveName, std::int32_t count,
                       const std::function<void(qsizetype images)>& found,
                       const std::function<bool(std::optional<QByteArray> bytes)>& take)
{
    if (count <= 0) {
        found(0);
        return;
    }
    std::set<std::int32_t> named;                        // exactly named members
    std::map<std::int32_t, ZipArchive::Entry> extracted; // the last in any letter case
    try {
        const ZipArchive archive = openArchive(archiveName);
        archive.forEachEntry([&](const ZipArchive::Entry& entry) {
            if (const auto number = previewNumber(entry.storedName, false, count))
                named.insert(*number);
            if (const auto number = previewNumber(entry.storedName, true, count))
                extracted[*number] = entry;
        });
        found(qsizetype(named.size()));
        for (const std::int32_t number : named) {
            const ZipArchive::Entry& entry = extracted.at(number);
            std::optional<QByteArray> bytes;
            try {
                bytes = QByteArray::fromStdString(archive.read(entry, pictureMemberLimit));
            } catch (const ArchiveError&) {
                // A damaged image is left out like a missing one.
            }
            if (!take(std::move(bytes)))
                return;
        }
    } catch (const ArchiveError&) {
        // An archive that cannot be read shows no preview.
        found(0);
    }
}
