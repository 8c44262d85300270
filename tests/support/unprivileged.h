#pragma once

#include <functional>

// The user that permission tests run as when the tests themselves run as root,
// who would otherwise pass every permission check ("nobody" on Debian).
inline constexpr unsigned unprivilegedUserId = 65534;

// Runs `body` without the right to ignore file permissions and returns its
// result. As root it runs in a forked child that has dropped to
// unprivilegedUserId (its gtest assertions do not reach the parent, so report
// through the result, below 125); otherwise it runs in this process. A child
// that cannot drop its rights, throws or dies gives 125 or more.
int runUnprivileged(const std::function<int()>& body);
