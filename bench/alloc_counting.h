#pragma once
// The counters of the one counting allocator that every benchmark program links
// (support/allocation_counter.cpp), for a benchmark that counts by hand: allocations are
// counted while g_counting is set. CAllocationCounter does the same for a whole timed loop.

#include <atomic>
#include <cstddef>

extern std::atomic<bool> g_counting;
extern std::atomic<size_t> g_allocations;
