/*
 * Replaces the global operator new and delete with versions over malloc and free that add to one
 * process-wide total while a flag is up. A counter object notes the total and raises the flag,
 * then on destruction lowers it and reports the difference. Flag and total are shared, so only one
 * counter should live at a time.
 */
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacement sees malloc/free under new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<size_t> g_allocations{0};
} // namespace

void* operator new(size_t size) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so zero bytes are asked for
    // as one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    // Counted once, by the form it forwards to.
    return ::operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}

CAllocationCounter::CAllocationCounter(benchmark::State& state)
    : m_state(state), m_start(g_allocations.load()) {
    g_counting = true;
}

CAllocationCounter::~CAllocationCounter() {
    g_counting = false;
    double iterations = static_cast<double>(m_state.iterations());
    // 600 allocations in 200 iterations report 3; with no iterations the divisor is 1.
    m_state.counters["allocs_per_iter"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - m_start) / (iterations > 0 ? iterations : 1));
}

void CAllocationCounter::Pause() {
    g_counting = false;
}

void CAllocationCounter::Resume() {
    g_counting = true;
}
