#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>

// Counts what operator new hands out, on every thread, while one of these lives, and reports it
// per iteration as the benchmark's "allocs_per_iter" counter. Made after the set-up and warm-up,
// just before the timed loop.
class CAllocationCounter {
public:
    explicit CAllocationCounter(benchmark::State& state);
    ~CAllocationCounter();
    CAllocationCounter(const CAllocationCounter&) = delete;
    CAllocationCounter& operator=(const CAllocationCounter&) = delete;

    // Set-up inside the timed loop that should not count.
    void Pause();
    void Resume();

private:
    benchmark::State& m_state;
    size_t m_start;
};
