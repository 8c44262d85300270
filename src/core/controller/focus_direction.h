#pragma once

#include <QList>
#include <QRect>

#include <optional>

enum class FocusDirection { Up, Down, Left, Right };

// The control a push of the d-pad moves the focus to: of the `candidates`
// (rectangles in one coordinate system) that lie beyond `from` in
// `direction` (within 45 degrees of it), the nearest, where sideways offset
// counts more than distance, so that down from a button reaches the control
// below it rather than a nearer one off to the side. Nothing when none lies
// that way.
std::optional<qsizetype> nearestInDirection(const QRect& from, const QList<QRect>& candidates,
                                            FocusDirection direction);
