#include "platform/code_page_convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RoundTrip {
    int codePage;
    std::string bytes;
    std::string utf8;
};

const std::vector<RoundTrip> kRoundTrips = {
    {949, "\xC7\xD1\xB1\xDB", "한글"},
    {949, "\x81\x41", "갂"}, // UHC extension, outside EUC-KR
    {932, "\x82\xA0\xB1", "あｱ"},
    {936, "\xD6\xD0", "中"},
    {950, "\xA4\xA4", "中"},
    {874, "\xA1\xD2", "กา"},
    {1251, "\xC4\xE0", "Да"},
    {1252, "caf\xE9", "café"},
    {0, "\xE9", "é"},
    {1256, "\xC7", "ا"},
};

TEST(CodePageConvert, RoundTripsThroughUtf8) {
    for (const RoundTrip& c : kRoundTrips) {
        std::string utf8, back;
        ASSERT_TRUE(code_page_convert::ToUtf8(c.codePage, c.bytes, utf8)) << c.codePage;
        EXPECT_EQ(utf8, c.utf8) << c.codePage;
        ASSERT_TRUE(code_page_convert::FromUtf8(c.codePage, c.utf8, back));
        EXPECT_EQ(back, c.bytes) << c.codePage;
    }
}

TEST(CodePageConvert, ReplacesWhatThePageCannotHold) {
    std::string out;
    ASSERT_TRUE(code_page_convert::FromUtf8(1252, "a한b", out));
    EXPECT_EQ(out, "a?b");
    ASSERT_TRUE(code_page_convert::FromUtf8(949, "x\xFFy", out)); // broken UTF-8
    EXPECT_EQ(out, "x?y");
    ASSERT_TRUE(code_page_convert::ToUtf8(949, "a\xC7", out)); // lead byte cut by the end
    EXPECT_EQ(out, "a\xEF\xBF\xBD");
}

TEST(CodePageConvert, Utf32AndUnknownPages) {
    std::u32string wide;
    ASSERT_TRUE(code_page_convert::ToUtf32(949, "A\xC7\xD1", wide));
    EXPECT_EQ(wide, U"A한");
    std::string out = "junk";
    EXPECT_FALSE(code_page_convert::ToUtf8(12345, "a", out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(code_page_convert::IconvName(12345), nullptr);
}

// Plain ASCII takes a short way to UTF-32; it must give what the converter gives.
TEST(CodePageConvert, AsciiToUtf32AsTheConverterGivesIt) {
    std::string ascii;
    for (int c = 1; c < 0x80; ++c)
        ascii.push_back(char(c));
    for (int page : {0, 874, 932, 936, 949, 950, 1145, 1250, 1251, 1252, 1253, 1254, 1255, 1256,
                     1257, 1258}) {
        std::string utf8;
        ASSERT_TRUE(code_page_convert::ToUtf8(page, ascii, utf8)) << page;
        std::u32string wide, expected;
        ASSERT_TRUE(code_page_convert::ToUtf32(page, ascii, wide)) << page;
        for (size_t i = 0; i < utf8.size(); ++i) // ASCII in, so the UTF-8 is one byte a letter
            expected.push_back(char32_t(static_cast<unsigned char>(utf8[i])));
        if (page == 1145)
            EXPECT_NE(wide[size_t('A' - 1)], U'A'); // EBCDIC: the bytes mean other letters
        else
            EXPECT_EQ(wide, expected) << page;
    }
}

// Drawing converts every text into one kept buffer: what it held before must not show through.
TEST(CodePageConvert, AReusedBufferHoldsOnlyTheNewText) {
    std::u32string wide;
    ASSERT_TRUE(code_page_convert::ToUtf32(949, "A longer text first", wide));
    ASSERT_TRUE(code_page_convert::ToUtf32(949, "Hi", wide));
    EXPECT_EQ(wide, U"Hi");
    ASSERT_TRUE(code_page_convert::ToUtf32(949, "", wide));
    EXPECT_TRUE(wide.empty());
    ASSERT_TRUE(code_page_convert::ToUtf32(949, "Two\x7F", wide));
    EXPECT_EQ(wide, U"Two\x7F");
}

std::u32string DecodeUtf8(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Characters are converted through tables that iconv fills a byte or pair at a time: every
// text must come out as iconv gives it whole, the bytes and pairs it refuses included.
TEST(CodePageConvert, Utf32AsTheConverterGivesTheWholeText) {
    for (int page :
         {0, 874, 932, 936, 949, 950, 1145, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
        std::vector<std::string> texts;
        for (int b = 0x80; b < 0x100; ++b) {
            texts.push_back(std::string(1, char(b)));             // alone, a cut lead byte too
            texts.push_back("a" + std::string(1, char(b)) + "b"); // an ASCII trail
            for (int t = 0; t < 0x100; t += b % 2 == 0 ? 1 : 37)  // every trail of half the leads
                texts.push_back(std::string{char(b), char(t)} + "\xB0\xA1z");
        }
        texts.push_back(std::string("x\0y", 3));
        for (const std::string& text : texts) {
            std::string utf8;
            std::u32string wide;
            ASSERT_TRUE(code_page_convert::ToUtf8(page, text, utf8));
            ASSERT_TRUE(code_page_convert::ToUtf32(page, text, wide));
            EXPECT_EQ(wide, DecodeUtf8(utf8)) << page << " " << testing::PrintToString(text);
        }
    }
}

TEST(CodePageLiteral, ConvertsOnceAndKeepsThePointer) {
    const char* first = CodePageLiteral("유저인터페이스\\", 949);
    EXPECT_EQ(std::string(first).size(), 15u);
    EXPECT_EQ(std::string(first), "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\");
    EXPECT_EQ(CodePageLiteral("유저인터페이스\\", 949), first);
    EXPECT_STREQ(CodePageLiteral("abc", 99999), "abc");
}

} // namespace
