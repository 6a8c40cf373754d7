/*
 * Fills a printf-style format from typed values, copying plain characters and handing one
 * conversion at a time to snprintf. Each conversion is rebuilt and checked against the next
 * value's type before that value is used. The first mismatch drops the partial result and returns
 * the format unchanged; values left over are ignored.
 */
#include "text/msg_format.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "text/msg_string.h"

std::string FormatChecked(const char* format, std::initializer_list<FormatArg> args) {
    if (!format)
        return {};
    const FormatArg* values = args.begin();
    size_t textBytes = 0;
    for (const FormatArg& v : args)
        textBytes += v.isText ? std::strlen(v.text) : 0;
    std::string out;
    // Room for the texts and a little padding, so that the line is allocated once.
    out.reserve(std::strlen(format) + textBytes + 32);
    size_t next = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            ++p;
            continue;
        }
        // One conversion: flags, a width of at most two digits, the kind.
        std::string conversion = "%";
        const char* q = p + 1;
        while (*q == '-' || *q == '0' || *q == ' ' || *q == '+')
            conversion += *q++;
        // A third digit is taken as the kind and so fails the check below.
        for (int digits = 0; std::isdigit(uint8_t(*q)) && digits < 2; ++digits)
            conversion += *q++;
        const char kind = *q;
        const bool numberKind = kind == 'd' || kind == 'i' || kind == 'u' || kind == 'x';
        // A format ending in a lone '%' also stops here, because its kind is the terminator.
        if ((!numberKind && kind != 's') || next >= args.size() ||
            values[next].isText != (kind == 's'))
            return format;
        char piece[64];
        const FormatArg& v = values[next++];
        if (kind == 's') {
            conversion += 's';
            const int n = std::snprintf(nullptr, 0, conversion.c_str(), v.text);
            if (n > 0) {
                const size_t at = out.size();
                out.resize(at + size_t(n));
                // The extra byte is the terminator, which falls on the string's own.
                std::snprintf(out.data() + at, size_t(n) + 1, conversion.c_str(), v.text);
            }
        } else {
            conversion += "ll";
            conversion += kind;
            // A negative int is cut to 32 bits: -1 with %x gives ffffffff, not sixteen f's.
            if (kind == 'u' || kind == 'x')
                std::snprintf(piece, sizeof piece, conversion.c_str(),
                              static_cast<unsigned long long>(
                                  v.isUnsigned ? v.number : uint32_t(int32_t(v.number))));
            else
                std::snprintf(piece, sizeof piece, conversion.c_str(), v.number);
            out += piece;
        }
        // p rests on the kind, and the loop's ++p steps past it.
        p = q;
    }
    return out;
}

std::string FormatMsg(int id, std::initializer_list<FormatArg> args) {
    return FormatChecked(GetMsgStr(id), args);
}
