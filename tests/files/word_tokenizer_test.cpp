/*
 * Checks how CTokenizer splits a line into words and what it reports for a bad index. The fixture
 * sends file errors into g_reports for the length of one test, and the tests compare that list
 * with the texts they expect. Lines come straight from SplitWords or one at a time from a stream
 * through ReadWords.
 */
#include "files/word_tokenizer.h"

#include "files/file_error.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_reports;
void Capture(const char* text) {
    g_reports.push_back(text);
}

class TokenizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports.clear();
        m_previous = SetFileErrorHandler(Capture);
    }
    void TearDown() override { SetFileErrorHandler(m_previous); }
    FileErrorHandler m_previous = nullptr;
};

TEST_F(TokenizerTest, WordsOfALine) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // A comment mark glued to a word takes the word with it: "alpha//x" gives no words, while
    // "beta // gamma" keeps beta.
    const Case cases[] = {
        {"#action 3", {"#action", "3"}},
        {"alpha  beta // gamma", {"alpha", "beta"}},
        {"alpha//x", {}},
        {"", {}},
        {" \t ", {}},
        {"\xB0\xA1 \xB0\xA2", {"\xB0\xA1", "\xB0\xA2"}},
        {"last", {"last"}},
    };
    for (const Case& c : cases) {
        CTokenizer t;
        t.SplitWords(c.line);
        ASSERT_EQ(t.size(), c.words.size()) << c.line;
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(t[static_cast<int>(i)], c.words[i]) << c.line;
    }
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(TokenizerTest, OutOfRangeReportsTheLine) {
    CTokenizer t;
    t.SplitWords("#action 3");
    EXPECT_EQ(t[1], "3");
    EXPECT_EQ(t[2], "");
    EXPECT_EQ(g_reports,
              (std::vector<std::string>{"Error in CTokenizer :: operator []", "#action", "3"}));
    g_reports.clear();
    EXPECT_EQ(t[-1], "");
    EXPECT_EQ(g_reports.size(), 3u);
}

TEST_F(TokenizerTest, ReadsLineByLineFromAStream) {
    std::istringstream in("first line\n\nsecond // note\n");
    CTokenizer t;
    t.ReadWords(in);
    EXPECT_EQ(t.size(), 2u);
    t.ReadWords(in);
    EXPECT_TRUE(t.empty());
    t.ReadWords(in);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], "second");
    // The end of the stream leaves the list empty just as the blank second line did, so empty()
    // alone doesn't tell the two apart.
    t.ReadWords(in);
    EXPECT_TRUE(t.empty());
}

} // namespace
