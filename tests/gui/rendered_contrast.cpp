/*
 * Measures contrast on grabbed pictures of a window instead of on its palette. A control's
 * rectangle is first converted to the picture's device pixels; the measurements then sample three
 * points on each side of a rectangle and walk inwards from there. Both keep the weakest result, so
 * one faint side is enough to lower the figure.
 */
#include "rendered_contrast.h"

#include "gui/colour_contrast.h"

#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// Points beyond the picture give an invalid colour, so callers may step over its border without a
// check of their own.
QColor at(const QImage& picture, QPoint point)
{
    return picture.rect().contains(point) ? picture.pixelColor(point) : QColor();
}

// Points a quarter, a half and three quarters along each side of `rect`,
// each with the step that leads inwards from there.
struct SidePoint {
    QPoint edge;
    QPoint inwards;
};

QList<SidePoint> sidePoints(const QRect& rect)
{
    QList<SidePoint> points;
    for (const int quarter : {1, 2, 3}) {
        // For a left edge of 10 and a width of 80, the points lie at 30, 50 and 70.
        const int x = rect.left() + rect.width() * quarter / 4;
        const int y = rect.top() + rect.height() * quarter / 4;
        points.append({{x, rect.top()}, {0, 1}});
        points.append({{x, rect.bottom()}, {0, -1}});
        points.append({{rect.left(), y}, {1, 0}});
        points.append({{rect.right(), y}, {-1, 0}});
    }
    return points;
}

} // namespace

QImage pictureOf(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect placeIn(const QImage& picture, const QWidget& control, const QRect& rect)
{
    const qreal scale = picture.devicePixelRatio();
    const QRect logical = (rect.isNull() ? control.rect() : rect)
                              .translated(control.mapTo(control.window(), QPoint(0, 0)));
    // At a scale of 1.5, a control 11 wide covers 16.5 device pixels, which round to 17.
    return {logical.topLeft() * scale, QSizeF(logical.size() * scale).toSize()};
}

double edgeContrast(const QImage& picture, const QRect& rect)
{
    const int depth = qRound(2 * picture.devicePixelRatio());
    double least = std::numeric_limits<double>::infinity();
    for (const SidePoint& point : sidePoints(rect)) {
        const QColor outside = at(picture, point.edge - point.inwards);
        // Equal colours have a ratio of 1, the lowest there is.
        double best = 1;
        for (int step = 0; step < depth; ++step)
            best = std::max(best,
                            contrastRatio(outside, at(picture, point.edge + point.inwards * step)));
        least = std::min(least, best);
    }
    return least;
}

FocusIndicator focusIndicator(const QImage& unfocused, const QImage& focused, const QRect& area)
{
    const auto changed = [&](QPoint point) {
        return area.contains(point) &&
               contrastRatio(at(unfocused, point), at(focused, point)) >= 3.0;
    };
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (changed({x, y}))
                bounds |= QRect(x, y, 1, 1);
    FocusIndicator found;
    if (bounds.isEmpty())
        return found;
    found.onEverySide = true;
    found.thinnest = std::numeric_limits<int>::max();
    found.leastContrast = std::numeric_limits<double>::infinity();
    for (const SidePoint& point : sidePoints(bounds)) {
        int across = 0;
        // Ends at the area's border at the latest, as no point outside it counts as changed. For a
        // ring two pixels thick, steps 0 and 1 are changed and across ends at 2, the first pixel
        // within the ring.
        while (changed(point.edge + point.inwards * across))
            ++across;
        // A gap here, as with an underline or rounded shape, clears onEverySide but leaves the
        // other points to be measured.
        if (across == 0) {
            found.onEverySide = false;
            continue;
        }
        const QColor outside = at(focused, point.edge - point.inwards);
        const QColor inside = at(focused, point.edge + point.inwards * across);
        for (int step = 0; step < across; ++step) {
            const QColor ring = at(focused, point.edge + point.inwards * step);
            found.leastContrast = std::min(
                {found.leastContrast, contrastRatio(ring, outside), contrastRatio(ring, inside)});
        }
        found.thinnest = std::min(found.thinnest, across);
    }
    return found;
}
