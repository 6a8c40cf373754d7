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
