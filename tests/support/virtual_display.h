#pragma once
// An X server of the test's own (Xvfb, no network listener) for a program that must show real
// system windows and boxes; it ends with the object.

#include <sys/types.h>

#include <string>

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N" once the server takes connections; empty when it could not be started.
    const std::string& Name() const { return m_name; }
    // Why there is no display.
    const std::string& Problem() const { return m_problem; }

private:
    pid_t m_server = -1;
    std::string m_name;
    std::string m_problem;
};
