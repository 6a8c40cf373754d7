/*
 * Formats text through a fixed stack buffer and checks a format's conversions against a list of
 * argument kinds.
 */
#include "common/format.h"

#include <cstdio>

namespace {
// The callers were written against a 4096-byte buffer; keep that bound.
constexpr int kFormatLimit = 4096;
} // namespace

std::string FormatStringV(const char* format, va_list args) {
    char buffer[kFormatLimit];
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0)
        return std::string();
    // vsnprintf returns the length the whole text needed: for 5000 the buffer holds only 4095
    // characters and the zero.
    if (n >= kFormatLimit)
        n = kFormatLimit - 1;
    return std::string(buffer, static_cast<size_t>(n));
}

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = FormatStringV(format, args);
    va_end(args);
    return out;
}

bool FormatMatches(const char* format, const char* kinds) {
    if (!format || !kinds)
        return false;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        // Plain conversions only: no flags, widths, precisions or lengths.
        const char kind = *p == 'i' ? 'd' : *p;
        // At the end of kinds *kinds is zero and equals no accepted kind, so a surplus conversion
        // fails before the pointer can pass the end. A '%' that ends the format fails here too.
        if ((kind != 's' && kind != 'd') || *kinds != kind)
            return false;
        ++kinds;
    }
    return *kinds == '\0';
}
