/*
 * Builds the small guild boxes and turns their buttons into guild requests or window closings. The
 * helper opens and closes the tips and the creation box, keeps that box at its side and fades it
 * during a drag. The name box and the reason boxes read their edit field on OK and hand the text
 * to GuildModeMsg as a pointer to a local string, which is valid only for the length of the call.
 */
#include "ui/windows/social/guild/guild_dialogs.h"

#include <new>
#include <string>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "platform/clock.h"
#include "text/msg_string.h"
#include "text/word_filter.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/social/guild/guild_wnd.h"

namespace {

constexpr int kTips = 297, kCreate = 401;
constexpr int kFont = 12;
constexpr size_t kGuildNameBytes = 23, kReasonBytes = 39;
constexpr uint32_t kRed = 255;

UIEditCtrl* MakeEdit(UIWindow* parent, int x, int y, int w, int h, int limit, int grey) {
    auto* edit = new (std::nothrow) UIEditCtrl();
    if (!edit)
        return nullptr;
    edit->Create(w, h);
    edit->Move(x, y);
    edit->SetBackColor(grey, grey, grey);
    edit->SetLimit(limit);
    parent->AddChild(edit);
    return edit;
}

// Closes the window if it is open, otherwise makes it. made is not written when the window is
// closed, so the caller must set its pointer to null beforehand.
void Toggle(int id, UIWindow** made) {
    if (g_windowMgr.GetWindow(id)) {
        g_windowMgr.DeleteWindow(id);
        return;
    }
    UIWindow* window = g_windowMgr.MakeWindow(id);
    if (made)
        *made = window;
}

// Bytes left for the reason after the language prefix. The comparison is needed because the
// subtraction is unsigned: a prefix of 3 leaves 36, but one of 40 would wrap to a huge number
// instead of giving 0.
size_t ReasonRoom() {
    const size_t prefix = LanguagePrefixBytes();
    return prefix < kReasonBytes ? kReasonBytes - prefix : 0;
}

} // namespace

// ---- the helper

void UIGuildHelperWnd::OnCreate(int, int h) {
    m_button = MakeGuildButton(this, "유저인터페이스\\guild_helper\\btn_help.bmp",
                               "유저인터페이스\\guild_helper\\btn_help_a.bmp",
                               "유저인터페이스\\guild_helper\\btn_help_b.bmp", 8, h - 24, kTips);
    m_button =
        MakeGuildButton(this, "유저인터페이스\\guild_helper\\create_guild.bmp",
                        "유저인터페이스\\guild_helper\\create_guild_a.bmp",
                        "유저인터페이스\\guild_helper\\create_guild_b.bmp", 70, h - 24, kCreate);
    m_button = MakeGuildButton(this, "유저인터페이스\\guild_helper\\btn_ok.bmp",
                               "유저인터페이스\\guild_helper\\btn_ok_a.bmp",
                               "유저인터페이스\\guild_helper\\btn_ok_b.bmp", m_w - 52, h - 24, kOk);
}

void UIGuildHelperWnd::OnDraw() {
    DrawTitleBar(true, GetMsgStr(2074), m_w);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
    TextOutA(15, 32, GetMsgStr(2075), 0, 0, kFont, 0);
}

// Writes place and size back into the record received with kWndMsgSetUp. m_info points at the
// sender's own record, which must therefore live as long as the helper uses it.
void UIGuildHelperWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
}

// Gets null when Toggle has just closed the box, and then does nothing. A helper 280 wide at
// screen x 100 puts the box at 382, two pixels from its right edge.
void UIGuildHelperWnd::PlaceCreationBox(UIWindow* box) {
    if (!box)
        return;
    int x = 0, y = 0;
    GetGlobalCoor(x, y);
    // Exactly beside the helper: the frames' snapping would pull it onto the helper's edge.
    box->UIWindow::Move(x + m_w + 2, y);
}

// A drag starts here, and m_dragging carries it through OnMouseMove to OnLBtnUp. The creation box,
// if open, goes to alpha 128 for the drag and back to 255 at its end.
void UIGuildHelperWnd::OnLBtnDown(int x, int y) {
    // Only the title bar drags the helper.
    if (y > 16)
        return;
    UIFrameWnd::OnLBtnDown(x, y);
    m_dragging = true;
    if (UIWindow* box = g_windowMgr.GetWindow(kCreateGuildWnd))
        box->SetTargetAlpha(128, platform::timeGetTime());
}

void UIGuildHelperWnd::OnMouseMove(int x, int y) {
    // The base handler runs first, so that the box is placed by the position the helper has after
    // this move.
    UIFrameWnd::OnMouseMove(x, y);
    if (m_dragging)
        PlaceCreationBox(g_windowMgr.GetWindow(kCreateGuildWnd));
}

void UIGuildHelperWnd::OnLBtnUp(int x, int y) {
    UIFrameWnd::OnLBtnUp(x, y);
    // Tested before the flag is cleared below, so that a release without a drag leaves the box's
    // alpha alone.
    if (m_dragging)
        if (UIWindow* box = g_windowMgr.GetWindow(kCreateGuildWnd))
            box->SetTargetAlpha(255, platform::timeGetTime());
    m_dragging = false;
}

intptr_t UIGuildHelperWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    if (message == kWndMsgSetUp) {
        m_info = reinterpret_cast<WndRectInfo*>(a);
        if (m_info) {
            ApplyWindowCheck("UIGuildHelperWnd", *m_info, g_windowMgr.m_width,
                             g_windowMgr.m_height);
            Move(m_info->x, m_info->y);
        }
        return 0;
    }
    if (message == kWndMsgCommand) {
        switch (a) {
        case kOk:
            g_windowMgr.DeleteWindow(kGuildTipWnd);
            g_windowMgr.DeleteWindow(kCreateGuildWnd);
            // The helper closes itself last and returns at once, without touching a member again.
            g_windowMgr.DeleteWindow(kGuildHelperWnd);
            return 0;
        case kTips:
            Toggle(kGuildTipWnd, nullptr);
            return 0;
        case kCreate: {
            UIWindow* box = nullptr;
            Toggle(kCreateGuildWnd, &box);
            PlaceCreationBox(box);
            return 0;
        }
        default:
            break;
        }
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// ---- the name box

void UICreateGuildWnd::OnCreate(int w, int h) {
    // Both kinds take a guild name: the new one, or the one typed again to disband.
    m_name = MakeEdit(this, 20, 42, 120, 20, int(kGuildNameBytes), 230);
    if (m_name)
        g_windowMgr.SetFocusEdit(m_name);
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 92, h - 24, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 46, h - 24, kCancel);
    m_confirmCode = kOk;
}

void UICreateGuildWnd::OnDraw() {
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
    DrawTitleBar(true, GetMsgStr(m_kind == 0 ? 2076 : 2088), m_w);
    TextOutA(10, 22, GetMsgStr(m_kind == 0 ? 2077 : 2089), 0, 0, kFont, 0);
}

// The name is copied out of the field first, since the disband branch closes this window. The
// field's text is selected, so that the next typing replaces it. An empty name brings a red chat
// line and sends no request.
void UICreateGuildWnd::Confirm() {
    if (!m_name)
        return;
    const std::string name = m_name->GetText();
    m_name->SelectAll();
    if (name.empty()) {
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(2080)), kRed, 0,
                            0);
        return;
    }
    if (m_kind == 1) {
        GuildModeMsg(MM_REQ_DISBAND_GUILD, reinterpret_cast<intptr_t>(name.c_str()));
        g_windowMgr.DeleteWindow(kCreateGuildWnd2);
    } else {
        // The box stays: the server's answer closes it.
        GuildModeMsg(MM_REQ_CREATE_GUILD, reinterpret_cast<intptr_t>(name.c_str()));
    }
}

intptr_t UICreateGuildWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand) {
        if (a == kOk) {
            Confirm();
            return 0;
        }
        if (a == kCancel) {
            g_windowMgr.DeleteWindow(m_kind == 0 ? kCreateGuildWnd : kCreateGuildWnd2);
            return 0;
        }
    }
    // Swallowed here, so m_info, inherited from the helper, stays null; this box keeps no place of
    // its own, as its empty StoreInfo shows.
    if (message == kWndMsgSetUp)
        return 0;
    // Calls the frame class and not the direct base, whose handler serves the helper's own buttons
    // and place record.
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// ---- the tips

void UIGuildTipWnd::OnCreate(int w, int h) {
    m_viewer = MakeTextViewer(this, 10, 22, w - 15, h - 55);
    // With no viewer or an empty table the window opens without text. Lines go over one by one,
    // tip after tip, from a local copy that ends with this block.
    if (m_viewer && g_guildTipTable.GetCount() > 0) {
        std::vector<CGuildTipTable::Tip> tips;
        g_guildTipTable.GetTips(tips);
        for (const CGuildTipTable::Tip& tip : tips)
            for (const std::string& line : tip)
                m_viewer->SendMsg(this, kWndMsgSetText, reinterpret_cast<intptr_t>(line.c_str()), 0,
                                  0, 0);
    }
    MakeStateButton(this, "유저인터페이스\\btn_close", w - 50, h - 24, kClose);
}

void UIGuildTipWnd::OnDraw() {
    DrawTitleBar(true, GetMsgStr(2078), m_w);
    DrawBody(17, m_w, nullptr);
    DrawButtonBar(2, m_w, 1);
}

intptr_t UIGuildTipWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    if (message == kWndMsgCommand && a == kClose) {
        g_windowMgr.DeleteWindow(kGuildTipWnd);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// ---- the reason boxes

void UIGuildLeaveReasonDescWnd::OnCreate(int w, int h) {
    m_reason = MakeEdit(this, 15, 22, w - 32, 16, int(ReasonRoom()), 232);
    if (m_reason)
        g_windowMgr.SetFocusEdit(m_reason);
    m_prompt = new (std::nothrow) UIStaticText();
    if (m_prompt) {
        m_prompt->Create(w - 30, 15);
        m_prompt->Move(15, 6);
        // PromptMsg is virtual and is called after construction, so the box for expelling a member
        // gets its own message 524 here instead of 523.
        m_prompt->SetText(GetMsgStr(PromptMsg()), 0);
        AddChild(m_prompt);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 101, h - 32, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 55, h - 32, kCancel);
    m_confirmCode = kOk;
}

void UIGuildLeaveReasonDescWnd::OnDraw() {
    DrawSysBox(0, 0, m_w, m_h);
}

intptr_t UIGuildLeaveReasonDescWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                            intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand && a == kOk) {
        // If the field could not be made, the request still goes out, with an empty reason.
        const std::string reason = m_reason ? m_reason->GetText() : "";
        GuildModeMsg(MM_REQ_LEAVE_GUILD, reinterpret_cast<intptr_t>(reason.c_str()));
        g_windowMgr.DeleteWindow(kGuildLeaveReasonDescWnd);
        return 0;
    }
    if (message == kWndMsgCommand && a == kCancel) {
        g_windowMgr.DeleteWindow(kGuildLeaveReasonDescWnd);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

intptr_t UIGuildBanReasonDescWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                          intptr_t c, intptr_t d) {
    if (message == kWndMsgSetUp) {
        // The ids are copied, so the sender's array may go after the call, but it must hold three
        // values. A null pointer leaves m_member as it was, all 0 at first.
        if (const auto* member = reinterpret_cast<const int32_t*>(a))
            for (int i = 0; i < 3; ++i)
                m_member[i] = member[i];
        return 0;
    }
    // OK and cancel are handled here rather than passed on, because the base would send the leave
    // request and close the leave box instead of this one.
    if (message == kWndMsgCommand && a == kOk) {
        const std::string reason = m_reason ? m_reason->GetText() : "";
        g_windowMgr.DeleteWindow(kGuildBanReasonDescWnd);
        GuildModeMsg(MM_REQ_EXPEL_GUILD_MEMBER, reinterpret_cast<intptr_t>(m_member),
                     reinterpret_cast<intptr_t>(reason.c_str()));
        return 0;
    }
    if (message == kWndMsgCommand && a == kCancel) {
        g_windowMgr.DeleteWindow(kGuildBanReasonDescWnd);
        return 0;
    }
    return UIGuildLeaveReasonDescWnd::SendMsg(sender, message, a, b, c, d);
}
