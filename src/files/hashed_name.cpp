/*
 * Builds lookup keys from file names; lower-casing comes before hashing, so spellings that differ
 * only in ASCII case get equal keys.
 */
#include "files/hashed_name.h"

uint32_t HashNameText(std::string_view text) {
    uint32_t hash = 5381;
    for (char c : text)
        hash = hash * 33u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    return hash;
}

bool HashedName::Set(std::string_view text) {
    size_t zero = text.find('\0');
    if (zero != std::string_view::npos)
        text = text.substr(0, zero);
    if (text.size() > kMaxLength) {
        // The hash becomes 5381, that of the empty text, so both fields still agree.
        m_text.clear();
        m_hash = HashNameText(m_text);
        return false;
    }
    m_text.assign(text);
    LowerAscii(m_text);
    m_hash = HashNameText(m_text);
    return true;
}
