#include "core/controller/focus_direction.h"

#include <gtest/gtest.h>

namespace {

using enum FocusDirection;

// A window's controls: two lists side by side over a row of two buttons,
// a wide panel on the right.
//   [list 0     ] [list 1     ]  [panel 4]
//   [list 0     ] [list 1     ]  [panel 4]
//        [button 2]  [button 3]
const QList<QRect> controls = {
    QRect(10, 10, 200, 200),  // 0
    QRect(230, 10, 200, 200), // 1
    QRect(60, 230, 80, 25),   // 2
    QRect(300, 230, 80, 25),  // 3
    QRect(450, 10, 100, 300), // 4
};

TEST(FocusDirection, MovesToTheNearestControlThatWay)
{
    const struct {
        qsizetype from;
        FocusDirection direction;
        std::optional<qsizetype> to;
    } cases[] = {
        {0, Right, 1},
        {1, Left, 0},
        {1, Right, 4},
        {0, Down, 2}, // below it, rather than the nearer-cornered button 3
        {1, Down, 3},
        {2, Up, 0},
        {3, Up, 1},
        {2, Right, 3},
        {3, Left, 2},
        {3, Right, 4}, // beside it, though reaching higher
        {0, Up, std::nullopt},
        {0, Left, std::nullopt},
        {4, Right, std::nullopt},
        {2, Down, std::nullopt},
    };
    for (const auto& c : cases) {
        QList<QRect> others = controls;
        EXPECT_EQ(nearestInDirection(controls[c.from], others, c.direction), c.to)
            << "from " << c.from << " direction " << static_cast<int>(c.direction);
    }
}

TEST(FocusDirection, AWideControlAheadIsReachedFromUnderItsMiddle)
{
    // The tiles above the row of buttons, wider than any button and
    // starting left of the one under their middle.
    const QRect button(565, 715, 190, 30);
    const QList<QRect> others = {QRect(418, 586, 575, 22), QRect(264, 686, 110, 16)};
    EXPECT_EQ(nearestInDirection(button, others, Up), 0)
        << "the drop-down off to the left is further to the side than above";
    EXPECT_EQ(nearestInDirection(button, others, Right), std::nullopt);
}

TEST(FocusDirection, AControlBesideOrAroundIsNotBeyond)
{
    // A button beside one of its height is not below it, nor is the panel
    // that holds it, nor the control itself.
    const QRect button(100, 100, 80, 25);
    const QList<QRect> others = {QRect(200, 100, 80, 25), QRect(0, 0, 400, 400), button, QRect()};
    EXPECT_EQ(nearestInDirection(button, others, Down), std::nullopt);
    EXPECT_EQ(nearestInDirection(button, others, Up), std::nullopt);
    EXPECT_EQ(nearestInDirection(button, others, Right), 0);
}

} // namespace
