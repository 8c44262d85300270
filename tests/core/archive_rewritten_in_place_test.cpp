/*
 * Two tests of how zip readers behave when the file changes underneath them. The first opens an
 * archive, shortens the file at a chosen point and compares what can still be read with what must
 * fail. The second runs five readers in threads of their own while the main thread keeps rewriting
 * the same path with two versions in turn. Each thread notes its findings in its own record, and
 * these are checked only after the joins, so no lock is needed. Both tests build their archives
 * with one helper.
 */
#include "core/addons/addon_catalogue.h"
#include "core/addons/addon_overlaps.h"
#include "core/addons/preview_images.h"
#include "core/addons/tile_picture.h"
#include "core/archive/archive_members.h"
#include "core/launcher_error.h"
#include "support/zip_fixture.h"
#include "zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

const QByteArray descriptor = "title=Rewritten\npreviewimages=1\n";
const QByteArray icon = QByteArray("icon ").repeated(40);
const QByteArray firstPreview = QByteArray("jpeg ").repeated(40);
const QByteArray sharedMap = "the later addon's map";

// An addon whose central directory is far larger than the file's last
// 64 KiB, so that the reader fetches it on its own, with `fillers` members
// before the ones the launcher reads.
QByteArray addonBytes(const QString& path, int fillers)
{
    // The order matters to the cut test, which takes the first filler as the front entry and
    // maps/shared.txt as the back one.
    QList<ZipMember> members;
    // Padding keeps the names equally long at 13 characters. A zip directory record takes at least
    // 46 bytes plus the name, so 3000 fillers come to 177000 bytes or more, well past 65536.
    for (int i = 0; i < fillers; ++i)
        members.append({"filler/" + QByteArray::number(i).rightJustified(6, '0'), "f", false});
    members.append({"addoninfo.txt", descriptor});
    members.append({"preview/icon.png", icon, false});
    members.append({"preview/1.jpg", firstPreview, false});
    members.append({"maps/shared.txt", sharedMap, false});
    writeZip(path, members);
    return readBytes(path);
}

class ArchiveRewrittenInPlaceTest : public testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

    QTemporaryDir m_folder;
};

TEST_F(ArchiveRewrittenInPlaceTest, AnOpenArchiveCutShortGivesErrorsNotACrash)
{
    const QString archivePath = path("cut.vor");
    const QByteArray bytes = addonBytes(archivePath, 3000);
    const std::string archiveName = QDir::toNativeSeparators(archivePath).toStdString();

    // Each cut gets the full size and the offset of the last member's header and returns the new
    // size. The last offset plus 10 still falls within that member's header, so only members
    // before it survive. The size minus 100 falls in the directory, which follows all member data,
    // so both members stay readable.
    const struct {
        const char* name;
        qint64 (*cut)(qint64 size, qint64 lastMemberOffset);
        bool firstMemberRead;
        bool lastMemberRead;
    } cases[] = {
        {"emptied", [](qint64, qint64) { return qint64(0); }, false, false},
        {"inTheLastMember", [](qint64, qint64 last) { return last + 10; }, true, false},
        {"inTheDirectory", [](qint64 size, qint64) { return size - 100; }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the file shortened, so each one starts by restoring all bytes
        // before opening it.
        writeBytes(archivePath, bytes);
        const ZipArchive archive(archiveName);
        std::vector<ZipArchive::Entry> entries;
        archive.forEachEntry([&](const ZipArchive::Entry& entry) { entries.push_back(entry); });
        // 3000 fillers and the four named members. Stopping here on a mismatch also keeps front()
        // and back() below from being called on an empty list.
        ASSERT_EQ(entries.size(), 3004u);
        // The archive object is still open here; shortening the file before opening it would test
        // the opening instead.
        ASSERT_TRUE(QFile::resize(archivePath,
                                  c.cut(bytes.size(), qint64(entries.back().localHeaderOffset))));

        // The directory read at opening stays whole; the members' bytes are gone.
        std::uint64_t walked = 0;
        archive.forEachEntry([&](const ZipArchive::Entry&) { ++walked; });
        EXPECT_EQ(walked, entries.size());
        const struct {
            const ZipArchive::Entry& entry;
            std::string content;
            bool read;
        } members[] = {{entries.front(), "f", c.firstMemberRead},
                       {entries.back(), sharedMap.toStdString(), c.lastMemberRead}};
        for (const auto& member : members) {
            std::string outcome;
            // Content and error text go into the same string, so one comparison covers both
            // results. An exception of another type is not caught here and fails the test.
            try {
                outcome = archive.read(member.entry);
            } catch (const ArchiveError& error) {
                outcome = error.what();
            }
            EXPECT_EQ(outcome, member.read
                                   ? member.content
                                   : archiveName + ": the file cannot be read (it ended early).");
        }
    }
}

// What one pass of a reader gave.
enum class Outcome { read, reportedError, wrong };

// Every reader of addon archives, run in a loop while another thread keeps
// rewriting the later addon in place, as a copy over it or a download does,
// switching between a larger and a smaller directory. Each pass either reads
// what both versions hold or reports an error naming the archive (tile and
// preview pictures: shows none).
TEST_F(ArchiveRewrittenInPlaceTest, ReadersOfAnArchiveRewrittenMeanwhileReportErrorsOnly)
{
    const QString earlier = path("earlier.vor");
    writeZip(earlier, {{"maps/shared.txt", "the earlier addon's map"}});
    const QString later = path("later.vor");
    // The initialisers run from left to right, so the larger version is on disk, whole, when the
    // readers start. The first round of rewriting then puts the smaller one in its place.
    const QByteArray versions[] = {addonBytes(later, 3000), addonBytes(later, 15000)};
    const QString laterName = QDir::toNativeSeparators(later);
    const auto errorNamingLater = [&](const QString& message) {
        return message.contains(laterName) ? Outcome::reportedError : Outcome::wrong;
    };

    // A reader's fields are touched only by its own thread until that thread is joined; the main
    // thread reads them afterwards.
    struct Reader {
        const char* name;
        std::function<Outcome()> pass;
        std::string problem = {};
        int passes = 0;
        int errors = 0;
    };
    std::vector<Reader> readers = {
        {"member",
         [&] {
             try {
                 return readMember(later, "maps/shared.txt") == sharedMap ? Outcome::read
                                                                          : Outcome::wrong;
             } catch (const LauncherError& error) {
                 return errorNamingLater(error.message());
             }
         }},
        {"catalogue",
         [&] {
             // A new catalogue for each pass, so that a record found earlier cannot hide a failed
             // scan.
             AddonCatalogue catalogue;
             const QStringList errors = scanAddonFiles(catalogue, "en");
             if (const AddonRecord* record = findAddon(catalogue, "later.vor"))
                 return errors.isEmpty() && record->info.title == "Rewritten" ? Outcome::read
                                                                              : Outcome::wrong;
             // An addon missing from the catalogue must be explained by exactly one error; none,
             // or a second one, is a wrong result.
             return errors.size() == 1 ? errorNamingLater(errors.front()) : Outcome::wrong;
         }},
        {"overlaps",
         [&] {
             const std::optional<OverlapReport> report =
                 AddonOverlapFinder().find({earlier, later});
             // Addons are given by their index in the list passed in: 1, the later one, replaces a
             // file of 0. In the other accepted report there is no overlap and 1 is listed as
             // unreadable.
             if (report == OverlapReport{{{1, 0, {"maps/shared.txt"}}}, {}})
                 return Outcome::read;
             return report == OverlapReport{{}, {1}} ? Outcome::reportedError : Outcome::wrong;
         }},
        {"tilePicture",
         [&] {
             const auto picture = readTilePicture(later, 1);
             if (!picture)
                 return Outcome::reportedError;
             return *picture == icon ? Outcome::read : Outcome::wrong;
         }},
        {"previewImages",
         [&] {
             QList<std::optional<QByteArray>> images;
             readPreviewImages(
                 later, 1, [](qsizetype) {},
                 [&](std::optional<QByteArray> bytes) {
                     images.append(std::move(bytes));
                     return true;
                 });
             if (images.isEmpty() || !images.front())
                 return Outcome::reportedError;
             // The list must hold exactly one picture, so a surplus one is wrong even when the
             // first is right.
             return images == QList<std::optional<QByteArray>>{firstPreview} ? Outcome::read
                                                                             : Outcome::wrong;
         }},
    };

    const QString previous = QDir::currentPath();
    // The catalogue scan is given no folder and depends on the current one. That belongs to the
    // whole process, so it is set before any thread starts and put back after the last has ended.
    QDir::setCurrent(m_folder.path());
    std::atomic<bool> stop = false;
    std::vector<std::thread> threads;
    // The threads keep references to the vector's elements, so the loop variable must be a
    // reference and the vector must not grow while they run.
    for (Reader& reader : readers)
        threads.emplace_back([&] {
            // The second condition gives every reader at least one pass, even if it is first
            // scheduled after the stop.
            while (!stop || reader.passes == 0) {
                // An exception leaving a thread's function would end the whole test program, so it
                // is kept as text for the checks below.
                try {
                    const Outcome outcome = reader.pass();
                    reader.errors += outcome == Outcome::reportedError;
                    if (outcome == Outcome::wrong && reader.problem.empty())
                        reader.problem = "a wrong result";
                } catch (const std::exception& error) {
                    reader.problem = std::string("an unexpected exception: ") + error.what();
                }
                ++reader.passes;
            }
        });
    // Bounded by a few seconds of rewriting; the outcome does not depend on the time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    bool rewritten = true;
    for (int round = 0; rewritten && std::chrono::steady_clock::now() < end; ++round) {
        const QByteArray& bytes = versions[round % 2];
        QFile file(later);
        // Truncating empties the existing file instead of putting a new one in its place, so a
        // reader may see it empty or partly written.
        rewritten = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qsizetype at = 0; rewritten && at < bytes.size(); at += 64 << 10)
            rewritten = file.write(bytes.mid(at, 64 << 10)) > 0;
        // Closing writes out what is still buffered, so the file is complete before the pause
        // starts.
        file.close();
        // A moment whole, so that readers also find the archive as it is.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stop = true;
    // Destroying a thread that was not joined ends the program, so no check that could return
    // early stands before this loop.
    for (std::thread& thread : threads)
        thread.join();
    QDir::setCurrent(previous);

    EXPECT_TRUE(rewritten);
    for (const Reader& reader : readers) {
        EXPECT_EQ(reader.problem, "") << reader.name;
        // The counts are only recorded: how often a reader meets a half-written file depends on
        // timing.
        RecordProperty(std::string(reader.name) + "Passes", reader.passes);
        RecordProperty(std::string(reader.name) + "Errors", reader.errors);
    }
}

} // namespace
