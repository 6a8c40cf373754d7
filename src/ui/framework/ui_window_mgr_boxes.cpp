// The window manager's message boxes: the error box, the countdown box and the e-mail address
// box, each run modally until it answers.

#include "app/replay_status.h"
#include "app/window_messages.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_makers.h"

namespace {

// What Escape answers a box with.
constexpr int kEscapeAnswer = kNo;

} // namespace

int UIWindowMgr::ErrorMsg(const char* text, int buttonKind, int flag, int passToRunningBox,
                          int timeoutMs, const char* title) {
    // A question that a played record asks was the recording's player's: the viewer is not
    // asked, and the playback does not wait.
    if (g_isReplayPlayback && ReplayStatus().IsInPacketPass())
        return ReplayStatus().RecordedBoxAnswer(kEscapeAnswer);
    if (m_modalBox) {
        if (passToRunningBox)
            m_modalBox->SendMsg(nullptr, kWndMsgReplaceText, reinterpret_cast<intptr_t>(text), 0, 0,
                                0);
        return 139;
    }
    auto make = GetWindowMakers().messageBox;
    UIFrameWnd* box = make ? make(text, buttonKind, flag, timeoutMs, title) : nullptr;
    if (!box)
        return 139;
    return ShowModalBox(box);
}

int UIWindowMgr::ErrorMsgAutoreturn(const char* text, int timeoutMs) {
    if (m_modalBox)
        return 139;
    auto make = GetWindowMakers().countdownBox;
    UIFrameWnd* box = make ? make(text, timeoutMs) : nullptr;
    if (!box)
        return 139;
    return ShowModalBox(box);
}

int UIWindowMgr::EmailAddressBox() {
    if (m_modalBox)
        return 139;
    auto make = GetWindowMakers().emailAddressBox;
    UIFrameWnd* box = make ? make() : nullptr;
    if (!box)
        return 139;
    box->Create(280, 48);
    box->Move(CentreScreenX(185), CentreScreenY(180));
    AddWindow(box);
    ReleaseCapture();
    m_modalBox = box;
    const int result = RunModal(box);
    m_modalBox = nullptr;
    FocusFirstEdit();
    return result;
}
