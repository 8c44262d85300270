#include "gui/controller/controller_source.h"
#include "gui/controller/virtual_controller.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <SDL.h>
#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include <csignal>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Input = ControllerInput;
using Pad = ControllerButton;

struct Received {
    int controller;
    ControllerInput input;
    friend bool operator==(const Received&, const Received&) = default;
};

void PrintTo(const Received& received, std::ostream* out)
{
    *out << "controller " << received.controller << ": kind "
         << static_cast<int>(received.input.kind) << " "
         << (received.input.kind == ControllerInput::Kind::AxisMotion
                 ? controllerAxisName(received.input.axis)
                 : controllerButtonName(received.input.button))
         << " " << received.input.value;
}

bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(10'000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    return done();
}

// The file a test writes the simulated controller's lines into; a named pipe
// where the system has them.
class ControllerFeed {
public:
    ControllerFeed(const QString& path, bool pipe)
        : m_file(path)
        , m_pipe(pipe)
    {
#ifndef Q_OS_WIN
        if (pipe) {
            EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
#else
        Q_UNUSED(pipe);
#endif
        if (!pipe) {
            QFile empty(path);
            EXPECT_TRUE(empty.open(QIODevice::WriteOnly));
        }
    }

    // A pipe opens for writing once its reader has it open.
    void write(const QByteArray& lines)
    {
        if (!m_file.isOpen()) {
            // A pipe has no end to append at.
            const QIODevice::OpenMode mode = m_pipe ? QIODevice::WriteOnly : QIODevice::Append;
            ASSERT_TRUE(m_file.open(mode | QIODevice::Unbuffered))
                << m_file.errorString().toStdString();
        }
        ASSERT_EQ(m_file.write(lines), lines.size());
    }

    void close()
    {
        m_file.close();
    }

private:
    QFile m_file;
    bool m_pipe;
};

class ControllerSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_feed = std::make_unique<ControllerFeed>(m_folder.filePath(QStringLiteral("controller")),
                                                  pipesExist);
        qputenv("VORTHANE_VIRTUAL_CONTROLLER",
                m_folder.filePath(QStringLiteral("controller")).toUtf8());
        m_source = std::make_unique<ControllerSource>();
        qunsetenv("VORTHANE_VIRTUAL_CONTROLLER");
        m_source->start();
        ASSERT_TRUE(m_source->isReady());
        QObject::connect(m_source.get(), &ControllerSource::connected, m_source.get(),
                         [this](int controller, const QString& name) {
                             m_connected.push_back(controller);
                             m_names.push_back(name);
                         });
        QObject::connect(m_source.get(), &ControllerSource::disconnected, m_source.get(),
                         [this](int controller) { m_disconnected.push_back(controller); });
        QObject::connect(m_source.get(), &ControllerSource::input, m_source.get(),
                         [this](int controller, const ControllerInput& input) {
                             m_received.push_back({controller, input});
                         });
        ASSERT_TRUE(waitFor([this] { return m_connected.size() == 1; }));
    }

    // Waits for `count` inputs more and returns them.
    std::vector<Received> receive(std::size_t count)
    {
        const std::size_t before = m_received.size();
        EXPECT_TRUE(waitFor([&] { return m_received.size() >= before + count; }))
            << m_received.size() - before << " of " << count;
        // Nothing more arrives than was sent.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        return {m_received.begin() + static_cast<std::ptrdiff_t>(before), m_received.end()};
    }

#ifdef Q_OS_WIN
    static constexpr bool pipesExist = false;
#else
    static constexpr bool pipesExist = true;
#endif

    QTemporaryDir m_folder;
    std::unique_ptr<ControllerFeed> m_feed;
    std::unique_ptr<ControllerSource> m_source;
    std::vector<int> m_connected;
    std::vector<QString> m_names;
    std::vector<int> m_disconnected;
    std::vector<Received> m_received;
};

TEST_F(ControllerSourceTest, TheFilesLinesComeBackThroughSdlInOrder)
{
    // The triggers start let go, not half pulled as a joystick's axis at 0
    // would read.
    const int id = m_connected.at(0);
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(id);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0);
    EXPECT_EQ(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0);
    // A press and its release in one read stay two events; a bad line is
    // left out and the next one still counts.
    m_feed->write("press a\nrelease a\npress dpdown\nhold x\naxis leftx -32768\n"
                  "axis leftx 0\nrelease dpdown\n");
    EXPECT_EQ(receive(6), (std::vector<Received>{
                              {id, Input::press(Pad::A)},
                              {id, Input::release(Pad::A)},
                              {id, Input::press(Pad::DpadDown)},
                              {id, Input::motion(ControllerAxis::LeftX, -32768)},
                              {id, Input::motion(ControllerAxis::LeftX, 0)},
                              {id, Input::release(Pad::DpadDown)},
                          }));
    // A line too long to be one (a file of something else) is left out
    // without piling up, from one reading to the next.
    m_feed->write(QByteArray(3000, 'x'));
    EXPECT_TRUE(receive(0).empty());
    m_feed->write(QByteArray(3000, 'x') + "press b\npress y\n");
    EXPECT_EQ(receive(1), (std::vector<Received>{{id, Input::press(Pad::Y)}}));
    // Also when it comes whole in one reading.
    m_feed->write("press a" + QByteArray(2000, ' ') + "\npress x\n");
    EXPECT_EQ(receive(1), (std::vector<Received>{{id, Input::press(Pad::X)}}));
    // A line is applied once it is whole.
    m_feed->write("press ");
    EXPECT_TRUE(receive(0).empty());
    m_feed->write("start\n");
    EXPECT_EQ(receive(1), (std::vector<Received>{{id, Input::press(Pad::Start)}}));
}

TEST_F(ControllerSourceTest, EveryButtonAndStickAxisKeepsItsNameThroughSdl)
{
    // SDL's own names are the core's: each button pressed by its name comes
    // back as that button.
    const int id = m_connected.at(0);
    // SDL 2.26's virtual controller maps no touchpad button.
    for (int i = 0; i < controllerButtonCount; ++i) {
        const auto button = static_cast<ControllerButton>(i);
        if (button == Pad::Touchpad)
            continue;
        const QByteArray name(controllerButtonName(button).data(),
                              static_cast<qsizetype>(controllerButtonName(button).size()));
        m_feed->write("press " + name + "\nrelease " + name + "\n");
        EXPECT_EQ(receive(2),
                  (std::vector<Received>{{id, Input::press(button)}, {id, Input::release(button)}}))
            << name.constData();
    }
    for (const ControllerAxis axis : {ControllerAxis::LeftX, ControllerAxis::LeftY,
                                      ControllerAxis::RightX, ControllerAxis::RightY}) {
        const std::string name(controllerAxisName(axis));
        m_feed->write(
            QByteArray::fromStdString("axis " + name + " 32767\naxis " + name + " -1234\n"));
        EXPECT_EQ(receive(2), (std::vector<Received>{{id, Input::motion(axis, 32767)},
                                                     {id, Input::motion(axis, -1234)}}))
            << name;
    }
    // The triggers as SDL reports them, 0 let go.
    m_feed->write("axis lefttrigger 32767\naxis lefttrigger 100\naxis righttrigger 1\n"
                  "axis lefttrigger 0\n");
    EXPECT_EQ(receive(4), (std::vector<Received>{
                              {id, Input::motion(ControllerAxis::LeftTrigger, 32767)},
                              {id, Input::motion(ControllerAxis::LeftTrigger, 100)},
                              {id, Input::motion(ControllerAxis::RightTrigger, 1)},
                              {id, Input::motion(ControllerAxis::LeftTrigger, 0)},
                          }));
    // A button the virtual controller lacks is reported, not a crash, and
    // what follows still counts.
    m_feed->write("press touchpad\npress x\n");
    EXPECT_EQ(receive(1), (std::vector<Received>{{id, Input::press(Pad::X)}}));
}

TEST_F(ControllerSourceTest, AControllerConnectedLaterWorksBesideTheFirst)
{
    const int first = m_connected.at(0);
    const QString secondFile = m_folder.filePath(QStringLiteral("second"));
    // A file that grows rather than a pipe: the other kind of feed.
    ControllerFeed secondFeed(secondFile, false);
    auto second = std::make_unique<VirtualController>(secondFile);
    ASSERT_TRUE(second->isAttached());
    ASSERT_TRUE(waitFor([this] { return m_connected.size() == 2; }));
    const int other = m_connected.at(1);
    EXPECT_NE(other, first);

    m_feed->write("press a\n");
    EXPECT_EQ(receive(1), (std::vector<Received>{{first, Input::press(Pad::A)}}));
    secondFeed.write("press b\naxis righty 100\n");
    EXPECT_EQ(receive(2),
              (std::vector<Received>{{other, Input::press(Pad::B)},
                                     {other, Input::motion(ControllerAxis::RightY, 100)}}));
    m_feed->write("release a\n");
    EXPECT_EQ(receive(1), (std::vector<Received>{{first, Input::release(Pad::A)}}));

    second.reset();
    ASSERT_TRUE(waitFor([this] { return !m_disconnected.empty(); }));
    EXPECT_EQ(m_disconnected, std::vector<int>{other});
    m_feed->write("press y\n");
    EXPECT_EQ(receive(1), (std::vector<Received>{{first, Input::press(Pad::Y)}}));
}

TEST_F(ControllerSourceTest, SdlRunsItsControllersOnlyAndHearsThemInTheBackground)
{
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING),
              Uint32{SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS});
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, SDL_FALSE));
    m_source.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

// Ctrl+C in a terminal and the end of a session (SIGTERM) still end the
// launcher: SDL would catch both and queue an event that nothing reads.
TEST_F(ControllerSourceTest, InterruptAndTerminationStayTheSystems)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        const auto handler = std::signal(signal, SIG_DFL);
        std::signal(signal, handler);
        EXPECT_EQ(handler, SIG_DFL) << "signal " << signal;
    }
}

// Asked to start again, the source keeps the controllers it reads rather than
// starting SDL anew under them.
TEST_F(ControllerSourceTest, StartedAgainItKeepsItsControllers)
{
    const int id = m_connected.at(0);
    m_source->start();
    m_feed->write("press a\n");
    EXPECT_EQ(receive(1), (std::vector<Received>{{id, Input::press(Pad::A)}}));
    EXPECT_EQ(m_connected, std::vector<int>{id});
    EXPECT_TRUE(m_disconnected.empty());
}

// Starting SDL costs the first window milliseconds: a source only made
// leaves SDL alone until it is started, and starts it once however often asked.
TEST(ControllerSource, StartsSdlWhenStartedAndOnce)
{
    auto source = std::make_unique<ControllerSource>();
    EXPECT_FALSE(source->isReady());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    source->start();
    EXPECT_TRUE(source->isReady());
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    source->start();
    source.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

// A file of something else, or one that never ends (/dev/urandom), must not
// flood the terminal: the first faults say why, then one line says that the
// rest go unreported.
TEST(VirtualController, ReportsTheFirstFaultyLinesOnly)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("noise"));
    {
        QFile noise(path);
        ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
        for (int line = 0; line < 1000; ++line)
            noise.write("hold x\n");
    }
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg)
                warnings.append(text);
        });
    {
        VirtualController controller(path);
        ASSERT_TRUE(controller.isAttached());
        QDeadlineTimer deadline(1000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
    }
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings.size(), VirtualController::maxReportedFaults + 1) << warnings.size();
    EXPECT_TRUE(
        warnings.first().endsWith("line 1: \"hold\" is no command (press, release or axis)"))
        << warnings.first().toStdString();
    EXPECT_TRUE(warnings.last().contains("further faulty lines")) << warnings.last().toStdString();
}

TEST(VirtualController, AFileThatCannotBeReadAttachesNothing)
{
    QTemporaryDir folder;
    VirtualController controller(folder.filePath(QStringLiteral("missing")));
    EXPECT_FALSE(controller.isAttached());
}

} // namespace
