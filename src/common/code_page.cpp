/*
 * Steps through byte strings one character at a time, using a small table of lead-byte ranges.
 * FindRule picks the page's row, IsLeadByte tests a byte against it, and CharNext turns the answer
 * into a step of one or two bytes. For double-byte pages the other functions walk with CharNext
 * from offset 0, so their cost grows with the distance walked.
 */
#include "common/code_page.h"

namespace code_page {
namespace {

struct ByteRange {
    uint8_t first;
    uint8_t last;
};

// Lead-byte ranges of the double-byte pages, as the pages themselves define them.
struct LeadByteRule {
    int codePage;
    // Both slots are tested, so a page with one range repeats it; a slot left out would be {0, 0}
    // and make the zero byte a lead byte.
    ByteRange ranges[2];
};

constexpr LeadByteRule kLeadByteRules[] = {
    {932, {{0x81, 0x9F}, {0xE0, 0xFC}}}, // Shift-JIS; 0xA1-0xDF are one-byte katakana
    {936, {{0x81, 0xFE}, {0x81, 0xFE}}}, // GBK
    {949, {{0x81, 0xFE}, {0x81, 0xFE}}}, // Unified Hangul Code
    {950, {{0x81, 0xFE}, {0x81, 0xFE}}}, // Big5
};

const LeadByteRule* FindRule(int codePage) {
    for (const LeadByteRule& rule : kLeadByteRules) {
        if (rule.codePage == codePage)
            return &rule;
    }
    return nullptr;
}

} // namespace

bool IsDoubleByte(int codePage) {
    return FindRule(codePage) != nullptr;
}

bool IsLeadByte(int codePage, uint8_t byte) {
    const LeadByteRule* rule = FindRule(codePage);
    if (!rule)
        return false;
    for (const ByteRange& range : rule->ranges) {
        if (byte >= range.first && byte <= range.last)
            return true;
    }
    return false;
}

size_t CharNext(int codePage, std::string_view text, size_t pos) {
    if (pos >= text.size())
        return text.size();
    if (IsLeadByte(codePage, static_cast<uint8_t>(text[pos])) && pos + 1 < text.size() &&
        text[pos + 1] != '\0') {
        return pos + 2;
    }
    return pos + 1;
}

size_t CharPrev(int codePage, std::string_view text, size_t pos) {
    if (pos > text.size())
        pos = text.size();
    if (pos == 0)
        return 0;
    if (!IsDoubleByte(codePage))
        return pos - 1;
    // In page 932 the bytes 83 5C 41 with pos 3 step to 2, which is the answer; pos 1, inside the
    // first character, gives 0.
    size_t at = 0;
    for (;;) {
        size_t next = CharNext(codePage, text, at);
        if (next >= pos)
            return at;
        at = next;
    }
}

bool IsCharStart(int codePage, std::string_view text, size_t pos) {
    if (pos == 0 || pos == text.size())
        return true;
    if (pos > text.size())
        return false;
    if (!IsDoubleByte(codePage))
        return true;
    // The walk lands on pos or jumps over it: with a two-byte character at 0 and pos 1 it goes
    // straight to 2, so the answer is false.
    size_t at = 0;
    while (at < pos)
        at = CharNext(codePage, text, at);
    return at == pos;
}

size_t CharCount(int codePage, std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at = CharNext(codePage, text, at))
        ++count;
    return count;
}

size_t FitPrefix(int codePage, std::string_view text, size_t maxBytes) {
    if (maxBytes >= text.size())
        return text.size();
    // This ends because maxBytes is below the text's size here, and the steps reach that size at
    // last.
    size_t at = 0;
    for (;;) {
        size_t next = CharNext(codePage, text, at);
        if (next > maxBytes)
            return at;
        at = next;
    }
}

} // namespace code_page
