#include "common/date_time.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace {

// A fixed zone without daylight saving: local time is UTC + 9 hours.
class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        m_hadTz = old != nullptr;
        if (old)
            m_oldTz = old;
        setenv("TZ", "KST-9", 1);
        tzset();
    }
    void TearDown() override {
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    bool m_hadTz = false;
    std::string m_oldTz;
};

TEST_F(DateTimeTest, SetFromDateNormalisesOutOfRangeDays) {
    DateTime t;
    t.SetFromDate(2024, 12, 32, 0);
    EXPECT_EQ(t.GetYear(), 2025);
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetDay(), 1);
    EXPECT_EQ(t.GetHour(), 0);
    // 2025-01-01 00:00 at UTC+9 is 2024-12-31 15:00 UTC.
    EXPECT_EQ(t.Value(), 1735657200);
}

TEST_F(DateTimeTest, CalendarPartsAreLocal) {
    DateTime t(1735657200 + 13 * 3600 + 61);
    EXPECT_EQ(t.GetHour(), 13);
    DateRecord r = t.ToDateRecord();
    EXPECT_EQ(r.year, 2025);
    EXPECT_EQ(r.month, 1);
    EXPECT_EQ(r.day, 1);
    EXPECT_EQ(r.hour, 13);
    EXPECT_EQ(r.minute, 1);
    EXPECT_EQ(r.second, 1);
    EXPECT_EQ(r.reserved, 0u);
}

TEST_F(DateTimeTest, NegativeValueGivesTheRecordOfTimeZero) {
    DateRecord r = DateTime(-5).ToDateRecord();
    EXPECT_EQ(r.year, 1970);
    EXPECT_EQ(r.month, 1);
    EXPECT_EQ(r.day, 1);
    EXPECT_EQ(r.hour, 9);
    EXPECT_EQ(r.second, 0);
}

TEST_F(DateTimeTest, IsPast) {
    DateTime past;
    past.SetFromDate(2001, 1, 1, 0);
    EXPECT_TRUE(past.IsPast());
    DateTime future;
    future.SetFromDate(2060, 1, 1, 0);
    EXPECT_FALSE(future.IsPast());
}

TEST_F(DateTimeTest, DatesAfter2038StillReadBack) {
    DateTime t;
    t.SetFromDate(2040, 3, 4, 5);
    EXPECT_LT(t.Value(), 0); // the 32-bit value has wrapped
    EXPECT_EQ(t.GetYear(), 2040);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 4);
    EXPECT_EQ(t.GetHour(), 5);
}

TEST(DateTimeWiden, PicksTheNearestTimeWithTheSameLowBits) {
    const int64_t now2026 = 1798761600; // 2027-01-01 UTC
    EXPECT_EQ(DateTime::Widen(1735657200, now2026), 1735657200);
    EXPECT_EQ(DateTime::Widen(-5, now2026), -5);
    const int64_t now2100 = 4102444800; // 2100-01-01 UTC
    EXPECT_EQ(DateTime::Widen(static_cast<int32_t>(4102444800 - 4294967296), now2100), now2100);
}

} // namespace
