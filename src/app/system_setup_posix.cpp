#include "app/system_setup.h"

void prepareToolkitForThisSystem() {}
