#pragma once

#include <cstdarg>
#include <string>

// printf into a std::string. Bounded: a text longer than the internal limit is cut, never
// overrun. The format must be a literal of the program, never a text from outside.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);
