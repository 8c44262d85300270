#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Moves a top-level window with the mouse as if its title bar were dragged.
// On Windows the system's move loop does it (window_drag_windows.cpp).
// Elsewhere the window system does it where it can; where it cannot (an X
// server without a window manager) the window follows the mouse until the
// button is released.
class WindowDrag : public QObject {
public:
    explicit WindowDrag(QWidget* window);

    // `pressed` is where the mouse button went down, in screen coordinates.
    void start(const QPoint& pressed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QPoint m_grabOffset; // from the window's position to the mouse
    bool m_following = false;
};
