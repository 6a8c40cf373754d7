#include "files/res.h"

#include "platform/clock.h"

namespace {
// Resources age by the program's own time base.
std::atomic<ResClock> g_resClock{&platform::timeGetTime};
} // namespace

ResClock SetResClock(ResClock clock) {
    return g_resClock.exchange(clock ? clock : &platform::timeGetTime);
}

uint32_t ResTimeNow() {
    return g_resClock.load()();
}

void CRes::SetName(const char* path, int typeIndex) {
    m_name.Set(path ? path : "");
    m_typeIndex = typeIndex;
    m_lastUse = ResTimeNow();
}
