#pragma once
// Walks over window texts: characters of the active code page, colour codes ("^RRGGBB"), item
// links ("^nItemID^" and a digit run), charset codes and tag pairs, and the byte-budget line
// splitters.

#include <cstddef>
#include <string>
#include <vector>

// TextNextChar's answer from the language object, whatever the byte at p.
const char* TextNextCharOfLanguage(const char* p, const char* end);
// The character boundary after p (never p itself while p < end), through the language object
// for a byte of 0x80 or more: no page has a lead byte below it, and most text is walked here.
inline const char* TextNextChar(const char* p, const char* end) {
    if (p < end && static_cast<unsigned char>(*p) < 0x80)
        return p + 1;
    return TextNextCharOfLanguage(p, end);
}

// True when [begin, end) starts with a colour code whose seven bytes all lie inside it.
bool IsColorCodeAt(const char* begin, const char* end);
// Text helpers beside StripColorCode that no window uses.
std::string StripColorCodeKeepCharset(const char* text, size_t len);
std::string ReverseTextByChars(const char* text);
// A link at the start of [begin, end): consumed bytes (9 + the digit run, at most 11 digits are
// read) and the item id.
bool ParseItemLink(const char* begin, const char* end, int& consumed, int& id);
std::string RemoveTagPairs(const char* text, const char* openTag, const char* closeTag);
void SplitTextByLength(const char* text, std::vector<std::string>& lines, int n);
// The lines SplitTextByLength appends to an empty list, written over the strings already in
// lines (their storage kept) and the list cut to their count.
void SplitTextByLengthInPlace(const char* text, std::vector<std::string>& lines, int n);
void SplitTextWithItemLinks(const char* text, std::vector<std::string>& lines, int n,
                            bool crBreaks);
// The three bytes of the text's charset code when the text mark is on and it has one.
std::string CharsetCodeOf(const char* text, size_t len);
