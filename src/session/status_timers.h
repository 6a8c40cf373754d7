#pragma once
// The own character's running statuses, as the status packets give them.

#include <cstdint>
#include <vector>

// One running status of the own character: its id, its end time in ms (999999 and 0: no end),
// the value it came with and a spare word kept 0.
struct StatusTimer {
    int statusId = 0;
    uint32_t endTime = 0;
    int32_t value = 0;
    int32_t spare = 0;
};

extern std::vector<StatusTimer> g_statusTimers;

// The end time of a status that runs until the server ends it.
constexpr uint32_t kStatusWithoutEnd = 999999;

inline bool HasStatusEnd(const StatusTimer& timer) {
    return timer.endTime != kStatusWithoutEnd && timer.endTime != 0;
}
// The ms left at now on the same clock: 0 once the end has passed, and a difference that holds
// across the wrap of the 32-bit clock; kStatusWithoutEnd for a status without an end.
uint32_t StatusTimeLeft(const StatusTimer& timer, uint32_t now);
inline bool IsStatusExpired(const StatusTimer& timer, uint32_t now) {
    return HasStatusEnd(timer) && StatusTimeLeft(timer, now) == 0;
}
// Forgets the entries whose end has passed, so that no reader shows a status that is over.
void DropExpiredStatusTimers(uint32_t now);
