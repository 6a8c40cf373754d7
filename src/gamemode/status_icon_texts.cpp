// The descriptions of the status icons under the mouse: the icon grid at the right edge, the
// lines the data scripts give per status, and the remaining time written into one of them.
// Script texts are formats only for the checked formatter, never for printf.

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>

#include "app/lua_host.h"
#include "gamemode/game_mode.h"
#include "platform/clock.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/status_icon_places.h"
#include "session/status_timers.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// The icon grid in pixels: columns from the right edge leftwards, rows from the top down, each
// cell ending in a gap towards the left and towards the bottom.
constexpr int kGridRightInset = 18;
constexpr int kColumnWidth = 45;
constexpr int kColumnGap = 15;
constexpr int kRowHeight = 35;
constexpr int kRowGap = 5;
constexpr int kGridTop = 168;
constexpr int kBalloonTopOffset = 3;
constexpr int kBalloonGap = 30;
constexpr int kBlankLineBytes = 35;
constexpr int kLayoutSize = 11;
constexpr uint32_t kFrameColour = 0xC0C0C0;
// Statuses the icons never count as running.
constexpr int kHiddenStatusA = 40;
constexpr int kHiddenStatusB = 42;
// A status of this id is shown as the other.
constexpr int kSharedStatus = 42;
constexpr int kSharedAs = 12;
constexpr int kHoursMsg = 1697;
constexpr int kMinutesMsg = 1807;
constexpr int kSecondsMsg = 1808;
// Description lines past this many are not asked for.
constexpr int kMostLines = 64;
const char* const kBlank = " ";

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// Inside the gap at the end of its cell of the given size.
bool InGap(int offset, int size, int gap) {
    const int end = CeilDiv(offset, size) * size;
    return end - gap < offset && offset < end;
}

uint32_t ScriptColour(int red, int green, int blue) {
    return uint32_t(red & 0xFF) | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF) << 16;
}

std::string FirstLine(const UITransBalloonText* balloon) {
    return balloon && !balloon->m_lines.empty() ? balloon->m_lines[0] : std::string();
}

// A line of the script's text; the time line is a format for the time text.
std::string DescriptionLine(const char* text, bool isTimeLine, const std::string& timeText) {
    return isTimeLine ? FormatChecked(text, {timeText}) : std::string(text);
}

} // namespace

bool CGameMode::IsStatusActive(int statusId) const {
    if (statusId == kHiddenStatusA || statusId == kHiddenStatusB)
        return false;
    for (const StatusTimer& timer : g_statusTimers)
        if (timer.statusId == statusId)
            return true;
    return false;
}

std::string CGameMode::GetStatusTimeText(int statusId, int& foundId) const {
    foundId = statusId;
    const StatusTimer* found = nullptr;
    for (const StatusTimer& timer : g_statusTimers) {
        const int shownAs = timer.statusId == kSharedStatus ? kSharedAs : timer.statusId;
        if (shownAs == statusId) {
            found = &timer;
            break;
        }
    }
    if (!found)
        return {};
    foundId = found->statusId;
    if (!HasStatusEnd(*found))
        return {};
    // A status past its end has no time left, never a wrapped-around one.
    uint32_t seconds = 0;
    if (g_isReplayPlayback) {
        const int64_t left =
            int64_t(found->endTime) - int64_t(CReplayMgr::GetInstance()->GetReplayTime());
        seconds = left >= 1000 ? uint32_t(left / 1000) : 0;
    } else {
        const uint32_t end = found->endTime / 1000, now = platform::timeGetTime() / 1000;
        seconds = end > now ? end - now : 0;
    }
    std::string text;
    char part[128];
    if (seconds / 3600 != 0) {
        std::snprintf(part, sizeof part, "%u %s", seconds / 3600, GetMsgStr(kHoursMsg));
        text += part;
    }
    seconds %= 3600;
    if (seconds / 60 != 0) {
        std::snprintf(part, sizeof part, " %u %s", seconds / 60, GetMsgStr(kMinutesMsg));
        text += part;
    }
    if (seconds % 60 != 0) {
        std::snprintf(part, sizeof part, " %u %s", seconds % 60, GetMsgStr(kSecondsMsg));
        text += part;
    }
    return text;
}

void CGameMode::UpdateStatusTooltip(int x, int y) {
    if (m_stateInfoBalloon)
        m_stateInfoBalloon->SetShow(0);
    if (g_statusTimers.empty())
        return;
    int w = 0, h = 0;
    GetScreenSize(w, h);
    const int rows = (h - (kGridTop + 1)) / kRowHeight;
    if (rows <= 0)
        return;
    const int count = int(g_statusTimers.size());
    const int right = w - kGridRightInset;
    const int columns = CeilDiv(count, rows);
    if (x < right - kColumnWidth * columns + kColumnGap || x > right || y < kGridTop ||
        y > rows * kRowHeight + kGridTop) {
        m_statusTooltipId = -1;
        return;
    }
    const int a = right - x, b = y - kGridTop;
    if (InGap(a, kColumnWidth, kColumnGap) || InGap(b, kRowHeight, kRowGap))
        return;
    const int position = (a / kColumnWidth) * rows + b / kRowHeight;
    if (position >= count)
        return;
    const int id = position < kStatusIconPlaces ? g_session.m_statusIconIds[size_t(position)] : -1;
    if (id == -1) {
        m_statusTooltipId = -1;
        if (m_stateInfoBalloon)
            m_stateInfoBalloon->SetText(kBlank, kBlankLineBytes);
        return;
    }
    CLuaHost* host = g_session.m_luaHost;
    int hasLimit = 0, timeLine = -1;
    if (!host || !LuaCall(host, DataScript::GetTimeLimitInfo, "d>dd", id, &hasLimit, &timeLine)) {
        hasLimit = 0;
        timeLine = -1;
    }
    int foundId = id;
    const std::string timeText = hasLimit ? GetStatusTimeText(id, foundId) : std::string();
    if (id == m_statusTooltipId && m_stateInfoBalloon) {
        const std::string first = FirstLine(m_stateInfoBalloon);
        if (!first.empty() && first != kBlank)
            m_stateInfoBalloon->SetShow(1);
    } else {
        BuildStatusTooltip(id, position, rows, timeLine, timeText);
    }
    if (hasLimit && !timeText.empty() && timeLine != -1 && m_stateInfoBalloon && host) {
        const char* text = nullptr;
        if (LuaCall(host, DataScript::GetStateIconDescript, "dd>s", id, timeLine, &text) && text)
            m_stateInfoBalloon->SetLineText(DescriptionLine(text, true, timeText).c_str(),
                                            timeLine - 1);
    }
}

void CGameMode::BuildStatusTooltip(int id, int position, int rows, int timeLine,
                                   const std::string& timeText) {
    if (m_stateInfoBalloon) {
        m_stateInfoBalloon->SetText(kBlank, kBlankLineBytes);
    } else {
        m_stateInfoBalloon = new (std::nothrow) UITransBalloonText();
        if (!m_stateInfoBalloon)
            return;
        m_stateInfoBalloon->Create(50, 50);
        g_windowMgr.AddWindow(m_stateInfoBalloon);
        m_stateInfoBalloon->SetFontHeight(kLayoutSize);
        m_stateInfoBalloon->m_frameColor = kFrameColour;
        m_stateInfoBalloon->SetText(kBlank, kBlankLineBytes);
        m_stateInfoBalloon->SetShow(0);
    }
    CLuaHost* host = g_session.m_luaHost;
    for (int i = 1; host && i <= kMostLines; ++i) {
        const char* text = nullptr;
        int red = 0, green = 0, blue = 0;
        if (!LuaCall(host, DataScript::GetStateIconDescript, "dd>sddd", id, i, &text, &red, &green,
                     &blue) ||
            !text || !*text)
            break;
        const std::string line = DescriptionLine(text, i == timeLine, timeText);
        const uint32_t colour = ScriptColour(red, green, blue);
        if (i == 1 || FirstLine(m_stateInfoBalloon) == kBlank)
            m_stateInfoBalloon->SetColoredText(line.c_str(), colour);
        else
            m_stateInfoBalloon->AddColoredText(line.c_str(), colour);
    }
    if (FirstLine(m_stateInfoBalloon) != kBlank) {
        int w = 0, h = 0;
        GetScreenSize(w, h);
        m_stateInfoBalloon->SetShow(1);
        const int column = position / rows;
        int top = (position % rows) * kRowHeight + kGridTop + kBalloonTopOffset;
        if (top + m_stateInfoBalloon->m_h > h)
            top = h - m_stateInfoBalloon->m_h;
        const int left =
            w - kGridRightInset - kColumnWidth * column - m_stateInfoBalloon->m_w - kBalloonGap;
        m_stateInfoBalloon->Move(left, top);
    }
    m_statusTooltipId = id;
}
