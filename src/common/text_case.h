#pragma once

#include <string>
#include <string_view>

// The last occurrence of c in text, or null.
const char* FindLastChar(const char* text, char c);
char* FindLastChar(char* text, char c);

// 'A' to 'Z' lower-cased; every other byte as it is.
constexpr char LowerAsciiChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
// Lower-cases the ASCII letters of text in place; every other byte stays.
void LowerAscii(std::string& text);
// Equal but for the case of ASCII letters.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// Lower-cases 'A' to 'Z' in place. A byte of 0x80 or more begins a double-byte character and is
// stepped over with its trail byte, so trail bytes that look like capitals stay as they are.
void MakeLower(char* text);
void MakeLower(std::string& text);
