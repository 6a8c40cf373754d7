#pragma once

#include <string>

// The last occurrence of c in text, or null.
const char* FindLastChar(const char* text, char c);
char* FindLastChar(char* text, char c);

// Lower-cases 'A' to 'Z' in place. A byte of 0x80 or more begins a double-byte character and is
// stepped over with its trail byte, so trail bytes that look like capitals stay as they are.
void MakeLower(char* text);
void MakeLower(std::string& text);
