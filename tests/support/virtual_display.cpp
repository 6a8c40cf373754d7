/*
 * Starts Xvfb as a child process and learns its display number through a pipe. The constructor
 * blocks until the number arrives, the child exits or the time runs out, then sets either the name
 * or the problem. The destructor ends the child and reaps it.
 */
#include "support/virtual_display.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <string>

namespace {

constexpr char kServer[] = "/usr/bin/Xvfb";

} // namespace

VirtualDisplay::VirtualDisplay() {
    if (::access(kServer, X_OK) != 0) {
        m_problem = std::string(kServer) + " is not installed";
        return;
    }
    int ready[2];
    if (::pipe(ready) != 0) {
        m_problem = "no pipe";
        return;
    }
    m_server = ::fork();
    if (m_server == 0) {
        ::close(ready[0]);
        // The server picks a free display number and writes it here once it listens. It never
        // resets: a reset when its last client goes refuses the next one for a while.
        const std::string fd = std::to_string(ready[1]);
        ::execl(kServer, kServer, "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset",
                "-screen", "0", "1024x768x24", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    if (m_server < 0) {
        ::close(ready[0]);
        m_problem = "no fork";
        return;
    }
    std::string number;
    // The deadline is checked between polls of at most 100 ms, so a silent server cannot hang the
    // test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        pollfd fd{ready[0], POLLIN, 0};
        if (::poll(&fd, 1, 100) <= 0)
            continue;
        char c = 0;
        // The parent has closed its own write end, so a child that exits early shows up as end of
        // file here instead of using up the wait.
        if (::read(ready[0], &c, 1) != 1)
            break;
        if (c == '\n')
            break;
        if (std::isdigit(static_cast<unsigned char>(c)))
            number += c;
    }
    ::close(ready[0]);
    if (number.empty()) {
        m_problem = "Xvfb gave no display number";
        return;
    }
    // The bytes "99" and a newline become ":99".
    m_name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    // Covers both no fork attempted and a failed fork; kill with -1 would signal every process it
    // may reach.
    if (m_server <= 0)
        return;
    ::kill(m_server, SIGTERM);
    ::waitpid(m_server, nullptr, 0);
}
