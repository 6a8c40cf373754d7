/*
 * Starts programs with posix_spawn and hands checked web addresses to an opener program.
 * OpenWebAddress first tests the address and then calls through a function pointer, which leads to
 * StartOpener unless another opener was set. The opener pointer, the program name and the list of
 * started openers are static state without a lock.
 */
#include "platform/shell/process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

ProcessId StartProgram(const std::string& path) {
    if (path.empty() || access(path.c_str(), X_OK) != 0)
        return 0;
    // posix_spawn wants argv entries of type char*, hence the cast; the list holds the path as
    // argument zero and must end with a null pointer.
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return 0;
    return pid;
}

namespace {

std::string& OpenerProgram() {
    static std::string program = "xdg-open";
    return program;
}

bool StartOpener(const std::string& address) {
    std::string program = OpenerProgram();
    char* name = program.data();
    char* argv[] = {name, const_cast<char*>(address.c_str()), nullptr};
    // Openers started earlier have handed their page on by now; reap them without waiting, so
    // that a browser that stays in the foreground never holds up the game.
    static std::vector<pid_t> s_started;
    // With WNOHANG, waitpid returns 0 only while the child still runs; an ended child or an error
    // gives another value, and the pid leaves the list.
    std::erase_if(s_started, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    pid_t pid = 0;
    if (posix_spawnp(&pid, name, nullptr, nullptr, argv, environ) != 0)
        return false;
    s_started.push_back(pid);
    return true;
}

bool (*g_webOpener)(const std::string&) = StartOpener;

// Folds only s to lower case, so prefix must be given in lower case.
bool HasPrefixNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size())
            return false;
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool IsWebAddress(const std::string& address) {
    const size_t scheme = HasPrefixNoCase(address, "https://")  ? 8
                          : HasPrefixNoCase(address, "http://") ? 7
                                                                : 0;
    if (scheme == 0 || address.size() == scheme)
        return false;
    // The loop variable is unsigned so that bytes from 0x80 up, as in UTF-8 text, do not turn
    // negative and count as control characters.
    for (unsigned char c : address)
        if (c <= ' ' || c == 0x7F)
            return false;
    return true;
}

bool OpenWebAddress(const std::string& address) {
    return IsWebAddress(address) && g_webOpener(address);
}

void SetWebAddressOpener(bool (*opener)(const std::string& address)) {
    g_webOpener = opener ? opener : StartOpener;
}

void SetWebOpenerProgram(const std::string& program) {
    OpenerProgram() = program.empty() ? "xdg-open" : program;
}

} // namespace platform
