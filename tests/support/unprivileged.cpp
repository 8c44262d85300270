#include "support/unprivileged.h"

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

constexpr int cannotDrop = 125;
constexpr int threw = 126;

bool check(bool succeeded, const char* call)
{
    if (!succeeded)
        std::fprintf(stderr, "runUnprivileged: %s: %s\n", call, std::strerror(errno));
    return succeeded;
}

int runCaught(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "runUnprivileged: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "runUnprivileged: unknown exception\n");
    }
    return threw;
}

int runInChild(const std::function<int()>& body)
{
    // Groups before the user: only root may change them.
    if (!check(setgroups(0, nullptr) == 0, "setgroups") ||
        !check(setgid(unprivilegedUserId) == 0, "setgid") ||
        !check(setuid(unprivilegedUserId) == 0, "setuid"))
        return cannotDrop;
    if (geteuid() == 0 || setuid(0) == 0) {
        std::fprintf(stderr, "runUnprivileged: root rights survived\n");
        return cannotDrop;
    }
    return runCaught(body);
}

} // namespace

int runUnprivileged(const std::function<int()>& body)
{
    if (geteuid() != 0)
        return runCaught(body);

    // Buffered output would otherwise be written twice, by parent and child.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        check(false, "fork");
        return cannotDrop;
    }
    if (child == 0) {
        const int result = runInChild(body);
        std::fflush(nullptr);
        // _exit: the child must not run the parent's exit handlers (test
        // reports, leak checks) a second time.
        _exit(result);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (!check(errno == EINTR, "waitpid"))
            return cannotDrop;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
