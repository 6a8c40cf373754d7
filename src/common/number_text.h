#pragma once

#include <string>

// n in decimal with ',' between groups of three digits from the right (1234567 -> 1,234,567);
// a leading '-' stays in front of the first group.
std::string FormatThousands(int n);

// Reads a number written by FormatThousands. Texts of 4 characters or more lose every ',' and
// '-' and are cut to 9 digits, so "-1,234" reads as 1234 and never overflows.
int ParseThousands(const char* text);

// The hexadecimal digits after a two-character prefix ("0x00FF00" -> 65280). A character that
// is not a hex digit counts as 0 but still takes its four bits.
int ParseHex(const char* text);
