#pragma once

// Lowers the calling thread's scheduling priority below the window's thread.
// Workers that decode pictures call it: with more busy threads than cores,
// the system would otherwise take the processor from the window's thread for
// a whole time slice, long enough to drop frames.
void lowerCurrentThreadPriority();
