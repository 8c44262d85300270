#include "window_drag.h"

#include <QCursor>
#include <QEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget* window)
    : QObject(window)
    , m_window(window)
{
}

void WindowDrag::start()
{
    QWindow* handle = m_window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    m_grabOffset = QCursor::pos() - m_window->pos();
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
        m_window->move(QCursor::pos() - m_grabOffset);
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
