/*
 * Checks the bytes of one block: a two-byte tag, a four-byte length, then the data.
 */
#include "session/tagged_block.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TaggedBlock, AnEntryIsTagLengthAndBytesLittleEndian) {
    const uint8_t data[] = {0xAA, 0xBB, 0xCC};
    EXPECT_EQ(MakeTaggedBlockFromBytes(0x1234, data, 3),
              (std::vector<uint8_t>{0x34, 0x12, 3, 0, 0, 0, 0xAA, 0xBB, 0xCC}));
    // Without data the claimed length of 50 is ignored and 0 is written.
    EXPECT_EQ(MakeTaggedBlockFromBytes(7, nullptr, 50), (std::vector<uint8_t>{7, 0, 0, 0, 0, 0}));
    EXPECT_EQ(MakeTaggedBlockFromBytes(7, data, 0).size(), kTaggedBlockHeaderSize);
}

} // namespace
