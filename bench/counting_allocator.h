#pragma once
// Counting replacement of the global allocator, for the benchmarks that count the allocations
// of a warm frame. Included by exactly one source of each benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

// The compiler sees malloc/free under new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> g_counting{false};
std::atomic<size_t> g_allocations{0};

} // namespace

void* operator new(size_t size) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
