#pragma once

#include <QPointer>
#include <QWidget>

// The bold ring around the focused control while a controller is in use,
// drawn over whatever focus mark the style draws, so that it reads from a
// sofa. A child of the control's window, above its other children; it lets
// clicks through.
class ControllerFocusFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int thickness = 3;

    explicit ControllerFocusFrame(QWidget* window);

    // Around the part of `control` that its window shows.
    void surround(const QWidget& control);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The part of `widget` that its ancestors leave visible, in its window's coordinates.
QRect visibleRectInWindow(const QWidget& widget);
