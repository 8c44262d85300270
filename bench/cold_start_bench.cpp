// Cold start: from starting a program to its first painted window, measured
// on the X server of $DISPLAY (an Xvfb with a black root window, -br) by
// watching the screen's centre, where both programs centre their windows.
// Medians of 11 starts of the launcher (in a game folder with a 60,000-entry
// data archive) and of a minimal Qt Widgets program.
//
// Usage: cold_start_bench <launcher> <game folder> <minimal_window>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int starts = 11;

// Milliseconds until the screen's centre is no longer black.
double firstPaint(const QString& program, const QString& folder)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint centre = screen->geometry().center();
    const auto painted = [&] {
        const QImage pixel = screen->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage();
        return !pixel.isNull() && (pixel.pixel(0, 0) & 0xFFFFFF) != 0;
    };
    while (painted())
        QThread::msleep(5); // the previous window must be gone first

    QProcess process;
    process.setWorkingDirectory(folder);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    while (!painted() && clock.elapsed() < 10000)
        QThread::usleep(500);
    const double elapsed = clock.nsecsElapsed() / 1e6;
    process.kill();
    process.waitForFinished();
    return elapsed;
}

double median(const QString& program, const QString& folder)
{
    std::vector<double> times;
    for (int i = 0; i < starts; ++i)
        times.push_back(firstPaint(program, folder));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: cold_start_bench <launcher> <game folder> <minimal_window>\n");
        return 2;
    }
    const QString launcher = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString minimal = QString::fromLocal8Bit(argv[3]);
    const double ours = median(launcher, folder);
    const double peer = median(minimal, folder);
    std::printf("| cold start to the first painted window (Xvfb) | %.1f ms | minimal Qt window "
                "| %.1f ms | %.2fx the peer |\n",
                ours, peer, ours / peer);
    return 0;
}
