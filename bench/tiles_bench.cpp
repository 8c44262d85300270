// Building the tiles of 1,000 addons, each with a descriptor and an icon: the
// total time, the longest pause of the event loop between two tiles, the time
// of the first and of the last 100 tiles, and the process's peak memory.
// Prints rows of the table that scripts/bench.sh heads.
//
// Usage: tiles_bench [work folder]     (default: a temporary folder)

#include "gui/addons/addon_tiles_panel.h"
#include "gui/launcher_application.h"
#include "gui/launcher_window.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <zip.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int addonCount = 1000;

QByteArray icon(int index)
{
    QImage image(256, 192, QImage::Format_RGB32);
    image.fill(QColor::fromHsv(index * 37 % 360, 120, 160));
    QPainter painter(&image);
    painter.drawText(image.rect(), Qt::AlignCenter, QString::number(index));
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

void writeAddon(const QString& path, int index)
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
    const QByteArray picture = icon(index);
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int applicationArgc = 1;
    LauncherApplication application(applicationArgc, argv);

    QTemporaryDir temporary;
    const QString folder = argc == 2 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder);
    for (int i = 0; i < addonCount; ++i) {
        const QString path = QStringLiteral("%1/addon%2.vor").arg(folder).arg(i, 4, 10, QChar('0'));
        if (!QFile::exists(path))
            writeAddon(path, i);
    }
    QDir::setCurrent(folder);

    LauncherWindow window(CommandLine{}, TranslatableTexts{});
    window.show();
    QTest::qWait(50);

    // A zero timer runs at every pass of the event loop: once per tile.
    std::vector<qint64> ticks;
    QElapsedTimer clock;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (window.addonTilesBuilding())
            ticks.push_back(clock.nsecsElapsed());
    });
    probe.start(0);
    clock.start();
    QTest::mouseClick(window.findChild<QPushButton*>("btnAddonScan"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !window.addonTilesBuilding(); }, 600'000)) {
        std::fprintf(stderr, "the tiles were not built within ten minutes\n");
        return 1;
    }
    const qint64 total = clock.nsecsElapsed();
    probe.stop();

    qint64 longestPause = 0;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        longestPause = std::max(longestPause, ticks[i] - ticks[i - 1]);
    const std::size_t n = ticks.size();
    const double first100 = n > 100 ? (ticks[100] - ticks[0]) / 1e6 : 0;
    const double last100 = n > 100 ? (ticks[n - 1] - ticks[n - 101]) / 1e6 : 0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    std::printf("| building 1,000 tiles | %.0f ms | | | |\n", total / 1e6);
    std::printf("| longest event-loop pause between two tiles | %.1f ms | goal | 50 ms | %s |\n",
                longestPause / 1e6, longestPause / 1e6 <= 50 ? "met" : "missed");
    std::printf("| last 100 tiles | %.0f ms | first 100 tiles | %.0f ms | %.2fx the first |\n",
                last100, first100, first100 > 0 ? last100 / first100 : 0.0);
    std::printf("| peak memory, 1,000 tiles | %.0f MB | goal | 200 MB | %s |\n",
                usage.ru_maxrss / 1024.0, usage.ru_maxrss / 1024.0 < 200 ? "met" : "missed");
    return 0;
}
