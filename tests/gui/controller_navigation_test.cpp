#include "controls.h"
#include "core/controller/direction_repeat.h"
#include "gui/addon_set_name_dialog.h"
#include "gui/addons/addon_preview.h"
#include "gui/addons/load_order_dialog.h"
#include "gui/addons/tile_title_button.h"
#include "gui/controller/controller_source.h"
#include "gui/controller/virtual_controller.h"
#include "gui/controller_focus_frame.h"
#include "gui/controller_navigation.h"
#include "gui/error_dialog.h"
#include "launcher_window_fixture.h"
#include "support/zip_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QMessageBox>

#include <algorithm>
#include <functional>

namespace {

// An engine that records the arguments it receives, NUL-separated.
constexpr char recordingEngine[] = "#!/bin/sh\nprintf '%s\\0' \"$@\" > record.tmp\n"
                                   "mv record.tmp record\n";

// The control a controller acts on: in the open list, the modal window or
// the launcher window, whichever window the platform takes for active.
QWidget* focused()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal->focusWidget();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<LauncherWindow*>(window))
            return window->focusWidget();
    }
    return nullptr;
}

// Plays a controller by script: each step waits for what the one before
// did, also while a modal window runs its own event loop (a test's own wait
// would stand still under it). The lines go to the simulated controller's file.
class ControllerScript {
public:
    // Also for a second controller's file, counting the inputs of both.
    ControllerScript(const QString& feed, const ControllerSource& source)
        : m_feed(feed)
    {
        EXPECT_TRUE(m_feed.open(QIODevice::Append | QIODevice::Unbuffered));
        // Queued as the window's own handling is, and after it: counted once taken.
        QObject::connect(
            &source, &ControllerSource::input, &m_timer, [this] { ++m_received; },
            Qt::QueuedConnection);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(10);
    }

    // Waits until `ready`.
    void waitFor(std::function<bool()> ready) { m_steps.append(std::move(ready)); }

    // A button pressed and let go, once the window took both.
    void tap(const char* button)
    {
        const QByteArray name(button);
        send("press " + name + "\nrelease " + name + "\n", 2);
    }

    // `count` inputs' lines, once the window took them.
    void send(const QByteArray& lines, int count)
    {
        struct State {
            bool written = false;
            int target = 0;
            QWidget* modal = nullptr;
        };
        auto state = std::make_shared<State>();
        m_steps.append([this, state, lines, count] {
            if (!state->written) {
                write(lines);
                state->written = true;
                state->target = m_received + count;
                state->modal = QApplication::activeModalWidget();
                return false;
            }
            // A press that opened a modal window is taken once it closes.
            return m_received >= state->target || QApplication::activeModalWidget() != state->modal;
        });
    }

    // The d-pad, pushed towards `target` until it has the focus.
    void reach(std::function<QWidget*()> target)
    {
        auto taps = std::make_shared<int>(0);
        auto pendingUntil = std::make_shared<int>(0);
        m_steps.append([this, target, taps, pendingUntil] {
            if (m_received < *pendingUntil)
                return false;
            QWidget* wanted = target();
            QWidget* focus = focused();
            if (wanted && focus == wanted)
                return true;
            if (!wanted || ++*taps > 40) {
                ADD_FAILURE() << "the d-pad did not reach "
                              << (wanted ? wanted->objectName().toStdString() : "the control")
                              << " from " << (focus ? focus->metaObject()->className() : "nowhere");
                return true;
            }
            // Nothing focused: any push focuses the window's first control.
            const QPoint d =
                focus ? visibleRectInWindow(*wanted).center() - visibleRectInWindow(*focus).center()
                      : QPoint(0, 1);
            const QByteArray button = std::abs(d.x()) > std::abs(d.y())
                                          ? (d.x() > 0 ? "dpright" : "dpleft")
                                          : (d.y() > 0 ? "dpdown" : "dpup");
            write("press " + button + "\nrelease " + button + "\n");
            *pendingUntil = m_received + 2;
            return false;
        });
    }

    bool done() const { return m_steps.isEmpty(); }

private:
    void write(const QByteArray& lines) { EXPECT_EQ(m_feed.write(lines), lines.size()); }

    void step()
    {
        while (!m_steps.isEmpty() && m_steps.first()())
            m_steps.removeFirst();
    }

    QFile m_feed;
    QTimer m_timer;
    QList<std::function<bool()>> m_steps;
    int m_received = 0;
};

class ControllerNavigationTest : public LauncherWindowTest {
protected:
    void SetUp() override
    {
        LauncherWindowTest::SetUp();
        ASSERT_TRUE(m_padFolder.isValid());
        QFile feed(feedFile());
        ASSERT_TRUE(feed.open(QIODevice::WriteOnly));
        feed.close();
        qputenv("VORTHANE_VIRTUAL_CONTROLLER", feedFile().toUtf8());
        m_source = std::make_unique<ControllerSource>();
        qunsetenv("VORTHANE_VIRTUAL_CONTROLLER");
    }

    void TearDown() override
    {
        m_navigation.reset();
        m_source.reset();
        LauncherWindowTest::TearDown();
    }

    QString feedFile() const { return m_padFolder.filePath("pad"); }

    // The window shown and active, played by the controller of the script.
    // The navigation comes first, as in the launcher: it starts the source
    // once the window has painted.
    ControllerScript& start()
    {
        m_navigation = std::make_unique<ControllerNavigation>(*m_source, TranslatableTexts{});
        LauncherWindow& window = showWindow();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        m_navigation->setLauncherWindow(&window);
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_source->isReady(); }));
        m_script = std::make_unique<ControllerScript>(feedFile(), *m_source);
        return *m_script;
    }

    bool runScript()
    {
        return QTest::qWaitFor([this] { return m_script->done(); }, 60000);
    }

    static void writeRecordingEngine()
    {
        writeFile("vor.exe", recordingEngine);
        QFile::setPermissions("vor.exe", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static QByteArray previewPicture()
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return png;
    }

    static QByteArray waitForRecord()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return QFile::exists("record"); }, 10000));
        QFile file("record");
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir m_padFolder;
    std::unique_ptr<ControllerSource> m_source;
    std::unique_ptr<ControllerNavigation> m_navigation;
    std::unique_ptr<ControllerScript> m_script;
};

QWidget* tileTitle(LauncherWindow& window, int index)
{
    AddonTilesPanel* panel = ui(window).tilesPanel;
    return index < panel->count() ? panel->tile(index)->titleButton() : nullptr;
}

// The steps that press Scan, wait for its `tiles` tiles and reach the first.
void scanToTheFirstTile(ControllerScript& pad, LauncherWindow& window, int tiles)
{
    pad.reach([&window] { return ui(window).scanAddonsButton; });
    pad.tap("a");
    pad.waitFor([&window, tiles] {
        return !window.addonTilesBuilding() && ui(window).tilesPanel->count() == tiles;
    });
    pad.reach([&window] { return tileTitle(window, 0); });
}

// The steps that open the load-order dialog and reach its available list;
// `dialog` is set once the dialog stands.
void openLoadOrderDialog(ControllerScript& pad, LauncherWindow& window, LoadOrderDialog*& dialog)
{
    pad.reach([&window] { return ui(window).selectMultipleAddonsButton; });
    pad.tap("a");
    pad.waitFor([&dialog] {
        dialog = qobject_cast<LoadOrderDialog*>(QApplication::activeModalWidget());
        return dialog && dialog->isVisible();
    });
    pad.reach([&dialog] { return dialog->availableList(); });
}

TEST_F(ControllerNavigationTest, AControllerAloneGoesFromTheSettingsToPlay)
{
    writeRecordingEngine();
    writeZip("vor.ipk3", {{"menudef.txt", "OptionString \"vorlanguageoptions\"\n{\n"
                                          "\"en\", \"English\"\n\"de\", \"Deutsch\"\n}\n"}});
    writeFiveAddons();
    const QByteArray png = previewPicture();
    // Addon B has two preview pictures; every addon loads a file of its own.
    for (char c : QByteArray("abcde")) {
        QList<ZipMember> entries{{"addoninfo.txt", "title=Addon " + QByteArray(1, char(c - 32)) +
                                                       (c == 'b' ? "\npreviewimages=2" : "")},
                                 {"gameinfo.txt", "load=" + QByteArray(1, c) + ".pk3"}};
        if (c == 'b')
            entries += {{"preview/icon.png", png}, {"preview/1.jpg", png}, {"preview/2.jpg", png}};
        QFile::remove(QString("%1.vor").arg(c));
        writeZip(QString("%1.vor").arg(c), entries);
    }

    ControllerScript& pad = start();
    LauncherWindow& window = *m_window;
    const LauncherWindowControls controls = ui(window);
    const auto popupOpen = [] {
        return QApplication::activePopupWidget() != nullptr;
    };
    const auto popupClosed = [] {
        return QApplication::activePopupWidget() == nullptr;
    };

    // Each setting: A opens the list, down moves the highlight, A chooses.
    const struct {
        QComboBox* list;
        int downs;
    } lists[] = {{controls.detailPresetList, 2},
                 {controls.displacementTexturesList, 1},
                 {controls.languageList, 2}};
    for (const auto& l : lists) {
        pad.reach([list = l.list] { return list; });
        pad.tap("a");
        pad.waitFor(popupOpen);
        for (int i = 0; i < l.downs; ++i)
            pad.tap("dpdown");
        pad.tap("a");
        pad.waitFor(popupClosed);
    }
    pad.reach([&] { return controls.developerCommentaryCheckBox; });
    pad.tap("a");

    // Scan, then the second tile: selected with A, its preview with X.
    scanToTheFirstTile(pad, window, 5);
    pad.tap("dpdown");
    pad.waitFor([&] { return focused() == tileTitle(window, 1); });
    pad.tap("a");
    int pagesSeen = 0;
    pad.tap("x");
    pad.waitFor([] { return qobject_cast<AddonPreview*>(QApplication::activeModalWidget()); });
    const auto previewAt = [&pagesSeen](int index) {
        return [&pagesSeen, index] {
            const auto* preview = qobject_cast<AddonPreview*>(QApplication::activeModalWidget());
            if (preview && preview->previewIndex() == index)
                ++pagesSeen;
            return preview && preview->previewIndex() == index;
        };
    };
    pad.tap("rightshoulder");
    pad.waitFor(previewAt(1));
    pad.tap("leftshoulder");
    pad.waitFor(previewAt(0));
    pad.tap("dpright");
    pad.waitFor(previewAt(1));
    pad.tap("b");
    pad.waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    // B from a tile hides them.
    pad.tap("b");
    pad.waitFor([&] { return !window.addonTilesShown(); });
    ASSERT_TRUE(runScript());

    EXPECT_EQ(controls.detailPresetList->currentIndex(), 2);
    EXPECT_EQ(controls.displacementTexturesList->currentIndex(), 1);
    EXPECT_EQ(controls.languageList->currentIndex(), 2);
    EXPECT_TRUE(controls.developerCommentaryCheckBox->isChecked());
    EXPECT_EQ(window.addonFileName(), "b.vor");
    EXPECT_EQ(pagesSeen, 3);
    EXPECT_EQ(focused(), controls.scanAddonsButton) << "back where the tiles came from";

    // A load order of three: A adds, RB switches to the order, Y held with up
    // moves the entry, A there takes one back out, Start applies.
    LoadOrderDialog* dialog = nullptr;
    const auto loadOrder = [&dialog] {
        QStringList titles;
        for (const AddonEntry& entry : dialog->editor().loadOrder())
            titles.append(entry.title);
        return titles;
    };
    openLoadOrderDialog(pad, window, dialog);
    // b.vor, the selection, is in the order already.
    for (int i = 0; i < 3; ++i)
        pad.tap("a");
    pad.waitFor([&] { return loadOrder().size() == 4; });
    pad.tap("rightshoulder");
    pad.waitFor([&] { return focused() == dialog->loadOrderList(); });
    pad.reach([&] { return dialog->loadOrderList(); });
    QStringList beforeMove, afterMove, afterRemove;
    pad.waitFor([&] {
        beforeMove = loadOrder();
        return true;
    });
    // The second entry: one place up.
    pad.tap("dpdown");
    pad.send("press y\n", 1);
    pad.tap("dpup");
    pad.send("release y\n", 1);
    pad.waitFor([&] {
        afterMove = loadOrder();
        return afterMove != beforeMove;
    });
    pad.tap("a");
    pad.waitFor([&] {
        afterRemove = loadOrder();
        return afterRemove.size() == 3;
    });
    pad.tap("start");
    pad.waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    ASSERT_TRUE(runScript());

    ASSERT_EQ(beforeMove.size(), 4);
    EXPECT_EQ(afterMove, (QStringList{beforeMove[1], beforeMove[0], beforeMove[2], beforeMove[3]}));
    EXPECT_EQ(afterRemove, (QStringList{beforeMove[0], beforeMove[2], beforeMove[3]}))
        << "A took the moved entry, which kept the selection, back out";
    const QStringList applied = window.selection().addonFileNames();
    ASSERT_EQ(applied.size(), 3);

    // Start plays, with every choice on the engine's command line.
    pad.tap("start");
    ASSERT_TRUE(runScript());
    const QList<QByteArray> arguments = waitForRecord().split('\0');
    QStringList expected{"-iwad", "vor.ipk3", "-file"};
    for (const QString& file : applied)
        expected.append(file.left(1) + ".pk3");
    expected += {"-file",    "vor_dt.pk3",
                 "+exec",    "launcher-resource/detail-verylow.cfg",
                 "+set",     "vor_devcomswitch",
                 "1",        "+set",
                 "language", "de"};
    QStringList received;
    for (const QByteArray& argument : arguments.mid(0, arguments.size() - 1))
        received.append(QString::fromUtf8(argument));
    EXPECT_EQ(received, expected);
}

TEST_F(ControllerNavigationTest, BNeverEndsTheProgramAndAAnswersWithTheFocusedButton)
{
    ControllerScript& pad = start();
    const auto errorBoxOpen = [] {
        const QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->objectName() == "errorDialog" && modal->isVisible();
    };
    const auto closed = [] {
        return QApplication::activeModalWidget() == nullptr;
    };
    const TranslatableTexts texts;
    QList<ControllerHints::Hint> errorHints;
    int answered = 0;
    // Each button once: B goes on as Escape cannot here, A takes the default.
    for (const char* button : {"b", "a"}) {
        QTimer::singleShot(0, [&] {
            runHandler([] { reportError("The archive is damaged."); });
            ++answered;
        });
        pad.waitFor(errorBoxOpen);
        pad.tap("dpdown"); // the hints need the controller in use
        pad.waitFor([&] {
            errorHints = m_navigation->hints().hints();
            return !errorHints.isEmpty();
        });
        pad.tap(button);
        pad.waitFor(closed);
        ASSERT_TRUE(runScript());
        EXPECT_FALSE(programEnding()) << button;
    }
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(errorHints,
              (QList<ControllerHints::Hint>{{ControllerButton::A, texts[TextId::errorContinue]},
                                            {ControllerButton::B, texts[TextId::errorContinue]}}));

    // A question: B answers as Escape does, A the button the d-pad moved to.
    for (const auto& [buttons, expected] :
         {std::pair{QByteArrayList{"b"}, QMessageBox::No},
          std::pair{QByteArrayList{"dpleft", "dpright", "a"}, QMessageBox::No},
          std::pair{QByteArrayList{"a"}, QMessageBox::Yes}}) {
        int result = -1;
        QTimer::singleShot(0, [&] {
            QMessageBox box(QMessageBox::Question, "Vorthane Launcher", "Replace it?",
                            QMessageBox::Yes | QMessageBox::No, m_window.get());
            box.setDefaultButton(QMessageBox::Yes);
            result = box.exec();
        });
        pad.waitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); });
        for (const QByteArray& button : buttons)
            pad.tap(button.constData());
        pad.waitFor(closed);
        ASSERT_TRUE(runScript());
        EXPECT_EQ(result, expected) << buttons.join(' ').toStdString();
    }
}

TEST_F(ControllerNavigationTest, BGoesBackOneStepAndChangesNothing)
{
    writeFiveAddons();
    ControllerScript& pad = start();
    LauncherWindow& window = *m_window;
    const LauncherWindowControls controls = ui(window);

    // An open list: B closes it with the highlight moved, the choice kept.
    pad.reach([&] { return controls.detailPresetList; });
    pad.tap("a");
    pad.waitFor([] { return QApplication::activePopupWidget() != nullptr; });
    pad.tap("dpdown");
    pad.tap("dpdown");
    pad.tap("b");
    pad.waitFor([] { return QApplication::activePopupWidget() == nullptr; });
    ASSERT_TRUE(runScript());
    EXPECT_EQ(controls.detailPresetList->currentIndex(), 0);
    EXPECT_EQ(focused(), controls.detailPresetList);

    // The load-order dialog: B is its Cancel, the entry added is not applied.
    LoadOrderDialog* dialog = nullptr;
    openLoadOrderDialog(pad, window, dialog);
    pad.tap("a");
    pad.waitFor([&] { return dialog->editor().loadOrder().size() == 1; });
    pad.tap("b");
    pad.waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    // With nothing to go back to, B leaves the window as it is.
    pad.tap("b");
    ASSERT_TRUE(runScript());
    EXPECT_TRUE(window.addonFileName().isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(programEnding());
    EXPECT_EQ(focused(), controls.selectMultipleAddonsButton);
}

TEST_F(ControllerNavigationTest, InADialogWithoutListsBCancelsStartAcceptsAndNoShoulderIsHinted)
{
    ControllerScript& pad = start();
    const TranslatableTexts texts;
    for (const auto& [button, expected] :
         {std::pair{"b", int(QDialog::Rejected)}, std::pair{"start", int(QDialog::Accepted)}}) {
        int result = -1;
        QList<ControllerHints::Hint> hints;
        QTimer::singleShot(0, [&] {
            AddonSetNameDialog dialog(texts, "Couch set", m_window.get());
            result = dialog.exec();
        });
        pad.waitFor([] {
            const QWidget* modal = QApplication::activeModalWidget();
            return modal && modal->isVisible();
        });
        pad.tap("dpdown"); // the hints need the controller in use
        pad.waitFor([&] {
            hints = m_navigation->hints().hints();
            return !hints.isEmpty();
        });
        pad.tap(button);
        pad.waitFor([] { return QApplication::activeModalWidget() == nullptr; });
        ASSERT_TRUE(runScript());
        EXPECT_EQ(result, expected) << button;
        EXPECT_TRUE(std::ranges::none_of(hints, [](const ControllerHints::Hint& hint) {
            return hint.button == ControllerButton::LeftShoulder ||
                   hint.button == ControllerButton::RightShoulder;
        })) << "no other list to switch to";
        EXPECT_TRUE(std::ranges::find(
                        hints, ControllerHints::Hint{ControllerButton::B, texts[TextId::cancel]}) !=
                    hints.end());
    }
}

TEST_F(ControllerNavigationTest, StartInThePreviewClosesItAndPlaysTheSelectedAddon)
{
    writeRecordingEngine();
    const QByteArray png = previewPicture();
    writeZip("a.vor", {{"addoninfo.txt", "title=Addon A\npreviewimages=1"},
                       {"preview/icon.png", png},
                       {"preview/1.jpg", png}});
    ControllerScript& pad = start();
    LauncherWindow& window = *m_window;
    scanToTheFirstTile(pad, window, 1);
    pad.tap("a");
    pad.tap("x");
    pad.waitFor([] { return qobject_cast<AddonPreview*>(QApplication::activeModalWidget()); });
    pad.tap("start");
    ASSERT_TRUE(runScript());
    const QList<QByteArray> arguments = waitForRecord().split('\0');
    EXPECT_EQ(arguments.mid(0, arguments.size() - 1),
              (QList<QByteArray>{"-iwad", "vor.ipk3", "-file", "a.vor", "+set", "vor_devcomswitch",
                                 "0"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ControllerNavigationTest, TheHintsAndTheRingShowWhileAControllerIsUsed)
{
    ControllerScript& pad = start();
    LauncherWindow& window = *m_window;
    const auto ring = [&] {
        return window.findChild<QWidget*>("controllerFocusFrame");
    };
    EXPECT_FALSE(m_navigation->inUse());
    pad.reach([&] { return ui(window).exitButton; });
    ASSERT_TRUE(runScript());
    ASSERT_TRUE(m_navigation->inUse());
    EXPECT_TRUE(m_navigation->hints().isVisible());
    ASSERT_NE(ring(), nullptr);
    EXPECT_TRUE(ring()->isVisible());
    EXPECT_TRUE(ring()->geometry().contains(ui(window).exitButton->geometry()));
    const TranslatableTexts texts;
    EXPECT_EQ(m_navigation->hints().hints(),
              (QList<ControllerHints::Hint>{{ControllerButton::A, texts[TextId::exit]},
                                            {ControllerButton::Start, texts[TextId::play]}}))
        << "B hides nothing while the tiles are hidden";
    EXPECT_EQ(m_navigation->hints().accessibleName(), "A: Exit, Start: Play");

    // The keyboard puts both away; the controller brings them back.
    QTest::keyClick(&window, Qt::Key_Shift);
    EXPECT_FALSE(m_navigation->inUse());
    EXPECT_FALSE(m_navigation->hints().isVisible());
    EXPECT_FALSE(ring()->isVisible());
    pad.tap("dpleft");
    pad.waitFor([&] { return m_navigation->inUse(); });
    ASSERT_TRUE(runScript());
    EXPECT_EQ(focused(), ui(window).playButton);
    EXPECT_TRUE(m_navigation->hints().isVisible());
    QTest::mouseClick(ui(window).banner, Qt::LeftButton);
    EXPECT_FALSE(m_navigation->inUse());
}

TEST_F(ControllerNavigationTest, TwoControllersBothMoveTheFocus)
{
    const QString secondFeed = m_padFolder.filePath("second pad");
    {
        QFile feed(secondFeed);
        ASSERT_TRUE(feed.open(QIODevice::WriteOnly));
    }
    int connected = 0;
    QObject::connect(m_source.get(), &ControllerSource::connected, [&] { ++connected; });
    ControllerScript& first = start();
    // One connected after the window stands, as a player plugs one in.
    VirtualController secondController(secondFeed);
    ASSERT_TRUE(secondController.isAttached());
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected == 2; }, 10000)) << connected;
    ControllerScript second(secondFeed, *m_source);
    LauncherWindow& window = *m_window;
    first.reach([&] { return ui(window).playButton; });
    ASSERT_TRUE(runScript());
    second.tap("dpright");
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.done(); }));
    EXPECT_EQ(focused(), ui(window).exitButton);
    first.tap("dpleft");
    ASSERT_TRUE(runScript());
    EXPECT_EQ(focused(), ui(window).playButton);
}

TEST_F(ControllerNavigationTest, AHeldDirectionRepeatsAndTheStickMovesToo)
{
    writeFiveAddons();
    ControllerScript& pad = start();
    LauncherWindow& window = *m_window;
    scanToTheFirstTile(pad, window, 5);
    // Held, the d-pad steps on through the tiles; let go, it stops.
    pad.send("press dpdown\n", 1);
    pad.waitFor([&] { return focused() == tileTitle(window, 4); });
    pad.send("release dpdown\n", 1);
    // The stick pushed up half way and more, held: back to the first.
    pad.send("axis lefty -30000\n", 1);
    pad.waitFor([&] { return focused() == tileTitle(window, 0); });
    pad.send("axis lefty 0\n", 1);
    ASSERT_TRUE(runScript());
    QTest::qWait(3 * DirectionRepeat::initialDelayMs);
    EXPECT_EQ(focused(), tileTitle(window, 0)) << "the stick let go stops the steps";
}

TEST_F(ControllerNavigationTest, AnErrorWhileTheWindowIsMadeIsAnsweredToo)
{
    // A data archive that is no archive: the language list fails as the
    // window is made, before it stands.
    writeFile("vor.ipk3", "not an archive");
    m_navigation = std::make_unique<ControllerNavigation>(*m_source, TranslatableTexts{});
    m_script = std::make_unique<ControllerScript>(feedFile(), *m_source);
    // Nothing has painted yet: the error dialog's paint starts SDL.
    EXPECT_FALSE(m_source->isReady());
    bool shown = false;
    m_script->waitFor([&] {
        const QWidget* modal = QApplication::activeModalWidget();
        shown = modal && modal->objectName() == "errorDialog" && modal->isVisible();
        return shown;
    });
    m_script->tap("b");
    // Should B not answer, the test ends rather than waiting for ever.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] {
        ADD_FAILURE() << "B did not answer the error";
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->defaultButton()->click();
    });
    fallback.start(10000);
    LauncherWindow& window = createWindow();
    m_navigation->setLauncherWindow(&window);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(runScript());
    EXPECT_FALSE(programEnding());
}

TEST(ControllerHintsRow, NamesTheButtonsAsTheControllerLabelsThem)
{
    ControllerHints row;
    const QList<ControllerHints::Hint> hints{{ControllerButton::A, "Remove"},
                                             {ControllerButton::Y, "Move"},
                                             {ControllerButton::LeftShoulder, "Other list"},
                                             {ControllerButton::RightShoulder, "Other list"},
                                             {ControllerButton::Start, "Apply"}};
    row.setHints(hints, false);
    EXPECT_EQ(row.accessibleName(), "A: Remove, Y: Move, LB/RB: Other list, Start: Apply");
    const QSize letters = row.sizeHint();
    row.setHints(hints, true);
    EXPECT_TRUE(row.showsSymbols());
    EXPECT_EQ(row.accessibleName(),
              "\u2715: Remove, \u25B3: Move, L1/R1: Other list, Options: Apply");
    EXPECT_GT(letters.width(), 0);
    // Two shoulders with different meanings keep a hint each.
    row.setHints({{ControllerButton::LeftShoulder, "Previous picture"},
                  {ControllerButton::RightShoulder, "Next picture"}},
                 false);
    EXPECT_EQ(row.hints().size(), 2);
    EXPECT_EQ(row.accessibleName(), "LB: Previous picture, RB: Next picture");
}

// The dialog's hints in the longest of the languages, on a screen as narrow
// as 1280 x 800 at 200 %: every text inside the row, none cut at its edge.
TEST(ControllerHintsRow, WrapsRatherThanCutsOnANarrowScreen)
{
    const TranslatableTexts texts = textsIn("de");
    ControllerHints row;
    row.setMaximumWidth(640);
    row.setHints({{ControllerButton::A, texts[TextId::removeButton]},
                  {ControllerButton::B, texts[TextId::cancel]},
                  {ControllerButton::Y, texts[TextId::hintMoveEntry]},
                  {ControllerButton::LeftShoulder, texts[TextId::hintOtherList]},
                  {ControllerButton::RightShoulder, texts[TextId::hintOtherList]},
                  {ControllerButton::Start, texts[TextId::apply]}},
                 false);
    row.resize(row.sizeHint());
    ASSERT_LE(row.width(), 640);
    const QImage picture = row.grab().toImage();
    const QColor background = row.palette().color(QPalette::ToolTipBase);
    // Between the border and the texts: the row's own colour only.
    for (int y = 2; y < picture.height() - 2; ++y)
        for (int x = picture.width() - 4; x < picture.width() - 1; ++x)
            ASSERT_EQ(picture.pixelColor(x, y), background) << x << ", " << y;
}

// A hint for A or Y in the dialog only where they do something: not in an
// emptied list, nor on the blank end of the load order.
TEST_F(ControllerNavigationTest, TheDialogsHintsOfferOnlyWhatCanBeDone)
{
    writeFiveAddons();
    ControllerScript& pad = start();
    LauncherWindow& window = *m_window;
    LoadOrderDialog* dialog = nullptr;
    const auto hinted = [this] {
        QList<ControllerButton> buttons;
        for (const ControllerHints::Hint& hint : m_navigation->hints().hints())
            buttons.append(hint.button);
        return buttons;
    };
    pad.reach([&] { return ui(window).selectMultipleAddonsButton; });
    pad.tap("a");
    pad.waitFor([&] {
        dialog = qobject_cast<LoadOrderDialog*>(QApplication::activeModalWidget());
        return dialog && dialog->isVisible();
    });
    pad.reach([&] { return dialog->availableList(); });
    QList<QList<ControllerButton>> seen;
    const auto see = [&] {
        pad.waitFor([&] {
            seen.append(hinted());
            return true;
        });
    };
    see();
    for (int i = 0; i < 5; ++i)
        pad.tap("a");
    pad.waitFor([&] { return dialog->availableList()->count() == 0; });
    see();
    pad.tap("rightshoulder");
    pad.waitFor([&] { return focused() == dialog->loadOrderList(); });
    see();
    for (int i = 0; i < 5; ++i)
        pad.tap("dpdown");
    pad.waitFor([&] { return dialog->loadOrderList()->currentRow() == 5; });
    see();
    pad.tap("b");
    pad.waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    ASSERT_TRUE(runScript());
    using enum ControllerButton;
    EXPECT_EQ(seen, (QList<QList<ControllerButton>>{{A, B, LeftShoulder, Start},
                                                    {B, LeftShoulder, Start},
                                                    {A, B, Y, LeftShoulder, Start},
                                                    {B, LeftShoulder, Start}}));
}

// The shoulders' hints in the preview only where there is a picture to go to.
TEST_F(ControllerNavigationTest, ThePreviewsHintsPageOnlyWhereThereIsAPicture)
{
    const QByteArray png = previewPicture();
    writeZip("a.vor", {{"addoninfo.txt", "title=Addon A\npreviewimages=3"},
                       {"preview/1.jpg", png},
                       {"preview/2.jpg", png},
                       {"preview/3.jpg", png}});
    ControllerScript& pad = start();
    LauncherWindow& window = *m_window;
    scanToTheFirstTile(pad, window, 1);
    pad.tap("x");
    AddonPreview* preview = nullptr;
    pad.waitFor([&] {
        preview = qobject_cast<AddonPreview*>(QApplication::activeModalWidget());
        return preview && preview->isVisible();
    });
    // The ring and the hints follow the focus a moment later.
    pad.waitFor([&] {
        return !m_navigation->hints().hints().isEmpty() &&
               m_navigation->hints().hints().first().button == ControllerButton::B;
    });
    struct Seen {
        int index;
        QList<ControllerButton> hinted;
        bool operator==(const Seen&) const = default;
    };
    QList<Seen> seen;
    const auto see = [&] {
        pad.waitFor([&] {
            QList<ControllerButton> buttons;
            for (const ControllerHints::Hint& hint : m_navigation->hints().hints())
                buttons.append(hint.button);
            seen.append({preview->previewIndex(), buttons});
            return true;
        });
    };
    see();
    pad.tap("rightshoulder");
    see();
    for (int i = 0; i < 3; ++i)
        pad.tap("rightshoulder");
    see();
    pad.tap("b");
    pad.waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    ASSERT_TRUE(runScript());
    using enum ControllerButton;
    EXPECT_EQ(seen, (QList<Seen>{{0, {B, RightShoulder, Start}},
                                 {1, {B, LeftShoulder, RightShoulder, Start}},
                                 {2, {B, LeftShoulder, Start}}}));
}

} // namespace
