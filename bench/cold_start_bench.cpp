// Cold start: from starting a program to its first painted window, measured
// on the X server of $DISPLAY (an Xvfb with a black root window, -br) by
// watching the screen's centre, where every program here centres its window.
// The launcher (in a game folder with a 60,000-entry data archive) and its
// two peers, the empty and the text-showing minimal Qt window, start in turn,
// so that a slower moment of the machine falls on all three; medians of 21.
//
// Usage: cold_start_bench <launcher> <game folder> <minimal_window>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int starts = 21;

struct Program {
    QString path;
    QStringList arguments;
    std::vector<double> times;

    double median()
    {
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    }
};

// Milliseconds until the screen's centre is no longer black. The screen is
// looked at every millisecond: often enough, and seldom enough not to take
// the processor from the program that starts.
double firstPaint(const Program& program, const QString& folder)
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
    process.start(program.path, program.arguments);
    while (!painted() && clock.elapsed() < 10000)
        QThread::usleep(1000);
    const double elapsed = clock.nsecsElapsed() / 1e6;
    process.kill();
    process.waitForFinished();
    return elapsed;
}

void row(const char* peerName, double ours, double peer)
{
    std::printf("| cold start to the first painted window (Xvfb) | %.1f ms | %s | %.1f ms | %.2fx "
                "the peer |\n",
                ours, peerName, peer, ours / peer);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: cold_start_bench <launcher> <game folder> <minimal_window>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString minimal = QString::fromLocal8Bit(argv[3]);
    std::array<Program, 3> programs = {Program{QString::fromLocal8Bit(argv[1]), {}, {}},
                                       Program{minimal, {}, {}},
                                       Program{minimal, {QStringLiteral("--with-text")}, {}}};
    for (int i = 0; i < starts; ++i) {
        for (Program& program : programs)
            program.times.push_back(firstPaint(program, folder));
    }
    const double launcher = programs[0].median();
    row("minimal Qt window", launcher, programs[1].median());
    const double withText = programs[2].median();
    row("minimal Qt window with a line of text", launcher, withText);
    std::printf("| goal: the cold start where it stood, 1.35x the window with a line of text | "
                "%.2fx | goal | 1.35x | %s |\n",
                launcher / withText, launcher / withText <= 1.35 ? "met" : "missed");
    return 0;
}
