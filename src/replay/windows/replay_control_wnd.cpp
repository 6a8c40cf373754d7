/*
 * Turns clicks, seek requests and refresh messages into playback control. SendMsg is the hub:
 * button commands become messages to the current mode, while seeks go straight to the replay
 * manager. OnCreate builds the children once, and RefreshTexts reads time and speed from the
 * manager again on every call. The play and pause buttons share one spot and are swapped by a
 * message separate from the clicks.
 */
#include "replay/windows/replay_control_wnd.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "replay/replay_mgr.h"
#include "replay/windows/replay_controls.h"
#include "text/msg_string.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Indexes into m_buttons, which OnCreate fills in the order of kButtonRows, so the enum and the
// table must be changed together.
enum Button { kStop, kEnd, kFaster, kSlower, kPlay, kPause };
// The buttons' control ids.
constexpr int kPlayCode = 354, kPauseCode = 355, kStopCode = 356, kEndCode = 357, kFasterCode = 358,
              kSlowerCode = 359;

struct ButtonRow {
    int code;
    const char* name;
    bool replayButton;
    int x, y; // kReplayAwayX: out of sight
};

const ButtonRow kButtonRows[] = {
    {kStopCode, "replay_stop_", false, 101, 89},
    {kEndCode, "replay_end_", false, 149, 89},
    {kFasterCode, "replay_speedadd_", false, 53, 89},
    {kSlowerCode, "replay_speedmin_", false, 53, 111},
    {kPlayCode, "replay_start_", true, 5, 89},
    {kPauseCode, "replay_pause_", true, kReplayAwayX, 0},
};

struct SpeedRow {
    float factor;
    int msg;
};
const SpeedRow kSpeedLines[] = {{0.25f, 1956}, {0.5f, 1957}, {1.0f, 1958}, {2.0f, 1959},
                                {4.0f, 1960},  {8.0f, 1961}, {16.0f, 1962}};
constexpr int kUnknownSpeedMsg = 1963;

constexpr int kSeekCap = 990;

ReplayLocationSource g_locationSource = nullptr;

void SendMode(int message) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, 0, 0, 0, 0);
}

void PlaceButton(UIWindow* button, int x, int y) {
    if (button)
        button->Move(x, y);
}

} // namespace

void SetReplayLocationSource(ReplayLocationSource source) {
    g_locationSource = source;
}

void UIReplayControlWnd::OnCreate(int, int) {
    for (size_t i = 0; i < std::size(kButtonRows); ++i) {
        const ButtonRow& row = kButtonRows[i];
        m_buttons[i] = MakeReplayButton(this, row.name, row.code, row.replayButton);
        // MakeReplayButton has already put the button out of sight, so the pause button just stays
        // there until the first swap.
        if (row.x != kReplayAwayX)
            PlaceButton(m_buttons[i], row.x, row.y);
    }
    CReplayMgr* replay = CReplayMgr::GetInstance();
    m_bar = new (std::nothrow) UIReplayBarGraph();
    if (m_bar) {
        m_bar->Create(188, 11);
        m_bar->Move(5, 72);
        // The total length is a 32-bit count the bar reads as its maximum.
        m_bar->SetValuePointers(&replay->m_playPosition,
                                reinterpret_cast<const int*>(&replay->GetHeader().totalTime));
        m_bar->m_noWarning = 1;
        AddChild(m_bar);
    }
    const int lineY[4] = {26, 40, kReplayAwayY, 54};
    for (int i = 0; i < 4; ++i) {
        auto* text = new (std::nothrow) UIStaticText();
        if (!text)
            continue;
        text->Create(188, 14);
        text->SetTextColor(100, 100, 200);
        text->Move(i == 2 ? kReplayAwayX : 8, lineY[i]);
        AddChild(text);
        m_texts[i] = text;
    }
    RefreshTexts();
}

void UIReplayControlWnd::OnDraw() {
    DrawBitmap(0, 0, GetUIBitmap(UIPathText("유저인터페이스\\replay_interface\\replay_base.bmp")),
               false);
}

void UIReplayControlWnd::RefreshTexts() {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    char line[160];
    // The position is in milliseconds: 3725000 gives 1, 2 and 5 for hours, minutes and seconds.
    // The total is packed instead, with its first number in the low 16 bits and the others in the
    // next two bytes, so 0x05020001 also gives 1, 2 and 5.
    const uint32_t position = replay->GetReplayTime();
    const uint32_t total = replay->GetPlayTime();
    // Message 1955 serves as the format string, so its text must take six ints in this order.
    std::snprintf(line, sizeof line, GetMsgStr(1955), int(position / 3600000),
                  int(position / 60000 % 60), int(position / 1000 % 60), int(total & 0xFFFF),
                  int(total >> 16 & 0xFF), int(total >> 24 & 0xFF));
    if (m_texts[0])
        m_texts[0]->SetText(line, 0);

    const float factor = replay->m_speed;
    int speedMsg = kUnknownSpeedMsg;
    // Exact comparison works for the listed factors because each is a power of two, which a float
    // holds exactly. A speed off the list, such as 3, keeps the unknown-speed text.
    for (const SpeedRow& row : kSpeedLines)
        if (row.factor == factor)
            speedMsg = row.msg;
    if (m_texts[1])
        m_texts[1]->SetText(GetMsgStr(speedMsg), 0);

    std::string location;
    if (g_modeMgr.GetCurMode() && g_locationSource)
        location = g_locationSource();
    if (m_texts[3])
        m_texts[3]->SetText(location.c_str(), 0);
    // The seek bar draws itself only when asked: without it the bar keeps the position it first
    // showed.
    InvalidateTree();
}

void UIReplayControlWnd::Seek(int pointed, int current) {
    if (pointed <= current)
        return;
    CReplayMgr* replay = CReplayMgr::GetInstance();
    // Dividing before multiplying keeps the product within 32 bits. For a total of 600000, a
    // pointed value of 500 gives 600 * 500 = 300000, while 995 is capped to 990 and gives 594000,
    // so a click at the far end still lands short of it.
    const uint32_t target =
        replay->GetHeader().totalTime / 1000 * uint32_t(std::min(pointed, kSeekCap));
    replay->SeekToMapChange(target);
    replay->SetSeekPosition(int(target));
}

intptr_t UIReplayControlWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                     intptr_t c, intptr_t d) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    switch (message) {
    case kWndMsgConfirm:
    case kWndMsgCancel:
        return SendMsg(this, kWndMsgCommand, message == 0 ? m_confirmCode : m_cancelCode, 0, 0, 0);
    case kWndMsgCommand:
        switch (a) {
        case kPlayCode:
            SendMode(MM_RESUME_REPLAY);
            return 0;
        case kPauseCode:
            SendMode(MM_PAUSE_REPLAY);
            return 0;
        case kStopCode:
            SendMode(MM_END_REPLAY);
            replay->m_speed = 1.0f;
            return 0;
        case kEndCode:
            // After the window is removed, just the local replay pointer and globals are used, no
            // member of this window.
            g_windowMgr.RemoveWindow(this);
            SendMode(MM_STOP_REPLAY);
            replay->m_speed = 1.0f;
            return 0;
        case kFasterCode:
            SendMode(MM_REPLAY_SPEED_UP);
            // Follows the message so that the speed line is read after the mode has had its turn.
            RefreshTexts();
            return 0;
        case kSlowerCode:
            SendMode(MM_REPLAY_SLOW_DOWN);
            RefreshTexts();
            return 0;
        default:
            return UIWindow::SendMsg(sender, message, a, b, c, d);
        }
    case kWndMsgPlayPausedSwap:
        // m_playing tells which button is in place: 0 shows play, 1 shows pause. Each message
        // flips it, so it must be sent once per real change, or the buttons no longer match the
        // playback.
        if (m_playing) {
            PlaceButton(m_buttons[kPlay], 5, 89);
            PlaceButton(m_buttons[kPause], kReplayAwayX, kReplayAwayY);
            m_playing = 0;
        } else {
            PlaceButton(m_buttons[kPause], 5, 89);
            PlaceButton(m_buttons[kPlay], kReplayAwayX, kReplayAwayY);
            m_playing = 1;
        }
        Invalidate();
        return 0;
    case kWndMsgRefreshState:
        RefreshTexts();
        return 0;
    case kWndMsgReplaySeek:
        Seek(int(a), int(b));
        return 0;
    case kWndMsgReplayIgnored:
        return 0;
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
