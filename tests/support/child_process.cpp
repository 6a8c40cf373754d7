/*
 * Forks and execs a program with its stderr on a pipe, then loops in the parent until the child
 * ends or the time limit kills it. Each round drains the pipe, reaps without blocking, and sends
 * the requested signal once its delay and condition are met. Folder and environment changes are
 * made in the forked child, so the caller's own stay as they were.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <vector>

ChildRun RunChild(const std::string& program, const ChildOptions& options) {
    ChildRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return run;
    }
    if (pid == 0) {
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        for (const auto& [name, value] : options.env) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // Done before execv, so a relative program path is looked up from the new folder.
        if (!options.folder.empty() && chdir(options.folder.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : options.args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached when execv fails: the caller then sees started true, exited true and status 127.
        _exit(127);
    }
    run.started = true;
    close(pipeFds[1]);
    // Non-blocking, so the read loops end on an empty pipe even while some process still holds the
    // write end.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    bool signalled = options.signal == 0;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        run.took = std::chrono::duration_cast<std::chrono::milliseconds>(now - start);
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (poll(&fd, 1, 20) > 0) {
            char buf[4096];
            ssize_t n;
            while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
                run.errors.append(buf, size_t(n));
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.exited = WIFEXITED(status);
            // Exit code 3 gives 3; death by SIGTERM (15) gives exited false and -15.
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            break;
        }
        if (!signalled && run.took >= options.signalAfter &&
            (!options.signalWhen || options.signalWhen(pid))) {
            kill(pid, options.signal);
            signalled = true;
            run.signalledAt = run.took;
        }
        if (run.took >= options.limit) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.exited = false;
            break;
        }
    }
    // Picks up what the child wrote between the last drain and its end.
    char buf[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buf, sizeof buf)) > 0)
        run.errors.append(buf, size_t(n));
    close(pipeFds[0]);
    return run;
}
