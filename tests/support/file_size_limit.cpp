#include "support/file_size_limit.h"

#include <stdexcept>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    if (::getrlimit(RLIMIT_FSIZE, &m_before) != 0 ||
        ::sigaction(SIGXFSZ, &ignore, &m_signalBefore) != 0)
        throw std::runtime_error("the file size limit cannot be set");
    rlimit limited = m_before;
    limited.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) {
        ::sigaction(SIGXFSZ, &m_signalBefore, nullptr);
        throw std::runtime_error("the file size limit cannot be set");
    }
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    ::sigaction(SIGXFSZ, &m_signalBefore, nullptr);
}
