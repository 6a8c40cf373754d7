/*
 * Asks the player for a number or a text on behalf of an NPC and sends the answer to the current
 * mode with the NPC's id. The text dialog builds on the number dialog, sharing its parts and owner
 * message, but handles commands itself. Neither makes a Cancel button, and an empty box is not
 * accepted. The owner message must come after creation, which resets the id.
 */
#include "ui/windows/quest/npc/npc_input_wnd.h"

#include <climits>
#include <cstdlib>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "text/msg_string.h"
#include "text/word_filter.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kNumberLimit = 12;
constexpr int kTextLimit = 70;
constexpr int kTextCaptionVietnam = 928;
constexpr int kTextForbidden = 14;
// Windows colour order, with red in the lowest byte.
constexpr uint32_t kRed = 0x0000FF;

void ToMode(int message, intptr_t a, intptr_t b) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, 0, 0);
}

} // namespace

// ---- the number ----

int UINpcEditDialogWnd::ReadNumber(const char* text) {
    // Null or text without leading digits gives 0. Where long is 32 bits, strtol itself stops at
    // the ends of the range and the tests below never apply; where it is wider, they turn
    // 999999999999 into 2147483647.
    const long value = std::strtol(text ? text : "", nullptr, 10);
    // Twelve digits can pass the int range; hold them to its ends.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

const char* UINpcEditDialogWnd::Caption(int serviceType) {
    if (serviceType == kServiceBrazil)
        return "Insira o Numero";
    if (serviceType == kServiceVietnam)
        return GetMsgStr(kTextCaptionVietnam);
    return "Input number ";
}

void UINpcEditDialogWnd::MakeParts(int w, int h, int limit, const char* text) {
    m_edit = new (std::nothrow) UIEditCtrl();
    if (m_edit) {
        m_edit->Create(w - 77, 16);
        m_edit->Move(15, 22);
        m_edit->SetLimit(limit);
        m_edit->SetBackColor(232, 232, 232);
        m_edit->SetText(text);
        AddChild(m_edit);
        g_windowMgr.SetFocusEdit(m_edit);
        m_edit->SelectAll(); // typing replaces the "0"
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 55, h - 32, kOk);
    // Stands for no owner until kWndMsgSetOwner arrives; an id set before this point would be
    // lost.
    m_npcId = -1;
    m_confirmCode = kOk;
}

void UINpcEditDialogWnd::OnCreate(int w, int h) {
    MakeParts(w, h, kNumberLimit, "0");
}

void UINpcEditDialogWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
    TextOutA(15, 6, Caption(g_serviceType), 0, 0, 12, 0);
}

intptr_t UINpcEditDialogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                     intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        RecordReplayMsg(a, b, c, d);
        // With an empty box OK does nothing and the dialog stays open.
        if (a == kOk && m_edit && m_edit->GetTextLength() > 0) {
            // The text is read and sent first, since deleting the window also ends the use of
            // m_edit and m_npcId.
            ToMode(MM_REQ_INPUT_NUMBER, m_npcId, ReadNumber(m_edit->GetText()));
            g_windowMgr.DeleteWindow(kNpcEditDialogWnd); // deletes this window
        }
        return 0;
    case kWndMsgSetOwner:
        m_npcId = int(a);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the text ----

void UINpcTextEditDialogWnd::OnCreate(int w, int h) {
    MakeParts(w, h, kTextLimit, "");
}

void UINpcTextEditDialogWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
}

intptr_t UINpcTextEditDialogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                         intptr_t c, intptr_t d) {
    // Commands must not reach the base class, which would read the text as a number. The owner
    // message does go there.
    if (message != kWndMsgCommand)
        return UINpcEditDialogWnd::SendMsg(sender, message, a, b, c, d);
    RecordReplayMsg(a, b, c, d);
    if (!m_edit)
        return 0;
    // A played-back answer stands in for the text the player typed then.
    if (ReplayStatus().GetState() == kReplayPlayingState)
        m_edit->SetText(CodePageLiteral("임시", 949));
    if (a != kOk || m_edit->GetTextLength() == 0)
        return 0;
    if (g_wordFilter.IsClean(m_edit->GetText())) {
        // The mode gets a pointer to the edit box's own text, so the window may be deleted only
        // after the call.
        ToMode(MM_REQ_INPUT_TEXT, m_npcId, reinterpret_cast<intptr_t>(m_edit->GetText()));
        g_windowMgr.DeleteWindow(kNpcTextEditDialogWnd); // deletes this window
        return 0;
    }
    // A refused text stays in the open dialog, now in red, so the player can change it and press
    // OK again. Nothing is sent to the mode.
    m_edit->SetTextColor(255, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(kTextForbidden)),
                        kRed, 0, 0);
    return 0;
}
