/*
 * Checks the text helpers of the UI on strings alone, with nothing drawn to a screen: finding,
 * reading and stripping colour codes, item links and tags, splitting text by bytes or by measured
 * width, and cutting it to fit. Most checks are tables of an input and its exact result, chosen at
 * the limits where a result changes. The fixture sets code page 949 with the text mark off, so the
 * byte pairs in the strings count as single characters, and restores the former environment
 * afterwards. Tests that need charset codes set g_langTextMark themselves and put it back to 0.
 * Expected widths are measured at run time, so they hold for whatever font is in use.
 */
#include "ui/framework/window_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/client_locale.h"
#include "session/game_session.h"
#include "support/item_table_files.h"
#include "text/language_env.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/items/auction_wnd.h"

namespace {

class WindowText : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = LanguageEnv{LangCodePage(), LangTextMark(), LangCurrent()};
        SetLanguageEnv(LanguageEnv{949, false, nullptr});
    }
    void TearDown() override { SetLanguageEnv(m_saved); }
    LanguageEnv m_saved;
};

// Gives the position of the terminator, one past the last byte, for the functions that take an
// explicit end.
const char* End(const char* s) {
    return s + std::strlen(s);
}

TEST_F(WindowText, ColourCodesNeedSixHexDigitsInsideTheRange) {
    struct Case {
        const char* text;
        size_t range;
        size_t found; // offset of the code, or range
    };
    // A code is a caret and six digits, seven bytes in all, and has to lie wholly inside the
    // range. In "ab^FF0000" it starts at 2 and would end at 9, so a range of 8 does not hold it.
    const Case cases[] = {
        {"ab^FF0000cd", 11, 2},
        {"ab^ff00aacd", 11, 2},
        {"^FF00G0x", 8, 8},  // G is not a digit
        {"ab^FF000", 8, 8},  // only six of the seven bytes inside
        {"ab^FF0000", 8, 8}, // the range cuts the code
        {"\xB0\xA1^000000", 9, 2},
        {"^\xB0\xA1"
         "0000",
         7, 7}, // a double-byte character after the caret
    };
    // When no code is found the result is the end of the range, so the offset equals the range
    // itself.
    for (const Case& c : cases)
        EXPECT_EQ(size_t(UIWindow::FindColorCode(c.text, c.text + c.range) - c.text), c.found)
            << c.text;
    EXPECT_TRUE(IsColorCodeAt("^00ff00", End("^00ff00")));
    EXPECT_FALSE(IsColorCodeAt("^00ff0", End("^00ff0")));
}

TEST_F(WindowText, ParseColorCodeGivesAColorRefAndNeverPassesTheTerminator) {
    uint32_t colour = 7;
    const char* red = "^FF0000x";
    EXPECT_EQ(UIWindow::ParseColorCode(red, colour), red + 7);
    // The text gives red first, while the value has red in the low byte: "FF0000" becomes
    // 0x0000FF, and "1020fF" below becomes 0xFF2010.
    EXPECT_EQ(colour, 0x0000FFu);
    const char* blueish = "^1020fFy";
    UIWindow::ParseColorCode(blueish, colour);
    EXPECT_EQ(colour, 0xFF2010u);
    const char* plain = "abc";
    // Without a caret neither the position nor the colour changes, so the colour still holds the
    // value from the call before.
    EXPECT_EQ(UIWindow::ParseColorCode(plain, colour), plain);
    EXPECT_EQ(colour, 0xFF2010u);
    const char* cut = "^AB";
    // Only three bytes are there, so the result stops at the terminator and does not skip the
    // seven bytes of a full code.
    EXPECT_EQ(UIWindow::ParseColorCode(cut, colour), cut + 3);
}

TEST_F(WindowText, StripColorCodeKeepsInvalidCodesAsText) {
    EXPECT_EQ(UIWindow::StripColorCode("^FF0000red^000000black"), "redblack");
    EXPECT_EQ(UIWindow::StripColorCode("^GG0000x"), "^GG0000x");
    // The two bytes of a double-byte character keep their order while the characters are reversed.
    // The literals are split because a hex escape takes in every hex digit that follows, and c, b
    // and a are hex digits.
    EXPECT_EQ(ReverseTextByChars("ab\xB0\xA1"
                                 "c"),
              "c\xB0\xA1"
              "ba");
}

TEST_F(WindowText, ItemLinksReadAtMostElevenDigitsInPlace) {
    struct Case {
        const char* text;
        bool ok;
        int consumed, id;
    };
    // The prefix "^nItemID^" is nine bytes, so 501 makes 12 consumed. Of the fifteen digits in the
    // last case eleven are read, giving 20, and their value is too large for an int, so the id
    // stops at 2147483647.
    const Case cases[] = {
        {"^nItemID^501 rest", true, 12, 501},
        {"^nItemID^12ab", true, 13, 12}, // hex run consumed, decimal prefix is the id
        {"^nItemID^x", false, 0, 0},
        {"^nItemID", false, 0, 0},
        {"^nItemId^501", false, 0, 0},
        {"^nItemID^123456789012345", true, 20, 2147483647},
    };
    for (const Case& c : cases) {
        int consumed = 0, id = 0;
        EXPECT_EQ(ParseItemLink(c.text, End(c.text), consumed, id), c.ok) << c.text;
        // When no link is recognised only the return value is checked; the two outputs are left
        // open.
        if (c.ok) {
            EXPECT_EQ(consumed, c.consumed) << c.text;
            EXPECT_EQ(id, c.id) << c.text;
        }
    }
}

TEST_F(WindowText, TagBlocksAreRemovedAndAnUnclosedTagStays) {
    // An INFO block goes together with its contents, while the URL and NAVI calls below take out
    // just the markers and keep the text between them.
    EXPECT_EQ(UIWindow::RemoveInfoTags("a<INFO>x</INFO>b<INFO>y</INFO>c"), "abc");
    EXPECT_EQ(UIWindow::RemoveInfoTags("a<INFO>x"), "a<INFO>x");
    EXPECT_EQ(UIWindow::StripUrlTags("go <URL>http://x</URL> now"), "go http://x now");
    EXPECT_EQ(UIWindow::StripNaviTags("<NAVI>prt</NAVI><NAVI>"), "prt<NAVI>");
}

TEST_F(WindowText, SplitByLengthWrapsAtSpacesAndAlwaysProgresses) {
    struct Case {
        const char* text;
        int n;
        std::vector<std::string> lines;
    };
    // The limit counts bytes. Six bytes of "abcd efgh" end inside the second word, so the line
    // goes back to just after the space. A limit of 0 still takes one character per line, and a
    // double-byte character that starts within the limit is taken whole, so a line can be one byte
    // longer than the limit.
    const Case cases[] = {
        {"abcd efgh", 6, {"abcd ", "efgh"}},
        {"abcdefgh", 3, {"abc", "def", "gh"}},
        {"ab", 0, {"a", "b"}},
        {"a\xB0\xA1\xB0\xA1", 2, {"a\xB0\xA1", "\xB0\xA1"}}, // never half a character
        {"", 5, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        SplitTextByLength(c.text, lines, c.n);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(WindowText, SplitInPlaceOverOldLinesGivesTheLinesOfAFreshSplit) {
    // One list given text after text, more lines and fewer, with and without a charset code.
    const char* const texts[] = {"abcd efgh ijkl mnop", "ab", "a long first line then more",
                                 "", "|41abcd efgh", "abcdefgh"};
    // Starts with old lines and is never cleared between texts, so each split has to overwrite or
    // drop what the one before left, as when "ab" follows a text of several lines.
    std::vector<std::string> reused = {"left over", "from before"};
    // The first pass treats "|41" as plain text, the second as a charset code.
    for (int mark = 0; mark < 2; ++mark) {
        g_langTextMark = mark;
        for (const char* text : texts) {
            std::vector<std::string> fresh;
            SplitTextByLength(text, fresh, 6);
            SplitTextByLengthInPlace(text, reused, 6);
            EXPECT_EQ(reused, fresh) << text << " " << mark;
        }
    }
    g_langTextMark = 0;
    // A null text counts as empty and still clears the list.
    SplitTextByLengthInPlace(nullptr, reused, 6);
    EXPECT_TRUE(reused.empty());
}

TEST_F(WindowText, SplitWithItemLinksNamesTheItem) {
    ItemTableFiles tables(TableFiles{{"IdNum2ItemDisplayNameTable.txt", "501#Red_Potion#"}});
    struct Case {
        const char* text;
        int n;
        bool crBreaks;
        std::vector<std::string> lines;
    };
    // A link gets a line of its own, so text that opens with one yields an empty first line. A
    // colour code does not count toward the limit: with 3, "^FF0000abc" is a full line. With
    // crBreaks set, the run "\r\n\n" makes a single break and is dropped; without it a line feed
    // still breaks but stays at the start of the next line.
    const Case cases[] = {
        {"buy ^nItemID^501 now", 40, false, {"buy ", "Red Potion", " now"}},
        {"^nItemID^999", 40, false, {"", "Unknown Item"}}, // the tables' default name
        {"^nItemID^0x", 40, false, {"", "x"}},             // id 0 adds no name
        {"^FF0000abcdef", 3, false, {"^FF0000abc", "def"}},
        {"ab\r\n\ncd", 40, true, {"ab", "cd"}},
        {"ab\ncd", 40, false, {"ab", "\ncd"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        SplitTextWithItemLinks(c.text, lines, c.n, c.crBreaks);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST_F(WindowText, CutToBytesKeepsWholeCharacters) {
    const char* text = "a\xB0\xA1"
                       "bc";
    // Compares pointers: a text that fits comes back as itself. The shortened results are compared
    // by content.
    EXPECT_EQ(UIAuctionWnd::CutTextToBytes(text, 10), text);
    // Two bytes would end in the middle of the double-byte character, so it is left out whole.
    EXPECT_STREQ(UIAuctionWnd::CutTextToBytes(text, 2), "a");
    EXPECT_STREQ(UIAuctionWnd::CutTextToBytes(text, 3), "a\xB0\xA1");
    const char* wide = "\xB0\xA1";
    EXPECT_EQ(UIAuctionWnd::CutTextToBytes(wide, 1), wide); // nothing fits: the text itself
}

TEST_F(WindowText, CheckTextWidthCountsCodePage949Cells) {
    const char* three = "\xB0\xA1\xB0\xA2\xB0\xA3";
    // The width has to be strictly below the limit. Three double-byte characters take six cells,
    // so 6 is refused and 7 accepted.
    EXPECT_FALSE(UIFrameWnd::CheckTextWidth(three, 6));
    EXPECT_TRUE(UIFrameWnd::CheckTextWidth(three, 7));
    EXPECT_TRUE(UIFrameWnd::CheckTextWidth("abc", 4));
    EXPECT_TRUE(UIFrameWnd::CheckTextWidth("abc\xB0", 4)); // a lone lead byte counts 0
    EXPECT_FALSE(UIFrameWnd::CheckTextWidth("abc\xB0", 3));
    EXPECT_TRUE(UIFrameWnd::CheckTextWidth("ab\xB0", 3));
}

TEST(IntToStringTest, PadsToTenDigitsAndKeepsTheLast) {
    struct Case {
        int value, digits;
        const char* text;
    };
    // A count of 0 means no padding, and 12 is held to ten digits, so 1234 becomes "0000001234". A
    // count smaller than the number keeps its last digits: 1234 with 2 gives "34".
    const Case cases[] = {
        {7, 3, "007"}, {1234, 0, "1234"}, {1234, 12, "0000001234"}, {1234, 2, "34"}, {-5, 0, "-5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntToString(c.value, c.digits), c.text) << c.value << " " << c.digits;
}

} // namespace

namespace {

TEST_F(WindowText, SplitByWidthBreaksAtCrLfAndAtTheWidth) {
    std::vector<std::string> lines;
    UIWindow::SplitTextByWidth("\r\n", lines, 100);
    // A line with nothing before its break comes out as a single space, not as an empty string.
    EXPECT_EQ(lines, std::vector<std::string>{" "});

    // The limit is exactly the width of "abcd", so a line that just fits has to be kept whole.
    const int w = UIWindow::GetTextWidth("abcd", 0, 0, 12, false);
    ASSERT_GT(w, 0);
    lines.clear();
    UIWindow::SplitTextByWidth("abcdabcd\r\nxy", lines, w);
    EXPECT_EQ(lines, (std::vector<std::string>{"abcd", "abcd", "xy"}));

    // Colour codes take no width; a character wider than the line still makes progress.
    lines.clear();
    UIWindow::SplitTextByWidth("^FF0000abcd", lines, w);
    EXPECT_EQ(lines, std::vector<std::string>{"^FF0000abcd"});
    lines.clear();
    UIWindow::SplitTextByWidth("WW", lines, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"W", "W"}));

    lines.clear();
    std::vector<bool> breaks;
    // This variant leaves the CR LF in the line and gives a flag per line, true where the line
    // ended at such a break and false for the last line.
    UIWindow::SplitTextByWidthEx("ab\r\ncd", lines, breaks, 1000);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab\r\n", "cd"}));
    EXPECT_EQ(breaks, (std::vector<bool>{true, false}));
}

// Each line takes characters while their widths, each measured alone, stay within the width:
// narrow and wide letters and double-byte characters, repeated, at every width up to the whole.
TEST_F(WindowText, SplitByWidthSumsTheWidthsOfSingleCharacters) {
    const std::string text = "iWi \xB0\xA1Wii\xB3\xAA mW\xB0\xA1iiW \xB3\xAAmm";
    // A plain model of the rule to compare with. It steps by whole characters and adds up their
    // separate widths, which need not equal the width of the string measured in one go.
    const auto reference = [&](int maxWidth) {
        std::vector<std::string> lines;
        const char* end = text.data() + text.size();
        for (const char* start = text.data(); start < end;) {
            const char* p = start;
            int width = 0;
            while (p < end) {
                const char* n = TextNextChar(p, end);
                width += UIWindow::GetTextWidth(p, size_t(n - p), 0, 12, false);
                // The first character of a line is taken even when it is too wide. Otherwise p
                // would stay at start and the outer loop would never end.
                if (width > maxWidth && p > start)
                    break;
                p = n;
            }
            lines.emplace_back(start, p);
            start = p;
        }
        return lines;
    };
    const int whole = UIWindow::GetTextWidth(text.c_str(), 0, 0, 12, false);
    ASSERT_GT(whole, 0);
    for (int maxWidth = 1; maxWidth <= whole; ++maxWidth) {
        std::vector<std::string> lines;
        UIWindow::SplitTextByWidth(text.c_str(), lines, maxWidth);
        EXPECT_EQ(lines, reference(maxWidth)) << maxWidth;
    }
}

TEST_F(WindowText, EllipsizeKeepsAFittingTextAndCutsALongOne) {
    const char* text = "abcdefghij";
    // Compares pointers: a text that fits is handed back unchanged.
    EXPECT_EQ(UIWindow::EllipsizeText(text, 1000, 0, 12, false), text);
    // The width is that of the expected result, so three letters and the dots fit exactly and a
    // fourth letter does not.
    const int w = UIWindow::GetTextWidth("abc...", 0, 0, 12, false);
    EXPECT_STREQ(UIWindow::EllipsizeText(text, w, 0, 12, false), "abc...");
}

} // namespace

namespace {

TEST_F(WindowText, SplitLinesKeepTheCharsetCodeOfTheText) {
    g_langTextMark = 1;
    std::vector<std::string> lines;
    SplitTextByLength("|41abcd efgh", lines, 8);
    // Each line has to carry the charset code itself, so it is repeated at the front of the second
    // one.
    EXPECT_EQ(lines, (std::vector<std::string>{"|41abcd ", "|41efgh"}));
    lines.clear();
    SplitTextWithItemLinks("|41ab\r^FF0000cd", lines, 40, true);
    // Where the new line opens with a colour code, the charset code goes in after it, directly
    // before the text.
    EXPECT_EQ(lines, (std::vector<std::string>{"|41ab", "^FF0000|41cd"}));
    // The EXPECT checks above do not leave the test when they fail, so this line is reached either
    // way.
    g_langTextMark = 0;
}

} // namespace
