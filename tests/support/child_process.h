#pragma once
// Runs a program of the build as a child process, in a given folder with changes to the
// environment, and collects how it ended and what it wrote on stderr.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ChildRun {
    bool started = false;
    bool exited = false; // false when it was still running at the time limit (then killed)
    int status = -1;     // the exit status when it exited
    std::string errors;  // its stderr
    std::chrono::milliseconds took{0};
    std::chrono::milliseconds signalledAt{-1}; // when the signal was sent; -1: never
};

struct ChildOptions {
    std::string folder;
    // What the program gets after its own name.
    std::vector<std::string> args;
    // name -> value; an empty value removes the variable.
    std::vector<std::pair<std::string, std::string>> env;
    std::chrono::milliseconds limit{10000};
    // Sent once after this long (0: never), e.g. SIGTERM.
    int signal = 0;
    std::chrono::milliseconds signalAfter{0};
    // When set, the signal waits besides until this says the running child is ready for it.
    std::function<bool(pid_t child)> signalWhen;
};

ChildRun RunChild(const std::string& program, const ChildOptions& options);
