// Which addon replaces whose files: the first computation for a load order of
// 300 addons of 1,000 members each, and the computation after one entry
// moved, beside listing the same central directories with libzip. Prints
// rows of the table that scripts/bench.sh heads.
//
// Usage: overlaps_bench [work folder]       (default: a temporary folder)

#include "core/addons/addon_overlaps.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int addonCount = 300;
constexpr int membersPerAddon = 1000;
// Neighbouring addons (0 and 1, 2 and 3, ...) bring this many files of the
// same paths with other content.
constexpr int sharedPerPair = 10;
constexpr int runs = 15;

void writeAddon(const QString& path, int number)
{
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path.toStdString());
    std::vector<QByteArray> contents; // libzip reads them when the archive closes
    std::vector<QByteArray> names;
    names.push_back("addoninfo.txt");
    contents.push_back("title=Addon " + QByteArray::number(number));
    for (int i = 0; i < sharedPerPair; ++i) {
        names.push_back("maps/pair" + QByteArray::number(number / 2) + "/map" +
                        QByteArray::number(i) + ".wad");
        contents.push_back("map " + QByteArray::number(i) + " of addon " +
                           QByteArray::number(number));
    }
    while (int(names.size()) < membersPerAddon) {
        names.push_back("textures/addon" + QByteArray::number(number) + "/t" +
                        QByteArray::number(int(names.size())) + ".png");
        contents.push_back(QByteArray::number(int(names.size())).repeated(4));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        zip_source_t* source =
            zip_source_buffer(archive, contents[i].constData(), contents[i].size(), 0);
        const zip_int64_t index = zip_file_add(archive, names[i].constData(), source, 0);
        if (index < 0)
            throw std::runtime_error("cannot add " + names[i].toStdString());
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Every entry's name, size and CRC-32, as libzip lists them.
std::size_t libzipList(const QStringList& paths)
{
    std::size_t seen = 0;
    for (const QString& path : paths) {
        int error = 0;
        zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!archive)
            throw std::runtime_error("libzip cannot open " + path.toStdString());
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) == 0 && stat.name)
                seen += stat.size + stat.crc;
        }
        zip_discard(archive);
    }
    return seen;
}

// Medians of `runs` calls, in milliseconds: the wall time, and the processor
// time the process spent (which a machine busy with other work inflates less).
struct Times {
    double wall;
    double processor;
};

// `afterwards` runs after each call, off the clock.
Times medianMs(const std::function<void()>& work, const std::function<void()>& afterwards = {})
{
    std::vector<double> walls;
    std::vector<double> processors;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const std::clock_t processorStart = std::clock();
        work();
        processors.push_back(double(std::clock() - processorStart) * 1000 / CLOCKS_PER_SEC);
        walls.push_back(clock.nsecsElapsed() / 1e6);
        if (afterwards)
            afterwards();
    }
    std::sort(walls.begin(), walls.end());
    std::sort(processors.begin(), processors.end());
    return {walls[walls.size() / 2], processors[processors.size() / 2]};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);

    QTemporaryDir temporary;
    const QString folder = argc == 2 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < addonCount; ++i) {
        paths.append(QStringLiteral("%1/addon%2.vor").arg(folder).arg(i, 3, 10, QChar('0')));
        if (!QFile::exists(paths.last()))
            writeAddon(paths.last(), i);
    }

    std::size_t expectedPairs = addonCount / 2;
    const auto check = [&](const std::optional<OverlapReport>& report) {
        if (!report)
            throw std::runtime_error("the search stopped");
        if (std::size_t(report->overlaps.size()) != expectedPairs || !report->unreadable.isEmpty())
            throw std::runtime_error("unexpected overlaps: " +
                                     std::to_string(report->overlaps.size()));
    };
    // Each run with a finder of its own that has read nothing, as the first
    // dialog of a launcher; releasing it is not part of the computation.
    std::unique_ptr<AddonOverlapFinder> fresh;
    const Times first = medianMs(
        [&] {
            fresh = std::make_unique<AddonOverlapFinder>();
            check(fresh->find(paths));
        },
        [&] { fresh.reset(); });
    const Times libzip = medianMs([&] { libzipList(paths); });

    AddonOverlapFinder finder;
    check(finder.find(paths));
    QStringList moved = paths;
    const Times recomputed = medianMs([&] {
        // The first addon dragged to the end and back: its pair's files now
        // replace it the other way round, the count stays.
        moved.move(0, moved.size() - 1);
        check(finder.find(moved));
        moved.move(moved.size() - 1, 0);
    });

    const auto ratio = [](double ours, double theirs) {
        return ours <= theirs ? QStringLiteral("%1x faster").arg(theirs / ours, 0, 'f', 1)
                              : QStringLiteral("%1x slower").arg(ours / theirs, 0, 'f', 1);
    };
    const auto printRows = [&](const char* kind, double ours, double peer, double again) {
        std::printf("| overlaps of 300 addons x 1,000 members, first%s | %.1f ms | listing them "
                    "with libzip | %.1f ms | %s |\n",
                    kind, ours, peer, qPrintable(ratio(ours, peer)));
        std::printf("| overlaps of 300 addons x 1,000 members, first%s | %.1f ms | goal | 100 ms | "
                    "%s |\n",
                    kind, ours, ours < 100 ? "met" : "missed");
        std::printf("| overlaps of 300 addons x 1,000 members, after a move%s | %.2f ms | goal | "
                    "5 ms | %s |\n",
                    kind, again, again < 5 ? "met" : "missed");
    };
    printRows("", first.wall, libzip.wall, recomputed.wall);
    printRows(", processor time", first.processor, libzip.processor, recomputed.processor);
    return 0;
}
