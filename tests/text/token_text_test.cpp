/*
 * Cuts byte buffers into tokens in three modes, then checks how long tokens stay valid and from
 * which folder a table is loaded. The tokens are bare pointers into buffers that the CTextTable
 * keeps, so they must be read before Clear. Comparing whole lists as one string makes empty tokens
 * and null markers visible.
 */
#include "text/token_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/client_locale.h"
#include "support/fake_text_files.h"
#include "text/language.h"
#include "text/language_env.h"

namespace {

// A token list as text: tokens joined by '|', a marker written as '@'.
std::string Tokens(const std::vector<const char*>& tokens) {
    std::string out;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (i)
            out += '|';
        out += tokens[i] ? tokens[i] : "@";
    }
    return out;
}

std::vector<char> Bytes(const std::string& s) {
    return std::vector<char>(s.begin(), s.end());
}

// Mode 0 ends a token at '#' alone and drops what a line has left after it. Mode 1 also ends a
// token at CR. Mode 2 cuts like mode 1 and adds a null marker after a token ended by '#', so
// abc#def with a line end gives abc, marker, def. Lines starting with // are skipped in each mode.
struct CutCase {
    int mode;
    std::string file;
    std::string tokens;
};

const std::vector<CutCase> kCutCases = {
    {0, "501#Red_Potion\r\n", "501"},
    {0, "501#Red_Potion#\r\n", "501|Red_Potion"},
    {1, "abc#def\r\n", "abc|def"},
    {2, "abc#def\r\n", "abc|@|def"},
    {0, "//a#b#\r\nx#\r\n", "x"},
    {1, "//a#b#\r\nx#\r\n", "x"},
    {2, "//a#b#\r\nx#\r\n", "x|@"},
    {0, "##\r\n", "|"},        // '#' ends a token even when it is empty
    {1, "\r\n\r\nz\r\n", "z"}, // a CR never yields an empty token
    {0, "a#b", "a"},           // text after the last separator is not kept
    {1, "a\nb\r\n", "b"},      // an LF alone moves the start of the next token
    {1, "", ""},
};

TEST(CTextTable, CutsByMode) {
    CTextTable table;
    for (const CutCase& c : kCutCases) {
        // The old entry shows that LoadBuffer empties the list before filling it.
        std::vector<const char*> tokens{"stale"};
        table.LoadBuffer(tokens, Bytes(c.file), c.mode);
        EXPECT_EQ(Tokens(tokens), c.tokens) << "mode " << c.mode << " file " << c.file;
    }
}

TEST(CTextTable, TokensOutliveReloadsUntilClear) {
    CTextTable table;
    std::vector<const char*> first, second;
    table.LoadBuffer(first, Bytes("one#\r\n"), 0);
    // The second load must keep the first buffer, since the pointers in first still lead into it.
    table.LoadBuffer(second, Bytes("two#\r\n"), 0);
    EXPECT_STREQ(first[0], "one");
    EXPECT_STREQ(second[0], "two");
    EXPECT_EQ(table.GetBufferCount(), 2u);
    // From here on the pointers in first and second dangle, so just the buffer count is checked.
    table.Clear();
    EXPECT_EQ(table.GetBufferCount(), 0u);
}

TEST(CTextTable, LoadsThroughTheLanguageFolder) {
    FakeTextFiles files;
    CLanguage language;
    language.SetLanguageFolder("english\\");
    g_serviceType = kServiceAmerica;
    SetLanguageEnv({0, false, &language});
    files.Add("english\\table.txt", "en#\r\n");
    files.Add("table.txt", "plain#\r\n");
    files.Add("other.txt", "o#\r\n");
    CTextTable table;
    std::vector<const char*> tokens;
    // The copy in the language folder wins over the plain one; other.txt exists only outside that
    // folder and is found there as a fallback.
    ASSERT_TRUE(table.Load(tokens, "table.txt", 0));
    EXPECT_EQ(Tokens(tokens), "en");
    ASSERT_TRUE(table.Load(tokens, "other.txt", 0));
    EXPECT_EQ(Tokens(tokens), "o");
    tokens.push_back("x");
    // A failed load empties the list too, so no tokens of an earlier table remain.
    EXPECT_FALSE(table.Load(tokens, "missing.txt", 0));
    EXPECT_TRUE(tokens.empty());
    // The environment was given the address of the local language, so it is reset before that
    // object goes away.
    SetLanguageEnv({});
    g_serviceType = kServiceKorea;
}

} // namespace
