#pragma once
// Timed tasks run by the time scheduler at wall-clock times in whole seconds (64-bit).

#include <cstdint>

class CSchedule {
public:
    CSchedule(int64_t start, int interval, int repeat);
    // Runs the task. The base ends a one-off task and restarts the wait of a repeating one.
    virtual void OnTime(int64_t now);
    virtual ~CSchedule() = default;

    bool IsDue(int64_t now) const { return m_interval > 0 && m_start + m_interval < now; }

    int64_t m_start;
    int m_interval; // seconds
    int m_repeat;   // 0 once, 1 repeatedly
    uint8_t m_alive = 1;
    int m_reserved = 0;
};

// Counts down to the next local midnight after the server's reported time and shows a notice
// 30, 15, 10, 5, 3 and 1 minutes before it.
class CShutDownSchedule : public CSchedule {
public:
    static constexpr int kNoticeCount = 6;
    static constexpr int kNoticeOffsets[kNoticeCount] = {1800, 900, 600, 300, 180, 60};
    static constexpr int kNoticeMsgId = 2020;
    static constexpr intptr_t kNoticeChatColour = 0x00FFFF; // yellow

    CShutDownSchedule(int64_t start, int interval, int repeat);
    void OnTime(int64_t now) override;
    ~CShutDownSchedule() override = default;

    void SetShutdownTime(int64_t reportedTime);

    int64_t m_reportedTime = 0;
    int64_t m_targetTime = 0;
    int64_t m_remaining = 0; // from the reported time to the target
    int m_noticeIndex = 0;

private:
    void ChooseNotice();
};
