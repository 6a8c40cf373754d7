/*
 * Holds the replaceable clock behind the last-use stamps, and names and stamps resources.
 */
#include "files/res.h"

#include <chrono>

namespace {
uint32_t SteadyMilliseconds() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::atomic<ResClock> g_resClock{&SteadyMilliseconds};
} // namespace

ResClock SetResClock(ResClock clock) {
    return g_resClock.exchange(clock ? clock : &SteadyMilliseconds);
}

uint32_t ResTimeNow() {
    return g_resClock.load()();
}

void CRes::SetName(const char* path, int typeIndex) {
    m_name.Set(path ? path : "");
    m_typeIndex = typeIndex;
    m_lastUse = ResTimeNow();
}
