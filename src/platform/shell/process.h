#pragma once

#include <string>

namespace platform {

// A started program; 0 when none.
using ProcessId = int;

// Starts the program at `path` with no arguments, straight through the system (never through a
// shell, so nothing in the path is interpreted). Returns 0 when it did not start.
ProcessId StartProgram(const std::string& path);

// Waits for a started program to end; false when it cannot be waited for.
bool WaitProgram(ProcessId process);

} // namespace platform
