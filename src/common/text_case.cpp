/*
 * Finds characters, and lowers or compares case for ASCII letters only, whatever the locale.
 * LowerAscii takes each byte alone, while both MakeLower forms go through LowerRange, which steps
 * over double-byte characters whole.
 */
#include "common/text_case.h"

#include <cstring>

const char* FindLastChar(const char* text, char c) {
    return text ? std::strrchr(text, c) : nullptr;
}

char* FindLastChar(char* text, char c) {
    return text ? std::strrchr(text, c) : nullptr;
}

void LowerAscii(std::string& text) {
    for (char& c : text)
        c = LowerAsciiChar(c);
}

// Compares single bytes, so trail bytes that look like letters also match in either case.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAsciiChar(a[i]) != LowerAsciiChar(b[i]))
            return false;
    }
    return true;
}

namespace {

// Lower-cases [p, end); stops at a lead byte whose trail byte would lie outside.
void LowerRange(char* p, char* end) {
    while (p < end) {
        const unsigned char b = static_cast<unsigned char>(*p);
        if (b >= 0x80) {
            if (end - p < 2)
                return;
            p += 2;
            continue;
        }
        *p = LowerAsciiChar(*p);
        ++p;
    }
}

} // namespace

void MakeLower(char* text) {
    if (text)
        LowerRange(text, text + std::strlen(text));
}

// Goes by the size, so text after an embedded null is lowered too.
void MakeLower(std::string& text) {
    LowerRange(text.data(), text.data() + text.size());
}
