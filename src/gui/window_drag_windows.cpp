#include "gui/window_drag.h"

#include <windows.h>

void WindowDrag::start(const QPoint&)
{
    // The system's own move loop, as when the title bar is dragged: the mouse
    // capture is let go first, then the window gets "move by the caption".
    constexpr WPARAM moveByCaption = SC_MOVE | HTCAPTION; // 0xF012
    ReleaseCapture();
    SendMessageW(reinterpret_cast<HWND>(m_window->winId()), WM_SYSCOMMAND, moveByCaption, 0);
}
