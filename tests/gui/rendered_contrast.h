#pragma once

// Contrast measured on the pixels a window shows, as a player sees them.

#include <QImage>
#include <QRect>

class QWidget;

// The window as it shows now, in device pixels.
QImage pictureOf(QWidget& window);

// Where `rect`, in `control`'s coordinates, lies in that picture of its
// window; the whole control without `rect`.
QRect placeIn(const QImage& picture, const QWidget& control, const QRect& rect = {});

// The edge of a control against what lies behind it: at points along the
// middle of each side of `rect`, the contrast between the pixel just outside
// and the most contrasting of the two device pixels per logical pixel just
// inside; the least of these.
double edgeContrast(const QImage& picture, const QRect& rect);

// The focus indicator within `area`: the pixels that change by 3:1 or more
// when the control gets focus.
struct FocusIndicator {
    // Found at the middle points of every side of the changed pixels' bounds.
    bool onEverySide = false;
    // Device pixels across, at the thinnest of those points.
    int thinnest = 0;
    // Against the pixels beside it, outside and inside, at the weakest point.
    double leastContrast = 0;
};
FocusIndicator focusIndicator(const QImage& unfocused, const QImage& focused, const QRect& area);
