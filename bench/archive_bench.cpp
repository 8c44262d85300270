// Reading members: the launcher's reader against libzip in the same process,
// and as whole processes against Info-ZIP's `unzip -p`, on generated data:
// a data archive of 60,000 entries and a folder of 1,000 addons. Prints rows
// of the table that scripts/bench.sh heads.
//
// Usage: archive_bench [work folder]       (default: a temporary folder)

#include "core/addons/addon_catalogue.h"
#include "core/archive/archive_members.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int dataArchiveEntries = 60000;
constexpr int addonCount = 1000;
constexpr int runs = 15;

void writeArchive(const QString& path,
                  const std::vector<std::pair<QByteArray, QByteArray>>& members)
{
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path.toStdString());
    for (const auto& [name, content] : members) {
        zip_source_t* source = zip_source_buffer(archive, content.constData(), content.size(), 0);
        if (zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("cannot add " + name.toStdString());
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

QByteArray libzipRead(const QString& path, const char* member)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        throw std::runtime_error("libzip cannot open " + path.toStdString());
    QByteArray content;
    const zip_int64_t index = zip_name_locate(archive, member, 0);
    zip_stat_t stat;
    if (index >= 0 && zip_stat_index(archive, zip_uint64_t(index), 0, &stat) == 0) {
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
        content.resize(qsizetype(stat.size));
        zip_fread(file, content.data(), stat.size);
        zip_fclose(file);
    }
    zip_discard(archive);
    return content;
}

// What reading an archive costs at the least: opening the file, reading as
// much of it as a reader looks at first (the end record's 64 KiB window), and
// closing it, without looking at a byte.
void readFileOnly(const QString& path)
{
    static char buffer[0x10000 + 42];
    const int file = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (file < 0 || ::fstat(file, &status) != 0)
        throw std::runtime_error("cannot open " + path.toStdString());
    const auto length = std::min<off_t>(status.st_size, off_t(sizeof buffer));
    if (::pread(file, buffer, std::size_t(length), status.st_size - length) != length)
        throw std::runtime_error("cannot read " + path.toStdString());
    ::close(file);
}

// Median wall time of `runs` calls, in milliseconds.
double medianMs(const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void runProcess(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error("failed: " + program.toStdString());
}

// One row of the benchmark table: the figure, ours, the peer and its figure,
// and how many times faster (or slower) ours is.
void row(const char* task, const char* peer, double ours, double theirs)
{
    const bool faster = ours <= theirs;
    std::printf("| %s | %.1f ms | %s | %.1f ms | %.1fx %s |\n", task, ours, peer, theirs,
                faster ? theirs / ours : ours / theirs, faster ? "faster" : "slower");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);

    QTemporaryDir temporary;
    const QString folder = argc == 2 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder + "/addons");

    const QString data = folder + "/vor.ipk3";
    if (!QFile::exists(data)) {
        std::vector<std::pair<QByteArray, QByteArray>> members;
        for (int i = 0; i < dataArchiveEntries - 1; ++i)
            members.emplace_back("textures/set" + QByteArray::number(i / 500) + "/t" +
                                     QByteArray::number(i) + ".png",
                                 QByteArray::number(i).repeated(8));
        members.emplace_back("menudef.txt",
                             "OptionString \"vorlanguageoptions\"\n{\n\"en\", \"English\"\n}\n");
        writeArchive(data, members);
    }
    const QString addons = folder + "/addons";
    for (int i = 0; i < addonCount; ++i) {
        const QString path = QStringLiteral("%1/addon%2.vor").arg(addons).arg(i, 4, 10, QChar('0'));
        if (!QFile::exists(path))
            writeArchive(path, {{"addoninfo.txt", "title=Addon " + QByteArray::number(i) +
                                                      "\ncredits=Bench\npreviewimages=1\n"},
                                {"gameinfo.txt", "load=a.pk3"},
                                {"preview/1.jpg", QByteArray(20000, 'j')}});
    }

    row("menudef.txt of 60,000 entries, in process", "libzip",
        medianMs([&] { readMember(data, "menudef.txt"); }),
        medianMs([&] { libzipRead(data, "menudef.txt"); }));
    row("menudef.txt of 60,000 entries, whole process", "unzip -p", medianMs([&] {
            runProcess(QCoreApplication::applicationDirPath() + "/read_member",
                       {data, "menudef.txt"});
        }),
        medianMs([&] {
            runProcess("unzip", {"-p", data, "menudef.txt"});
        }));

    const QStringList names = QDir(addons).entryList({"*.vor"}, QDir::Files, QDir::Name);
    const double descriptors = medianMs([&] {
        for (const QString& name : names)
            readMember(addons + '/' + name, "addoninfo.txt");
    });
    row("addoninfo.txt of 1,000 addons, in process", "libzip", descriptors, medianMs([&] {
            for (const QString& name : names)
                libzipRead(addons + '/' + name, "addoninfo.txt");
        }));
    row("addoninfo.txt of 1,000 addons, in process", "opening and reading each file only",
        descriptors, medianMs([&] {
            for (const QString& name : names)
                readFileOnly(addons + '/' + name);
        }));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(addons);
    AddonCatalogue catalogue;
    const double scan = medianMs([&] { scanAddonFiles(catalogue, "en"); });
    QDir::setCurrent(previous);
    row("discovery of 1,000 addons", "unzip -p per addon", scan,
        medianMs([&] {
            for (const QString& name : names.mid(0, 100))
                runProcess("unzip", {"-p", addons + '/' + name, "addoninfo.txt"});
        }) * 10);
    return 0;
}
