/*
 * Works out the time left of a status and removes the entries that have run out.
 */
#include "session/status_timers.h"

#include <algorithm>

uint32_t StatusTimeLeft(const StatusTimer& timer, uint32_t now) {
    if (!HasStatusEnd(timer))
        return kStatusWithoutEnd;
    // Read as signed, a passed end turns negative: end 100 at now 150 gives -50, hence 0.
    const int32_t left = int32_t(timer.endTime - now);
    return left > 0 ? uint32_t(left) : 0;
}

void DropExpiredStatusTimers(uint32_t now) {
    std::erase_if(g_statusTimers, [now](const StatusTimer& t) { return IsStatusExpired(t, now); });
}
