#pragma once

#include <cstdarg>
#include <string>

// printf into a std::string. Bounded: a text longer than the internal limit is cut, never
// overrun. The format must be a literal of the program, never a text from outside.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);

// True when a format from outside (a message text) has exactly the conversions of kinds, in
// order: 's' for a text, 'd' for an integer; "%%" is allowed anywhere. Only then may it be
// given those arguments.
bool FormatMatches(const char* format, const char* kinds);
