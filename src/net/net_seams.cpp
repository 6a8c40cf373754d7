#include "net/net_seams.h"

#include <cstdio>

#include "platform/clock.h"

namespace {

// Stand-in until the message boxes are wired in: the text goes to the error stream and the
// result is 0, which is no button of a box.
int StandInErrorMsg(const char* text) {
    std::fprintf(stderr, "Error: %s\n", text != nullptr ? text : "");
    return 0;
}

NetErrorMsgFn g_errorMsgHandler = StandInErrorMsg;
NetClockFn g_netClock = platform::timeGetTime;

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
    g_netClock = clock != nullptr ? clock : platform::timeGetTime;
}
