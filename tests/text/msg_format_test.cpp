// Message formats fill their conversions as printf would with the same values, texts of any
// length included, and a format whose conversions do not match its values stands as it is.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "text/msg_format.h"

namespace {

std::string Printed(const char* format, const char* text, long long number) {
    std::vector<char> out(4096);
    std::snprintf(out.data(), out.size(), format, text, number);
    return out.data();
}

const std::string kLong(300, 'w');

struct Row {
    const char* format;   // given to FormatChecked with the text and the number
    const char* printfAs; // the same conversions for printf: %s then %lld
    const char* text;
    int number;
};

// clang-format off
const Row kRows[] = {
    {"%s got %d", "%s got %lld", "Alice", 7},
    {"[%-12s] %05d", "[%-12s] %05lld", "left", -42},
    {"[%12s]%+d", "[%12s]%+lld", "right", 3},
    {"%s: %i%%", "%s: %lli%%", "", 100},
    {"%s and %d", "%s and %lld", kLong.c_str(), 123456},
    {"%99s|%d", "%99s|%lld", "wide", 0},
    {"%-99s|%d", "%-99s|%lld", kLong.c_str(), 1},
};
// clang-format on

TEST(MessageFormat, FillsAsPrintfWould) {
    for (const Row& r : kRows)
        EXPECT_EQ(FormatChecked(r.format, {r.text, r.number}),
                  Printed(r.printfAs, r.text, r.number))
            << r.format;
}

TEST(MessageFormat, TextsFromStringsAndNumbersOfEveryKind) {
    const std::string name = "a name longer than sixteen bytes";
    EXPECT_EQ(FormatChecked("%s=%u/%x", {name, 4000000000u, 255}), name + "=4000000000/ff");
    EXPECT_EQ(FormatChecked("%x", {-1}), "ffffffff");
    EXPECT_EQ(FormatChecked("%s", {static_cast<const char*>(nullptr)}), "");
}

TEST(MessageFormat, MismatchedValuesLeaveTheFormat) {
    EXPECT_EQ(FormatChecked("%d items", {"text"}), "%d items");
    EXPECT_EQ(FormatChecked("%s and %s", {"one"}), "%s and %s");
    EXPECT_EQ(FormatChecked("%n", {1}), "%n");
    EXPECT_EQ(FormatChecked(nullptr, {1}), "");
}

} // namespace
