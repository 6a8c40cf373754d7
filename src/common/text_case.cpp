#include "common/text_case.h"

#include <cstring>

const char* FindLastChar(const char* text, char c) {
    return text ? std::strrchr(text, c) : nullptr;
}

char* FindLastChar(char* text, char c) {
    return text ? std::strrchr(text, c) : nullptr;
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
        if (b >= 'A' && b <= 'Z')
            *p = static_cast<char>(b - 'A' + 'a');
        ++p;
    }
}

} // namespace

void MakeLower(char* text) {
    if (text)
        LowerRange(text, text + std::strlen(text));
}

void MakeLower(std::string& text) {
    LowerRange(text.data(), text.data() + text.size());
}
