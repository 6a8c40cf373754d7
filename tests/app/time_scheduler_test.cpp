#include "app/time_scheduler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/sound_seams.h"
#include "app/window_seams.h"

namespace {

// 2024-01-02 at the given local time in a fixed zone nine hours east of UTC, no summer time.
int64_t LocalTime(int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 0;
    tm.tm_mday = 2;
    tm.tm_hour = hour - 9;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<int64_t>(timegm(&tm));
}

class TimeSchedulerTest : public testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        m_oldTz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        ::setenv("TZ", "KST-9", 1);
        ::tzset();
        ResetSoundSeams();
        SoundSeams& seams = GetSoundSeams();
        seams.timeNow = [this] { return m_now; };
        seams.isGameModeCurrent = [this] { return m_inGame; };
        seams.getMsgStr = [](int id) { return "msg " + std::to_string(id); };
        seams.showShutdownNotice = [this](const std::string& text) {
            m_notices.push_back(m_now);
            m_texts.push_back(text);
        };
    }
    void TearDown() override {
        ResetSoundSeams();
        if (m_hadTz) {
            ::setenv("TZ", m_oldTz.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    CShutDownSchedule* AddShutdown(CTimeScheduler& scheduler, int64_t reported) {
        auto task = std::make_unique<CShutDownSchedule>(0, 0, 1);
        task->SetShutdownTime(reported);
        return static_cast<CShutDownSchedule*>(scheduler.AddSchedule(std::move(task)));
    }

    // One scheduler step per second up to the given time.
    void RunUntil(CTimeScheduler& scheduler, int64_t end) {
        while (m_now < end) {
            ++m_now;
            scheduler.Process();
        }
    }

    int64_t m_now = 0;
    bool m_inGame = true;
    std::vector<int64_t> m_notices;
    std::vector<std::string> m_texts;
    std::string m_oldTz;
    bool m_hadTz = false;
};

TEST_F(TimeSchedulerTest, NoticesFallDueBeforeMidnightAndTheTaskGoesAfterTheLast) {
    CTimeScheduler scheduler;
    const int64_t reported = LocalTime(23, 40, 0);
    const int64_t midnight = LocalTime(24, 0, 0);
    m_now = reported; // the local clock agrees with the server
    CShutDownSchedule* task = AddShutdown(scheduler, reported);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->m_start, reported);
    EXPECT_EQ(task->m_targetTime, midnight);
    EXPECT_EQ(task->m_remaining, 1200);
    EXPECT_EQ(task->m_noticeIndex, 1) << "the 30-minute notice is skipped";

    RunUntil(scheduler, midnight + 5);
    // Due once the start plus the interval is earlier than now: the second after each mark.
    std::vector<int64_t> expected;
    for (int offset : {900, 600, 300, 180, 60})
        expected.push_back(midnight - offset + 1);
    EXPECT_EQ(m_notices, expected);
    for (const std::string& t : m_texts)
        EXPECT_EQ(t, "msg 2020");
    EXPECT_EQ(scheduler.Count(), 0u);
}

// Each notice is also printed in the chat, in yellow, so that it stays readable after the
// balloon has gone.
TEST_F(TimeSchedulerTest, EachNoticeIsAlsoAYellowChatLine) {
    struct ChatLines : CAppWindowSeams {
        std::vector<std::pair<std::string, intptr_t>> lines;
        void SendToWindows(int message, intptr_t a, intptr_t b) override {
            if (message == 1)
                lines.emplace_back(reinterpret_cast<const char*>(a), b);
        }
    } chat;
    CAppWindowSeams* const saved = &WindowSeams();
    SetWindowSeams(&chat);
    CTimeScheduler scheduler;
    m_now = LocalTime(23, 56, 0);
    AddShutdown(scheduler, m_now);
    RunUntil(scheduler, LocalTime(24, 0, 0));
    SetWindowSeams(saved);
    const std::pair<std::string, intptr_t> line{"msg 2020", 0x00FFFF};
    EXPECT_EQ(chat.lines, (std::vector<std::pair<std::string, intptr_t>>{line, line}));
}

TEST_F(TimeSchedulerTest, AllSixNoticesWhenReportedEarlyEnough) {
    CTimeScheduler scheduler;
    m_now = LocalTime(20, 0, 0);
    AddShutdown(scheduler, m_now);
    RunUntil(scheduler, LocalTime(24, 0, 0));
    ASSERT_EQ(m_notices.size(), 6u);
    EXPECT_EQ(m_notices[0], LocalTime(23, 30, 1));
    EXPECT_EQ(m_notices[5], LocalTime(23, 59, 1));
}

TEST_F(TimeSchedulerTest, AReportBeforeSixInTheMorningSchedulesNothing) {
    CTimeScheduler scheduler;
    m_now = LocalTime(3, 0, 0);
    CShutDownSchedule* task = AddShutdown(scheduler, m_now);
    EXPECT_EQ(task->m_interval, 0);
    RunUntil(scheduler, m_now + 3600);
    EXPECT_TRUE(m_notices.empty());
    EXPECT_EQ(scheduler.Count(), 1u) << "never due, never finished";
}

TEST_F(TimeSchedulerTest, ANoticeDueDuringLoginIsShownAtTheFirstGameFrame) {
    CTimeScheduler scheduler;
    m_now = LocalTime(23, 49, 0);
    AddShutdown(scheduler, m_now); // 10-minute notice due at 23:50:01
    m_inGame = false;
    RunUntil(scheduler, LocalTime(23, 52, 0));
    EXPECT_TRUE(m_notices.empty());
    m_inGame = true;
    RunUntil(scheduler, LocalTime(23, 52, 1));
    ASSERT_EQ(m_notices.size(), 1u);
    EXPECT_EQ(m_notices[0], LocalTime(23, 52, 1));
}

TEST_F(TimeSchedulerTest, AReportRightOnAMarkStillShowsThatNotice) {
    CTimeScheduler scheduler;
    m_now = LocalTime(23, 50, 0);
    AddShutdown(scheduler, m_now);
    RunUntil(scheduler, LocalTime(24, 0, 0));
    ASSERT_EQ(m_notices.size(), 4u);
    EXPECT_EQ(m_notices[0], LocalTime(23, 50, 2));
    EXPECT_EQ(m_notices[1], LocalTime(23, 55, 1));
}

TEST_F(TimeSchedulerTest, ARepeatingTaskRunsAtMostOnceInSixtySeconds) {
    struct Counting : CSchedule {
        std::vector<int64_t>* runs;
        Counting(std::vector<int64_t>* r) : CSchedule(0, 60, 1), runs(r) {}
        void OnTime(int64_t now) override {
            runs->push_back(now);
            CSchedule::OnTime(now);
        }
    };
    CTimeScheduler scheduler;
    std::vector<int64_t> runs;
    m_now = 1000;
    scheduler.AddSchedule(std::make_unique<Counting>(&runs));
    RunUntil(scheduler, 1400);
    ASSERT_GE(runs.size(), 5u);
    EXPECT_EQ(runs[0], 1061);
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_GE(runs[i] - runs[i - 1], 60);
}

TEST_F(TimeSchedulerTest, AOneOffTaskRunsOnceAndIsDeletedTheStepAfter) {
    struct Flag : CSchedule {
        bool* deleted;
        int* runs;
        Flag(bool* d, int* r) : CSchedule(0, 5, 0), deleted(d), runs(r) {}
        ~Flag() override { *deleted = true; }
        void OnTime(int64_t now) override {
            ++*runs;
            CSchedule::OnTime(now);
        }
    };
    CTimeScheduler scheduler;
    bool deleted = false;
    int runs = 0;
    m_now = 0;
    EXPECT_EQ(scheduler.AddSchedule(nullptr), nullptr);
    scheduler.AddSchedule(std::make_unique<Flag>(&deleted, &runs));
    RunUntil(scheduler, 6);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(deleted);
    RunUntil(scheduler, 7);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(TimeSchedulerTest, OneInstanceAtATime) {
    ASSERT_TRUE(CTimeScheduler::CreateInstance());
    EXPECT_FALSE(CTimeScheduler::CreateInstance());
    EXPECT_NE(CTimeScheduler::GetInstance(), nullptr);
    CTimeScheduler::DeleteInstance();
    EXPECT_EQ(CTimeScheduler::GetInstance(), nullptr);
}

} // namespace
