/*
 * Holds a request until the player answers, then passes the answer to the current mode. The
 * alliance box keeps the requester's id from TakeRequest to Answer; the trap box keeps the skill
 * use that kWndMsgGroundSkill brings and joins it with the typed text when OK is pressed. Its
 * confirm and cancel messages are turned into button commands, so both ways of answering end in
 * the same branch.
 */
#include "ui/windows/character/small_dialogs.h"

#include <cstring>
#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/skill_use_records.h"
#include "app/window_messages.h"
#include "text/msg_string.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kAllianceMsg = 74;
constexpr int kAllianceText = 393;
constexpr int kTalkboxTitle = 435, kTalkboxPrompt = 436;
constexpr size_t kGuildNameBytes = 24;

const AcceptBoxKind kAllyBox{kAllyGuildAcceptWnd, kAllianceMsg, kAllianceText, 0, 0, 0, false};

// Without a current mode the message is dropped, and the caller is not told.
void ModeMsg(int message, intptr_t a, intptr_t b = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, a, b, 0, 0);
}

} // namespace

// ---- the alliance request ----

UIAllyGuildAcceptWnd::UIAllyGuildAcceptWnd() : UIExchangeAcceptWnd(kAllyBox) {}

void UIAllyGuildAcceptWnd::TakeRequest(intptr_t a, intptr_t b, intptr_t) {
    m_requesterId = int32_t(a);
    // The name field is 24 bytes and need not end in a zero.
    const char* name = reinterpret_cast<const char*>(b);
    // A null name gives an empty string; strnlen stops at 24 bytes, so a name that fills the field
    // is not read past its end.
    const std::string guild = name ? std::string(name, strnlen(name, kGuildNameBytes)) : "";
    const std::string text = "(" + guild + ")" + GetMsgStr(kAllianceText);
    ShowTexts({text.c_str()});
}

void UIAllyGuildAcceptWnd::Answer(bool yes) {
    // Copied first, since m_requesterId must not be read once the window has been deleted.
    const int32_t id = m_requesterId;
    g_windowMgr.DeleteWindow(kAllyGuildAcceptWnd);
    ModeMsg(MM_ACK_ALLY_GUILD, id, yes ? 1 : 0);
}

// ---- the talk-box trap message ----

void UITalkboxTrapInputWnd::OnCreate(int, int) {
    m_edit = new (std::nothrow) UIEditCtrl();
    if (m_edit) {
        m_edit->Create(240, 16);
        m_edit->Move(22, 50);
        m_edit->SetLimit(kMessageLimit);
        m_edit->SetBackColor(242, 242, 242);
        AddChild(m_edit);
        g_windowMgr.SetFocusEdit(m_edit);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", 189, 96, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", 234, 96, kCancel);
    m_confirmCode = kOk;
}

void UITalkboxTrapInputWnd::OnDraw() {
    const int top = DrawTitleBar(false, "", 0);
    DrawBody(top, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    const char* title = GetMsgStr(kTalkboxTitle);
    // White first, then black one pixel up and to the left, which leaves a light edge on the
    // letters.
    TextOutA(17, 3, title, 0, 0, 12, RGB(255, 255, 255));
    TextOutA(16, 2, title, 0, 0, 12, RGB(0, 0, 0));
    const char* prompt = GetMsgStr(kTalkboxPrompt);
    TextOutA(17, 23, prompt, 0, 0, 12, RGB(255, 255, 255));
    TextOutA(16, 22, prompt, 0, 0, 12, RGB(0, 0, 0));
}

intptr_t UITalkboxTrapInputWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                        intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgGroundSkill:
        // Copies 16 bytes, so a must point to four 32-bit values; a null a keeps the earlier ones.
        if (a)
            std::memcpy(m_use, reinterpret_cast<const void*>(a), sizeof m_use);
        return 0;
    case kWndMsgCommand:
        if (a == kOk) {
            CellSkillTextUse request;
            // The stored order is skill id, cell x, cell y, level.
            request.skillId = m_use[0];
            request.x = m_use[1];
            request.y = m_use[2];
            request.level = m_use[3];
            request.text = m_edit ? m_edit->GetText() : "";
            // The request is a local, so its address is good only until SendMsg returns.
            ModeMsg(MM_REQ_USE_SKILL_TEXT, reinterpret_cast<intptr_t>(&request));
        }
        if (a == kOk || a == kCancel)
            g_windowMgr.RemoveWindow(this);
        return 0;
    case kWndMsgConfirm:
    case kWndMsgCancel:
        return SendMsg(this, kWndMsgCommand, message == 0 ? m_confirmCode : m_cancelCode, 0, 0, 0);
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
