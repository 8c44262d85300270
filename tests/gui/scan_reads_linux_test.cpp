#include "gui/addons/addon_scanner.h"
#include "gui/image_control.h"
#include "launcher_window_fixture.h"
#include "noisy_picture.h"
#include "support/zip_fixture.h"

#include <QSignalSpy>

#include <fstream>
#include <string>

namespace {

// The bytes this process has read from files so far, by any thread.
qint64 bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    qint64 value = 0;
    while (io >> key >> value) {
        if (key == "rchar:")
            return value;
    }
    return -1;
}

class ScanReadsTest : public LauncherWindowTest {};

} // namespace

// The scan learns each picture's size from its header; the picture itself
// is read only for the tiles built, and by the scan for the first tiles, as
// many as their pictures and the least height beside them fill the view.
TEST_F(ScanReadsTest, TheScanReadsLittleMoreOfEachAddonThanItsPicturesHeader)
{
    constexpr int addons = 100;
    const QByteArray icon = noisyPng({200, 150}, Qt::darkCyan);
    ASSERT_GT(icon.size(), 32 << 10);
    writeZip("template", {{"addoninfo.txt", "title=Addon\n"}, {"preview/icon.png", icon}});
    for (int index = 0; index < addons; ++index)
        ASSERT_TRUE(QFile::copy("template", QString("addon-%1.vor").arg(index, 3, 10, QChar('0'))));
    const QSize box(128, 256);
    const std::optional<QSize> expected = fittedPictureSize(icon, box, 1.0);
    ASSERT_TRUE(expected);

    // Two pictures fill the view; with as much again beside each, one does.
    const int viewHeight = 2 * expected->height();
    for (const auto& [besidePicture, decoded] :
         {std::pair{0, 2}, std::pair{expected->height(), 1}}) {
        AddonScanner scanner;
        QSignalSpy finished(&scanner, &AddonScanner::finished);
        QList<AddonTileRecord> records;
        qsizetype firstBatch = 0;
        QObject::connect(&scanner, &AddonScanner::read, [&](const QList<AddonTileRecord>& batch) {
            if (records.isEmpty())
                firstBatch = batch.size();
            records.append(batch);
        });
        const qint64 before = bytesRead();
        scanner.start("en", box, 1.0, viewHeight, besidePicture);
        ASSERT_TRUE(finished.wait());
        const qint64 read = bytesRead() - before;

        ASSERT_EQ(records.size(), addons);
        EXPECT_EQ(firstBatch, decoded) << "the first view's tiles come in one batch";
        for (const AddonTileRecord& record : records)
            EXPECT_EQ(record.pictureSize, expected) << record.record.fileName.toStdString();
        for (int index = 0; index < addons; ++index)
            EXPECT_EQ(records[index].picture.isNull() ? QSize() : records[index].picture.size(),
                      index < decoded ? *expected : QSize())
                << index << " with " << besidePicture << " px beside each picture";
        EXPECT_LT(read, addons * qint64(8 << 10) + decoded * icon.size())
            << "an icon is " << icon.size() << " bytes";
    }
}
