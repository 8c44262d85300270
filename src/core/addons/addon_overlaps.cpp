#include "core/addons/addon_overlaps.h"

#include "core/archive/archive_members.h"
#include "zip/archive_error.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <string_view>

namespace {

// Members the launcher reads from every addon; the engine never looks at them.
bool isLaunchersOwn(std::string_view foldedName)
{
    return foldedName == "addoninfo.txt" || foldedName == "gameinfo.txt" ||
           foldedName.starts_with("preview/");
}

} // namespace

// Numbers paths, the same number for the same bytes. Open addressing over one
// buffer of names: a first computation numbers hundreds of thousands of
// paths, and a node and a string allocated for each took most of its time.
class AddonOverlapFinder::PathNumbers {
public:
    std::uint32_t number(std::string_view path)
    {
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        const std::size_t hash = std::hash<std::string_view>()(path);
        for (std::size_t at = hash & (m_slots.size() - 1);; at = (at + 1) & (m_slots.size() - 1)) {
            Slot& slot = m_slots[at];
            if (slot.length == unused) {
                slot = {hash, m_names.size(), std::uint32_t(path.size()), m_count++};
                m_names.append(path);
                return slot.number;
            }
            if (slot.hash == hash && slot.length == path.size() &&
                std::string_view(m_names).substr(slot.start, slot.length) == path)
                return slot.number;
        }
    }

    std::uint32_t count() const { return m_count; }

private:
    static constexpr std::uint32_t unused = 0xFFFFFFFF;
    struct Slot {
        std::size_t hash = 0;
        std::size_t start = 0; // in m_names
        std::uint32_t length = unused;
        std::uint32_t number = 0;
    };

    void grow()
    {
        std::vector<Slot> old(std::max<std::size_t>(1024, 2 * m_slots.size()));
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.length == unused)
                continue;
            std::size_t at = slot.hash & (m_slots.size() - 1);
            while (m_slots[at].length != unused)
                at = (at + 1) & (m_slots.size() - 1);
            m_slots[at] = slot;
        }
    }

    std::vector<Slot> m_slots; // a power of two, at most half used
    std::string m_names;
    std::uint32_t m_count = 0;
};

struct AddonOverlapFinder::Listing {
    struct Member {
        std::uint32_t path; // its number in m_pathNumbers
        std::uint32_t crc;
        std::uint64_t size;
        std::uint32_t nameStart; // in names
        std::uint32_t nameLength;
    };
    std::vector<Member> members; // in directory order, one per compared path
    std::string names;           // as stored, "\" read as "/"

    QString name(const Member& member) const
    {
        return QString::fromUtf8(names.data() + member.nameStart, member.nameLength);
    }
};

struct AddonOverlapFinder::Occurrence {
    int archive;
    std::uint32_t crc;
    std::uint64_t size;
    std::int32_t previous; // the same path's occurrence in an earlier archive, or -1
};

AddonOverlapFinder::AddonOverlapFinder()
    : m_pathNumbers(std::make_unique<PathNumbers>())
{}

AddonOverlapFinder::~AddonOverlapFinder() = default;

// Thrown through the directory walk to leave it at once.
struct AddonOverlapFinder::Stopped {};

std::shared_ptr<const AddonOverlapFinder::Listing>
AddonOverlapFinder::readListing(const QString& path, const std::function<bool()>& stopRequested)
{
    auto listing = std::make_shared<Listing>();
    try {
        const ZipArchive archive = openArchive(path);
        listing->members.reserve(std::size_t(archive.entryCount()));
        std::string folded;
        archive.forEachEntry([&](const ZipArchive::Entry& entry) {
            if (stopRequested())
                throw Stopped();
            folded.assign(entry.storedName);
            std::transform(folded.begin(), folded.end(), folded.begin(),
                           ZipArchive::foldedNameByte);
            if (folded.empty() || folded.back() == '/' || isLaunchersOwn(folded))
                return;
            listing->members.push_back(
                {m_pathNumbers->number(folded), entry.crc, entry.uncompressedSize,
                 std::uint32_t(listing->names.size()), std::uint32_t(entry.storedName.size())});
            const std::size_t start = listing->names.size();
            listing->names.append(entry.storedName);
            std::transform(listing->names.begin() + std::ptrdiff_t(start), listing->names.end(),
                           listing->names.begin() + std::ptrdiff_t(start),
                           ZipArchive::comparedNameByte);
        });
    } catch (const ArchiveError&) {
        return nullptr;
    }

    // Of entries with one compared path, the last in the directory is the one read.
    std::vector<Listing::Member>& members = listing->members;
    std::vector<std::size_t> order(members.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return members[a].path < members[b].path;
    });
    std::vector<bool> superseded(members.size());
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        superseded[order[i]] = members[order[i]].path == members[order[i + 1]].path;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!superseded[i])
            members[kept++] = members[i];
    }
    members.resize(kept);
    return listing;
}

std::shared_ptr<const AddonOverlapFinder::Listing>
AddonOverlapFinder::listing(const QString& path, const std::function<bool()>& stopRequested)
{
    const std::filesystem::path file(path.toStdU16String());
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        return nullptr;
    const std::filesystem::file_time_type modified = std::filesystem::last_write_time(file, error);
    if (error)
        return nullptr;
    const auto cached = m_cache.find(path);
    if (cached != m_cache.end() && cached->size == size && cached->modified == modified)
        return cached->listing;
    return m_cache.insert(path, {size, modified, readListing(path, stopRequested)})->listing;
}

std::optional<OverlapReport> AddonOverlapFinder::find(const QStringList& archivePaths,
                                                      const std::function<bool()>& stopRequested)
{
    const std::function<bool()> stopped =
        stopRequested ? stopRequested : std::function<bool()>([] { return false; });
    const std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<const Listing>> listings;
    listings.reserve(std::size_t(archivePaths.size()));
    try {
        for (const QString& path : archivePaths) {
            if (stopped())
                return std::nullopt;
            listings.push_back(listing(path, stopped));
        }
    } catch (const Stopped&) {
        return std::nullopt;
    }

    OverlapReport report;
    m_lastOccurrence.assign(m_pathNumbers->count(), -1);
    m_occurrences.clear();
    std::vector<std::pair<int, std::size_t>> replaced; // (earlier archive, member)
    for (int later = 0; later < int(listings.size()); ++later) {
        const Listing* listing = listings[std::size_t(later)].get();
        if (!listing) {
            report.unreadable.append(later);
            continue;
        }
        replaced.clear();
        for (std::size_t m = 0; m < listing->members.size(); ++m) {
            const Listing::Member& member = listing->members[m];
            for (std::int32_t o = m_lastOccurrence[member.path]; o >= 0;
                 o = m_occurrences[std::size_t(o)].previous) {
                const Occurrence& earlier = m_occurrences[std::size_t(o)];
                if (earlier.size != member.size || earlier.crc != member.crc)
                    replaced.emplace_back(earlier.archive, m);
            }
        }
        for (const Listing::Member& member : listing->members) {
            m_occurrences.push_back(
                {later, member.crc, member.size, m_lastOccurrence[member.path]});
            m_lastOccurrence[member.path] = std::int32_t(m_occurrences.size() - 1);
        }

        std::stable_sort(replaced.begin(), replaced.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [earlier, member] : replaced) {
            if (report.overlaps.isEmpty() || report.overlaps.last().later != later ||
                report.overlaps.last().earlier != earlier)
                report.overlaps.append({later, earlier, {}});
            report.overlaps.last().paths.append(listing->name(listing->members[member]));
        }
    }
    return report;
}
