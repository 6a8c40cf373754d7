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
    ~FakeClock() {
        s_step = 0;
        platform::SetTimeSource(nullptr);
    }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Set(uint32_t ms) { s_now = ms; }
    void Advance(uint32_t ms) { s_now += ms; }
    // Every read of the clock moves it on by ms: for code that waits for time to pass.
    void StepEveryRead(uint32_t ms) { s_step = ms; }

private:
    static uint32_t Now() { return s_now.fetch_add(s_step) + s_step; }
    static inline std::atomic<uint32_t> s_now{0};
    static inline std::atomic<uint32_t> s_step{0};
};
