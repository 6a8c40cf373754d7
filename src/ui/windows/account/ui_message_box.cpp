/*
 * Two modal boxes that show a text, optionally count down, and answer by storing a code in the
 * window manager's m_modalResult. Init must run first: it starts the countdown, builds the
 * controls and sets the confirm and cancel codes. After that OnProcess advances the countdown once
 * per frame through the shared Countdown helper, which reprints the text when the seconds change
 * and answers Yes when time is up. Button commands reach SendMsg and store their own code as the
 * answer.
 */
#include "ui/windows/account/ui_message_box.h"

#include <new>

#include "app/replay_status.h"
#include "app/window_messages.h"
#include "platform/clock.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr size_t kCountdownBuffer = 512;
constexpr int kBoxWidth = 280;
constexpr int kBoxHeight = 120;

// Rounds up so that a started second still counts: 1 ms and 1000 ms give 1, 1001 ms gives 2, and
// only 0 gives 0. The sum is 64-bit because adding 999 to a value near the 32-bit limit would
// wrap.
int SecondsRoundedUp(uint32_t ms) {
    return int((uint64_t(ms) + 999) / 1000);
}

void ShowText(UITextViewer* viewer, const std::string& text) {
    ShowViewerText(viewer, text.c_str());
}

// The countdown members both boxes share.
struct Countdown {
    // References, so that a temporary Countdown made for one call changes the box's own members.
    // The initialiser lists rely on this order; swapping start and deadline there would still
    // compile.
    int& on;
    uint32_t& start;
    uint32_t& deadline;
    int& shownSeconds;
    std::string& format;
    std::string& shownText;

    void Begin(const char* text, int timeoutMs) {
        format = text ? text : "";
        shownText = format;
        start = platform::timeGetTime();
        deadline = start + uint32_t(timeoutMs);
        shownSeconds = SecondsRoundedUp(uint32_t(timeoutMs));
        // A time-out of 0 means no countdown: the text is then shown exactly as given, with any
        // "%d" or "%%" left in place.
        on = timeoutMs != 0 ? 1 : 0;
        if (on)
            shownText = FormatCountdown(format, shownSeconds);
    }
    // One frame: the time-out answers Yes; a change of the seconds reprints the text.
    void Step(UITextViewer* viewer, uint32_t now) {
        // This check also guards the subtraction below, which is unsigned. At now == deadline the
        // box still shows 0 seconds; the answer comes on a later frame.
        if (now > deadline) {
            g_windowMgr.m_modalResult = kBoxYes;
            on = 0;
            return;
        }
        const int left = SecondsRoundedUp(deadline - now);
        // The viewer is refilled only when the number changes, not on each frame. With a 5000 ms
        // time-out it shows 5 until 1000 ms have passed, then 4.
        if (left != shownSeconds) {
            shownSeconds = left;
            shownText = FormatCountdown(format, left);
            ShowText(viewer, shownText);
        }
    }
};

} // namespace

std::string FormatCountdown(const std::string& format, int seconds) {
    std::string out;
    bool numberDone = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            // Only the first "%d" becomes the number. With 5 seconds, "100%% in %d, %d" gives
            // "100% in 5, %d"; a lone "%" at the end is copied as it is.
            if (format[i + 1] == 'd' && !numberDone) {
                out += std::to_string(seconds);
                numberDone = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    if (out.size() >= kCountdownBuffer)
        out.resize(kCountdownBuffer - 1);
    return out;
}

// ---- UIMessageBox ----

UIMessageBox::UIMessageBox() = default;
UIMessageBox::~UIMessageBox() = default;

void UIMessageBox::Init(const char* text, int kind, int defaultYes, int timeoutMs,
                        const char* title) {
    m_title = title ? title : "";
    // Begin comes before the viewer is filled because it works out m_shownText, including the
    // first count of seconds.
    Countdown{m_countdownOn, m_startTime, m_deadline, m_shownSeconds, m_format, m_shownText}.Begin(
        text, timeoutMs);
    Create(kBoxWidth, kBoxHeight);
    Move(CentreScreenX(185), CentreScreenY(180));
    m_viewer = MakeTextViewer(this, 10, 22, 260, 65);
    ShowText(m_viewer, m_shownText);
    m_confirmCode = kind == 2 ? kBoxNo : kBoxCancel;
    m_cancelCode = kBoxDefault;
    switch (kind) {
    case 0:
        MakeStateButton(this, "유저인터페이스\\btn_ok", 189, 96, kBoxOk);
        m_confirmCode = kBoxOk;
        break;
    // The pictures say OK and Cancel but the codes are Yes and No, so callers of this kind must
    // test for Yes. defaultYes only picks the answer of the confirm message; cancelling gives No.
    case 2:
        MakeStateButton(this, "유저인터페이스\\btn_ok", 189, 96, kBoxYes);
        MakeStateButton(this, "유저인터페이스\\btn_cancel", 234, 96, kBoxNo);
        m_confirmCode = defaultYes ? kBoxYes : kBoxNo;
        m_cancelCode = kBoxNo;
        break;
    case 4:
        MakeStateButton(this, "유저인터페이스\\btn_cancel", 234, 96, kBoxCancel);
        m_confirmCode = kBoxCancel;
        break;
    // Any other kind gets no button at all.
    default:
        m_confirmCode = kBoxCancel;
        break;
    }
}

void UIMessageBox::OnProcess() {
    UIFrameWnd::OnProcess();
    if (!m_countdownOn)
        return;
    const uint32_t now = platform::timeGetTime();
    Countdown{m_countdownOn, m_startTime, m_deadline, m_shownSeconds, m_format, m_shownText}.Step(
        m_viewer, now);
}

void UIMessageBox::OnDraw() {
    DrawTitleBar(true, m_title.c_str(), 0);
    DrawBody(17, 0, nullptr);
}

intptr_t UIMessageBox::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (ReplayStatus().IsRecording())
            RecordReplayMsg(a, b, c, d);
        g_windowMgr.m_modalResult = int(a);
        return 0;
    case kWndMsgReplaceText:
        // Only the viewer changes. While a countdown runs, the next change of the seconds prints
        // m_format again over this text.
        ShowViewerText(m_viewer, reinterpret_cast<const char*>(a));
        return 0;
    case kWndMsgNewFormat:
        // The new format is only stored; it reaches the screen when Step next sees the seconds
        // change.
        m_format = a ? reinterpret_cast<const char*>(a) : "";
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- UIMessageBoxAutoreturn ----

UIMessageBoxAutoreturn::UIMessageBoxAutoreturn() = default;
UIMessageBoxAutoreturn::~UIMessageBoxAutoreturn() = default;

void UIMessageBoxAutoreturn::Init(const char* text, int timeoutMs) {
    Countdown{m_countdownOn, m_startTime, m_deadline, m_shownSeconds, m_format, m_shownText}.Begin(
        text, timeoutMs);
    // Kept apart from m_shownSeconds, which counts down, because the bar needs the full length as
    // its divisor. It must be read after Begin has set it.
    m_totalSeconds = m_shownSeconds;
    Create(kBoxWidth, kBoxHeight);
    Move(CentreScreenX(185), CentreScreenY(180));
    m_viewer = MakeTextViewer(this, 10, 22, 260, 48);
    ShowText(m_viewer, m_shownText);
    m_bar = new (std::nothrow) UIBarGraph2();
    if (m_bar) {
        m_bar->Create(240, 15);
        // With a box height of 120 the bar starts at 70, right where the viewer ends (22 + 48),
        // and ends at 85, above the button at 96.
        m_bar->Move(20, m_h - 50);
        m_bar->SetPercent(0.0f);
        uint8_t r = 0, g = 0, b = 0;
        ColorChipRGB(18, 2, r, g, b);
        m_bar->m_backRgb[0] = r, m_bar->m_backRgb[1] = g, m_bar->m_backRgb[2] = b;
        ColorChipRGB(22, 2, r, g, b);
        m_bar->m_barRgb[0] = r, m_bar->m_barRgb[1] = g, m_bar->m_barRgb[2] = b;
        AddChild(m_bar);
    }
    MakeStateButton(this, "유저인터페이스\\btn_cancel", 234, 96, kBoxCancel);
    m_confirmCode = kBoxCancel;
    m_cancelCode = kBoxDefault;
}

void UIMessageBoxAutoreturn::OnProcess() {
    UIFrameWnd::OnProcess();
    if (!m_countdownOn)
        return;
    const uint32_t now = platform::timeGetTime();
    Countdown{m_countdownOn, m_startTime, m_deadline, m_shownSeconds, m_format, m_shownText}.Step(
        m_viewer, now);
    // Step may just have ended the countdown, so the flag is tested again; past the deadline the
    // share would exceed 100.
    if (m_countdownOn && m_bar && m_totalSeconds > 0) {
        const uint32_t total = uint32_t(m_totalSeconds) * 1000u;
        // Adding the total before subtracting the deadline gives the elapsed time without going
        // below zero, since the total is the time-out rounded up. For 10000 ms, 2500 ms after the
        // start, it is 2500 * 100 / 10000 = 25.
        m_bar->SetPercent(float((now + total - m_deadline) * 100u / total));
    }
}

void UIMessageBoxAutoreturn::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\win_msgbox.bmp"), false);
}

intptr_t UIMessageBoxAutoreturn::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t,
                                         intptr_t) {
    // The base class is not called, so any other message, such as one replacing the text, is
    // dropped with 0.
    switch (message) {
    case kWndMsgConfirm:
        SendMsg(this, 6, m_confirmCode, 0, 0, 0);
        break;
    case kWndMsgCancel:
        // A cancel code of 0 makes the cancel message do nothing.
        if (m_cancelCode != 0)
            SendMsg(this, 6, m_cancelCode, 0, 0, 0);
        break;
    case kWndMsgCommand:
        g_windowMgr.m_modalResult = int(a);
        break;
    default:
        break;
    }
    return 0;
}
