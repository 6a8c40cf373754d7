#pragma once
// The program's own file and the calendar time.

#include <cstdint>
#include <string>

namespace platform {

// The folder of the running program with a trailing '/'; empty when it cannot be told.
std::string ProgramFolder();

// The UTC calendar time now.
struct SystemTime {
    int year, month, day, hour, minute, second, milliseconds;
};
using SystemTimeSource = SystemTime (*)();
SystemTime GetSystemTime();
// Tests replace the system time; null restores the clock's.
void SetSystemTimeSource(SystemTimeSource source);

} // namespace platform
