/*
 * Tells when a held direction's next repeated step is due.
 */
#include "core/controller/direction_repeat.h"

bool DirectionRepeat::stepDue(qint64 nowMs)
{
    if (!m_nextStepMs || nowMs < *m_nextStepMs)
        return false;
    // Counted from this call: a step due at 400 but asked for at 1000 puts the next at 1120.
    m_nextStepMs = nowMs + intervalMs;
    return true;
}
