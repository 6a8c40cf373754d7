/*
 * Checks an int written as comma-grouped text, such text read back, and hex text read into an int.
 */
#include "common/number_text.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

TEST(FormatThousands, GroupsFromTheRight) {
    const struct {
        int n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-12, "-12"},
        {-123, "-123"},
        {-1234, "-1,234"},
        {-123456, "-123,456"},
        {1234567, "1,234,567"},
        {INT_MIN, "-2,147,483,648"},
        {INT_MAX, "2,147,483,647"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatThousands(c.n), c.text) << c.n;
}

// The minus sign survives only in the row without a comma: -12 stays -12, but -1,234 gives 1234.
TEST(ParseThousands, DropsSeparatorsSignsAndDigitsPastNine) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12}, {"-12", -12}, {"1,000", 1000}, {"-1,234", 1234}, {"1,234,567,890", 123456789},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseThousands(c.text), c.value) << c.text;
    EXPECT_EQ(ParseThousands(FormatThousands(7654321).c_str()), 7654321);
}

// Each digit moves the value up four bits, so 0x1G is 1 * 16 + 0 = 16. Eight F digits set all 32
// bits, which is -1 as an int.
TEST(ParseHex, ReadsAfterThePrefix) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"0x00FF00", 65280}, {"0xff", 255},
        {"0xAbC", 0xABC},    {"0x1G", 0x10}, // G counts as 0 but keeps its place
        {"0x", 0},           {"7", 0},
        {"0xFFFFFFFF", -1},  {"0x123456789", 0x23456789}, // digits beyond 32 bits fall off
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseHex(c.text), c.value) << c.text;
}

} // namespace
