/*
 * Turns integers into comma-grouped text and reads such text, or prefixed hexadecimal, back. Both
 * readers give 0 for null and report no error.
 */
#include "common/number_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/hex.h"

std::string FormatThousands(int n) {
    // Widened first, because negating the lowest int would overflow.
    const int64_t wide = n;
    const bool negative = wide < 0;
    const std::string digits = std::to_string(negative ? -wide : wide);
    std::string out;
    if (negative)
        out.push_back('-');
    const size_t count = digits.size();
    for (size_t i = 0; i < count; ++i) {
        // count - i digits are still to come: for 1234567 the commas fall before i = 1 and i = 4.
        if (i > 0 && (count - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

int ParseThousands(const char* text) {
    if (!text)
        return 0;
    if (std::strlen(text) < 4)
        return std::atoi(text);
    char digits[10];
    size_t used = 0;
    for (const char* p = text; *p && used < 9; ++p) {
        if (*p != ',' && *p != '-')
            digits[used++] = *p;
    }
    digits[used] = '\0';
    return std::atoi(digits);
}

int ParseHex(const char* text) {
    if (!text)
        return 0;
    const size_t length = std::strlen(text);
    uint32_t value = 0;
    uint32_t shift = 0;
    for (size_t i = length; i > 2; --i, shift += 4) {
        const char c = text[i - 1];
        const int hex = HexDigit(c);
        const uint32_t digit = hex < 0 ? 0u : static_cast<uint32_t>(hex); // a stray character is 0
        // Digits beyond the eighth from the right are ignored; shifting a 32-bit value that far is
        // undefined.
        if (shift < 32)
            value |= digit << shift;
    }
    return static_cast<int>(value);
}
