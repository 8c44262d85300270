// The test driver of the end-to-end tests on Wayland, linked only into the
// test build "vorthane-launcher-driven", never into the shipped launcher.
// Wayland lets no client send input to another, so the tests hand keys and
// clicks to this driver through a pipe (file descriptors named by
// VORTHANE_TEST_DRIVER_FDS="<commands>,<replies>"), and it passes them to Qt
// through the window system interface, the way the platform plugin passes
// the compositor's input. One JSON object per line each way:
//   {"command": "windows"}  -> {"windows": [{"id", "title", "x", "y", "width", "height",
//                                            "minimumHeight", "focus"}],
//                               "platform": "wayland"}
//   {"command": "keys", "window": id, "keys": ["Tab", "ctrl+Up", "a"]} -> {}
//   {"command": "click", "window": id, "x": 10, "y": 20, "repeat": 1} -> {}
//   {"command": "grab", "window": id, "file": "/tmp/shot.ppm"} -> {}
//   {"command": "close", "window": id} -> {}  (the compositor asks it to close)
// Keys and clicks join one queue and are delivered in order, one by one, from
// the event loop: a key that opens a modal dialog runs the dialog's own loop,
// in which the following inputs still arrive, keys at the dialog, as on X.
// A command's answer is written as its last input is delivered, so that the
// tests go on, like after xdotool, once their keys have reached the launcher.

#include <QApplication>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <unistd.h>

#include <functional>
#include <optional>

namespace {

// Between two keys, as xdotool's --delay: deferred work (layouts, zero
// timers) runs between them as between a person's key presses.
constexpr int pauseBetweenInputs = 40;

struct Key {
    Qt::Key key = Qt::Key_unknown;
    char character = 0; // a printable key: its character, which gives the text
    Qt::KeyboardModifiers modifiers;
};

// A key in xdotool's notation: modifiers joined with "+", then a key name
// or a single character.
std::optional<Key> parseKey(const QString& name)
{
    Key parsed;
    QStringList parts = name.split(QLatin1Char('+'));
    const QString keyName = parts.takeLast();
    for (const QString& modifier : parts) {
        const QString lower = modifier.toLower();
        if (lower == QLatin1String("ctrl") || lower == QLatin1String("control"))
            parsed.modifiers |= Qt::ControlModifier;
        else if (lower == QLatin1String("shift"))
            parsed.modifiers |= Qt::ShiftModifier;
        else if (lower == QLatin1String("alt"))
            parsed.modifiers |= Qt::AltModifier;
        else
            return std::nullopt;
    }
    static const QHash<QString, Qt::Key> named = {
        {QStringLiteral("space"), Qt::Key_Space},
        {QStringLiteral("Return"), Qt::Key_Return},
        {QStringLiteral("KP_Enter"), Qt::Key_Enter},
        {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("ISO_Left_Tab"), Qt::Key_Backtab},
        {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("BackSpace"), Qt::Key_Backspace},
        {QStringLiteral("Delete"), Qt::Key_Delete},
        {QStringLiteral("Insert"), Qt::Key_Insert},
        {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Page_Up"), Qt::Key_PageUp},
        {QStringLiteral("Prior"), Qt::Key_PageUp},
        {QStringLiteral("Page_Down"), Qt::Key_PageDown},
        {QStringLiteral("Next"), Qt::Key_PageDown},
        {QStringLiteral("F1"), Qt::Key_F1},
        {QStringLiteral("F2"), Qt::Key_F2},
        {QStringLiteral("F4"), Qt::Key_F4},
    };
    if (const auto found = named.find(keyName); found != named.end()) {
        parsed.key = found.value();
        // Shift+Tab reaches a window as a back-tab, as from a keyboard.
        if (parsed.key == Qt::Key_Tab && parsed.modifiers & Qt::ShiftModifier)
            parsed.key = Qt::Key_Backtab;
        return parsed;
    }
    if (keyName.size() == 1 && keyName.at(0).unicode() > 32 && keyName.at(0).unicode() < 127) {
        parsed.character = char(keyName.at(0).unicode());
        return parsed;
    }
    return std::nullopt;
}

class TestDriver : public QObject {
public:
    TestDriver(int commands, int replies)
        : QObject(QCoreApplication::instance())
        , m_commands(commands)
        , m_replies(replies)
        , m_notifier(commands, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &TestDriver::readCommands);
    }

private:
    void readCommands()
    {
        char buffer[4096];
        const ssize_t count = ::read(m_commands, buffer, sizeof buffer);
        if (count <= 0) {
            // The tests closed the pipe: nothing more will come.
            m_notifier.setEnabled(false);
            return;
        }
        m_pending.append(buffer, count);
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            if (const auto answer = run(QJsonDocument::fromJson(line).object()))
                reply(*answer);
        }
    }

    void reply(const QJsonObject& answer)
    {
        QByteArray line = QJsonDocument(answer).toJson(QJsonDocument::Compact);
        line.append('\n');
        for (qsizetype written = 0; written < line.size();) {
            const ssize_t count =
                ::write(m_replies, line.constData() + written, line.size() - written);
            if (count <= 0)
                return;
            written += count;
        }
    }

    static QJsonObject error(const QString& message)
    {
        return {{QStringLiteral("error"), message}};
    }

    // The visible window of that id (its address, as "windows" gave it).
    static QWidget* window(const QJsonValue& id)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && windowId(widget) == id.toString())
                return widget;
        }
        return nullptr;
    }

    // Which control of the window keys go to, and whether a modal window
    // keeps them from it: what a test that waits in vain wants to know.
    static QString describeFocus(const QWidget* window)
    {
        const QWidget* focus = window->focusWidget();
        QString described = focus ? QString::fromLatin1(focus->metaObject()->className()) +
                                        QLatin1Char(' ') + focus->objectName()
                                  : QStringLiteral("none");
        if (window->isActiveWindow())
            described += QStringLiteral(", active");
        if (const QWindow* handle = window->windowHandle(); handle && !handle->isExposed())
            described += QStringLiteral(", not exposed");
        if (QApplication::activeModalWidget())
            described +=
                QStringLiteral(", modal: ") + QApplication::activeModalWidget()->windowTitle();
        return described;
    }

    static QString windowId(const QWidget* widget)
    {
        return QString::number(reinterpret_cast<quintptr>(widget));
    }

    // The answer, or none yet for inputs: they answer when delivered.
    std::optional<QJsonObject> run(const QJsonObject& command)
    {
        const QString name = command.value(QStringLiteral("command")).toString();
        if (name == QLatin1String("windows")) {
            QJsonArray windows;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible())
                    continue;
                const QRect geometry = widget->geometry();
                windows.append(
                    QJsonObject{{QStringLiteral("id"), windowId(widget)},
                                {QStringLiteral("title"), widget->windowTitle()},
                                {QStringLiteral("x"), geometry.x()},
                                {QStringLiteral("y"), geometry.y()},
                                {QStringLiteral("width"), geometry.width()},
                                {QStringLiteral("height"), geometry.height()},
                                {QStringLiteral("minimumHeight"), widget->minimumHeight()},
                                {QStringLiteral("focus"), describeFocus(widget)}});
            }
            return QJsonObject{{QStringLiteral("windows"), windows},
                               {QStringLiteral("platform"), QGuiApplication::platformName()}};
        }
        QWidget* target = window(command.value(QStringLiteral("window")));
        if (!target)
            return error(QStringLiteral("no visible window of that id"));
        if (name == QLatin1String("keys")) {
            QList<Key> keys;
            for (const QJsonValue& key : command.value(QStringLiteral("keys")).toArray()) {
                const auto parsed = parseKey(key.toString());
                if (!parsed)
                    return error(QStringLiteral("unknown key ") + key.toString());
                keys.append(*parsed);
            }
            if (keys.isEmpty())
                return QJsonObject();
            for (qsizetype index = 0; index < keys.size(); ++index) {
                const Key key = keys[index];
                enqueue(target, index == keys.size() - 1,
                        [key](QWidget* window) { pressKey(window, key); });
            }
            return std::nullopt;
        }
        if (name == QLatin1String("click")) {
            const QPoint position(command.value(QStringLiteral("x")).toInt(),
                                  command.value(QStringLiteral("y")).toInt());
            const int repeat = command.value(QStringLiteral("repeat")).toInt(1);
            enqueue(target, true, [position, repeat](QWidget* window) {
                QWindow* handle = window->windowHandle();
                QTest::mouseMove(handle, position);
                if (repeat == 2)
                    QTest::mouseDClick(handle, Qt::LeftButton, {}, position);
                else
                    QTest::mouseClick(handle, Qt::LeftButton, {}, position);
            });
            return std::nullopt;
        }
        if (name == QLatin1String("close")) {
            // What Qt's Wayland plugin does on the compositor's xdg_toplevel.close.
            enqueue(target, true, [](QWidget* window) { window->windowHandle()->close(); });
            return std::nullopt;
        }
        if (name == QLatin1String("grab")) {
            if (!target->grab().toImage().save(command.value(QStringLiteral("file")).toString(),
                                               "PPM"))
                return error(QStringLiteral("the picture could not be written"));
            return QJsonObject();
        }
        return error(QStringLiteral("unknown command ") + name);
    }

    struct Input {
        QPointer<QWidget> window;
        bool answers = false; // the last input of its command
        std::function<void(QWidget*)> deliver;
    };

    void enqueue(QWidget* window, bool answers, std::function<void(QWidget*)> deliver)
    {
        m_inputs.append({window, answers, std::move(deliver)});
        if (!m_scheduled)
            scheduleNextInput();
    }

    void scheduleNextInput()
    {
        m_scheduled = true;
        QTimer::singleShot(pauseBetweenInputs, this, [this] {
            m_scheduled = false;
            deliverNextInput();
        });
    }

    // The next input is scheduled before this one is delivered, so that it
    // still arrives while this one runs a dialog's loop.
    void deliverNextInput()
    {
        if (m_inputs.isEmpty())
            return;
        const Input input = m_inputs.takeFirst();
        if (!m_inputs.isEmpty())
            scheduleNextInput();
        if (input.answers)
            reply({});
        if (input.window)
            input.deliver(input.window);
    }

    // A key goes to the modal dialog that is open when it is delivered, or
    // else to the window named, as the keyboard follows a dialog on X.
    static void pressKey(QWidget* window, const Key& key)
    {
        QWidget* receiver = QApplication::activeModalWidget();
        if (!receiver)
            receiver = window;
        // A headless Weston has no keyboard, so it never gives a window the
        // keyboard focus; the driver gives it, as xdotool's windowfocus does.
        if (QApplication::activeWindow() != receiver)
            QApplication::setActiveWindow(receiver);
        QWindow* handle = receiver->windowHandle();
        if (key.character)
            QTest::keyClick(handle, key.character, key.modifiers);
        else
            QTest::keyClick(handle, key.key, key.modifiers);
    }

    int m_commands;
    int m_replies;
    QSocketNotifier m_notifier;
    QByteArray m_pending;
    QList<Input> m_inputs;
    bool m_scheduled = false;
};

void startTestDriver()
{
    const QList<QByteArray> descriptors = qgetenv("VORTHANE_TEST_DRIVER_FDS").split(',');
    if (descriptors.size() != 2)
        return;
    new TestDriver(descriptors[0].toInt(), descriptors[1].toInt());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startTestDriver)
