/*
 * Keeps the keys of the syllable being typed, at most one per key group, and shows them as Big5
 * symbols. The constructor fills the key table, which the other methods consult for a key's group
 * and symbol. OnImeKey edits the key list, and the reading methods work from that list on each
 * call. The list is emptied when a composition ends, and cut to its newest key, if phonetic, when
 * the composition changes.
 */
#include "text/language_tc.h"

#include <algorithm>

namespace {

struct ZhuyinKey {
    uint8_t virtualKey;
    uint8_t group;
    uint16_t big5;
};

// The standard (Dachen) Zhuyin keyboard.
constexpr ZhuyinKey kZhuyinKeys[] = {
    {'1', 0, 0xA374},  {'Q', 0, 0xA375},  {'A', 0, 0xA376},  {'Z', 0, 0xA377}, {'2', 0, 0xA378},
    {'W', 0, 0xA379},  {'S', 0, 0xA37A},  {'X', 0, 0xA37B},  {'E', 0, 0xA37C}, {'D', 0, 0xA37D},
    {'C', 0, 0xA37E},  {'R', 0, 0xA3A1},  {'F', 0, 0xA3A2},  {'V', 0, 0xA3A3}, {'5', 0, 0xA3A4},
    {'T', 0, 0xA3A5},  {'G', 0, 0xA3A6},  {'B', 0, 0xA3A7},  {'Y', 0, 0xA3A8}, {'H', 0, 0xA3A9},
    {'N', 0, 0xA3AA},  {'U', 1, 0xA3B8},  {'J', 1, 0xA3B9},  {'M', 1, 0xA3BA}, {'8', 2, 0xA3AB},
    {'I', 2, 0xA3AC},  {'K', 2, 0xA3AD},  {0xBC, 2, 0xA3AE}, {'9', 2, 0xA3AF}, {'O', 2, 0xA3B0},
    {'L', 2, 0xA3B1},  {0xBE, 2, 0xA3B2}, {'0', 2, 0xA3B3},  {'P', 2, 0xA3B4}, {0xBA, 2, 0xA3B5},
    {0xBF, 2, 0xA3B6}, {0xBD, 2, 0xA3B7}, {'6', 3, 0xA3BD},  {'3', 3, 0xA3BE}, {'4', 3, 0xA3BF},
    {'7', 3, 0xA3BB},
};

bool IsPhonetic(uint8_t group) {
    return group <= CLanguageTC::kTone;
}

} // namespace

CLanguageTC::CLanguageTC() {
    for (const ZhuyinKey& key : kZhuyinKeys) {
        // Keys not listed keep group 4, not phonetic.
        KeyEntry& entry = m_keyTable[key.virtualKey];
        entry.group = key.group;
        entry.symbol[0] = static_cast<uint8_t>(key.big5 >> 8);
        entry.symbol[1] = static_cast<uint8_t>(key.big5 & 0xFF);
    }
}

const std::string& CLanguageTC::GetReadingString() {
    // Four groups of two bytes; a group without a key stays two zero bytes. 'J' (group 1, 0xA3B9)
    // fills bytes 2 and 3.
    m_reading.assign(8, '\0');
    for (uint8_t key : m_keys) {
        const KeyEntry& entry = m_keyTable[key];
        if (!IsPhonetic(entry.group))
            continue;
        m_reading[entry.group * 2] = static_cast<char>(entry.symbol[0]);
        m_reading[entry.group * 2 + 1] = static_cast<char>(entry.symbol[1]);
    }
    return m_reading;
}

int CLanguageTC::GetReadingLength() {
    if (m_keys.size() == 1 && !IsPhonetic(m_keyTable[m_keys[0]].group))
        return 0;
    return static_cast<int>(m_keys.size());
}

void CLanguageTC::OnImeKey(int virtualKey) {
    const uint8_t key = static_cast<uint8_t>(virtualKey & 0xFF);
    if (key == VK_BACK) {
        if (!m_keys.empty())
            m_keys.pop_back();
        return;
    }
    const uint8_t group = m_keyTable[key].group;
    auto same = std::find_if(m_keys.begin(), m_keys.end(),
                             [&](uint8_t typed) { return m_keyTable[typed].group == group; });
    // Erasing before appending keeps the newest key last, which OnCompositionChanged relies on.
    if (same != m_keys.end())
        m_keys.erase(same);
    m_keys.push_back(key);
}

void CLanguageTC::UpdateComposition() {
    // A character the code page cannot hold comes back as '?'; such a trailing mark is not part
    // of what was typed.
    ReadCompositionString();
    // '?' is 0x3F, never a Big5 trail byte, so removing it splits no Big5 character.
    if (m_composition.size() > 2 && m_composition.back() == '?')
        m_composition.pop_back();
}

void CLanguageTC::OnEndComposition() {
    m_keys.clear();
}

void CLanguageTC::OnCompositionChanged() {
    if (m_keys.empty())
        return;
    // Read before the clear: this key begins the next syllable.
    const uint8_t last = m_keys.back();
    m_keys.clear();
    if (IsPhonetic(m_keyTable[last].group))
        m_keys.push_back(last);
}
