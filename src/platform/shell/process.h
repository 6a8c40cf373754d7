#pragma once

#include <string>

namespace platform {

// A started program; 0 when none.
using ProcessId = int;

// Starts the program at `path` with no arguments, straight through the system (never through a
// shell, so nothing in the path is interpreted). Returns 0 when it did not start.
ProcessId StartProgram(const std::string& path);

// Opens a web address in the user's own browser: only "http://" and "https://" addresses without
// blanks or control characters are passed on, to "xdg-open" as one argument (never through a
// shell). False when the address is refused or the opener did not start.
bool OpenWebAddress(const std::string& address);
// True for an address that OpenWebAddress passes on.
bool IsWebAddress(const std::string& address);
// Tests replace the opener; null puts "xdg-open" back.
void SetWebAddressOpener(bool (*opener)(const std::string& address));
// Tests put a program of their own in place of "xdg-open" (found on the PATH); empty restores it.
void SetWebOpenerProgram(const std::string& program);

} // namespace platform
