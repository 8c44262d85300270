#include "gui/addons/addon_tile.h"
#include "launcher_window_fixture.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

namespace {

// Drops files from a download folder onto the launcher, as a file manager
// would, and answers each message box that comes up with the next answer.
class AddonDropTest : public LauncherWindowTest {
protected:
    QString download(const QString& name) const { return m_downloads.filePath(name); }

    // The texts of the message boxes shown.
    QStringList drop(LauncherWindow& window, const QStringList& names,
                     QList<QMessageBox::StandardButton> answers = {})
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& name : names)
            urls.append(QUrl::fromLocalFile(download(name)));
        data.setUrls(urls);
        const QPoint centre = window.rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);

        QStringList shown;
        QTimer responder;
        QObject::connect(&responder, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown.append(box->text());
            const auto answer = answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else
                box->reject(); // a box the test did not expect: its text fails the test
        });
        responder.start(10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ui(window).dropImport->isAdding(); }));
        return shown;
    }

    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_downloads;
};

TEST_F(AddonDropTest, GoodArchivesAreCopiedAndOthersRefused)
{
    writeZip(download("maps.vor"), {{"addoninfo.txt", "title=Maps"}});
    writeBytes(download("broken.vor"), "PK\x03\x04 a download that stopped");
    writeZip(download("music.zip"), {{"readme.txt", "x"}});
    LauncherWindow& window = showWindow();
    const QStringList shown = drop(window, {"maps.vor", "broken.vor", "music.zip"});
    EXPECT_EQ(read("maps.vor"), read(download("maps.vor")));
    EXPECT_FALSE(QFile::exists("broken.vor"));
    EXPECT_FALSE(QFile::exists("music.zip"));
    EXPECT_EQ(
        shown,
        (QStringList{"broken.vor is not an addon: only ZIP archives named *.vor can be added.",
                     "music.zip is not an addon: only ZIP archives named *.vor can be added."}));
}

TEST_F(AddonDropTest, AnExistingAddonIsReplacedOnlyWhenThePlayerSaysYes)
{
    writeZip(download("maps.vor"), {{"addoninfo.txt", "title=New maps"}});
    LauncherWindow& window = showWindow();
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        writeBytes("maps.vor", "the old maps");
        const QStringList shown = drop(window, {"maps.vor"}, {answer});
        EXPECT_EQ(shown, QStringList{"The game folder already holds maps.vor. Replace it?"});
        EXPECT_EQ(read("maps.vor"),
                  answer == QMessageBox::Yes ? read(download("maps.vor")) : "the old maps");
    }
}

TEST_F(AddonDropTest, ShownTilesAreBuiltAnewWithTheNewAddon)
{
    writeZip("old.vor", {{"addoninfo.txt", "title=Old"}});
    writeZip(download("new.vor"), {{"addoninfo.txt", "title=New"}});
    LauncherWindow& window = showWindow();
    QTest::mouseClick(ui(window).scanAddonsButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.addonTilesBuilding(); }));
    drop(window, {"new.vor"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.addonTilesBuilding(); }));
    QStringList titles;
    for (const AddonTile* tile : ui(window).tilesPanel->tiles())
        titles.append(tile->title());
    EXPECT_EQ(titles, (QStringList{"New", "Old"}));
}

} // namespace
