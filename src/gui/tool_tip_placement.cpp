#include "gui/tool_tip_placement.h"

#include "gui/screen_area.h"
#include "gui/widget_edges.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QList>
#include <QWidget>

#include <cstdlib>
#include <optional>

namespace {

// Free space kept between a tip and what it must not cover.
constexpr int gap = 2;

bool isToolTip(const QObject* object)
{
    // The name Qt gives the one label it shows every tooltip in.
    return object->isWidgetType() && object->objectName() == QLatin1String("qtooltip_label");
}

// The parts of the window's buttons that show, on the screen.
QList<QRect> buttonsOf(const QWidget* window)
{
    QList<QRect> shown;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        // Tiles scrolled out of view leave nothing.
        const QRect visible = button->visibleRegion().boundingRect();
        if (!visible.isEmpty())
            shown.append(visible.translated(button->mapToGlobal(QPoint(0, 0))));
    }
    return shown;
}

// The place nearest to `tip` for a rectangle of its size that covers none of
// `obstacles` and not `pointer`, inside `area`; `tip` itself when no place is.
QRect placedClearOf(const QRect& tip, const QList<QRect>& obstacles, const QPoint& pointer,
                    const QRect& area)
{
    const auto clear = [&](const QRect& place) {
        if (place.contains(pointer))
            return false;
        for (const QRect& obstacle : obstacles)
            if (place.intersects(obstacle.adjusted(-gap, -gap, gap, gap)))
                return false;
        return true;
    };
    if (clear(tip))
        return tip;
    // Beside the pointer or beside an obstacle, on any of the four sides.
    QList<int> lefts{tip.x(), pointer.x() + 1 + gap, pointer.x() - gap - tip.width()};
    QList<int> tops{tip.y(), pointer.y() + 1 + gap, pointer.y() - gap - tip.height()};
    for (const QRect& obstacle : obstacles) {
        lefts += {obstacle.x() - 2 * gap - tip.width(), rightOf(obstacle) + 2 * gap};
        tops += {obstacle.y() - 2 * gap - tip.height(), bottomOf(obstacle) + 2 * gap};
    }
    std::optional<QRect> best;
    const auto distance = [&](const QRect& place) {
        return std::abs(place.x() - tip.x()) + std::abs(place.y() - tip.y());
    };
    for (int left : lefts)
        for (int top : tops) {
            const QRect place = area.isEmpty()
                                    ? QRect(QPoint(left, top), tip.size())
                                    : keptInside(QRect(QPoint(left, top), tip.size()), area);
            if (clear(place) && (!best || distance(place) < distance(*best)))
                best = place;
        }
    return best.value_or(tip);
}

} // namespace

ToolTipPlacement::ToolTipPlacement(QObject* parent)
    : QObject(parent)
{}

bool ToolTipPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // Qt places a tip before it shows it, and again when it shows a new text.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Move) && isToolTip(watched)) {
        auto* tip = static_cast<QWidget*>(watched);
        const QPoint pointer = QCursor::pos();
        const QWidget* under = QApplication::widgetAt(pointer);
        const QWidget* window =
            under && under->window() != tip ? under->window() : QApplication::activeWindow();
        if (window && window != tip) {
            const QRect placed =
                placedClearOf(tip->frameGeometry(), buttonsOf(window), pointer, availableArea(tip));
            if (placed.topLeft() != tip->frameGeometry().topLeft())
                tip->move(placed.topLeft());
        }
    }
    return QObject::eventFilter(watched, event);
}
