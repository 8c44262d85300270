#include "gui/screen_area.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

QRect availableArea(const QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize largestInnerSize(const QWidget* window)
{
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    return availableArea(window).size() - frame;
}

QRect keptInside(const QRect& frame, const QRect& area)
{
    const auto inside = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    return {inside(frame.x(), frame.width(), area.x(), area.width()),
            inside(frame.y(), frame.height(), area.y(), area.height()), frame.width(),
            frame.height()};
}

void keepInsideAvailableArea(QWidget* window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    const QRect frame = window->frameGeometry();
    const QRect kept = keptInside(frame, area);
    // move() places a window by its frame's top-left corner.
    if (kept.topLeft() != frame.topLeft())
        window->move(kept.topLeft());
}

void keepInsideAvailableAreaWhenPlaced(QWidget* window)
{
    keepInsideAvailableArea(window);
    QTimer::singleShot(0, window, [window] { keepInsideAvailableArea(window); });
}

void centreInAvailableArea(QWidget* window)
{
    QRect frame = window->frameGeometry();
    frame.moveCenter(availableArea(window).center());
    window->move(frame.topLeft());
    keepInsideAvailableArea(window);
}
