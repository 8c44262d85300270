#include "support/address_space_limit.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>

AddressSpaceLimit::AddressSpaceLimit(rlim_t headroom)
{
    // The first field: the pages of address space the process holds.
    rlim_t pages = 0;
    if (!(std::ifstream("/proc/self/statm") >> pages) || ::getrlimit(RLIMIT_AS, &m_before) != 0)
        throw std::runtime_error("the address space limit cannot be set");
    rlimit limited = m_before;
    limited.rlim_cur = pages * rlim_t(::sysconf(_SC_PAGESIZE)) + headroom;
    if (::setrlimit(RLIMIT_AS, &limited) != 0)
        throw std::runtime_error("the address space limit cannot be set");
}

AddressSpaceLimit::~AddressSpaceLimit()
{
    ::setrlimit(RLIMIT_AS, &m_before);
}
