/*
 * Feeds key codes to CLanguageTC and checks the phonetic reading they build and the key record
 * that OnCompositionChanged trims.
 */
#include "text/language_tc.h"

#include <gtest/gtest.h>

#include "support/fake_language_host.h"

namespace {

TEST(CLanguageTC, ReadingSlotsByGroup) {
    FakeLanguageHost host;
    CLanguageTC language;
    for (int key : {'1', 'U', '3'})
        language.OnImeKey(key);
    // Four slots of two bytes: the three keys fill the first, second and fourth, and the empty
    // third stays as two zeros. The length counts filled slots, so it is 3 and not 8.
    EXPECT_EQ(language.GetReadingString(), std::string("\xA3\x74\xA3\xB8\0\0\xA3\xBE", 8));
    EXPECT_EQ(language.GetReadingLength(), 3);
    language.OnImeKey('Q'); // a second initial replaces the first
    EXPECT_EQ(language.GetReadingString(), std::string("\xA3\x75\xA3\xB8\0\0\xA3\xBE", 8));
    // Backspace clears the slot typed last, here the first one, not the rightmost.
    language.OnImeKey(VK_BACK);
    EXPECT_EQ(language.GetReadingString(), std::string("\0\0\xA3\xB8\0\0\xA3\xBE", 8));
    language.OnEndComposition();
    EXPECT_EQ(language.GetReadingLength(), 0);
}

TEST(CLanguageTC, NonPhoneticKeys) {
    FakeLanguageHost host;
    CLanguageTC language;
    language.OnImeKey(VK_SPACE);
    EXPECT_EQ(language.GetReadingLength(), 0);
    language.OnCompositionChanged(); // keeps only a phonetic last key
    EXPECT_TRUE(language.GetKeys().empty());
    language.OnImeKey('1');
    language.OnImeKey(0xBF); // slash: final ㄥ
    language.OnCompositionChanged();
    ASSERT_EQ(language.GetKeys().size(), 1u);
    EXPECT_EQ(language.GetKeys()[0], 0xBF);
    EXPECT_EQ(language.GetKeyEntry(0xBF).group, CLanguageTC::kFinal);
    EXPECT_EQ(language.GetKeyEntry('!').group, CLanguageTC::kNotPhonetic);
}

} // namespace
