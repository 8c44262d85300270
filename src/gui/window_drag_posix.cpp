#include "gui/window_drag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {

// Moves the window with the grabbed mouse until the button is released, then
// lets go and deletes itself.
class MouseFollower : public QObject {
public:
    MouseFollower(QWidget* window, const QPoint& pressed)
        : QObject(window)
        , m_window(window)
        , m_grabOffset(pressed - window->pos())
    {
        m_window->installEventFilter(this);
        m_window->grabMouse();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            m_window->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() -
                           m_grabOffset);
            return true;
        case QEvent::MouseButtonRelease:
            m_window->releaseMouse();
            m_window->removeEventFilter(this);
            deleteLater();
            return true;
        default:
            return false;
        }
    }

private:
    QWidget* m_window;
    QPoint m_grabOffset; // from the window's position to the mouse
};

} // namespace

void WindowDrag::start(const QPoint& pressed)
{
    QWindow* handle = m_window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    // A Wayland client cannot place its window; only the compositor moves it.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    new MouseFollower(m_window, pressed); // owned by the window, gone on release
}
