#include "gui/addons/tile_picture_loader.h"
#include "launcher_window_fixture.h"
#include "support/address_space_limit.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QDataStream>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Far more than the few allocations of a scan or a picture need, far less
// than the directory below.
constexpr rlim_t headroom = 128u << 20;

// A sparse file whose end record declares a central directory of 250 MiB:
// opening the archive takes that much memory before its bytes are looked at.
void writeArchiveWithHugeDirectory(const QString& name)
{
    constexpr quint32 directorySize = 250u << 20;
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(directorySize) + 1024));
    ASSERT_TRUE(file.seek(file.size()));
    QDataStream end(&file);
    end.setByteOrder(QDataStream::LittleEndian);
    end << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(1) << quint16(1)
        << directorySize << quint32(1024) << quint16(0);
}

// Memory that runs out on a worker thread, where nothing of the toolkit
// would report it.
class WorkerErrorsTest : public LauncherWindowTest {
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "AddressSanitizer ends the program where an allocation would fail";
#endif
    }
};

} // namespace

TEST_F(WorkerErrorsTest, TheScanNamesAnArchiveItHasNoMemoryForAndShowsTheOthers)
{
    writeZip("a-good.vor", {{"addoninfo.txt", "title=Good"}});
    writeArchiveWithHugeDirectory("b-huge.vor");
    LauncherWindow& window = showWindow();
    QString reported;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            reported = box->text();
            box->defaultButton()->click();
        }
    });
    watcher.start(0);
    {
        const AddressSpaceLimit limit(headroom);
        QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty(); }));
    }
    EXPECT_EQ(reported, QDir::toNativeSeparators(QDir::current().filePath("b-huge.vor")) +
                            " cannot be read (std::bad_alloc).");
    EXPECT_FALSE(window.addonTilesBuilding());
    ASSERT_EQ(window.addonFiles().size(), 1);
    EXPECT_EQ(window.addonFiles()[0].info.title, "Good");
}

TEST_F(WorkerErrorsTest, APictureThereIsNoMemoryForLeavesItsTileWithout)
{
    writeArchiveWithHugeDirectory("huge.vor");
    TilePictureLoader loader;
    QSignalSpy loaded(&loader, &TilePictureLoader::loaded);
    {
        const AddressSpaceLimit limit(headroom);
        loader.load(3, AddonRecord{"huge.vor", true, {}}, {128, 256}, 1.0);
        ASSERT_TRUE(loaded.wait());
    }
    EXPECT_EQ(loaded[0][0].toInt(), 3);
    EXPECT_TRUE(loaded[0][1].value<QImage>().isNull());
}
