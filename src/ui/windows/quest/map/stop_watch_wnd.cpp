/*
 * Runs a stopwatch whose state, start time, laps and list switch sit in the global g_stopWatch,
 * while the window only holds controls that show them. Button clicks arrive in SendMsg as
 * commands, which change the state and then call PlaceButtons to offer the buttons that fit it.
 * While the watch runs, OnDraw works out the elapsed time from the clock and writes it into the
 * text control. A new window picks up a running or stopped watch and rebuilds the lap list from
 * the stored laps.
 */
#include "ui/windows/quest/map/stop_watch_wnd.h"

#include <iterator>
#include <new>

#include "app/window_messages.h"
#include "common/format.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/list_box.h"
#include "ui/controls/static_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

StopWatchState g_stopWatch;

namespace {

constexpr int kCmdStart = 373, kCmdStop = 374, kCmdReStart = 375, kCmdRecord = 376;
constexpr int kCmdInit = 377, kCmdExit = 378, kCmdListOn = 311, kCmdListOff = 312;
constexpr int kLapListId = 148;
constexpr int kFullW = 167, kFullH = 93, kBarH = 34;
// Controls not in use are parked here, outside the window's area, instead of being destroyed.
constexpr int kAwayX = -100, kAwayY = -100;
constexpr char kZeroTime[] = "00:00:00:00";

struct ButtonRow {
    const char* name;
    int id;
    const char* toolTip;
};
// In the order of UIStopWatchWnd::ButtonIndex.
constexpr ButtonRow kButtonRows[] = {
    {"btn_start_", kCmdStart, "Start"},
    {"btn_stop_", kCmdStop, "Stop"},
    {"btn_start_", kCmdReStart, "ReStart"},
    {"btn_save_", kCmdRecord, "Record"},
    {"btn_setup_", kCmdInit, "Init"},
    {"btn_close_", kCmdExit, "Exit"},
    {"btn_ListOn_", kCmdListOn, "Record Time List On"},
    {"btn_ListOff_", kCmdListOff, "Record Time List Off"},
};

// Per state: the button at (83, 5), whether it is enabled, the one at (109, 5), whether it is
// enabled; the other three of the five are put away.
struct StateRow {
    int first;
    int second;
    bool secondEnabled;
};
// Indexed by StopWatchState::m_state, so the order must be reset, running, stopped.
constexpr StateRow kStateRows[] = {
    {UIStopWatchWnd::kStart, UIStopWatchWnd::kRecord, false},
    {UIStopWatchWnd::kStop, UIStopWatchWnd::kRecord, true},
    {UIStopWatchWnd::kReStart, UIStopWatchWnd::kInit, true},
};
constexpr int kStateButtons[] = {UIStopWatchWnd::kStart, UIStopWatchWnd::kStop,
                                 UIStopWatchWnd::kReStart, UIStopWatchWnd::kRecord,
                                 UIStopWatchWnd::kInit};

// The window's layers, outermost first: a filled rounded box, then four rounded outlines.
constexpr uint32_t kFill = 0xF5B899;
// Drawn from the edge inwards, each one pixel further in than the one before.
constexpr uint32_t kOutlines[] = {0x945A63, 0xF7C6AD, 0xFFFFFF, 0xAD7B84};

std::string ReplayButtonPicture(const char* name, const char* suffix) {
    return std::string(CodePageLiteral("유저인터페이스\\replay_interface\\", 949)) + name + suffix;
}

// Moves the button out of the window and disables it as well. A null button is accepted because
// OnCreate leaves the slot empty when an allocation fails.
void PutAway(UIBitmapButton* button) {
    if (!button)
        return;
    button->Move(kAwayX, kAwayY);
    button->SetDisabled(1);
}

void PutAt(UIBitmapButton* button, int x, int y, bool enabled) {
    if (!button)
        return;
    button->Move(x, y);
    button->SetDisabled(enabled ? 0 : 1);
}

} // namespace

// Splits milliseconds into hours, minutes, seconds and hundredths: 3723450 gives 01:02:03:45. With
// a lap index it also reads g_stopWatch.m_laps to find the lap's own length.
std::string FormatStopwatchTime(uint32_t ms, int lap) {
    const unsigned h = ms / 3600000, m = (ms / 60000) % 60, s = (ms / 1000) % 60,
                   c = (ms % 1000) / 10;
    if (lap < 0)
        return FormatString("%02u:%02u:%02u:%02u", h, m, s, c);
    const std::vector<uint32_t>& laps = g_stopWatch.m_laps;
    // The lap itself need not be stored yet, only the one before it, so an index equal to the
    // list's size is valid. With laps {5000}, a time of 12340 as lap 1 gives a length of 7340,
    // shown as -00:07:34. Lap 0 counts from zero.
    const uint32_t before = lap > 0 && size_t(lap) <= laps.size() ? laps[size_t(lap) - 1] : 0;
    const uint32_t d = ms - before;
    return FormatString("%02u:%02u:%02u:%02u -%02u:%02u:%02u", h, m, s, c, (d / 60000) % 60,
                        (d / 1000) % 60, (d % 1000) / 10);
}

UIStopWatchWnd::UIStopWatchWnd() {
    // Only a reset watch is cleared. In the running or stopped state the values belong to a
    // measurement that the new window has to continue.
    if (g_stopWatch.m_state == 0) {
        g_stopWatch.m_startTime = 0;
        g_stopWatch.m_elapsed = 0;
        g_stopWatch.m_laps.clear();
        g_stopWatch.m_listShown = false;
    }
}

bool UIStopWatchWnd::IsPlayerInfoWnd() {
    return true;
}

// Creates all eight buttons parked, then the time text and the lap list, and last lets ShowList
// and PlaceButtons bring in what the stored state calls for. Those two work on the controls, so
// they must come after them.
void UIStopWatchWnd::OnCreate(int, int) {
    for (size_t i = 0; i < std::size(kButtonRows); ++i) {
        auto* button = new (std::nothrow) UIBitmapButton();
        if (!button)
            continue;
        const ButtonRow& row = kButtonRows[i];
        const std::string up = ReplayButtonPicture(row.name, "a.bmp");
        button->SetBitmapName(up.c_str(), 0);
        button->SetBitmapName(up.c_str(), 1);
        button->SetBitmapName(ReplayButtonPicture(row.name, "b.bmp").c_str(), 2);
        button->Create(button->m_widest, button->m_tallest);
        button->Move(kAwayX, kAwayY);
        button->m_id = row.id;
        button->SetToolTip(row.toolTip);
        AddChild(button);
        // The slot number is the row number, so kButtonRows and ButtonIndex must keep the same
        // order.
        m_buttons[i] = button;
    }
    PutAt(m_buttons[kExit], 135, 5, true);
    PutAt(m_buttons[kListOn], 11, 19, true);
    if (m_buttons[kListOff])
        m_buttons[kListOff]->SetDisabled(1);

    m_timeText = new (std::nothrow) UIStaticText();
    if (m_timeText) {
        m_timeText->Create(70, 12);
        m_timeText->Move(10, 7);
        m_timeText->SetTextColor(255, 255, 255);
        const uint32_t elapsed = g_stopWatch.m_elapsed;
        m_timeText->SetText(elapsed ? FormatStopwatchTime(elapsed, -1).c_str() : kZeroTime, 0);
        AddChild(m_timeText);
    }
    m_lapList = new (std::nothrow) UIListBox();
    if (m_lapList) {
        m_lapList->CreateAt(6, 40, 155, 48, 0);
        m_lapList->m_id = kLapListId;
        for (int& channel : m_lapList->m_backRgb)
            channel = 240;
        AddChild(m_lapList);
        m_lapList->Move(kAwayX, kAwayY);
        // Rebuilt rows carry no row number: only rows recorded while the window is open do.
        const std::vector<uint32_t>& laps = g_stopWatch.m_laps;
        // All laps are already stored here, so lap i finds its predecessor at i - 1, and the
        // rebuilt times match those shown when the laps were recorded.
        for (size_t i = 0; i < laps.size(); ++i)
            m_lapList->AddItem(FormatStopwatchTime(laps[i], int(i)).c_str());
    }
    // Goes through the command so that ShowList sets the window's height, the list's place and the
    // matching list button together.
    SendMsg(this, kWndMsgCommand, g_stopWatch.m_listShown ? kCmdListOn : kCmdListOff, 0, 0, 0);
    PlaceButtons();
    Invalidate();
}

void UIStopWatchWnd::PlaceButtons() {
    // A state outside 0 to 2 is shown as reset, which keeps the table index in range.
    const int state =
        g_stopWatch.m_state >= 0 && g_stopWatch.m_state <= 2 ? g_stopWatch.m_state : 0;
    const StateRow& row = kStateRows[state];
    for (int index : kStateButtons)
        if (index != row.first && index != row.second)
            PutAway(m_buttons[index]);
    PutAt(m_buttons[row.first], 83, 5, true);
    PutAt(m_buttons[row.second], 109, 5, row.secondEnabled);
    // The refresh message redraws the window together with its children.
    SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
}

// Switches between the bar alone, 34 high, and the bar with the list, 93 high. The choice is kept
// in g_stopWatch so that a remade window opens the same way, and the two list buttons take turns
// at one spot.
void UIStopWatchWnd::ShowList(bool shown) {
    Resize(kFullW, shown ? kFullH : kBarH);
    g_stopWatch.m_listShown = shown;
    if (m_lapList) {
        if (shown)
            m_lapList->Move(6, 40);
        else
            m_lapList->Move(kAwayX, kAwayY);
    }
    PutAt(m_buttons[shown ? kListOff : kListOn], 11, 19, true);
    PutAway(m_buttons[shown ? kListOn : kListOff]);
}

void UIStopWatchWnd::DrawLayers(int y, int h) {
    FillRoundBox(0, y, m_w, h, kFill);
    // Each outline loses a pixel on every side: for the 34-high bar, outline 3 starts at y + 3 and
    // is 28 high.
    for (int i = 0; i < int(std::size(kOutlines)); ++i)
        DrawRoundFrame(i, y + i, m_w - 2 * i, h - 2 * i, kOutlines[i]);
}

void UIStopWatchWnd::OnDraw() {
    ClearDC(0xFFFF00FF);
    DrawLayers(0, kBarH);
    // The list gets its own box below the bar, 93 - 34 = 59 high.
    if (g_stopWatch.m_listShown)
        DrawLayers(kBarH, m_h - kBarH);
    if (g_stopWatch.m_state == 1) {
        // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFF00 to
        // 0x00000100 it gives 512.
        g_stopWatch.m_elapsed = platform::timeGetTime() - g_stopWatch.m_startTime;
        if (m_timeText)
            m_timeText->SetText(FormatStopwatchTime(g_stopWatch.m_elapsed, -1).c_str(), 0);
    }
}

intptr_t UIStopWatchWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                 intptr_t d) {
    StopWatchState& watch = g_stopWatch;
    if (message == kWndMsgAddEntry) {
        if (m_lapList && a) {
            // Counts the rows already in the list, rebuilt ones included, so a third row becomes
            // (03).
            const int number = int(m_lapList->m_rows.size()) + 1;
            const char* text = reinterpret_cast<const char*>(a);
            m_lapList->AddItem(FormatString("(%02d)%s", number, text).c_str());
        }
        return 0;
    }
    if (message == kWndMsgRefreshState) {
        InvalidateTree();
        return 0;
    }
    if (message != kWndMsgCommand)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case kCmdStart:
        watch.m_elapsed = 0;
        watch.m_startTime = platform::timeGetTime();
        watch.m_state = 1;
        PlaceButtons();
        break;
    // The clock is not read here. The watch keeps the elapsed time of the last draw or lap, and a
    // restart continues from that value.
    case kCmdStop:
        watch.m_state = 2;
        PlaceButtons();
        break;
    case kCmdReStart:
        // Moves the start forward so that the pause does not count: at clock 20000 with 5000
        // elapsed the start becomes 15000, and the next reading goes on from 5000.
        watch.m_startTime = platform::timeGetTime() - watch.m_elapsed;
        watch.m_state = 1;
        PlaceButtons();
        break;
    case kCmdRecord: {
        // Laps are taken while the watch runs; its button is off in the other states.
        if (watch.m_state != 1)
            break;
        watch.m_elapsed = platform::timeGetTime() - watch.m_startTime;
        // Formatted before the lap is stored, so that the list's size is the new lap's index and
        // the last stored lap is its predecessor. Stored first, the lap would be measured against
        // itself.
        const std::string text = FormatStopwatchTime(watch.m_elapsed, int(watch.m_laps.size()));
        watch.m_laps.push_back(watch.m_elapsed);
        // The text is a local string passed by address. That works because the message is handled,
        // and the row text built from it, before SendMsg returns.
        SendMsg(this, kWndMsgAddEntry, reinterpret_cast<intptr_t>(text.c_str()), 0, 0, 0);
        break;
    }
    case kCmdInit:
        if (m_timeText)
            m_timeText->SetText(kZeroTime, 0);
        if (m_lapList)
            m_lapList->ClearItems();
        // m_elapsed is left as it is, because both the start command and the constructor in state
        // 0 set it to zero.
        watch.m_laps.clear();
        watch.m_state = 0;
        PlaceButtons();
        break;
    case kCmdExit:
        // The window still comes back after the next map change: only "/stopwatch" ends that.
        watch.m_state = 0;
        watch.m_laps.clear();
        // Comes last, so that nothing after it uses the window's members.
        g_windowMgr.DeleteWindow(kStopWatchWnd);
        break;
    case kCmdListOn:
        ShowList(true);
        break;
    case kCmdListOff:
        ShowList(false);
        break;
    default:
        break;
    }
    return 0;
}
