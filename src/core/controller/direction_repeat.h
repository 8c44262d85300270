#pragma once

#include <QtGlobal>

#include <optional>

// A held direction steps once at once, then after a pause again and again,
// as a held arrow key does. Times are a monotonic clock's readings in ms,
// handed in, so that the rule runs without a clock.
class DirectionRepeat {
public:
    static constexpr qint64 initialDelayMs = 400;
    static constexpr qint64 intervalMs = 120;

    void hold(qint64 nowMs) { m_nextStepMs = nowMs + initialDelayMs; }
    void release() { m_nextStepMs.reset(); }
    bool isHeld() const { return m_nextStepMs.has_value(); }

    // Whether a repeated step is due at `nowMs`. One step at most however
    // late the call: a window that was busy must not fly past its target.
    bool stepDue(qint64 nowMs);

    // When the next step falls due, to set the caller's timer by.
    std::optional<qint64> nextStepMs() const { return m_nextStepMs; }

private:
    std::optional<qint64> m_nextStepMs;
};
