#pragma once

#include <QRect>

// The first column right of a rectangle and the first row below it: where a
// neighbour placed at distance 0 starts (QRect's right() and bottom() are
// the last column and row inside).
inline int rightOf(const QRect& rect)
{
    return rect.x() + rect.width();
}

inline int bottomOf(const QRect& rect)
{
    return rect.y() + rect.height();
}
