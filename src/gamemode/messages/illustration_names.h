#pragma once
// The names an NPC may show as its illustration: one plain file name of the illustration
// folder.

#include <cstddef>

// The widest name the illustration packets carry.
constexpr size_t kIllustNameField = 64;

// True for a name of 1 to `most` bytes made only of letters, digits, '_', '@', '.', '-' and
// whole double-byte characters of the active code page, without "..".
bool IsIllustrationName(const char* name, size_t length, size_t most);
