#include "net/net_services.h"

#include <chrono>
#include <cstdio>

namespace {

// Stand-in until the message boxes are wired in: the text goes to the error stream and the
// result is 0, which is no button of a box.
int StandInErrorMsg(const char* text) {
    std::fprintf(stderr, "Error: %s\n", text != nullptr ? text : "");
    return 0;
}

// Stand-in until the application's timer is wired in: a steady millisecond count.
uint32_t StandInClock() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

NetErrorMsgFn g_errorMsgHandler = StandInErrorMsg;
NetClockFn g_netClock = StandInClock;

} // namespace

int NetErrorMsg(const char* text) {
    return g_errorMsgHandler(text);
}

uint32_t NetTimeGetTime() {
    return g_netClock();
}

void SetNetErrorMsgHandler(NetErrorMsgFn handler) {
    g_errorMsgHandler = handler != nullptr ? handler : StandInErrorMsg;
}

void SetNetClock(NetClockFn clock) {
    g_netClock = clock != nullptr ? clock : StandInClock;
}
