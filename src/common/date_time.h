#pragma once

#include <cstdint>
#include <string>

struct DateRecord {
    uint16_t year = 0;
    uint16_t month = 0; // 1 to 12
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint32_t reserved = 0;
};

// A 32-bit count of seconds since 1970, as servers and saved records carry it. The calendar is
// local time. The stored 32 bits are read as the time nearest to now that has them, so values
// past January 2038 (negative as signed numbers) still mean the years after it, while a small
// negative value written before 1970 still reads as such.
class DateTime {
public:
    explicit DateTime(int32_t value = 0) : m_time(value) {}

    int32_t Value() const { return m_time; }

    // No step of the program builds a date from its parts; the date keeps it as its interface.
    // Local date and hour, minutes and seconds 0; parts out of range carry over (day 32 is the
    // first of the next month).
    void SetFromDate(int year, int month, int day, int hour);
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    bool IsPast() const;
    // A stored time before 1970 gives the record of the time 0.
    DateRecord ToDateRecord() const;

    // The full time the stored 32 bits stand for, seen from the time `now`.
    static int64_t Widen(int32_t value, int64_t now);

private:
    int32_t m_time;
};

// A stored time in local time through a strftime format that comes from outside (a message
// text): only the date and clock directives a d e b B m y Y H I M S p j and %% are applied; any
// other '%' sequence is written as it stands. At most 255 bytes.
std::string FormatLocalDate(const char* format, int32_t value);
// The same with the directives to apply given (without the '%'); "%%" is always a '%'.
std::string FormatLocalDateWith(const char* format, int32_t value, const char* directives);
