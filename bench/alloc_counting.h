#pragma once
// Counting replacement of the global allocator for a benchmark program: include it in exactly
// one source of the program. Allocations are counted while g_counting is set.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// The compiler sees malloc/free under new/delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<bool> g_counting{false};
inline std::atomic<size_t> g_allocations{0};

void* operator new(size_t size) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
