// The addon tiles as a player meets them, for 100, 1,000 and 10,000 addons,
// each a descriptor and a 256 x 192 PNG icon: from Scan to the first
// screenful painted with its pictures, and to a usable list (every tile
// placed and the scan done, so that Tab and typing reach every title); the
// longest event-loop pause while building and while scrolling from top to
// bottom at a steady pace; the peak memory. The floor is the same first
// screenful built from records with no archive behind them. A scan of one
// addon with a tall, thin icon is set against one with an ordinary icon for
// the peak memory. Each measurement runs in a process of its own, several
// times, alternated; the table gives medians. Prints rows of the table that
// scripts/bench.sh heads.
//
// Usage: tiles_bench [work folder [runs]]    (default: a temporary folder, 5 runs)

#include "core/addons/addon_catalogue.h"
#include "core/addons/tile_picture.h"
#include "gui/addons/addon_scanner.h"
#include "gui/addons/addon_tiles_panel.h"
#include "gui/addons/tiles_scroll_area.h"
#include "gui/image_control.h"
#include "gui/launcher_application.h"
#include "gui/launcher_window.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr int sizes[] = {100, 1000, 10000};
constexpr int largest = 10000;
// A step of the scroll bar every frame of 60 Hz, from top to bottom in 5 s
// whatever the length of the list: at 10,000 addons each step passes dozens
// of tiles, as dragging the bar does.
constexpr int scrollIntervalMs = 16;
constexpr int scrollSteps = 5000 / scrollIntervalMs;

QByteArray png(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

QByteArray icon(int index)
{
    QImage image(256, 192, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(index * 37 % 360, 120, 160));
    QPainter painter(&image);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(index));
    painter.end();
    return png(image);
}

void writeAddon(const QString& path, int index, const QByteArray& picture)
{
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path.toStdString());
    const QByteArray descriptor = "title=Addon " + QByteArray::number(index) +
                                  "\ncredits=Bench & Co\ncreditsfull=A\\nB\n"
                                  "description=A generated addon with a description long enough "
                                  "to wrap onto a second line of the tile.\n"
                                  "requirements=none\npreviewimages=1\n";
    for (const auto& [name, content] :
         {std::pair{"addoninfo.txt", descriptor}, std::pair{"preview/icon.png", picture}}) {
        zip_source_t* source = zip_source_buffer(archive, content.constData(), content.size(), 0);
        zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
        if (zip_close(archive) != 0)
            throw std::runtime_error("cannot write " + path.toStdString());
        archive = zip_open(QFile::encodeName(path).constData(), 0, &error);
    }
    zip_discard(archive);
}

QString addonPath(const QString& folder, int index)
{
    return QStringLiteral("%1/addon%2.vor").arg(folder).arg(index, 4, 10, QChar('0'));
}

void writeAddonOnce(const QString& folder, int index, const QByteArray& picture)
{
    QDir().mkpath(folder);
    const QString path = addonPath(folder, index);
    if (!QFile::exists(path))
        writeAddon(path, index, picture);
}

// The folder of the largest count is written on every core; the smaller
// ones hold hard links to its first archives.
void writeTileFolders(const QString& folder)
{
    const QString all = QStringLiteral("%1/tiles-%2").arg(folder).arg(largest);
    QDir().mkpath(all);
    std::atomic_int next = 0;
    std::string failure;
    std::atomic_flag failed;
    const auto work = [&] {
        try {
            for (int index = next++; index < largest; index = next++) {
                if (!QFile::exists(addonPath(all, index)))
                    writeAddon(addonPath(all, index), index, icon(index));
            }
        } catch (const std::exception& error) {
            if (!failed.test_and_set())
                failure = error.what();
        }
    };
    std::vector<std::jthread> workers(std::max(1U, std::thread::hardware_concurrency()));
    for (std::jthread& worker : workers)
        worker = std::jthread(work);
    workers.clear();
    if (failed.test())
        throw std::runtime_error(failure);
    for (const int count : sizes) {
        const QString some = QStringLiteral("%1/tiles-%2").arg(folder).arg(count);
        QDir().mkpath(some);
        for (int index = 0; index < count; ++index) {
            const QByteArray target = QFile::encodeName(addonPath(some, index));
            if (!QFile::exists(target) &&
                ::link(QFile::encodeName(addonPath(all, index)).constData(), target) != 0)
                throw std::runtime_error("cannot link " + target.toStdString());
        }
    }
}

// Processor time, user and system, of the whole process (RUSAGE_SELF) or of
// the calling thread (RUSAGE_THREAD).
double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The peak resident memory since the process started or since resetPeak().
double peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble();
    }
    throw std::runtime_error("/proc/self/status names no peak");
}

// The peak starts anew from the memory resident now.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        throw std::runtime_error("cannot reset the peak memory");
}

int coresAllowed()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

// The longest gap between turns of the event loop while it runs. A timer of
// 1 ms rather than 0 lets the loop sleep, so that the probe takes no core
// from the workers; a gap counts that millisecond too.
class PauseProbe {
public:
    PauseProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    // Starts anew; the turn under way counts from here.
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_timer.start();
    }
    double stop()
    {
        m_timer.stop();
        return std::max(m_longest, m_clock.nsecsElapsed() - m_last) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Sees the paints of the view; the first that comes once every tile in the
// view stands with its picture (or is known to have none) marks the first
// screenful. The scroll area's widget fills its background, so that Qt
// paints it, not the viewport, as the root of every repaint of the tiles: it
// is the one watched. The paint is timed when the loop turns after it, since
// the tiles paint after the panel, within the same repaint.
class ScreenfulWatch : public QObject {
public:
    ScreenfulWatch(AddonTilesPanel& panel, QWidget& viewport, int expected,
                   std::function<void()> painted)
        : m_panel(panel)
        , m_viewport(viewport)
        , m_expected(expected)
        , m_painted(std::move(painted))
    {
        panel.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_panel && event->type() == QEvent::Paint && !m_seen && ready()) {
            m_seen = true;
            QTimer::singleShot(0, m_painted);
        }
        return false;
    }

    // The tiles in view at the paint that marked the first screenful.
    int shown() const { return m_shown; }

private:
    // The tiles placed reach below the view, or all are placed, and each one
    // in view stands with its picture.
    bool ready()
    {
        const QRect view(0, -m_panel.y(), m_viewport.width(), m_viewport.height());
        const int count = m_panel.count();
        if (count == 0 ||
            (count < m_expected && m_panel.tileGeometry(count - 1).bottom() < view.bottom()))
            return false;
        m_shown = 0;
        for (int index = 0; index < count; ++index) {
            const QRect place = m_panel.tileGeometry(index);
            if (place.top() > view.bottom())
                break;
            if (!place.intersects(view))
                continue;
            const AddonTile* tile = m_panel.builtTile(index);
            if (!tile || tile->waitsForPicture())
                return false;
            ++m_shown;
        }
        return true;
    }

    AddonTilesPanel& m_panel;
    QWidget& m_viewport;
    const int m_expected;
    std::function<void()> m_painted;
    bool m_seen = false;
    int m_shown = 0;
};

struct Figures {
    double first, usable, buildPause, scrollPause, startPeak, scanPeak, peak, cpu, windowCpu, shown;
};

void print(const Figures& f)
{
    std::printf("%.2f %.2f %.2f %.2f %.0f %.0f %.0f %.1f %.1f %.0f\n", f.first, f.usable,
                f.buildPause, f.scrollPause, f.startPeak, f.scanPeak, f.peak, f.cpu, f.windowCpu,
                f.shown);
}

// Runs the loop until `done` holds, checked whenever `loop` is quit.
void runUntil(QEventLoop& loop, const std::function<bool()>& done, const char* what)
{
    bool timedOut = false;
    // An exception would meet the application's error dialog, not this program.
    QTimer::singleShot(300'000, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    while (!done() && !timedOut)
        loop.exec();
    if (timedOut)
        throw std::runtime_error(std::string("timed out waiting for ") + what);
}

// Scrolls the area from top to bottom at a steady pace; returns the longest
// pause of the loop meanwhile.
double scrollThrough(QScrollArea& area)
{
    QScrollBar* bar = area.verticalScrollBar();
    const double step = double(bar->maximum()) / scrollSteps;
    QEventLoop loop;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(scrollIntervalMs);
    int steps = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        bar->setValue(std::min(bar->maximum(), int(++steps * step)));
        if (bar->value() == bar->maximum())
            loop.quit();
    });
    PauseProbe probe;
    probe.start();
    ticks.start();
    if (bar->maximum() > 0)
        loop.exec();
    ticks.stop();
    return probe.stop();
}

// The last title is found by typing its number, from the first tile.
bool typingReachesLast(LauncherWindow& window, AddonTilesPanel& panel)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    panel.focusTile(0, Qt::OtherFocusReason);
    const int last = panel.count() - 1;
    QTest::keyClicks(QApplication::focusWidget(), QString::number(last));
    const AddonTile* tile = panel.builtTile(last);
    return tile && tile->titleButton()->hasFocus();
}

// The launcher's window scans `folder` as a player would.
Figures measureScan(const QString& folder)
{
    const int expected = int(QDir(folder).entryList({QStringLiteral("*.vor")}).size());
    QDir::setCurrent(folder);
    LauncherWindow window(CommandLine{}, TranslatableTexts{});
    window.show();
    QTest::qWait(50);
    AddonTilesPanel* panel = window.findChild<AddonTilesPanel*>();
    auto* area = window.findChild<TilesScrollArea*>();
    auto* scanButton = window.findChild<QPushButton*>("btnAddonScan");

    QEventLoop loop;
    QElapsedTimer clock;
    Figures f{};
    ScreenfulWatch watch(*panel, *area->viewport(), expected, [&] {
        f.first = clock.nsecsElapsed() / 1e6;
        loop.quit();
    });
    QObject::connect(panel, &AddonTilesPanel::buildFinished, [&] {
        f.usable = clock.nsecsElapsed() / 1e6;
        loop.quit();
    });
    PauseProbe probe;
    // The window's own start may have needed more than a small scan does.
    f.startPeak = peakKb();
    resetPeak();
    const double cpuBefore = cpuMs(RUSAGE_SELF);
    const double threadCpuBefore = cpuMs(RUSAGE_THREAD);
    probe.start();
    clock.start();
    QTest::mouseClick(scanButton, Qt::LeftButton);
    runUntil(
        loop, [&] { return f.first > 0 && f.usable > 0; }, "the scan");
    f.buildPause = probe.stop();
    f.cpu = cpuMs(RUSAGE_SELF) - cpuBefore;
    f.windowCpu = cpuMs(RUSAGE_THREAD) - threadCpuBefore;
    f.shown = watch.shown();
    f.scanPeak = peakKb();
    if (panel->count() != expected)
        throw std::runtime_error("the scan placed " + std::to_string(panel->count()) + " tiles");

    // The pictures of the tiles ahead come in first: the scroll starts from a quiet list.
    if (!QTest::qWaitFor([&] { return !panel->loadsPictures(); }, 10'000))
        throw std::runtime_error("the pictures ahead of the view did not come");
    f.scrollPause = scrollThrough(*area);
    f.peak = std::max(f.startPeak, peakKb());
    if (!typingReachesLast(window, *panel))
        throw std::runtime_error("typing did not reach the last tile");
    return f;
}

// The time from `start` to the first screenful of `expected` tiles.
Figures timeFirstScreenful(AddonTilesPanel& panel, QWidget& viewport, int expected,
                           const std::function<void()>& start)
{
    QEventLoop loop;
    QElapsedTimer clock;
    Figures f{};
    ScreenfulWatch watch(panel, viewport, expected, [&] {
        f.first = clock.nsecsElapsed() / 1e6;
        loop.quit();
    });
    clock.start();
    start();
    runUntil(
        loop, [&] { return f.first > 0; }, "the floor's screenful");
    f.shown = watch.shown();
    return f;
}

// The records a scan of `folder` gives the window's tiles, with the pictures
// of those that can show in a view of `viewHeight` decoded.
QList<AddonTileRecord> scannedRecords(const QString& folder, const AddonTilesPanel& panel,
                                      int viewHeight)
{
    QDir::setCurrent(folder);
    AddonScanner scanner;
    QList<AddonTileRecord> records;
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&scanner, &AddonScanner::read,
                     [&](const QList<AddonTileRecord>& batch) { records.append(batch); });
    QObject::connect(&scanner, &AddonScanner::finished, [&] {
        finished = true;
        loop.quit();
    });
    const QSize box = AddonTile::pictureBox(panel);
    scanner.start(QStringLiteral("en"), box, panel.devicePixelRatioF(), viewHeight,
                  panel.tileHeightBesidePicture());
    runUntil(
        loop, [&] { return finished; }, "the records");
    int picturesHeight = 0;
    for (AddonTileRecord& tile : records) {
        if (picturesHeight >= viewHeight)
            break;
        if (!tile.pictureSize)
            continue;
        picturesHeight += tile.pictureSize->height();
        if (tile.picture.isNull())
            tile.picture = decodeFittedPicture(
                *readTilePicture(tile.record.fileName, tile.record.info.previewImageCount), box,
                panel.devicePixelRatioF());
    }
    return records;
}

// The same first screenful in the same window from the records of a scan
// with no archive behind them: Scan is clicked in an empty folder, and the
// records go to the window's tiles at once, the pictures of those that can
// show in the window decoded in memory, as the window takes a scan's. The
// tiles ahead of the view find no archive for their pictures.
Figures measureFloor(const QString& folder)
{
    LauncherWindow window(CommandLine{}, TranslatableTexts{});
    window.show();
    QTest::qWait(50);
    auto* panel = window.findChild<AddonTilesPanel*>();
    auto* area = window.findChild<TilesScrollArea*>();
    QList<AddonTileRecord> records = scannedRecords(folder, *panel, window.height());
    for (AddonTileRecord& tile : records)
        tile.record.fileName.prepend(QStringLiteral("missing-"));
    QTemporaryDir empty;
    QDir::setCurrent(empty.path());

    return timeFirstScreenful(*panel, *area->viewport(), int(records.size()), [&] {
        QTest::mouseClick(window.findChild<QPushButton*>("btnAddonScan"), Qt::LeftButton);
        // Nothing more comes from the window's scanner; the records come as from it.
        window.findChild<AddonScanner*>()->cancel();
        window.findChild<QProgressBar*>("progressBar")->setRange(0, int(records.size()) - 1);
        panel->addRecords(records);
        panel->endOfRecords();
    });
}

// The floor before: the same first screenful in a bare scroll area as large
// as the window's view, from records that point at no file, so that no
// archive is read and no picture shown.
Figures measureBareFloor(const QString& folder)
{
    AddonCatalogue records;
    QDir::setCurrent(folder);
    scanAddonFiles(records, QStringLiteral("en"));
    QList<AddonTileRecord> tiles;
    for (AddonRecord& record : records) {
        record.fileName.prepend(QStringLiteral("missing-"));
        tiles.append({record, std::nullopt, {}});
    }
    QTemporaryDir empty;
    QDir::setCurrent(empty.path());

    LauncherWindow window(CommandLine{}, TranslatableTexts{});
    window.show();
    QTest::qWait(50);
    // An empty folder: the window shows its tiles' area, with no tile.
    QTest::mouseClick(window.findChild<QPushButton*>("btnAddonScan"), Qt::LeftButton);
    QCoreApplication::processEvents();
    const QSize viewport = window.findChild<TilesScrollArea*>()->viewport()->size();
    window.hide();
    // The window builds tiles only from the addons it finds.
    QScrollArea area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* panel = new AddonTilesPanel(TranslatableTexts{});
    area.setWidget(panel);
    area.show();
    area.resize(viewport + (area.size() - area.viewport()->size()));
    panel->fitWidth(area.viewport()->width());
    QTest::qWait(50);

    return timeFirstScreenful(*panel, *area.viewport(), int(tiles.size()), [&] {
        panel->startBuild();
        panel->addRecords(tiles);
        panel->endOfRecords();
    });
}

Figures runChild(const QString& program, const QString& mode, const QString& folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(program, {QStringLiteral("--measure"), mode, folder});
    if (!child.waitForFinished(600'000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        throw std::runtime_error("the " + mode.toStdString() + " run of " + folder.toStdString() +
                                 " failed: " + child.readAllStandardError().toStdString());
    Figures f{};
    if (std::sscanf(child.readAllStandardOutput().constData(),
                    "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &f.first, &f.usable, &f.buildPause,
                    &f.scrollPause, &f.startPeak, &f.scanPeak, &f.peak, &f.cpu, &f.windowCpu,
                    &f.shown) != 10)
        throw std::runtime_error("the " + mode.toStdString() + " run printed no figures");
    return f;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Figures medians(const std::vector<Figures>& runs)
{
    const auto of = [&](double Figures::*field) {
        std::vector<double> values;
        for (const Figures& run : runs)
            values.push_back(run.*field);
        return median(values);
    };
    return {of(&Figures::first),       of(&Figures::usable),    of(&Figures::buildPause),
            of(&Figures::scrollPause), of(&Figures::startPeak), of(&Figures::scanPeak),
            of(&Figures::peak),        of(&Figures::cpu),       of(&Figures::windowCpu),
            of(&Figures::shown)};
}

const char* verdict(bool met)
{
    return met ? "met" : "missed";
}

QByteArray counted(int count)
{
    return QLocale(QLocale::English).toString(count).toUtf8();
}

struct Size {
    int count;
    Figures scan, floor, bareFloor;
};

void printRows(const std::vector<Size>& measured, const Figures& ordinary, const Figures& tall,
               int runs)
{
    const QByteArray cores = QByteArray::number(coresAllowed());
    const auto label = [&](const QByteArray& figure, int count) {
        return figure + ", " + counted(count) + " addons, " + cores + " cores";
    };
    const Size& last = measured.back();
    double slowestFirst = 0, worstRatio = 0, longestPause = 0, largestGrowth = 0;
    for (const Size& size : measured) {
        const double ratio = size.scan.first / size.floor.first;
        std::printf("| %s, median of %d | %.1f ms | the same screenful in the window without "
                    "archives, its first pictures in memory | %.1f ms | %.2fx the floor |\n",
                    label("first screenful (" + QByteArray::number(size.scan.shown) +
                              " tiles) painted with pictures",
                          size.count)
                        .constData(),
                    runs, size.scan.first, size.floor.first, ratio);
        slowestFirst = std::max(slowestFirst, size.scan.first);
        worstRatio = std::max(worstRatio, ratio);
    }
    // The floor of the runs before, for comparison: it painted no picture and
    // stood outside the window, which repaints itself on Scan.
    for (const Size& size : measured) {
        std::printf("| %s | %.1f ms | a bare scroll area, records without archives or pictures "
                    "(the floor before) | %.1f ms | %.2fx |\n",
                    label("first screenful painted with pictures", size.count).constData(),
                    size.scan.first, size.bareFloor.first, size.scan.first / size.bareFloor.first);
    }
    std::printf("| goal: first screenful within 150 ms of Scan, up to %s addons | %.1f ms | goal | "
                "150 ms | %s |\n",
                counted(last.count).constData(), slowestFirst, verdict(slowestFirst <= 150));
    std::printf("| goal: first screenful within 1.5x its floor | %.2fx | goal | 1.5x | %s |\n",
                worstRatio, verdict(worstRatio <= 1.5));
    for (const Size& size : measured) {
        std::printf("| %s | %.0f ms | its first screenful | %.1f ms | %.1fx |\n",
                    label("list usable: every tile placed, the scan done", size.count).constData(),
                    size.scan.usable, size.scan.first, size.scan.usable / size.scan.first);
    }
    std::printf(
        "| goal: whole list usable within 2 s, %s addons | %.0f ms | goal | 2000 ms | %s |\n",
        counted(last.count).constData(), last.scan.usable, verdict(last.scan.usable <= 2000));
    std::printf("| %s | %.0f ms | window's thread | %.0f ms | %.2fx |\n",
                label("CPU time from Scan to a usable list, all threads", last.count).constData(),
                last.scan.cpu, last.scan.windowCpu, last.scan.cpu / last.scan.windowCpu);
    for (const Size& size : measured) {
        std::printf("| %s | %.1f ms | scrolling top to bottom in 5 s, a step every %d ms | "
                    "%.1f ms | |\n",
                    label("longest event-loop pause while building", size.count).constData(),
                    size.scan.buildPause, scrollIntervalMs, size.scan.scrollPause);
        longestPause = std::max({longestPause, size.scan.buildPause, size.scan.scrollPause});
    }
    std::printf("| goal: no pause over 16 ms while building or scrolling | %.1f ms | goal | "
                "16 ms | %s |\n",
                longestPause, verdict(longestPause <= 16));
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const Size& size = measured[i];
        std::printf("| %s | %.1f MB | the window before Scan | %.1f MB | %+.1f MB |\n",
                    label("peak memory, through a scroll to the bottom", size.count).constData(),
                    size.scan.peak / 1024, size.scan.startPeak / 1024,
                    (size.scan.peak - size.scan.startPeak) / 1024);
        if (i == 0)
            continue;
        // The first screenful is the same at every count: what grows is the rest.
        const Size& smaller = measured[i - 1];
        const double growth =
            (size.scan.scanPeak - smaller.scan.scanPeak) / (size.count - smaller.count);
        std::printf("| growth per addon of the peak from Scan to a usable list, %s to %s addons | "
                    "%.2f KB | | | |\n",
                    counted(smaller.count).constData(), counted(size.count).constData(), growth);
        largestGrowth = std::max(largestGrowth, growth);
    }
    std::printf("| goal: peak memory with %s addons at most 200 MB | %.1f MB | goal | 200 MB | "
                "%s |\n",
                counted(last.count).constData(), last.scan.peak / 1024,
                verdict(last.scan.peak <= 200 * 1024));
    std::printf("| goal: growth per addon after the first screenful at most 4 KB | %.2f KB | "
                "goal | 4 KB | %s |\n",
                largestGrowth, verdict(largestGrowth <= 4));
    std::printf("| peak memory from Scan to a usable list, one addon with a 1 x 20000 icon | "
                "%.1f MB | with a 256 x 192 icon | %.1f MB | %+.1f MB |\n",
                tall.scanPeak / 1024, ordinary.scanPeak / 1024,
                (tall.scanPeak - ordinary.scanPeak) / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int applicationArgc = 1;
    LauncherApplication application(applicationArgc, argv);
    try {
        if (argc == 4 && QByteArray(argv[1]) == "--measure") {
            const QString folder = QString::fromLocal8Bit(argv[3]);
            const QByteArray mode = argv[2];
            print(mode == "floor"  ? measureFloor(folder)
                  : mode == "bare" ? measureBareFloor(folder)
                                   : measureScan(folder));
            return 0;
        }

        QTemporaryDir temporary;
        const QString folder = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
        const int runs = argc >= 3 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
        writeTileFolders(folder);
        QImage tall(1, 20000, QImage::Format_RGB32);
        tall.fill(Qt::darkCyan);
        writeAddonOnce(folder + "/ordinary-icon", 0, icon(0));
        writeAddonOnce(folder + "/tall-icon", 0, png(tall));

        const QString program = QCoreApplication::applicationFilePath();
        std::vector<Size> measured;
        for (const int count : sizes)
            measured.push_back({count, {}, {}, {}});
        std::vector<std::vector<Figures>> scans(measured.size()), floors(measured.size()),
            bareFloors(measured.size());
        std::vector<Figures> ordinaryRuns, tallRuns;
        // Alternated, so that a change of load on the machine meets all alike.
        for (int run = 0; run < runs; ++run) {
            for (std::size_t i = 0; i < measured.size(); ++i) {
                const QString tiles = QStringLiteral("%1/tiles-%2").arg(folder).arg(sizes[i]);
                scans[i].push_back(runChild(program, "scan", tiles));
                floors[i].push_back(runChild(program, "floor", tiles));
                bareFloors[i].push_back(runChild(program, "bare", tiles));
            }
            ordinaryRuns.push_back(runChild(program, "scan", folder + "/ordinary-icon"));
            tallRuns.push_back(runChild(program, "scan", folder + "/tall-icon"));
        }
        for (std::size_t i = 0; i < measured.size(); ++i) {
            measured[i].scan = medians(scans[i]);
            measured[i].floor = medians(floors[i]);
            measured[i].bareFloor = medians(bareFloors[i]);
        }
        printRows(measured, medians(ordinaryRuns), medians(tallRuns), runs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tiles_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
