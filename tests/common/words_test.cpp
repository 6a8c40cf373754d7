/*
 * Checks how a line is cut into words up to a // comment, and how a stream is read that way line
 * by line.
 */
#include "common/words.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

// The stale word shows that the call replaces what the vector held instead of adding to it.
Words Split(const std::string& line) {
    Words words{"stale"};
    SplitWords(words, line);
    return words;
}

// The // also drops a word it touches: alpha beta// leaves only alpha.
TEST(SplitWords, Cases) {
    const struct {
        std::string line;
        Words words;
    } cases[] = {
        {"alpha  beta // gamma", {"alpha", "beta"}},
        {"alpha//x", {}},
        {"alpha beta//", {"alpha"}},
        {"// all comment", {}},
        {"  lead\ttab\r", {"lead", "tab"}},
        {"a/b c", {"a/b", "c"}},
        {"last", {"last"}},
        {"", {}},
        // A byte of 0x80 or more is part of a word, never a separator.
        {"\xA0\xA1 x", {"\xA0\xA1", "x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.line), c.words) << c.line;
}

// The 977 bytes past the cut are dropped and do not form a second word.
TEST(SplitWords, LongWordsAreCut) {
    Words words = Split(std::string(2000, 'w') + " next");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].size(), 1023u);
    EXPECT_EQ(words[1], "next");
}

TEST(ReadWords, ReadsOneLineAtATime) {
    std::istringstream in("one two\n" + std::string(1500, 'x') + " lost\nthree\n");
    Words words;
    ReadWords(in, words);
    EXPECT_EQ(words, (Words{"one", "two"}));
    ReadWords(in, words); // a long line is cut, and the next line still reads
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].size(), 1023u);
    ReadWords(in, words);
    EXPECT_EQ(words, (Words{"three"}));
    // At the end of the stream the vector is emptied, so three does not linger.
    ReadWords(in, words);
    EXPECT_TRUE(words.empty());
}

} // namespace
