/*
 * Loads word lists and guild tips from pretend files and checks the matching, lowercasing and
 * digit helpers. The fixture sets code page 949 before each test, because matching and lowercasing
 * go through text by character and must know which bytes are trail bytes. Files have to be
 * registered before the filter or tip table first reads them.
 */
#include "text/word_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/client_locale.h"
#include "support/fake_language_host.h"
#include "support/fake_text_files.h"
#include "text/language.h"
#include "text/language_env.h"

namespace {

class WordFilter : public ::testing::Test {
protected:
    void SetUp() override { SetLanguageEnv({949, false, nullptr}); }
    void TearDown() override {
        SetLanguageEnv({});
        g_serviceType = kServiceKorea;
    }
    FakeLanguageHost host;
    FakeTextFiles files;
};

struct CleanCase {
    std::string text;
    bool clean;
};

TEST_F(WordFilter, WordsMatchOnlyAtCharacterStartsInCp949) {
    // Words: abc, and a word made of 가's trail byte A1 followed by 나 (B3 AA).
    files.Add("manner.txt", "abc\r\n\xA1\xB3\xAA\r\n   \r\n//Comment\r\n\t\r\n");
    CWordFilter filter;
    ASSERT_TRUE(filter.Load("manner.txt"));
    // Of the five lines two remain: the spaces, the lone tab and the // line add no word. A word
    // of spaces kept in the list would flag ordinary text.
    EXPECT_EQ(filter.GetWords().size(), 2u);
    const std::vector<CleanCase> cases = {
        {"xxABCyy", false},         {"xxAB", true},
        {"\xB0\xA1\xB3\xAA", true}, // 가나: A1 is a trail byte, no match across the boundary
        {"x\xA1\xB3\xAA", false},   // here A1 starts a character: it matches
        {"comment", true},          {"", true},
    };
    for (const CleanCase& c : cases) {
        EXPECT_EQ(filter.IsClean(c.text.c_str()), c.clean) << c.text;
        EXPECT_EQ(filter.HasBadWord(c.text.c_str()), !c.clean) << c.text;
    }
}

TEST_F(WordFilter, LoadsAppendAndMissingFilesKeepTheList) {
    files.Add("a.txt", "one\r\n");
    files.Add("b.txt", "TWO#three\r\n");
    CWordFilter filter;
    // A filter without words passes any text.
    EXPECT_TRUE(filter.IsClean("one"));
    ASSERT_TRUE(filter.Load("a.txt"));
    ASSERT_TRUE(filter.Load("b.txt"));
    EXPECT_FALSE(filter.Load("missing.txt"));
    // Both '#' and the line end separate words, and TWO is stored in lower case. The failed load
    // in between leaves the list as it was.
    EXPECT_EQ(filter.GetWords(), (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_FALSE(filter.IsClean("xTwOx"));
}

TEST_F(WordFilter, LowerAsciiLeavesDoubleByteCharacters) {
    // 갂 is 81 41: its trail byte 'A' is not a character start.
    std::string text = "AB\x81\x41"
                       "C";
    LowerAscii(text.data());
    // The literal is split because a c right after \x41 would be read as another digit of the
    // escape.
    EXPECT_EQ(text, "ab\x81\x41"
                    "c");
}

TEST_F(WordFilter, IsAllDigits) {
    // Empty text passes, as it holds no byte that is not a digit; a caller that needs a number has
    // to test for it separately.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("123"));
    EXPECT_FALSE(IsAllDigits("12a"));
}

TEST_F(WordFilter, GuildTipsOnTheKoreanService) {
    // LF ends a line and '#' ends a tip. The LF after the first '#' therefore opens the second tip
    // with an empty line, the '#' after c closes it with another, and tail is dropped because no
    // '#' follows it.
    files.AddLocal("GuildTip.txt", "a\nb#\nc\n#tail");
    CGuildTipTable table;
    // The table was not loaded explicitly: the first GetCount does it.
    ASSERT_EQ(table.GetCount(), 2);
    std::vector<CGuildTipTable::Tip> tips;
    table.GetTips(tips);
    EXPECT_EQ(tips[0], (CGuildTipTable::Tip{"a", "b"}));
    EXPECT_EQ(tips[1], (CGuildTipTable::Tip{"", "c", ""}));
}

TEST_F(WordFilter, GuildTipsOfOtherServicesKeepCarriageReturns) {
    CLanguage language;
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, &language});
    // This service reads the tips from the language folder. The line is cut at LF alone, so the CR
    // stays on x, and the '#' directly after it ends an empty second line.
    files.Add("english\\GuildTip.txt", "x\r\n#");
    CGuildTipTable table;
    std::vector<CGuildTipTable::Tip> tips;
    table.GetTips(tips);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], (CGuildTipTable::Tip{"x\r", ""}));
}

TEST_F(WordFilter, MissingGuildTipsStayMissing) {
    CGuildTipTable table;
    // The failed attempt counts as the one load, so the file added below is not picked up.
    EXPECT_EQ(table.Load(), 0);
    EXPECT_EQ(table.GetCount(), 0);
    files.AddLocal("GuildTip.txt", "a#");
    EXPECT_EQ(table.GetCount(), 0); // loaded once, never again
}

} // namespace
