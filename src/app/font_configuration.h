#pragma once

#include <thread>

// Starts reading the system's font configuration on a worker thread. The
// toolkit reads it when the first control measures its text; started before
// the connection to the display server, the work fills time in which the
// processor would wait. Join the thread before the first control is built.
std::jthread startReadingFontConfiguration();
