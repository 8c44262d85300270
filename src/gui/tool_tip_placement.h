#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

// Moves every tooltip, wherever it comes from, off the buttons of the window
// under the mouse: a tip over a button would take the first click on it, to
// close the tip.
class ToolTipPlacement : public QObject {
public:
    explicit ToolTipPlacement(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The place nearest to `tip` for a rectangle of its size that covers none of
// `obstacles` and not `pointer`, inside `area`; `tip` itself when no place is.
QRect placedClearOf(const QRect& tip, const QList<QRect>& obstacles, const QPoint& pointer,
                    const QRect& area);
