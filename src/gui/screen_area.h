#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Where a window may lie: the part of its screen that panels and docks leave
// free. Windows the launcher places or grows are kept inside it, caption and
// frame included, so that none can be dragged only by a part off screen.

// The free part of the window's screen (the primary one before it has one).
QRect availableArea(const QWidget* window);

// The largest inner size that fits the available area with the window's
// frame, as far as the window system has told it.
QSize largestInnerSize(const QWidget* window);

// A frame moved by as little as it takes to lie inside `area`; one larger
// than the area keeps its top-left corner, and with it the caption, inside.
QRect keptInside(const QRect& frame, const QRect& area);

// Moves the window so that its frame lies inside the available area.
void keepInsideAvailableArea(QWidget* window);

// For a window that shows: keeps it inside now, and again once the window
// system has placed it with its frame, which it may tell after the show.
void keepInsideAvailableAreaWhenPlaced(QWidget* window);

// Centres the window's frame in the available area, then keeps it inside.
void centreInAvailableArea(QWidget* window);
