#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "text/thai_lexicon.h"

// Breaks Thai text (code page 874) into words with the lexicon and a table of character classes.
class CThaiWordBreaker {
public:
    // Class bits of the character table.
    enum : uint32_t {
        kThai = 0x1,
        kDigitOrLatin = 0x2,
        kOpenBracket = 0x10,
        kCloseBracket = 0x20,
        kQuestion = 0x40,
        kAttaching = 0x100,
        kPunctuation = 0x400,
        kLeadingVowel = 0x1000,
        kFollowingVowel = 0x2000,
        kDigitClass = 0x10002,
        kSpace = 0x1000000,
    };

    static constexpr const char* kLexiconFile = "..\\ftwrk.lex";

    // Replaces the lexicon with the one read from the lexicon file (empty when it is missing)
    // and copies the class table. True when a lexicon object exists afterwards.
    bool LoadLexicon();

    // Writes one length byte per segment into out and a zero after the last, and returns the
    // number of segments. length 0 means the text runs to its zero byte. out must hold capacity
    // bytes; at most capacity - 1 segments are written so that the zero fits. Flags bit 1 keeps
    // punctuation out of digit runs.
    // Nothing of the program breaks Thai lines; the Thai service only loads the lexicon.
    int BreakWords(const char* text, int length, uint8_t* out, int capacity, int flags);

    // Length of the longest lexicon word at the start of text; 1000 for an empty text.
    size_t LongestMatch(std::string_view text) const;

    bool CanJoin(uint8_t previous, uint8_t byte, int flags) const;

    uint32_t GetClass(uint8_t byte) const { return m_classes[byte]; }
    CThaiLexicon* GetLexicon() const { return m_lexicon.get(); }

private:
    size_t ChooseWord(std::string_view text) const;

    std::unique_ptr<CThaiLexicon> m_lexicon;
    uint32_t m_classes[256] = {};
};

extern CThaiWordBreaker g_thaiWordBreaker;
