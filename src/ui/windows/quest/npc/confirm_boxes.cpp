/*
 * Two dialogs that turn OK and Cancel into requests to the current mode. The graffiti box first
 * receives the skill use as a message, holds it while the player types, and sends it together with
 * the text. The notice box sends a request number that can be replaced by message before OK is
 * pressed. They differ in lifetime: the graffiti box removes itself after either answer, while the
 * notice box stays open.
 */
#include "ui/windows/quest/npc/confirm_boxes.h"

#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/skill_use_records.h"
#include "app/window_messages.h"
#include "text/msg_string.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kTextGraffitiPrompt = 436;
constexpr int kTextAgree = 0;
constexpr int kViewerAppend = 29;
constexpr int kNoticeRowBytes = 38;

} // namespace

// ---- the graffiti text ----

void UIGraffiStrboxWnd::OnCreate(int, int) {
    m_edit = new (std::nothrow) UIEditCtrl();
    if (m_edit) {
        m_edit->Create(240, 16);
        m_edit->Move(22, 50);
        m_edit->SetLimit(78);
        m_edit->SetBackColor(242, 242, 242);
        AddChild(m_edit);
        g_windowMgr.SetFocusEdit(m_edit);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", 189, 96, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", 234, 96, kCancel);
    m_confirmCode = kOk;
}

void UIGraffiStrboxWnd::OnDraw() {
    const int top = DrawTitleBar(false, "", 0);
    DrawBody(top, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    const char* prompt = GetMsgStr(kTextGraffitiPrompt);
    // White text one pixel right and down, then black over it, gives the prompt a light edge. In
    // the reverse order the white would cover the black.
    TextOutA(17, 23, prompt, 0, 0, 12, RGB(255, 255, 255));
    TextOutA(16, 22, prompt, 0, 0, 12, RGB(0, 0, 0));
}

intptr_t UIGraffiStrboxWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgGroundSkill:
        // Copies the record, so the sender's one may go away while the player types. A null
        // pointer leaves the stored use as it was.
        if (a)
            m_use = *reinterpret_cast<const CellSkillUse*>(a);
        return 0;
    case kWndMsgCommand:
        if (a == kOk) {
            // An empty or forbidden text is the game mode's to refuse.
            CellSkillTextUse request;
            // The request is a local and its text comes from the edit box, so it must be sent
            // before RemoveWindow below. If the edit box could not be made, the text is empty.
            request.skillId = m_use.skillId;
            request.x = m_use.x;
            request.y = m_use.y;
            request.level = m_use.level;
            request.text = m_edit ? m_edit->GetText() : "";
            if (CMode* mode = g_modeMgr.GetCurMode())
                mode->SendMsg(MM_REQ_USE_SKILL_TEXT, reinterpret_cast<intptr_t>(&request), 0, 0, 0);
        }
        // Cancel sends the mode nothing. Commands with other ids leave the box open.
        if (a == kOk || a == kCancel)
            g_windowMgr.RemoveWindow(this); // deletes this window
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the notice ----

void UINoticeConfirmWnd::OnCreate(int w, int h) {
    MakeStateButton(this, "유저인터페이스\\btn_ok", 189, 96, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", 234, 96, kCancel);
    // The viewer keeps 10 pixels free on both sides and 33 below for the buttons: a 280 by 120 box
    // gives it 260 by 65.
    m_viewer = MakeTextViewer(this, 10, 22, w - 20, h - 55);
    if (m_viewer)
        m_viewer->SendMsg(this, kViewerAppend, reinterpret_cast<intptr_t>(GetMsgStr(kTextAgree)),
                          kNoticeRowBytes, 0, 0);
    m_confirmCode = kOk;
}

void UINoticeConfirmWnd::OnDraw() {
    DrawBitmap(0, 0, LoadUIBitmap("유저인터페이스\\win_msgbox.bmp"), false);
}

intptr_t UINoticeConfirmWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                     intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand: {
        // With no current mode neither button has any effect.
        CMode* mode = g_modeMgr.GetCurMode();
        if (!mode)
            return 0;
        // The box stays: its opener closes it.
        if (a == kOk)
            mode->SendMsg(m_okRequest, 0, 0, 0, 0);
        else if (a == kCancel)
            mode->SendMsg(MM_QUIT, 0, 0, 0, 0);
        return 0;
    }
    case kWndMsgListSetUp:
        // Replaces kDefaultOkRequest, which is what OK sends if this message never comes.
        m_okRequest = int(a);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
