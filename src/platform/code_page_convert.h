#pragma once

#include <string>
#include <string_view>

// Conversion between the byte strings of a Windows code page and Unicode, over iconv. Used where
// text leaves the program's code page: drawing, the clipboard, the window title, input methods.
// Code page 0 (the system page of the original platform) is taken as 1252.
namespace code_page_convert {

// The iconv name of a code page, or null when the page is unknown.
const char* IconvName(int codePage);

// Bytes the page cannot express become '?'; bytes that are not a character of the page become
// U+FFFD. False only when the page is unknown (out is then empty).
bool ToUtf8(int codePage, std::string_view text, std::string& out);
bool FromUtf8(int codePage, std::string_view utf8, std::string& out);
bool ToUtf32(int codePage, std::string_view text, std::u32string& out);
// 16-bit units, as files written on the original platform hold wide text. A unit that is not a
// character (a lone surrogate) becomes '?' like any character the page cannot express.
bool ToUtf16(int codePage, std::string_view text, std::u16string& out);
bool FromUtf16(int codePage, std::u16string_view text, std::string& out);

} // namespace code_page_convert

// A UTF-8 literal of the program in the bytes of a code page, converted on first use and kept
// for the rest of the run (the pointer stays valid). Thread-safe. An unknown page gives the
// literal itself.
const char* CodePageLiteral(const char* utf8, int codePage);
