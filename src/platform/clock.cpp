/*
 * Supplies a millisecond clock, from a replaceable source or the steady clock, that a thread can
 * freeze for a time. The hold state is thread-local, so a hold on one thread leaves the others
 * reading the live clock. The scoped objects save the hold flag's state and act on it when
 * destroyed, so they must end in the reverse order of their creation.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {
namespace {

std::atomic<TimeSource> g_timeSource{nullptr};
thread_local bool t_held = false;
thread_local uint32_t t_heldTime = 0;

uint32_t SteadyMs() {
    static const auto start = std::chrono::steady_clock::now();
    auto elapsed = std::chrono::steady_clock::now() - start;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    // Keeps the low 32 bits, so the count returns to 0 after 4294967296 ms; unsigned difference
    // still works: 5 - 0xFFFFFFFB is 10.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

uint32_t ReadClock() {
    // Pairs with the release store in SetTimeSource, so whatever was prepared before installing a
    // source is visible when it runs.
    TimeSource source = g_timeSource.load(std::memory_order_acquire);
    return source ? source() : SteadyMs();
}

} // namespace

uint32_t timeGetTime() {
    return t_held ? t_heldTime : ReadClock();
}

ClockHold::ClockHold() : m_outer(!t_held) {
    if (!m_outer)
        return;
    t_heldTime = ReadClock();
    t_held = true;
}

ClockHold::~ClockHold() {
    if (m_outer)
        t_held = false;
}

// A ClockHold made while this lives finds the flag clear, so it acts as an outer hold and reads
// the clock itself.
ClockUnheld::ClockUnheld() : m_wasHeld(t_held) {
    t_held = false;
}

ClockUnheld::~ClockUnheld() {
    if (!m_wasHeld)
        return;
    t_heldTime = ReadClock();
    t_held = true;
}

void SetTimeSource(TimeSource source) {
    g_timeSource.store(source, std::memory_order_release);
}

void Sleep(uint32_t ms) {
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    // Whoever sleeps under a hold waits for the clock to move.
    if (t_held)
        t_heldTime = ReadClock();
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
