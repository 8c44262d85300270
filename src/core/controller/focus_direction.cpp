#include "core/controller/focus_direction.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The gap between two intervals; 0 when they overlap.
int gapBetween(int firstStart, int firstEnd, int secondStart, int secondEnd)
{
    return std::max({0, secondStart - firstEnd, firstStart - secondEnd});
}

} // namespace

std::optional<qsizetype> nearestInDirection(const QRect& from, const QList<QRect>& candidates,
                                            FocusDirection direction)
{
    // Along the direction, then across it: rotated so that "beyond" is down.
    const auto along = [direction](const QRect& r) {
        switch (direction) {
        case FocusDirection::Down:
            return std::pair{r.top(), r.bottom()};
        case FocusDirection::Up:
            return std::pair{-r.bottom(), -r.top()};
        case FocusDirection::Right:
            return std::pair{r.left(), r.right()};
        case FocusDirection::Left:
            return std::pair{-r.right(), -r.left()};
        }
        return std::pair{0, 0};
    };
    const bool vertical = direction == FocusDirection::Up || direction == FocusDirection::Down;
    const auto across = [vertical](const QRect& r) {
        return vertical ? std::pair{r.left(), r.right()} : std::pair{r.top(), r.bottom()};
    };

    const auto [fromStart, fromEnd] = along(from);
    const auto [fromAcrossStart, fromAcrossEnd] = across(from);
    std::optional<qsizetype> nearest;
    long long nearestScore = std::numeric_limits<long long>::max();
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QRect& candidate = candidates[i];
        if (candidate.isEmpty())
            continue;
        const auto [start, end] = along(candidate);
        // Beyond: its centre and its far edge past ours; a panel holding
        // this control is not beyond it.
        if (start + end <= fromStart + fromEnd || end <= fromEnd || candidate.contains(from))
            continue;
        const auto [acrossStart, acrossEnd] = across(candidate);
        const long long distance = std::max(0, start - fromEnd);
        const long long offset = gapBetween(fromAcrossStart, fromAcrossEnd, acrossStart, acrossEnd);
        // Within 45 degrees of the direction: a control further off to the
        // side than it is ahead lies in another direction.
        if (2 * offset > (start + end) - (fromStart + fromEnd))
            continue;
        const long long centres =
            std::abs((acrossStart + acrossEnd) - (fromAcrossStart + fromAcrossEnd));
        const long long score = (distance + 4 * offset) * 4096 + centres;
        if (score < nearestScore) {
            nearestScore = score;
            nearest = i;
        }
    }
    return nearest;
}
