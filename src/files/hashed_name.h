#pragma once

#include "common/text_case.h"

#include <cstdint>
#include <string>
#include <string_view>

// A file name lower-cased in the ASCII letters only, with its hash: the key of archive entries and
// of loaded resources.
struct HashedName {
    // The text field holds 252 bytes with its terminator.
    static constexpr size_t kMaxLength = 251;

    uint32_t m_hash = 0;
    std::string m_text;

    HashedName() = default;
    explicit HashedName(std::string_view text) { Set(text); }

    // Copies text up to its first zero byte, lower-cases A-Z (also where they are the second byte
    // of a double-byte character) and hashes it. A text longer than kMaxLength leaves the name
    // empty and gives false.
    bool Set(std::string_view text);

    const char* c_str() const { return m_text.c_str(); }
    bool empty() const { return m_text.empty(); }

    // Ordered by hash first, then by the text's bytes as unsigned values.
    friend bool operator<(const HashedName& a, const HashedName& b) {
        if (a.m_hash != b.m_hash)
            return a.m_hash < b.m_hash;
        return a.m_text < b.m_text;
    }
    friend bool operator==(const HashedName& a, const HashedName& b) {
        return a.m_hash == b.m_hash && a.m_text == b.m_text;
    }
};

// A key text held elsewhere with its hash, for looking names up without making a string.
struct HashedNameView {
    uint32_t m_hash = 0;
    std::string_view m_text;
};

// HashedName's order, also between a name and a view of one.
struct HashedNameLess {
    using is_transparent = void;
    static bool Less(uint32_t ha, std::string_view a, uint32_t hb, std::string_view b) {
        return ha != hb ? ha < hb : a < b;
    }
    bool operator()(const HashedName& a, const HashedName& b) const { return a < b; }
    bool operator()(const HashedName& a, const HashedNameView& b) const {
        return Less(a.m_hash, a.m_text, b.m_hash, b.m_text);
    }
    bool operator()(const HashedNameView& a, const HashedName& b) const {
        return Less(a.m_hash, a.m_text, b.m_hash, b.m_text);
    }
};

// Hash of an already lower-cased text: 5381, then hash * 33 + byte for each byte taken as a
// signed 8-bit value, modulo 2^32.
uint32_t HashNameText(std::string_view text);
