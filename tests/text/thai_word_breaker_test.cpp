/*
 * Builds small lexicons in memory, checks their packed byte form and then drives the word breaker
 * with them. BuildLexiconFile turns a word list into the bytes of a lexicon file. A test hands
 * these bytes to ReadBytes, or registers them with FakeTextFiles under kLexiconFile, where
 * LoadLexicon finds them. The file must therefore be registered before LoadLexicon or the
 * CLanguageTH constructor runs. Thai text is written as TIS-620 escapes, one byte per character,
 * and segment lengths count bytes.
 */
#include "text/thai_word_breaker.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "support/fake_text_files.h"
#include "text/language_env.h"
#include "text/language_th.h"
#include "text/thai_lexicon.h"

namespace {

// Words go in first, then Compact packs them, then WriteBytes puts out header and data. The checks
// are EXPECT because ASSERT needs a function that returns void.
std::vector<uint8_t> BuildLexiconFile(const std::vector<std::string>& words) {
    CThaiLexicon lexicon;
    for (const std::string& word : words)
        EXPECT_TRUE(lexicon.AddWord(word));
    EXPECT_TRUE(lexicon.Compact());
    std::vector<uint8_t> bytes;
    lexicon.WriteBytes(bytes);
    return bytes;
}

std::string AsString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Reference result for LongestMatch: the length of the longest word the text starts with, or 0
// when there is none. A word longer than the text cannot match, since compare then sees a shorter
// piece. With the words ab and abc, the text abd gives 2.
size_t NaiveLongestMatch(const std::vector<std::string>& words, const std::string& text) {
    size_t best = 0;
    for (const std::string& word : words) {
        if (word.size() > best && text.compare(0, word.size(), word) == 0)
            best = word.size();
    }
    return best;
}

TEST(CThaiLexicon, OneWordCompactsToAChain) {
    CThaiLexicon lexicon;
    ASSERT_TRUE(lexicon.AddWord("ab"));
    ASSERT_TRUE(lexicon.Compact());
    EXPECT_EQ(lexicon.GetData(),
              (std::vector<uint8_t>{0x00, 0x00, 0x04, 0x40, 0x02, 'a', 'b', 0x02}));
    std::vector<uint8_t> bytes;
    lexicon.WriteBytes(bytes);
    // The file is the header followed by eight bytes, as many as GetData returned above.
    ASSERT_EQ(bytes.size(), CThaiLexicon::kHeaderSize + 8);
    EXPECT_EQ(bytes[256], 0xFF);
    EXPECT_EQ(bytes[260], 1); // words
    EXPECT_EQ(bytes[264], 2); // nodes
    // One word of two letters gives 2 + 2 x 1 = 4. The reader relies on this sum, as the next test
    // shows.
    EXPECT_EQ(bytes[268], 4); // nodes + 2 x words
    EXPECT_EQ(bytes[272], 8);
    EXPECT_EQ(bytes[276], 1);
}

TEST(CThaiLexicon, RejectsBadHeadersAndShortFiles) {
    std::vector<uint8_t> bytes = BuildLexiconFile({"abc", "abd"});
    CThaiLexicon lexicon;
    ASSERT_TRUE(lexicon.ReadBytes(bytes));
    EXPECT_TRUE(lexicon.Contains("abd"));
    std::vector<uint8_t> badCheck = bytes;
    // Flipping the lowest bit moves the stored sum by one, so it no longer agrees with the word
    // and node counts.
    badCheck[268] ^= 1;
    EXPECT_FALSE(lexicon.ReadBytes(badCheck));
    // A failed read also drops the words of the earlier successful read.
    EXPECT_FALSE(lexicon.HasData());
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1); // trie shorter than its length
    EXPECT_FALSE(lexicon.ReadBytes(cut));
    // 100 bytes end before the word count at offset 260, so not even the header is complete.
    EXPECT_FALSE(lexicon.ReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100)));
    EXPECT_FALSE(lexicon.HasData());
}

TEST(CThaiLexicon, RejectsWordsWithFlagBytes) {
    CThaiLexicon lexicon;
    EXPECT_FALSE(lexicon.AddWord(""));
    // Byte 2 closes the data of the packed word ab above, so it cannot also be a letter of a word.
    EXPECT_FALSE(lexicon.AddWord(std::string("a\x02", 2)));
}

// Random lexicons over a few Thai bytes (long words make chains of more than 31 bytes), read
// back from their file form and compared with a plain search of the word list.
TEST(CThaiLexicon, LongestMatchAgreesWithANaiveSearch) {
    // A fixed seed, with plain remainders instead of library distributions, gives the same words
    // and probes on each run.
    std::mt19937 random(1234);
    const std::string alphabet = "\xA1\xA2\xA3\xD2\xE1\xE8";
    auto randomText = [&](size_t length) {
        std::string s;
        for (size_t i = 0; i < length; ++i)
            s += alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 20; ++round) {
        // The set drops words drawn twice, so the size of the list can be compared with
        // GetWordCount.
        std::set<std::string> unique;
        const int count = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            // Every fourth round draws lengths from 1 to 45, the others from 1 to 6. Short words
            // over six letters share many prefixes, long ones make the chains.
            size_t length = 1 + random() % (round % 4 == 0 ? 45 : 6);
            unique.insert(randomText(length));
        }
        const std::vector<std::string> words(unique.begin(), unique.end());
        CThaiLexicon lexicon;
        ASSERT_TRUE(lexicon.ReadBytes(BuildLexiconFile(words)));
        EXPECT_EQ(lexicon.GetWordCount(), static_cast<int>(words.size()));
        CThaiWordBreaker breaker;
        FakeTextFiles files;
        std::vector<uint8_t> file = BuildLexiconFile(words);
        files.Add(CThaiWordBreaker::kLexiconFile, AsString(file));
        ASSERT_TRUE(breaker.LoadLexicon());
        for (const std::string& word : words) {
            EXPECT_TRUE(lexicon.Contains(word));
            // The random tail may happen to complete a longer word of the list, so the expected
            // length comes from the naive search and not from word.size().
            const std::string text = word + randomText(3);
            EXPECT_EQ(breaker.LongestMatch(text), NaiveLongestMatch(words, text));
        }
        for (int probe = 0; probe < 200; ++probe) {
            // Probes run up to 50 bytes, past the longest possible word of 45, and are never
            // empty.
            const std::string text = randomText(1 + random() % 50);
            EXPECT_EQ(breaker.LongestMatch(text), NaiveLongestMatch(words, text)) << round;
            EXPECT_EQ(lexicon.Contains(text), unique.count(text) != 0);
        }
    }
}

TEST(CThaiWordBreaker, EdgeCases) {
    FakeTextFiles files;
    files.Add(CThaiWordBreaker::kLexiconFile, AsString(BuildLexiconFile({"ab"})));
    CThaiWordBreaker breaker;
    ASSERT_TRUE(breaker.LoadLexicon());
    // Empty text is a case of its own: the result is 1000, where the naive search would give 0.
    EXPECT_EQ(breaker.LongestMatch(""), 1000u);
    uint8_t out[4] = {9, 9, 9, 9};
    // With a capacity of 0 not even a closing zero is written, so the 9 must survive.
    EXPECT_EQ(breaker.BreakWords("ab", 2, out, 0, 0), 0);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(breaker.BreakWords(nullptr, 2, out, 4, 0), 0);
}

TEST(CThaiWordBreaker, MissingLexiconLeavesItEmpty) {
    FakeTextFiles files;
    CThaiWordBreaker breaker;
    // A missing file is not reported as a failure. Whether there are words to work with shows in
    // HasData.
    EXPECT_TRUE(breaker.LoadLexicon());
    EXPECT_FALSE(breaker.GetLexicon()->HasData());
    uint8_t out[4] = {};
    EXPECT_EQ(breaker.BreakWords("abc", 3, out, 4, 0), 0);
    // The character classes do not depend on the lexicon file, so they can be read without one.
    EXPECT_EQ(breaker.GetClass(0xA1), 0x20001u);
}

// The segments are byte lengths in text order, and they add up to the length of the text.
struct BreakCase {
    std::string text;
    std::vector<int> segments;
};

TEST(CThaiWordBreaker, BreaksThaiTextByTheLexicon) {
    // TIS-620: กา A1 D2, กาแฟ A1 D2 E1 BF, แฟน E1 BF B9, ร้อน C3 E9 CD B9.
    const std::string kaa = "\xA1\xD2", kaafae = "\xA1\xD2\xE1\xBF", hot = "\xC3\xE9\xCD\xB9";
    FakeTextFiles files;
    files.Add(CThaiWordBreaker::kLexiconFile,
              AsString(BuildLexiconFile({kaa, kaafae, "\xE1\xBF\xB9", hot})));
    CThaiWordBreaker breaker;
    ASSERT_TRUE(breaker.LoadLexicon());
    // Two words start with A1 D2, and the longer one wins in the first case, giving 4 and 4. A CR
    // LF pair forms one segment of its own, hence 1, 2, 1 for the text with the line break.
    const std::vector<BreakCase> cases = {
        {kaafae + hot, {4, 4}},
        {kaafae + " " + hot, {5, 4}}, // spaces stay with the word before them
        {"abc def", {4, 3}},
        {"123", {3}},
        {"a\r\nb", {1, 2, 1}},
        {"(" + hot + ")", {6}}, // brackets join the word they enclose
    };
    for (const BreakCase& c : cases) {
        uint8_t out[16] = {};
        // A length of 0 makes BreakWords take the text up to its terminating zero.
        const int count = breaker.BreakWords(c.text.c_str(), 0, out, 16, 0);
        std::vector<int> got(out, out + count);
        EXPECT_EQ(got, c.segments) << c.text;
        EXPECT_EQ(out[count], 0);
    }
}

TEST(CThaiWordBreaker, ChoosesBetweenCandidates) {
    FakeTextFiles files;
    files.Add(CThaiWordBreaker::kLexiconFile,
              AsString(BuildLexiconFile({"\xA1\xA2\xA3", "\xA2\xA3\xA4\xA5", "\xB1\xB2",
                                         "\xB1\xB2\xB3", "\xB3\xB4\xB5", "\xB4\xB5", "\xC1\xD2"})));
    CThaiWordBreaker breaker;
    ASSERT_TRUE(breaker.LoadLexicon());
    // In the first case the word A1 A2 A3 leaves A4 A5, which starts no word, while a split after
    // one byte leaves the four-byte word A2 A3 A4 A5. In the second, 2 + 3 and 3 + 2 both cover
    // the five bytes with words. In the third, the mark E8 stands between the bytes of the word C1
    // D2.
    const std::vector<BreakCase> cases = {
        // One candidate whose rest matches nothing: the shortest split whose rest reaches
        // further wins; a split of one byte stands alone.
        {"\xA1\xA2\xA3\xA4\xA5", {1, 4}},
        // Two candidates scoring the same: the one with the smaller longer part.
        {"\xB1\xB2\xB3\xB4\xB5", {2, 3}},
        // A word followed by a tone mark is no candidate; the consonant keeps its marks and
        // following vowels.
        {"\xC1\xE8\xD2", {3}},
    };
    for (const BreakCase& c : cases) {
        uint8_t out[16] = {};
        const int count = breaker.BreakWords(c.text.c_str(), 0, out, 16, 0);
        EXPECT_EQ(std::vector<int>(out, out + count), c.segments) << c.text;
    }
    // One of the two slots is kept for the closing zero, so just the first of the segments 2 and 3
    // fits and the count is 1.
    uint8_t small[2] = {};
    EXPECT_EQ(breaker.BreakWords("\xB1\xB2\xB3\xB4\xB5", 0, small, 2, 0), 1);
    EXPECT_EQ(small[1], 0);
}

TEST(CLanguageTH, LoadsTheLexiconOnConstruction) {
    FakeTextFiles files;
    files.Add(CThaiWordBreaker::kLexiconFile, AsString(BuildLexiconFile({"ab"})));
    // The constructor loads the words into the global g_thaiWordBreaker, so the file has to be
    // registered by now, and the words outlive this object.
    CLanguageTH language;
    EXPECT_TRUE(language.IsWordBreakerReady());
    EXPECT_TRUE(g_thaiWordBreaker.GetLexicon()->Contains("ab"));
}

} // namespace
