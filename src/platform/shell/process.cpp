#include "platform/shell/process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

ProcessId StartProgram(const std::string& path) {
    if (path.empty() || access(path.c_str(), X_OK) != 0)
        return 0;
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return 0;
    return pid;
}

bool WaitProgram(ProcessId process) {
    if (process <= 0)
        return false;
    int status = 0;
    while (waitpid(process, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

} // namespace platform
