/*
 * Checks how the queue treats its unread bytes and its storage. A request for more than is queued
 * fails and takes nothing; an append first reuses the room of bytes already taken and grows the
 * storage only when the unread and new bytes together don't fit. The test data counts upward, so a
 * lost or shifted byte shows by its value.
 */
#include "net/byte_queue.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Bytes(3, 1) is 1, 2, 3; after 255 the values go on from 0.
std::vector<uint8_t> Bytes(size_t count, uint8_t first) {
    std::vector<uint8_t> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

} // namespace

TEST(ByteQueue, PeekReadSkipTakeNothingWhenShort) {
    CByteQueue queue(16);
    auto data = Bytes(3, 1);
    queue.Append(data.size(), data.data());
    // The nines would be overwritten if a short Peek or Read copied the three bytes it has.
    uint8_t out[4] = {9, 9, 9, 9};
    EXPECT_FALSE(queue.Peek(4, out));
    EXPECT_FALSE(queue.Read(4, out));
    EXPECT_FALSE(queue.Skip(4));
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(queue.GetSize(), 3u);
    ASSERT_TRUE(queue.Peek(3, out));
    EXPECT_EQ(queue.GetSize(), 3u);
    ASSERT_TRUE(queue.Read(2, out));
    EXPECT_EQ(out[1], 2);
    EXPECT_EQ(queue.GetSize(), 1u);
}

TEST(ByteQueue, AppendCompactsWithoutGrowingWhenUnreadFits) {
    CByteQueue queue(16);
    auto data = Bytes(12, 0);
    queue.Append(12, data.data());
    ASSERT_TRUE(queue.Skip(10));
    auto more = Bytes(10, 100); // 12 + 10 > 16 but 2 + 10 fits
    queue.Append(10, more.data());
    EXPECT_EQ(queue.GetStorageSize(), 16u);
    ASSERT_EQ(queue.GetSize(), 12u);
    std::vector<uint8_t> out(12);
    ASSERT_TRUE(queue.Read(12, out.data()));
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[1], 11);
    EXPECT_EQ(out[2], 100);
    EXPECT_EQ(out[11], 109);
}

// Nothing has been taken, so compacting gains no room: 10 + 10 = 20 exceeds 16 and the storage
// becomes 32.
TEST(ByteQueue, AppendDoublesWhenUnreadCannotFit) {
    CByteQueue queue(16);
    auto data = Bytes(10, 0);
    queue.Append(10, data.data());
    auto more = Bytes(10, 50);
    queue.Append(10, more.data());
    EXPECT_EQ(queue.GetStorageSize(), 32u);
    EXPECT_EQ(queue.GetSize(), 20u);
}

// One doubling to 32 would not hold the 200 bytes, so growth has to go on within a single append.
TEST(ByteQueue, AppendFarLargerThanStorageGrowsUntilItFits) {
    CByteQueue queue(16);
    auto big = Bytes(200, 0);
    queue.Append(big.size(), big.data());
    EXPECT_GE(queue.GetStorageSize(), 200u);
    std::vector<uint8_t> out(200);
    ASSERT_TRUE(queue.Read(200, out.data()));
    EXPECT_EQ(out, big);
}

TEST(ByteQueue, ResetEmptiesAndResizes) {
    CByteQueue queue(16);
    auto data = Bytes(40, 0);
    queue.Append(40, data.data());
    queue.Reset(8);
    EXPECT_EQ(queue.GetSize(), 0u);
    EXPECT_EQ(queue.GetStorageSize(), 8u);
}
