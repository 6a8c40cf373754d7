/*
 * Runs the work in a forked child while the parent polls for its end until the deadline.
 */
#include "support/forked_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace {

// Tells finished work from work that itself exits with a common code such as 0 or 1.
constexpr int kFinished = 42;

} // namespace

bool EndsWithin(std::chrono::milliseconds limit, const std::function<void()>& work) {
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        work();
        // _exit skips the exit handlers and the flushing of stdio buffers inherited from the test
        // process.
        _exit(kFinished);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == kFinished;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    // Reaps the killed child, which would otherwise stay a zombie.
    waitpid(pid, nullptr, 0);
    return false;
}
