#pragma once
// Runs a check as a user without special rights, so that folder permissions hold even when the
// tests run as root (as they do in CI). As root the check runs in a child process that has
// switched to the "nobody" user; `folder` is handed over to that user first.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace rr::test {

inline bool runUnprivileged(const std::string& folder, const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    constexpr uid_t kNobody = 65534;
    if (chown(folder.c_str(), kNobody, kNobody) != 0) return false;
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace rr::test
