/*
 * Finds the program's folder from the /proc/self/exe link and gives UTC time through a replaceable
 * function pointer, which falls back to the real-time clock when set to null.
 */
#include "platform/process/process_info.h"

#include <unistd.h>

#include <ctime>

namespace platform {

namespace {

SystemTime ClockSystemTime() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm t{};
    ::gmtime_r(&ts.tv_sec, &t);
    // tm counts years from 1900 and months from 0.
    return {t.tm_year + 1900,         t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
            int(ts.tv_nsec / 1000000)};
}

SystemTimeSource g_systemTime = ClockSystemTime;

} // namespace

std::string ProgramFolder() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    // readlink writes no terminator, so the length it returns ends the text.
    std::string path(buf, size_t(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

SystemTime GetSystemTime() {
    return g_systemTime();
}

void SetSystemTimeSource(SystemTimeSource source) {
    g_systemTime = source ? source : ClockSystemTime;
}

} // namespace platform
