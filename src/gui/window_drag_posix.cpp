#include "gui/window_drag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget* window)
    : QObject(window)
    , m_window(window)
{}

void WindowDrag::start(const QPoint& pressed)
{
    QWindow* handle = m_window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    // A Wayland client cannot place its window; only the compositor moves it.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    m_grabOffset = pressed - m_window->pos();
    m_following = true;
    m_window->installEventFilter(this);
    m_window->grabMouse();
}

bool WindowDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_following || watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        m_window->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_grabOffset);
        return true;
    case QEvent::MouseButtonRelease:
        m_following = false;
        m_window->releaseMouse();
        m_window->removeEventFilter(this);
        return true;
    default:
        return false;
    }
}
