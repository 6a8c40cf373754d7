/*
 * Converts stored 32-bit times to local calendar parts and text. Each reading goes through Widen,
 * which needs the current time to choose the full 64-bit time, and then through LocalParts.
 * Results therefore depend on the clock and the local time zone as well as on the stored value.
 */
#include "common/date_time.h"

#include <cstring>
#include <ctime>

namespace {

int64_t Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

bool LocalParts(int64_t t, std::tm& out) {
    const std::time_t tt = static_cast<std::time_t>(t);
    return localtime_r(&tt, &out) != nullptr;
}

} // namespace

int64_t DateTime::Widen(int32_t value, int64_t now) {
    // The signed 32-bit difference picks the nearest time with these low 32 bits.
    const uint32_t diff = static_cast<uint32_t>(value) - static_cast<uint32_t>(now);
    // With now = 2147483700 and the stored value -2147483586, the unsigned difference is 10, so
    // the result is 2147483710. Subtracting unsigned also avoids signed overflow.
    return now + static_cast<int32_t>(diff);
}

void DateTime::SetFromDate(int year, int month, int day, int hour) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    // Has mktime work out whether daylight saving applies; the 0 from the initialiser would
    // declare standard time and could shift summer dates by an hour.
    parts.tm_isdst = -1;
    const int64_t t = static_cast<int64_t>(std::mktime(&parts));
    m_time = static_cast<int32_t>(static_cast<uint32_t>(t));
}

int DateTime::GetYear() const {
    std::tm parts{};
    return LocalParts(Widen(m_time, Now()), parts) ? parts.tm_year + 1900 : 0;
}

int DateTime::GetMonth() const {
    std::tm parts{};
    return LocalParts(Widen(m_time, Now()), parts) ? parts.tm_mon + 1 : 0;
}

int DateTime::GetDay() const {
    std::tm parts{};
    return LocalParts(Widen(m_time, Now()), parts) ? parts.tm_mday : 0;
}

int DateTime::GetHour() const {
    std::tm parts{};
    return LocalParts(Widen(m_time, Now()), parts) ? parts.tm_hour : 0;
}

bool DateTime::IsPast() const {
    // One clock reading serves both the widening and the comparison; a time equal to now is not
    // past.
    const int64_t now = Now();
    return Widen(m_time, now) < now;
}

DateRecord DateTime::ToDateRecord() const {
    int64_t t = Widen(m_time, Now());
    if (t < 0)
        t = 0;
    DateRecord r;
    std::tm parts{};
    if (!LocalParts(t, parts))
        return r;
    r.year = static_cast<uint16_t>(parts.tm_year + 1900);
    r.month = static_cast<uint16_t>(parts.tm_mon + 1);
    r.day = static_cast<uint16_t>(parts.tm_mday);
    r.hour = static_cast<uint16_t>(parts.tm_hour);
    r.minute = static_cast<uint16_t>(parts.tm_min);
    r.second = static_cast<uint16_t>(parts.tm_sec);
    return r;
}

std::string FormatLocalDate(const char* format, int32_t value) {
    return FormatLocalDateWith(format, value, "adebBmyYHIMSpj");
}

std::string FormatLocalDateWith(const char* format, int32_t value, const char* directives) {
    std::tm parts{};
    if (!format || !directives || !LocalParts(DateTime::Widen(value, Now()), parts))
        return {};
    std::string out;
    for (const char* p = format; *p && out.size() < 255; ++p) {
        // The test of p[1] comes first because strchr also finds the terminating zero: a lone '%'
        // at the end would count as a directive and the loop would run past the text.
        const bool applied = p[1] && (p[1] == '%' || std::strchr(directives, p[1]));
        if (*p != '%' || !applied) {
            out += *p;
            continue;
        }
        const char directive[3] = {'%', p[1], 0};
        char piece[64];
        const size_t n = std::strftime(piece, sizeof piece, directive, &parts);
        out.append(piece, n);
        ++p;
    }
    // The length is checked only before a piece is added, so the last one can overshoot: 253 bytes
    // and a four-digit year make 257.
    if (out.size() > 255)
        out.resize(255);
    return out;
}
