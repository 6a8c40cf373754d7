#include "app/schedule.h"

#include <ctime>

#include "app/sound_seams.h"
#include "app/window_mgr_messages.h"
#include "app/window_seams.h"

CSchedule::CSchedule(int64_t start, int interval, int repeat)
    : m_start(start), m_interval(interval), m_repeat(repeat) {}

void CSchedule::OnTime(int64_t now) {
    if (m_repeat == 0) {
        m_alive = 0;
    } else if (m_repeat == 1) {
        m_start = now;
    }
}

CShutDownSchedule::CShutDownSchedule(int64_t start, int interval, int repeat)
    : CSchedule(start, interval, repeat) {}

void CShutDownSchedule::SetShutdownTime(int64_t reportedTime) {
    m_reportedTime = reportedTime;
    std::time_t t = static_cast<std::time_t>(reportedTime);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return;
    // Early in the morning no shutdown comes that night.
    if (local.tm_hour < 6)
        return;
    std::tm target{};
    target.tm_year = local.tm_year;
    target.tm_mon = local.tm_mon;
    target.tm_mday = local.tm_mday + 1;
    target.tm_isdst = -1;
    std::time_t midnight = std::mktime(&target);
    if (midnight == static_cast<std::time_t>(-1))
        return;
    m_targetTime = static_cast<int64_t>(midnight);
    m_remaining = m_targetTime - reportedTime;
    ChooseNotice();
}

void CShutDownSchedule::ChooseNotice() {
    while (m_noticeIndex < kNoticeCount) {
        if (kNoticeOffsets[m_noticeIndex] <= m_remaining) {
            // A report right on a mark would give interval 0, which is never due, and the
            // whole countdown would be lost: that notice falls due at once instead.
            int64_t wait = m_remaining - kNoticeOffsets[m_noticeIndex];
            m_interval = wait > 0 ? static_cast<int>(wait) : 1;
            return;
        }
        ++m_noticeIndex;
    }
}

void CShutDownSchedule::OnTime(int64_t) {
    if (m_noticeIndex >= kNoticeCount) {
        m_alive = 0;
        return;
    }
    SoundSeams& seams = GetSoundSeams();
    // Outside the game mode the notice waits, still due, for the first game frame.
    if (!seams.isGameModeCurrent())
        return;
    const std::string text = seams.getMsgStr(kNoticeMsgId);
    seams.showShutdownNotice(text);
    WindowSeams().SendToWindows(kWndMgrChatLine, reinterpret_cast<intptr_t>(text.c_str()),
                                kNoticeChatColour);
    ++m_noticeIndex;
    ChooseNotice();
}
