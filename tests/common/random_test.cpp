// The generator draws the C library's numbers: rand()'s after the same seeding, and before any
// seeding those of the seed 1; each thread draws from its own state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "common/random.h"

namespace {

std::vector<int> Draws(int (*draw)(), int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(draw());
    return out;
}

int LibraryRand() {
    return std::rand();
}

TEST(Random, DrawsTheLibraryNumbersAfterTheSameSeed) {
    // 0 seeds as 1; seeds from 2^31 up are negative as the library's state words.
    for (unsigned seed : {0u, 1u, 42u, 127773u, 0x7FFFFFFFu, 0x80000001u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        SeedRand(seed);
        EXPECT_EQ(Draws(Rand, 1000), Draws(LibraryRand, 1000));
    }
}

TEST(Random, EachThreadDrawsFromItsOwnState) {
    std::srand(1);
    const std::vector<int> seedOne = Draws(LibraryRand, 50);
    SeedRand(7);
    const int first = Rand();
    std::vector<int> other;
    // A thread that never seeds draws the numbers of the seed 1, and its draws leave this
    // thread's sequence where it was.
    std::thread([&] { other = Draws(Rand, 50); }).join();
    EXPECT_EQ(other, seedOne);
    SeedRand(7);
    EXPECT_EQ(Rand(), first);
}

int Scripted() {
    return 5;
}

TEST(Random, ASourceReplacesTheGeneratorUntilRestored) {
    SeedRand(3);
    const int want = Rand();
    SeedRand(3);
    SetRandSource(Scripted);
    EXPECT_EQ(Rand(), 5);
    EXPECT_EQ(SetRandSource(nullptr), Scripted);
    // The generator goes on where it was.
    EXPECT_EQ(Rand(), want);
}

} // namespace
