#pragma once

#include <QObject>
#include <QPoint>
#include <QWidget>

// Moves a top-level window with the mouse as if its title bar were dragged.
// On Windows the system's move loop does it (window_drag_windows.cpp).
// Elsewhere the window system does it where it can; where it cannot (an X
// server without a window manager) the window follows the mouse until the
// button is released (window_drag_posix.cpp).
class WindowDrag : public QObject {
public:
    explicit WindowDrag(QWidget* window)
        : QObject(window)
        , m_window(window)
    {}

    // `pressed` is where the mouse button went down, in screen coordinates.
    void start(const QPoint& pressed);

private:
    QWidget* m_window;
};
