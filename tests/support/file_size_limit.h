#pragma once

#include <signal.h>
#include <sys/resource.h>

// While it lives, a write that would make a file of this process larger than
// `bytes` fails with "File too large", short of the limit, as a write to a
// full disk fails; the signal that would end the process for it is ignored.
// No rights are needed: the limit is raised back when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    struct sigaction m_signalBefore {};
};
