#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

std::atomic<TimeSource> g_timeSource{nullptr};

uint32_t SteadyMs() {
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

} // namespace

uint32_t timeGetTime() {
    TimeSource source = g_timeSource.load(std::memory_order_acquire);
    return source ? source() : SteadyMs();
}

void SetTimeSource(TimeSource source) {
    g_timeSource.store(source, std::memory_order_release);
}

void Sleep(uint32_t ms) {
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool timeGetDevCaps(TimeCaps& caps) {
    caps.periodMin = 1;
    caps.periodMax = 1000000;
    return true;
}

bool timeBeginPeriod(uint32_t period) {
    return period != 0;
}
bool timeEndPeriod(uint32_t period) {
    return period != 0;
}

} // namespace platform
