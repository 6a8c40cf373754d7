#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Character stepping over byte strings in a Windows code page. The double-byte pages 932, 936,
// 949 and 950 have lead bytes that start a two-byte character; every other page (874, 125x,
// 0 = the system page, ...) is one byte a character. Pure functions of their arguments: no
// locale, no global state, so any code page can be walked from any thread.
namespace code_page {

// True for the four double-byte pages this program knows.
bool IsDoubleByte(int codePage);

// True when the byte starts a two-byte character in the code page.
bool IsLeadByte(int codePage, uint8_t byte);

// Offset of the character after the one at pos. A lead byte followed by a byte that is there
// and not zero makes a two-byte step, anything else one byte. pos >= text.size() gives
// text.size(); otherwise the result is always greater than pos.
size_t CharNext(int codePage, std::string_view text, size_t pos);

// Offset of the character before pos, found by walking from the start of the text (a trail
// byte can look like a lead byte, so walking backwards would guess). pos 0 gives 0; pos beyond
// the text is taken as text.size().
size_t CharPrev(int codePage, std::string_view text, size_t pos);

// True when pos is a character boundary (0 and text.size() are).
bool IsCharStart(int codePage, std::string_view text, size_t pos);

// Number of characters in the text.
size_t CharCount(int codePage, std::string_view text);

// Length of the longest prefix of at most maxBytes bytes that does not split a character.
size_t FitPrefix(int codePage, std::string_view text, size_t maxBytes);

} // namespace code_page
