#pragma once

#include <cstdint>
#include <vector>

#include "text/language.h"

// Chinese phonetic (Zhuyin) input: remembers the keys typed for the current syllable, one per
// group, and shows them as the reading.
class CLanguageTC : public CLanguage {
public:
    // Groups of the key table: initial, medial, final, tone, and keys that are not phonetic.
    enum Group : uint8_t { kInitial = 0, kMedial = 1, kFinal = 2, kTone = 3, kNotPhonetic = 4 };

    struct KeyEntry {
        uint8_t group = kNotPhonetic;
        uint8_t symbol[2] = {0, 0}; // Big5, high byte first
        uint8_t zero = 0;
    };

    CLanguageTC();

    const std::string& GetReadingString() override;
    int GetReadingLength() override;
    void OnImeKey(int virtualKey) override;
    void UpdateComposition() override;
    void OnEndComposition() override;
    void OnCompositionChanged() override;

    const std::vector<uint8_t>& GetKeys() const { return m_keys; }
    const KeyEntry& GetKeyEntry(int virtualKey) const { return m_keyTable[virtualKey & 0xFF]; }

private:
    std::vector<uint8_t> m_keys;
    KeyEntry m_keyTable[256];
};
