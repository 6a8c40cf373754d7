#include "common/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct StepCase {
    int codePage;
    std::string text;
    std::vector<size_t> boundaries; // every character start, then text.size()
};

// 949: 가 = B0 A1, 갂 = 81 41 (trail in the ASCII range). 932: あ = 82 A0, half-width ｱ = B1.
// 936/950 lead bytes run to FE. 1252 and 874 are one byte a character.
const std::vector<StepCase> kStepCases = {
    {949,
     "a\xB0\xA1"
     "b",
     {0, 1, 3, 4}},
    {949,
     "\x81\x41"
     "A",
     {0, 2, 3}},
    {949, "\x81\xB0\xA1", {0, 2, 3}}, // the trail byte B0 is not a lead here
    {949, "x\xB0", {0, 1, 2}},        // a lead byte at the end stands alone
    {949, std::string("\xB0\0a", 3), {0, 1, 2, 3}},
    {932,
     "\x82\xA0\xB1"
     "a",
     {0, 2, 3, 4}},
    {932, "\xE0\x40\xFD", {0, 2, 3}},
    {936,
     "\xFE\x40"
     "a",
     {0, 2, 3}},
    {950, "\xA4\x40\x80", {0, 2, 3}},
    {1252, "\xE9\xB0\xA1", {0, 1, 2, 3}},
    {874, "\xA1\xD2", {0, 1, 2}},
    {0, "\xB0\xA1", {0, 1, 2}},
};

TEST(CodePage, CharNextVisitsEveryBoundary) {
    for (const StepCase& c : kStepCases) {
        std::vector<size_t> seen{0};
        for (size_t at = 0; at < c.text.size();) {
            at = code_page::CharNext(c.codePage, c.text, at);
            seen.push_back(at);
        }
        EXPECT_EQ(seen, c.boundaries) << "code page " << c.codePage;
        EXPECT_EQ(code_page::CharCount(c.codePage, c.text), c.boundaries.size() - 1);
    }
}

TEST(CodePage, CharPrevWalksBackOverWholeCharacters) {
    for (const StepCase& c : kStepCases) {
        for (size_t i = c.boundaries.size() - 1; i > 0; --i) {
            EXPECT_EQ(code_page::CharPrev(c.codePage, c.text, c.boundaries[i]), c.boundaries[i - 1])
                << "code page " << c.codePage << " from " << c.boundaries[i];
        }
        EXPECT_EQ(code_page::CharPrev(c.codePage, c.text, 0), 0u);
    }
}

TEST(CodePage, CharStartsAndPrefixes) {
    for (const StepCase& c : kStepCases) {
        for (size_t pos = 0; pos <= c.text.size(); ++pos) {
            bool boundary = false;
            size_t fit = 0;
            for (size_t b : c.boundaries) {
                if (b == pos)
                    boundary = true;
                if (b <= pos)
                    fit = b;
            }
            EXPECT_EQ(code_page::IsCharStart(c.codePage, c.text, pos), boundary);
            EXPECT_EQ(code_page::FitPrefix(c.codePage, c.text, pos), fit);
        }
    }
}

TEST(CodePage, EndsAndOutOfRange) {
    const std::string text = "\xB0\xA1";
    EXPECT_EQ(code_page::CharNext(949, text, 2), 2u);
    EXPECT_EQ(code_page::CharNext(949, text, 7), 2u);
    EXPECT_EQ(code_page::CharPrev(949, text, 9), 0u);
    EXPECT_FALSE(code_page::IsCharStart(949, text, 3));
    EXPECT_EQ(code_page::FitPrefix(949, text, 100), 2u);
}

TEST(CodePage, LeadBytesByPage) {
    struct LeadCase {
        int codePage;
        uint8_t byte;
        bool lead;
    };
    const LeadCase cases[] = {
        {949, 0x80, false}, {949, 0x81, true},  {949, 0xFE, true},  {949, 0xFF, false},
        {932, 0x9F, true},  {932, 0xA0, false}, {932, 0xDF, false}, {932, 0xE0, true},
        {932, 0xFD, false}, {936, 0x81, true},  {950, 0x7F, false}, {1258, 0xC3, false},
    };
    for (const LeadCase& c : cases) {
        EXPECT_EQ(code_page::IsLeadByte(c.codePage, c.byte), c.lead)
            << c.codePage << " " << int(c.byte);
    }
}

} // namespace
