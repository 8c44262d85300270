#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Files of an earlier archive that a later archive of the same load order
// replaces with other content.
struct ArchiveOverlap {
    int later = 0; // indexes into the load order
    int earlier = 0;
    QStringList paths; // as the later archive stores them ("\" read as "/"), in its order
    bool operator==(const ArchiveOverlap&) const = default;
};

struct OverlapReport {
    QList<ArchiveOverlap> overlaps; // by later archive, then earlier, in load order
    QList<int> unreadable;          // archives that could not be read, in load order
    bool operator==(const OverlapReport&) const = default;
};

// Finds which archive of a load order replaces files of which earlier one,
// the way the engine loads them: a later archive's member replaces an earlier
// one's of the same path (letter case ignored, "\" and "/" the same). Only
// members whose size or CRC-32 differ count; folders, and the descriptor,
// game definition and preview pictures every addon carries for the launcher,
// do not. Only central directories are read, and each archive's listing is
// kept as long as the finder lives (keyed by path, size and modification
// time), so that another order of the same archives, or the same order asked
// again, is found without reading anything. One call at a time runs; calls
// may come from any thread.
class AddonOverlapFinder {
public:
    AddonOverlapFinder();
    ~AddonOverlapFinder();

    // Nothing once `stopRequested` answers true. It is asked before each
    // archive is listed and before each entry of a directory being read, so
    // that a search nobody waits for any more ends within an entry, even in an
    // archive of hundreds of thousands; a listing cut short is not kept.
    std::optional<OverlapReport> find(const QStringList& archivePaths,
                                      const std::function<bool()>& stopRequested = {});

private:
    struct Listing;
    struct CachedListing {
        // Read through std::filesystem: QFileInfo's local times cost a look
        // at the system's time zone file per archive.
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        std::shared_ptr<const Listing> listing; // null: the archive could not be read
    };
    struct Stopped;
    std::shared_ptr<const Listing> listing(const QString& path,
                                           const std::function<bool()>& stopRequested);
    std::shared_ptr<const Listing> readListing(const QString& path,
                                               const std::function<bool()>& stopRequested);

    class PathNumbers;

    std::mutex m_mutex;
    QHash<QString, CachedListing> m_cache;
    // Every compared path met so far, numbered from 0.
    std::unique_ptr<PathNumbers> m_pathNumbers;
    // Scratch of find(), kept to spare allocations.
    std::vector<std::int32_t> m_lastOccurrence;
    struct Occurrence;
    std::vector<Occurrence> m_occurrences;
};
