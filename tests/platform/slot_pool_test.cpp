#include "platform/slot_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr size_t kBlock = SlotPool::kSlotsPerBlock;

std::vector<char*> TakeMany(SlotPool& pool, size_t n) {
    std::vector<char*> taken;
    for (size_t i = 0; i < n; ++i)
        taken.push_back(static_cast<char*>(pool.Take()));
    return taken;
}

TEST(SlotPool, SlotsAreWholeLinesOneAfterAnother) {
    SlotPool pool(100);
    EXPECT_EQ(pool.SlotBytes(), 128u);
    const std::vector<char*> slots = TakeMany(pool, kBlock + 3);
    EXPECT_EQ(pool.BlockCount(), 2u);
    std::set<char*> distinct(slots.begin(), slots.end());
    EXPECT_EQ(distinct.size(), slots.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        ASSERT_NE(slots[i], nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(slots[i]) % 64, 0u);
        if (i % kBlock != 0) {
            EXPECT_EQ(slots[i] - slots[i - 1], 128) << i;
        }
    }
    for (char* p : slots)
        EXPECT_TRUE(pool.Give(p));
}

// A freed slot is not taken again until the search has gone round every later one, so that
// objects made in turn stay in turn behind the ones still alive.
TEST(SlotPool, TakesTheNextFreeSlotAfterTheLastOneTaken) {
    SlotPool pool(64);
    std::vector<char*> slots = TakeMany(pool, 10);
    ASSERT_TRUE(pool.Give(slots[2]));
    ASSERT_TRUE(pool.Give(slots[5]));
    EXPECT_EQ(pool.Take(), slots[9] + 64);
    // The rest of the block, then round to the holes in order.
    TakeMany(pool, kBlock - 11);
    EXPECT_EQ(pool.Take(), slots[2]);
    EXPECT_EQ(pool.Take(), slots[5]);
    EXPECT_EQ(pool.BlockCount(), 1u);
    // Full: a block is added.
    TakeMany(pool, 1);
    EXPECT_EQ(pool.BlockCount(), 2u);
}

TEST(SlotPool, KeepsOneEmptyBlockAndFreesTheRest) {
    SlotPool pool(32);
    std::vector<char*> slots = TakeMany(pool, 3 * kBlock);
    ASSERT_EQ(pool.BlockCount(), 3u);
    for (char* p : slots)
        ASSERT_TRUE(pool.Give(p));
    EXPECT_EQ(pool.BlockCount(), 1u);
    // The kept block serves the next burst without a new one.
    slots = TakeMany(pool, kBlock);
    EXPECT_EQ(pool.BlockCount(), 1u);
    for (char* p : slots)
        ASSERT_NE(p, nullptr);
    for (char* p : slots)
        ASSERT_TRUE(pool.Give(p));
    EXPECT_EQ(pool.BlockCount(), 1u);
}

TEST(SlotPool, RefusesWhatItDidNotHandOut) {
    SlotPool pool(64);
    char* slot = static_cast<char*>(pool.Take());
    int elsewhere = 0;
    EXPECT_FALSE(pool.Give(nullptr));
    EXPECT_FALSE(pool.Give(&elsewhere));
    EXPECT_FALSE(pool.Give(slot + 64 * kBlock)); // just past the block
    EXPECT_TRUE(pool.Give(slot));
}

TEST(SlotPool, ThreadsTakeAndGiveAtOnce) {
    SlotPool pool(48);
    std::vector<std::vector<char*>> held(4);
    std::vector<std::thread> threads;
    for (auto& mine : held)
        threads.emplace_back([&pool, &mine] {
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < 50; ++i)
                    mine.push_back(static_cast<char*>(pool.Take()));
                for (size_t i = 0; i + 10 < mine.size(); ++i)
                    pool.Give(mine[i]);
                mine.erase(mine.begin(), mine.end() - 10);
            }
        });
    for (auto& t : threads)
        t.join();
    std::set<char*> distinct;
    for (const auto& mine : held)
        for (char* p : mine) {
            EXPECT_NE(p, nullptr);
            EXPECT_TRUE(distinct.insert(p).second);
        }
    for (char* p : distinct)
        EXPECT_TRUE(pool.Give(p));
    EXPECT_EQ(pool.BlockCount(), 1u);
}

#if defined(__SANITIZE_ADDRESS__)
// The address checker still catches a use of an object after its end.
TEST(SlotPoolDeathTest, ASlotGivenBackCannotBeRead) {
    SlotPool pool(64);
    volatile char* slot = static_cast<char*>(pool.Take());
    slot[0] = 1;
    pool.Give(const_cast<char*>(slot));
    EXPECT_DEATH((void)slot[0], "use-after-poison");
}
#endif

} // namespace
