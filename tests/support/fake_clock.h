#pragma once
// The program's millisecond clock held still for a test and moved by hand. Only one lives at a
// time; the real clock comes back when it goes.

#include <atomic>
#include <cstdint>

#include "platform/clock.h"

class FakeClock {
public:
    explicit FakeClock(uint32_t start = 0) {
        s_now = start;
        platform::SetTimeSource(Now);
    }
    ~FakeClock() { platform::SetTimeSource(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Set(uint32_t ms) { s_now = ms; }
    void Advance(uint32_t ms) { s_now += ms; }

private:
    static uint32_t Now() { return s_now; }
    static inline std::atomic<uint32_t> s_now{0};
};
