#include "gui/background_priority.h"

#include <windows.h>

void lowerCurrentThreadPriority()
{
    // Failing leaves it as it was.
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}
