/*
 * Checks that ByteReader reads values in order from a bounded buffer, and that asking for too much
 * gives an empty value and a failed state instead of reading past the end.
 */
#include "app/helpers/byte_reader.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteReader, ReadsLittleEndianAndFailsStickyAtTheEnd) {
    const uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x80, 0x3F, 'a', 'b', 0, 'z'};
    ByteReader r(bytes, sizeof bytes);
    EXPECT_EQ(r.U32(), 0x04030201u);
    EXPECT_FLOAT_EQ(r.F32(), 1.0f);
    // All four bytes are consumed though the text stops at the zero, so the z is skipped and
    // nothing remains.
    EXPECT_EQ(r.FixedText(4), "ab");
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_EQ(r.U16(), 0u);
    EXPECT_FALSE(r.Ok());
    // Even a request for no bytes is refused once a read has failed.
    EXPECT_FALSE(r.Has(0));
}

TEST(ByteReader, RecordCountsAreCheckedWithoutOverflow) {
    const uint8_t bytes[40] = {};
    ByteReader r(bytes, sizeof bytes);
    // Two records of 20 bytes fill the 40 exactly; three would need 60.
    EXPECT_TRUE(r.HasRecords(2, 20));
    EXPECT_FALSE(r.HasRecords(3, 20));
    EXPECT_FALSE(r.HasRecords(-1, 20));
    // Multiplied in 64 bits this would wrap to -1048576, which looks smaller than the 40 bytes
    // there are.
    EXPECT_FALSE(r.HasRecords(0x7FFFFFFFFFFFFFFF, 1u << 20));
    EXPECT_TRUE(r.HasRecords(0, 20));
}

TEST(ByteReader, FixedTextWithoutTerminatorKeepsTheField) {
    const char field[4] = {'a', 'b', 'c', 'd'};
    ByteReader r(field, sizeof field);
    EXPECT_EQ(r.FixedText(4), "abcd");
    ByteReader shortField(field, 2);
    // Two bytes cannot fill a field of four, so no partial "ab" comes back.
    EXPECT_EQ(shortField.FixedText(4), "");
    EXPECT_FALSE(shortField.Ok());
}

} // namespace
