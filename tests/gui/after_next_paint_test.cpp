/*
 * Checks that work handed to afterNextPaint waits for a paint, runs a single time, and is dropped
 * when its context object dies first.
 */
#include "gui/after_next_paint.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CountedPaints : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

// Work put off until the screen stands runs once, after the first paint
// that follows, never before it.
TEST(AfterNextPaint, RunsOnceWhenTheNextPaintIsDone)
{
    CountedPaints window;
    window.resize(120, 80);
    int runs = 0;
    // Stays -1 until the callback runs; a run before the first paint would record 0, and both fail
    // the check for at least 1.
    int paintsAtRun = -1;
    afterNextPaint(&window, [&] {
        ++runs;
        paintsAtRun = window.paints;
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1; }));
    EXPECT_GE(paintsAtRun, 1);
    // repaint() paints at once, and the wait gives a second run time to show up.
    window.repaint();
    QTest::qWait(20);
    EXPECT_EQ(runs, 1);
}

TEST(AfterNextPaint, NothingRunsOnceItsContextIsGone)
{
    int runs = 0;
    auto context = std::make_unique<QObject>();
    afterNextPaint(context.get(), [&] { ++runs; });
    context.reset();
    CountedPaints window;
    window.resize(120, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Without a real paint, zero runs would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.paints > 0; }));
    QTest::qWait(20);
    EXPECT_EQ(runs, 0);
}
