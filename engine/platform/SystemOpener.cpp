/*
 * Launches the opener as a separate process and hands its pid to a detached thread that collects
 * it. A true result means only that the process started; its exit status is discarded.
 */
#include "engine/platform/SystemOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace rr {

bool startSystemOpener(const std::string& url, std::string& error) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The opener gets no signal mask or ignored signals of the game's, and its own session, so
    // the browser it starts does not end with the game's terminal.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // The system does not let the handling of these two signals change, so they are left out of
    // the set to reset.
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
#ifdef POSIX_SPAWN_SETSID
    flags |= POSIX_SPAWN_SETSID;
#endif
    posix_spawnattr_setflags(&attributes, flags);

    // argv needs writable char pointers, so both strings are local copies that live until the
    // spawn call returns.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int rc = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // posix_spawnp returns the error number itself, so rc is used here and not errno.
        error = std::strerror(rc);
        return false;
    }
    // The pid is captured by value because the thread outlives this call. Without the wait, an
    // ended opener would stay a zombie; a wait interrupted by a signal is retried.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace rr
