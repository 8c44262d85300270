#pragma once

#include <sys/resource.h>

// While it lives, this process can take at most `headroom` bytes of address
// space more than it holds now: a larger allocation fails as it does on a
// machine out of memory, with std::bad_alloc. No rights are needed: the limit
// is raised back when it goes. AddressSanitizer reserves its shadow memory up
// front and dies instead of failing an allocation, so a test under it cannot
// use this.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t headroom);
    ~AddressSpaceLimit();
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

private:
    rlimit m_before{};
};
