#include "gui/window_drag.h"

#include <QWidget>

#include <windows.h>

WindowDrag::WindowDrag(QWidget* window)
    : QObject(window)
    , m_window(window)
{}

void WindowDrag::start(const QPoint&)
{
    // The system's own move loop, as when the title bar is dragged: the mouse
    // capture is let go first, then the window gets "move by the caption".
    constexpr WPARAM moveByCaption = SC_MOVE | HTCAPTION; // 0xF012
    ReleaseCapture();
    SendMessageW(reinterpret_cast<HWND>(m_window->winId()), WM_SYSCOMMAND, moveByCaption, 0);
}

bool WindowDrag::eventFilter(QObject*, QEvent*)
{
    return false;
}
