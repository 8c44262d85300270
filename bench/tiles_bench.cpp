// Building the tiles of 1,000 addons, each with a descriptor and an icon,
// against a floor: the same tiles built from records that point at no file,
// so that no archive is read and no picture shown. Each build runs in a
// process of its own, several times; the table gives the medians of the total
// time, of the process's CPU time, of the longest pause of the event loop
// while building, of the first and last 100 tiles and of the peak memory. A
// scan of one addon with a tall, thin icon is set against one with an
// ordinary icon for the peak memory. Prints rows of the table that
// scripts/bench.sh heads.
//
// Usage: tiles_bench [work folder [runs]]    (default: a temporary folder, 5 runs)

#include "core/addons/addon_catalogue.h"
#include "gui/addons/addon_tiles_panel.h"
#include "gui/launcher_application.h"
#include "gui/launcher_window.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int addonCount = 1000;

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

void writeAddonOnce(const QString& folder, int index, const QByteArray& picture)
{
    QDir().mkpath(folder);
    const QString path = QStringLiteral("%1/addon%2.vor").arg(folder).arg(index, 4, 10, QChar('0'));
    if (!QFile::exists(path))
        writeAddon(path, index, picture);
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

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// One measured build, in this process: "tiles" scans `folder` as a player
// would, "floor" builds its records without their archives, "scan" only
// reports the peak memory of a scan. Prints one line of figures.
int measure(const QString& mode, const QString& folder)
{
    AddonCatalogue floorRecords;
    if (mode == "floor") {
        QDir::setCurrent(folder);
        scanAddonFiles(floorRecords, QStringLiteral("en"));
        for (AddonRecord& record : floorRecords)
            record.fileName.prepend(QStringLiteral("missing-"));
    }
    QTemporaryDir empty;
    QDir::setCurrent(mode == "floor" ? empty.path() : folder);

    LauncherWindow window(CommandLine{}, TranslatableTexts{});
    window.show();
    QTest::qWait(50);
    AddonTilesPanel* panel = window.findChild<AddonTilesPanel*>();
    auto* scanButton = window.findChild<QPushButton*>("btnAddonScan");
    // The floor's tiles stand in a scroll area of their own, as wide as the
    // window's: the window builds tiles only from the addons it finds.
    QScrollArea floorArea;
    if (mode == "floor") {
        // An empty folder: the window shows its tiles' area, with no tile.
        QTest::mouseClick(scanButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        floorArea.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        floorArea.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const QSize viewport = panel->parentWidget()->size();
        window.hide();
        panel = new AddonTilesPanel(TranslatableTexts{});
        floorArea.setWidget(panel);
        floorArea.show();
        floorArea.resize(viewport + (floorArea.size() - floorArea.viewport()->size()));
        panel->fitWidth(floorArea.viewport()->width());
        QTest::qWait(50);
    }
    // The launcher's own event loop: QTest::qWaitFor sleeps 10 ms between passes.
    QEventLoop loop;
    QObject::connect(panel, &AddonTilesPanel::buildFinished, &loop, &QEventLoop::quit);

    // A zero timer runs at every pass of the event loop.
    std::vector<qint64> ticks;
    std::vector<qint64> builtAt(addonCount + 1, -1);
    QElapsedTimer clock;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (panel->isBuilding())
            ticks.push_back(clock.nsecsElapsed());
    });
    QObject::connect(panel, &AddonTilesPanel::buildProgressed, [&](int built) {
        builtAt[std::min(built, addonCount)] = clock.nsecsElapsed();
    });
    probe.start(0);
    const double cpuBefore = cpuMs(RUSAGE_SELF);
    const double threadCpuBefore = cpuMs(RUSAGE_THREAD);
    clock.start();
    if (mode == "floor") {
        QList<AddonTileRecord> records;
        for (const AddonRecord& record : floorRecords)
            records.append({record, std::nullopt});
        panel->startBuild();
        panel->addRecords(records);
        panel->endOfRecords();
    } else
        QTest::mouseClick(scanButton, Qt::LeftButton);
    if (panel->isBuilding())
        loop.exec();
    const qint64 total = clock.nsecsElapsed();
    const double cpu = cpuMs(RUSAGE_SELF) - cpuBefore;
    const double windowCpu = cpuMs(RUSAGE_THREAD) - threadCpuBefore;
    probe.stop();

    qint64 longestPause = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        longestPause = std::max(longestPause, ticks[i] - ticks[i - 1]);
    // When the 100th tile and the 900th stood (or the first turn after them).
    const auto standing = [&](int count) {
        for (int i = count; i <= addonCount; ++i) {
            if (builtAt[i] >= 0)
                return builtAt[i];
        }
        return total;
    };
    std::printf("%.1f %.1f %.1f %.2f %.1f %.1f %.1f\n", total / 1e6, cpu, windowCpu,
                longestPause / 1e6, standing(100) / 1e6, (total - standing(900)) / 1e6, peakMb());
    return int(panel->tiles().size());
}

struct Figures {
    double total, cpu, windowCpu, pause, first100, last100, peak;
};

Figures runChild(const QString& program, const QString& mode, const QString& folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(program, {QStringLiteral("--measure"), mode, folder});
    if (!child.waitForFinished(600'000) || child.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("the " + mode.toStdString() + " build did not finish");
    Figures f{};
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf %lf %lf %lf %lf",
                    &f.total, &f.cpu, &f.windowCpu, &f.pause, &f.first100, &f.last100,
                    &f.peak) != 7)
        throw std::runtime_error("the " + mode.toStdString() + " build printed no figures");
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
    return {of(&Figures::total), of(&Figures::cpu),      of(&Figures::windowCpu),
            of(&Figures::pause), of(&Figures::first100), of(&Figures::last100),
            of(&Figures::peak)};
}

const char* verdict(bool met)
{
    return met ? "met" : "missed";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int applicationArgc = 1;
    LauncherApplication application(applicationArgc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--measure")
        return measure(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) > 0 ? 0
                                                                                             : 1;

    QTemporaryDir temporary;
    const QString folder = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const int runs = argc >= 3 ? std::max(1, QByteArray(argv[2]).toInt()) : 5;
    for (int i = 0; i < addonCount; ++i)
        writeAddonOnce(folder + "/tiles", i, icon(i));
    QImage tall(1, 20000, QImage::Format_RGB32);
    tall.fill(Qt::darkCyan);
    writeAddonOnce(folder + "/ordinary-icon", 0, icon(0));
    writeAddonOnce(folder + "/tall-icon", 0, png(tall));

    const QString program = QCoreApplication::applicationFilePath();
    std::vector<Figures> tileRuns, floorRuns, ordinaryRuns, tallRuns;
    // Alternated, so that a change of load on the machine meets both alike.
    for (int run = 0; run < runs; ++run) {
        tileRuns.push_back(runChild(program, "tiles", folder + "/tiles"));
        floorRuns.push_back(runChild(program, "floor", folder + "/tiles"));
        ordinaryRuns.push_back(runChild(program, "tiles", folder + "/ordinary-icon"));
        tallRuns.push_back(runChild(program, "tiles", folder + "/tall-icon"));
    }
    const Figures tiles = medians(tileRuns), floor = medians(floorRuns);
    const Figures ordinary = medians(ordinaryRuns), tallIcon = medians(tallRuns);

    std::printf("| building 1,000 tiles (median of %d) | %.0f ms | the same tiles without "
                "archives | %.0f ms | %.2fx the floor |\n",
                runs, tiles.total, floor.total, tiles.total / floor.total);
    std::printf("| goal: under 1,000 ms, within 1.5x the floor | %.0f ms, %.2fx | | | %s |\n",
                tiles.total, tiles.total / floor.total,
                verdict(tiles.total < 1000 && tiles.total <= 1.5 * floor.total));
    std::printf("| CPU time of the build, all threads | %.0f ms | without archives | %.0f ms | "
                "%.2fx |\n",
                tiles.cpu, floor.cpu, tiles.cpu / floor.cpu);
    std::printf("| CPU time of the build, window's thread | %.0f ms | without archives | %.0f ms | "
                "%.2fx |\n",
                tiles.windowCpu, floor.windowCpu, tiles.windowCpu / floor.windowCpu);
    std::printf("| longest event-loop pause while building | %.1f ms | goal | 16 ms | %s |\n",
                tiles.pause, verdict(tiles.pause <= 16));
    std::printf("| last 100 tiles | %.0f ms | first 100 tiles | %.0f ms | %.2fx the first |\n",
                tiles.last100, tiles.first100,
                tiles.first100 > 0 ? tiles.last100 / tiles.first100 : 0.0);
    std::printf("| peak memory, 1,000 tiles | %.0f MB | goal | 150 MB | %s |\n", tiles.peak,
                verdict(tiles.peak <= 150));
    std::printf("| peak memory, one addon with a 1 x 20000 icon | %.1f MB | with a 256 x 192 icon "
                "| %.1f MB | %+.1f MB |\n",
                tallIcon.peak, ordinary.peak, tallIcon.peak - ordinary.peak);
    return 0;
}
