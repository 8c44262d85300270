#include "gui/background_priority.h"

#include <sys/resource.h>
#include <unistd.h>

void lowerCurrentThreadPriority()
{
    // On Linux a nice value belongs to one thread, named by its id. At 10 the
    // window's thread gets nine tenths of a shared core; the worker still
    // gets every core that is otherwise idle. Failing leaves it as it was.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}
