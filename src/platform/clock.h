#pragma once
// Millisecond clock and sleep. The clock counts like a 32-bit millisecond counter and wraps
// around; compare times by unsigned difference (now - then), never by order.

#include <cstdint>

namespace platform {

// Milliseconds since the clock was first read, modulo 2^32.
uint32_t timeGetTime();

// Tests replace the time source; null restores the steady clock. The source must be callable
// from any thread.
using TimeSource = uint32_t (*)();
void SetTimeSource(TimeSource source);

void Sleep(uint32_t ms);

// While one lives, timeGetTime on its thread gives the time read when it was made: a pass over
// a frame's packets reads the clock once for all their handlers. Holds nest; the outer one reads.
class ClockHold {
public:
    ClockHold();
    ~ClockHold();
    ClockHold(const ClockHold&) = delete;
    ClockHold& operator=(const ClockHold&) = delete;

private:
    bool m_outer;
};

// A wait that watches the clock move lets go of a hold while it lives; the hold then goes on
// from the time the wait ended.
class ClockUnheld {
public:
    ClockUnheld();
    ~ClockUnheld();
    ClockUnheld(const ClockUnheld&) = delete;
    ClockUnheld& operator=(const ClockUnheld&) = delete;

private:
    bool m_wasHeld;
};

// Timer resolution. Linux timers already sleep with millisecond accuracy, so the period is only
// recorded: the capabilities say 1 .. 1000000 ms and begin/end always succeed.
struct TimeCaps {
    uint32_t periodMin = 0;
    uint32_t periodMax = 0;
};
bool timeGetDevCaps(TimeCaps& caps);
bool timeBeginPeriod(uint32_t period);
bool timeEndPeriod(uint32_t period);

} // namespace platform
