#include "gui/addons/addon_tile.h"
#include "launcher_window_fixture.h"
#include "support/qt_printing.h"
#include "support/zip_fixture.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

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
        startDrop(window, names);
        QStringList shown;
        QTimer responder;
        answerBoxes(responder, shown, answers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ui(window).dropImport->isAdding(); }));
        return shown;
    }

    // Answers each message box that comes up with the next answer, noting its text.
    static void answerBoxes(QTimer& responder, QStringList& shown,
                            QList<QMessageBox::StandardButton>& answers)
    {
        QObject::connect(&responder, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown.append(box->text());
            const auto answer = answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else if (QPushButton* fallback = box->defaultButton())
                fallback->click(); // a box the test did not expect: its text fails the test,
                                   // and an error box's "Continue" lets the test go on
            else
                box->reject();
        });
        responder.start(10);
    }

    // Drops the files and returns at once, as the file manager's drop ends.
    void startDrop(LauncherWindow& window, const QStringList& names)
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
        EXPECT_TRUE(drop.isAccepted());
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
    // The damaged one is named damaged, with what the reader found; the
    // drop's refusals come in one notice.
    EXPECT_EQ(shown, (QStringList{
                         download("broken.vor") + " cannot be added: the archive is damaged.\n" +
                         download("broken.vor") + ": not a ZIP archive.\n" + download("music.zip") +
                         " is not an addon: only ZIP archives named *.vor can be "
                         "added."}));
}

// A whole download folder dropped: its refusals come in one notice, which
// fits the screen, rather than one box to close for each file.
TEST_F(AddonDropTest, TheRefusalsOfADropComeInOneNotice)
{
    QStringList names;
    for (int i = 0; i < 12; ++i) {
        names.append(QStringLiteral("notes%1.txt").arg(i, 2, 10, QChar(u'0')));
        writeBytes(download(names.last()), "notes");
    }
    LauncherWindow& window = showWindow();
    const QStringList shown = drop(window, names);
    ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    const QString refusal = " is not an addon: only ZIP archives named *.vor can be added.";
    EXPECT_TRUE(shown[0].startsWith(download("notes00.txt") + refusal + u'\n' +
                                    download("notes01.txt") + refusal))
        << shown[0].toStdString();
    EXPECT_TRUE(
        shown[0].endsWith(download("notes04.txt") + refusal + QString::fromUtf8("\n… and 7 more")))
        << shown[0].toStdString();
}

// Only an archive whose bytes are wrong is called damaged: a folder is no
// addon, and a file that cannot be opened could not be copied.
TEST_F(AddonDropTest, AFolderOrAFileThatCannotBeOpenedIsNotCalledDamaged)
{
    ASSERT_TRUE(QDir(m_downloads.path()).mkdir("maps.vor"));
    LauncherWindow& window = showWindow();
    const QStringList shown = drop(window, {"maps.vor", "gone.vor"});
    EXPECT_FALSE(QFileInfo::exists("maps.vor"));
    EXPECT_EQ(shown,
              (QStringList{download("maps.vor") +
                           " is not an addon: only ZIP archives named *.vor can be "
                           "added.\n" +
                           download("maps.vor") + ": this is a folder, not a ZIP archive.\n" +
                           download("gone.vor") + " could not be copied into the game folder.\n" +
                           download("gone.vor") + ": the file does not exist."}));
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

TEST_F(AddonDropTest, ShownTilesAreBuiltAnewWithTheNewAddonAndTheChosenOneMarked)
{
    writeZip("old.vor", {{"addoninfo.txt", "title=Old"}});
    writeZip(download("new.vor"), {{"addoninfo.txt", "title=New"}});
    LauncherWindow& window = showWindow();
    scan(window);
    window.selectAddon("old.vor");
    drop(window, {"new.vor"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.addonTilesBuilding(); }));
    QStringList titles;
    for (const AddonTile* tile : ui(window).tilesPanel->tiles()) {
        titles.append(tile->title());
        EXPECT_EQ(tile->isHighlighted(), tile->fileName() == "old.vor")
            << tile->fileName().toStdString();
    }
    EXPECT_EQ(titles, (QStringList{"New", "Old"}));
}

TEST_F(AddonDropTest, ALinkAtTheNameIsReplacedByTheAddonOnlyWhenThePlayerSaysYes)
{
    writeZip(download("maps.vor"), {{"addoninfo.txt", "title=Maps"}});
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("maps.vor");
    const QString question = "The game folder already holds maps.vor as a link to another "
                             "file. Replace the link with the addon? The file it points to "
                             "stays as it is.";
    LauncherWindow& window = showWindow();
    for (const bool dangling : {true, false}) {
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            SCOPED_TRACE(testing::Message() << (dangling ? "dangling " : "") << "link, answer "
                                            << (answer == QMessageBox::Yes ? "yes" : "no"));
            QFile::remove(outside);
            QFile::remove("maps.vor");
            if (!dangling)
                writeBytes(outside, "a file outside the game folder");
            ASSERT_TRUE(QFile::link(outside, "maps.vor"));

            EXPECT_EQ(drop(window, {"maps.vor"}, {answer}), QStringList{question});
            EXPECT_EQ(read(outside), dangling ? "" : "a file outside the game folder");
            EXPECT_EQ(QFileInfo::exists(outside), !dangling);
            if (answer == QMessageBox::Yes) {
                EXPECT_FALSE(QFileInfo("maps.vor").isSymLink());
                EXPECT_EQ(read("maps.vor"), read(download("maps.vor")));
            } else {
                EXPECT_EQ(QFileInfo("maps.vor").symLinkTarget(), outside);
            }
            EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden | QDir::System),
                      QStringList{"maps.vor"})
                << "no temporary file is left";
        }
    }
}

TEST_F(AddonDropTest, ANameTheSelectionCannotHoldIsRefusedBeforeCopying)
{
    LauncherWindow& window = showWindow();
    for (const QString& name : {QStringLiteral("maps:extra.vor"), QStringLiteral("two\nlines.vor"),
                                QStringLiteral(" maps.vor"), QStringLiteral("\tmaps.vor"),
                                QStringLiteral("\x01maps.vor")}) {
        SCOPED_TRACE(name.toStdString());
        writeZip(download(name), {{"addoninfo.txt", "title=Maps"}});
        EXPECT_EQ(drop(window, {name}),
                  QStringList{download(name) +
                              " cannot be added: its name holds a colon or a line break, "
                              "or begins with a blank or a control character. Rename "
                              "the file and drop it again."});
        EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{});
    }
}

TEST_F(AddonDropTest, ReplacingTheSelectedAddonShowsAndKeepsItsNewTitle)
{
    writeZip("maps.vor", {{"addoninfo.txt", "title=Old maps"}});
    writeZip(download("maps.vor"), {{"addoninfo.txt", "title=New maps"}});
    LauncherWindow& window = showWindow();
    scan(window);
    window.selectAddon("maps.vor");
    ASSERT_EQ(window.addonTitle(), "Old maps");

    drop(window, {"maps.vor"}, {QMessageBox::Yes});
    EXPECT_EQ(window.addonTitle(), "New maps");
    EXPECT_EQ(window.addonFileName(), "maps.vor");
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "\"New maps\"");
    EXPECT_TRUE(ui(window).launchWithAddonCheckBox->isChecked());
}

TEST_F(AddonDropTest, ReplacingAnAddonOfTheChosenLoadOrderShowsItsNewTitle)
{
    writeZip("a.vor", {{"addoninfo.txt", "title=Old maps"}});
    writeZip("b.vor", {{"addoninfo.txt", "title=Music"}});
    writeZip(download("a.vor"), {{"addoninfo.txt", "title=New maps"}});
    writeFile("vor-launcher.ini", "[Launcher]\nLaunchWithAddon=1\naddonTitle=\"Music\", "
                                  "\"Old maps\"\naddonFileName=b.vor:a.vor\n");
    LauncherWindow& window = showWindow();
    ASSERT_EQ(ui(window).activeAddonLabel->text(), "\"Music\", \"Old maps\"");

    drop(window, {"a.vor"}, {QMessageBox::Yes});
    EXPECT_EQ(window.addonTitle(), "\"Music\", \"New maps\"");
    EXPECT_EQ(window.addonFileName(), "b.vor:a.vor");
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "\"Music\", \"New maps\"");
}

// A drop brings back an addon the chosen set lacked: the set is chosen again,
// so that Play starts what the drop-down names.
TEST_F(AddonDropTest, AnAddonTheChosenSetLackedJoinsTheSelectionWhenDropped)
{
    writeZip("a.vor", {{"addoninfo.txt", "title=Maps"}});
    writeZip(download("gone.vor"), {{"addoninfo.txt", "title=Back"}});
    writeZip(download("other.vor"), {{"addoninfo.txt", "title=Other"}});
    writeFile("vor-launcher.ini", "[AddonSets]\r\nName1=Pair\r\nAddons1=a.vor:gone.vor\r\n");
    LauncherWindow& window = showWindow();
    QStringList shown;
    {
        QTimer responder;
        QList<QMessageBox::StandardButton> answers;
        answerBoxes(responder, shown, answers);
        ui(window).addonSetList->setCurrentIndex(0);
        emit ui(window).addonSetList->activated(0);
    }
    ASSERT_EQ(shown.size(), 1) << "the message naming gone.vor";
    ASSERT_EQ(window.addonFileName(), "a.vor");

    EXPECT_EQ(drop(window, {"other.vor"}), QStringList{});
    EXPECT_EQ(window.addonFileName(), "a.vor") << "an addon the set does not name changes nothing";
    EXPECT_EQ(drop(window, {"gone.vor"}), QStringList{});
    EXPECT_EQ(window.addonFileName(), "a.vor:gone.vor");
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "\"Maps\", \"Back\"");
    EXPECT_TRUE(ui(window).launchWithAddonCheckBox->isChecked());
    EXPECT_EQ(ui(window).addonSetList->currentText(), "Pair");
}

// The load-order dialog leaves out what its scan cannot read, and so does the
// naming of the replaced addon: another addon that is gone or cannot be read
// does not keep the old title.
TEST_F(AddonDropTest, AnUnreadableAddonOfTheChosenLoadOrderIsLeftOutOfItsNewTitle)
{
    const struct {
        const char* kind;
        std::function<void()> make;
    } cases[] = {
        {"gone from the folder",
         [] {
         }},
        {"damaged archive",
         [] {
             writeFile("other.vor", "PK\x03\x04 damaged");
         }},
        {"folder",
         [] {
             ASSERT_TRUE(QDir().mkdir("other.vor"));
         }},
        {"descriptor error",
         [] {
             writeZip("other.vor", {{"addoninfo.txt", "title=Other\npreviewimages=many"}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        writeZip("a.vor", {{"addoninfo.txt", "title=Old maps"}});
        writeZip("b.vor", {{"addoninfo.txt", "title=Music"}});
        QDir("other.vor").removeRecursively();
        QFile::remove("other.vor");
        c.make();
        writeZip(download("a.vor"), {{"addoninfo.txt", "title=New maps"}});
        writeFile("vor-launcher.ini",
                  "[Launcher]\nLaunchWithAddon=1\naddonTitle=\"Music\", \"Other\", \"Old maps\"\n"
                  "addonFileName=b.vor:other.vor:a.vor\n");
        LauncherWindow& window = showWindow();

        const QStringList shown = drop(window, {"a.vor"}, {QMessageBox::Yes});
        EXPECT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
        EXPECT_EQ(window.addonTitle(), "\"Music\", \"New maps\"");
        EXPECT_EQ(window.addonFileName(), "b.vor:other.vor:a.vor");
    }
}

// A stored file name without its title leaves no addon selected; replacing
// that file selects nothing either.
TEST_F(AddonDropTest, ReplacingAnUnselectedStoredAddonSelectsNothing)
{
    writeFile("vor-launcher.ini",
              "[Launcher]\nLaunchWithAddon=1\naddonTitle=\naddonFileName=maps.vor\n");
    writeZip("maps.vor", {{"addoninfo.txt", "title=Old maps"}});
    writeZip(download("maps.vor"), {{"addoninfo.txt", "title=New maps"}});
    LauncherWindow& window = showWindow();
    ASSERT_EQ(ui(window).activeAddonLabel->text(), "No addon selected.");

    drop(window, {"maps.vor"}, {QMessageBox::Yes});
    EXPECT_EQ(read("maps.vor"), read(download("maps.vor")));
    EXPECT_EQ(ui(window).activeAddonLabel->text(), "No addon selected.");
    EXPECT_TRUE(ui(window).launchWithAddonCheckBox->isHidden());
    EXPECT_EQ(window.addonTitle(), "");
}

// A FIFO stands for slow media: the copy cannot end before the test feeds
// the rest, so the window must handle its events while the copy waits.
TEST_F(AddonDropTest, TheWindowHandlesEventsWhileACopyWaitsForItsSource)
{
    std::signal(SIGPIPE, SIG_IGN); // a refused copy closes the pipe early
    writeZip(download("whole.vor"), {{"addoninfo.txt", "title=Slow maps"}});
    const QByteArray archive = read(download("whole.vor"));
    const QString pipe = download("slow.vor");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    std::atomic<bool> firstHalfRead = false;
    std::atomic<bool> feedTheRest = false;
    std::atomic<bool> testEnded = false;
    // Opened for reading too, so that neither end waits for the other to open.
    const int feed = ::open(QFile::encodeName(pipe).constData(), O_RDWR);
    ASSERT_GE(feed, 0);
    const auto waitFor = [](const auto& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    const auto unread = [feed] {
        int bytes = 0;
        return ::ioctl(feed, FIONREAD, &bytes) == 0 ? bytes : -1;
    };
    std::thread feeder([&] {
        const qsizetype half = archive.size() / 2;
        EXPECT_EQ(::write(feed, archive.constData(), size_t(half)), half);
        waitFor([&] { return unread() == 0; });
        firstHalfRead = unread() == 0;
        waitFor([&] { return feedTheRest.load(); });
        EXPECT_EQ(::write(feed, archive.constData() + half, size_t(archive.size() - half)),
                  archive.size() - half);
        ::close(feed);
        // A copy that opens the pipe again would wait for a writer for ever:
        // an empty one lets it end, and the test fail instead of hang.
        while (!testEnded) {
            const int late = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (late >= 0)
                ::close(late);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });

    LauncherWindow& window = showWindow();
    QStringList shown;
    QList<QMessageBox::StandardButton> answers;
    QTimer responder;
    answerBoxes(responder, shown, answers);
    startDrop(window, {"slow.vor"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstHalfRead.load(); }, 20000));
    bool handled = false;
    QTimer::singleShot(0, &window, [&] { handled = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled; }));
    EXPECT_TRUE(ui(window).dropImport->isAdding()) << "the copy still waits for its source";
    const auto progress = [&] {
        return window.findChild<QProgressDialog*>("copyProgress");
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return progress() && progress()->isVisible(); }))
        << "a copy that lasts shows its progress";
    feedTheRest = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui(window).dropImport->isAdding(); }, 20000));
    EXPECT_EQ(progress(), nullptr) << "the progress dialog goes with the copy";
    testEnded = true;
    feeder.join();
    EXPECT_EQ(read("slow.vor"), archive);
    EXPECT_EQ(shown, QStringList{});
}

// A pipe that no program writes to keeps its read waiting for ever, as a
// stalled network share would: cancelling ends the drop, and the window closes
// without waiting for that read.
TEST_F(AddonDropTest, ACancelledCopyThatWaitsForItsSourceForEverLetsTheWindowGo)
{
    const QString pipe = download("silent.vor");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    std::atomic<bool> testEnded = false;
    std::atomic<bool> rescued = false;
    // Opens the pipe once the test ends, so that a copy still waiting ends
    // and a failing test does not hang.
    std::thread rescuer([&] {
        while (!testEnded)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (int attempt = 0; attempt < 100; ++attempt) {
            const int late = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (late >= 0) {
                rescued = true;
                ::close(late);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    LauncherWindow& window = showWindow();
    startDrop(window, {"silent.vor"});
    const auto progress = [&] {
        return window.findChild<QProgressDialog*>("copyProgress");
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress() && progress()->isVisible(); }));
    QTest::mouseClick(progress()->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui(window).dropImport->isAdding(); }))
        << "the drop ends although the read does not";
    EXPECT_TRUE(!progress() || progress()->isHidden());

    std::atomic<bool> closed = false;
    std::thread closer([&] {
        // Gives the window's destruction time to wait, then lets any wait end.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!closed && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        testEnded = true;
    });
    m_window.reset();
    const bool waitedForTheRead = rescued.load();
    closed = true;
    closer.join();
    rescuer.join();
    EXPECT_FALSE(waitedForTheRead) << "the window waited until the pipe was opened";
}

} // namespace
