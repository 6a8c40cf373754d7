/*
 * Checks the search for a character's last place in a path and the lowering of text in place, for
 * both std::string and char buffers.
 */
#include "common/text_case.h"

#include <gtest/gtest.h>

namespace {

TEST(FindLastChar, FindsTheLastOccurrence) {
    const char* path = "a\\b\\c.txt";
    EXPECT_EQ(FindLastChar(path, '\\'), path + 3);
    EXPECT_EQ(FindLastChar(path, '/'), nullptr);
    EXPECT_EQ(FindLastChar(static_cast<const char*>(nullptr), 'a'), nullptr);
}

// The literal is split after \xB0 because the hex escape would otherwise take in the A and C.
TEST(MakeLower, SkipsTrailBytesOfDoubleByteCharacters) {
    // 0xB0 0x41 is one double-byte character whose trail byte looks like 'A'.
    std::string text = "AB\xB0"
                       "AC";
    MakeLower(text);
    EXPECT_EQ(text, "ab\xB0"
                    "Ac");
    char buffer[] = "DATA\\Model.RSM";
    MakeLower(buffer);
    EXPECT_STREQ(buffer, "data\\model.rsm");
}

// Skipping two bytes at a final lead byte would step over the buffer's terminating zero.
TEST(MakeLower, LeadByteAtTheEndStaysInsideTheText) {
    std::string text = "AB\xB0";
    MakeLower(text);
    EXPECT_EQ(text, "ab\xB0");
    char buffer[] = "X\x81";
    MakeLower(buffer);
    EXPECT_STREQ(buffer, "x\x81");
}

} // namespace
