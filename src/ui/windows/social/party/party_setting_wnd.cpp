#include "ui/windows/social/party/party_setting_wnd.h"

#include <new>
#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "platform/win32_defs.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kRadioClicked = kRadio;
constexpr int kMsgSetMark = 13;
constexpr int kNameLimit = 23;

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kNotLeaderColour = 0xFFFF64;
constexpr int kNotLeaderKind = 9;

intptr_t Request(int message, intptr_t a, intptr_t b = 0, intptr_t c = 0) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        return mode->SendMsg(message, a, b, c, 0);
    return 0;
}

void PrintLine(const char* text, uint32_t colour, int kind = 0) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text), colour, kind, 0);
}

bool InParty() {
    return g_session.GetPartyMemberCount() != 0;
}

bool MayChoose() {
    return !InParty() || g_session.m_isPartyLeader != 0;
}

UIRadioBtn* MakeRadio(UIWindow* parent, int x, int y, int textId, bool marked, bool enabled) {
    auto* radio = new (std::nothrow) UIRadioBtn();
    if (!radio)
        return nullptr;
    radio->Create(160, g_serviceType == 12 ? 17 : 12);
    radio->Move(x, y);
    radio->SetText(GetMsgStr(textId));
    radio->m_enabled = enabled ? 1 : 0;
    parent->AddChild(radio);
    radio->SendMsg(parent, kMsgSetMark, marked ? 1 : 0, 0, 0, 0);
    return radio;
}

UIEditCtrl* MakeNameEdit(UIWindow* parent, int x, int y, int w) {
    auto* edit = new (std::nothrow) UIEditCtrl();
    if (!edit)
        return nullptr;
    edit->Create(w, 20);
    edit->Move(x, y);
    edit->SetLimit(kNameLimit);
    edit->SetBackColor(230, 230, 230);
    parent->AddChild(edit);
    return edit;
}

void MakeOkCancel(UIWindow* parent, int w, int h) {
    MakeStateButton(parent, "유저인터페이스\\btn_ok", w - 92, h - 24, kOk);
    MakeStateButton(parent, "유저인터페이스\\btn_cancel", w - 46, h - 24, kCancel);
}

void MarkGroup(UIRadioBtn* const (&group)[2], int option) {
    for (int i = 0; i < 2; ++i)
        if (group[i])
            group[i]->SendMsg(nullptr, kMsgSetMark, i == option ? 1 : 0, 0, 0, 0);
}

void DeleteSettingWindows() {
    g_windowMgr.DeleteWindow(kPartySettingWnd);
    g_windowMgr.DeleteWindow(kPartySettingWnd2);
}

} // namespace

void UIPartySettingWnd::StoreInfo() {
    if (!m_savedRect)
        return;
    m_savedRect->x = m_x;
    m_savedRect->y = m_y;
    m_savedRect->width = m_w;
    m_savedRect->height = m_h;
}

void UIPartySettingWnd::OnCreate(int w, int h) {
    // The server's experience option 2 is not a choice here: it is taken as choice 0, which the
    // leader's OK then sends.
    m_expShare = g_session.m_partyExpShare == 2 ? 0 : g_session.m_partyExpShare;
    m_itemPickup = g_session.m_partyItemOption1;
    m_itemDivide = g_session.m_partyItemOption2;
    m_layout = h == 245 ? kSettings : h == 180 ? kNewParty : h == 220 ? kNewNamedParty : kNoLayout;
    if (m_layout == kSettings) {
        const bool leader = g_session.m_isPartyLeader != 0;
        m_expRadio[0] = MakeRadio(this, 20, 42, 287, m_expShare == 0, leader);
        m_expRadio[1] = MakeRadio(this, 20, 62, 288, m_expShare == 1, leader);
    } else if (m_layout == kNewNamedParty) {
        m_nameEdit = MakeNameEdit(this, 20, 38, 100);
    }
    const bool enabled = MayChoose();
    m_pickupRadio[0] = MakeRadio(this, 20, m_layout + 37, 289, m_itemPickup == 0, enabled);
    m_pickupRadio[1] = MakeRadio(this, 20, m_layout + 57, 290, m_itemPickup == 1, enabled);
    m_divideRadio[0] = MakeRadio(this, 20, m_layout + 102, 739, m_itemDivide == 0, enabled);
    m_divideRadio[1] = MakeRadio(this, 20, m_layout + 122, 740, m_itemDivide == 1, enabled);
    MakeOkCancel(this, w, h);
    MakeCloseButton("Alt+P", 0);
    if (m_nameEdit)
        g_windowMgr.SetFocusEdit(m_nameEdit);
}

void UIPartySettingWnd::OnDraw() {
    const int top = DrawTitleBar(false, GetMsgStr(m_layout == kNewNamedParty ? 2054 : 291), 0);
    DrawBody(top, 0, nullptr);
    DrawButtonBar(0, 0, 1);
    const uint32_t black = RGB(0, 0, 0);
    if (m_layout == kSettings)
        TextOutA(10, 22, GetMsgStr(292), 0, 0, 12, black);
    else if (m_layout == kNewNamedParty)
        TextOutA(10, 22, GetMsgStr(2057), 0, 0, 12, black);
    TextOutA(10, m_layout + 17, GetMsgStr(293), 0, 0, 12, black);
    TextOutA(10, m_layout + 82, GetMsgStr(738), 0, 0, 12, black);
}

void UIPartySettingWnd::OnLBtnDown(int x, int y) {
    // Dragged by the title bar alone.
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

void UIPartySettingWnd::PressOk() {
    // Deleting the window frees it: everything it needs is copied first.
    const int layout = m_layout;
    const int expShare = m_expShare, pickup = m_itemPickup, divide = m_itemDivide;
    const std::string name = m_nameEdit ? m_nameEdit->GetText() : "";
    if (layout == kSettings || layout == kNewParty)
        g_windowMgr.DeleteWindow(kPartySettingWnd);
    if (!InParty()) {
        if (layout == kNewNamedParty) {
            if (name.empty()) {
                PrintLine(GetMsgStr(2073), kRed);
                return;
            }
            Request(MM_SET_PARTY_NAME, reinterpret_cast<intptr_t>(name.c_str()));
            DeleteSettingWindows();
        }
        Request(MM_REQ_CREATE_PARTY, 0, pickup, divide);
        return;
    }
    if (!g_session.m_isPartyLeader)
        return;
    if (expShare != g_session.m_partyExpShare || pickup != g_session.m_partyItemOption1 ||
        divide != g_session.m_partyItemOption2)
        Request(MM_REQ_CHANGE_PARTY_OPTION, expShare, pickup, divide);
}

void UIPartySettingWnd::Choose(UIWindow* sender) {
    if (!MayChoose()) {
        g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
        PrintLine(GetMsgStr(294), kNotLeaderColour, kNotLeaderKind);
        return;
    }
    struct Group {
        UIRadioBtn* const (&radios)[2];
        int& option;
    };
    const Group groups[] = {
        {m_expRadio, m_expShare}, {m_pickupRadio, m_itemPickup}, {m_divideRadio, m_itemDivide}};
    for (const Group& group : groups)
        for (int i = 0; i < 2; ++i)
            if (sender && group.radios[i] == sender) {
                group.option = i;
                MarkGroup(group.radios, i);
                return;
            }
}

void UIPartySettingWnd::ReadOptions() {
    Invalidate();
    m_expShare = g_session.m_partyExpShare;
    m_itemPickup = g_session.m_partyItemOption1;
    m_itemDivide = g_session.m_partyItemOption2;
    MarkGroup(m_expRadio, m_expShare);
    MarkGroup(m_pickupRadio, m_itemPickup);
    MarkGroup(m_divideRadio, m_itemDivide);
}

intptr_t UIPartySettingWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kOk) {
            PressOk();
        } else if (a == kCancel || a == kClose) {
            DeleteSettingWindows();
        } else if (a == kRadioClicked) {
            Choose(sender);
        } else {
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
        return 0;
    case kWndMsgSetUp: {
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (!m_savedRect)
            return 0;
        ApplyWindowCheck("UIPartySettingWnd", *m_savedRect, g_windowMgr.m_width,
                         g_windowMgr.m_height);
        Move(m_savedRect->x, m_savedRect->y);
        return 0;
    }
    case kWndMsgOptionsChanged:
        // The new party exists: the window that made it has done its work.
        if (m_layout == kNewParty)
            g_windowMgr.DeleteWindow(kPartySettingWnd);
        else
            ReadOptions();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the invitation ----

void UIPartyInvitationToWnd::OnCreate(int w, int h) {
    m_inviteEdit = MakeNameEdit(this, 20, 42, 120);
    MakeOkCancel(this, w, h);
    if (m_inviteEdit)
        g_windowMgr.SetFocusEdit(m_inviteEdit);
}

void UIPartyInvitationToWnd::OnDraw() {
    const int top = DrawTitleBar(false, GetMsgStr(2056), 0);
    DrawBody(top, 0, nullptr);
    DrawButtonBar(0, 0, 1);
    TextOutA(10, 22, GetMsgStr(2058), 0, 0, 12, RGB(0, 0, 0));
}

intptr_t UIPartyInvitationToWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                         intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand && a == kOk) {
        // The text stays selected so that the next name replaces it.
        const std::string name = m_inviteEdit ? m_inviteEdit->GetText() : "";
        if (m_inviteEdit)
            m_inviteEdit->SelectAll();
        if (name.empty())
            PrintLine(GetMsgStr(2072), kRed);
        else
            Request(MM_REQ_INVITE_PARTY, reinterpret_cast<intptr_t>(name.c_str()));
        return 0;
    }
    if (message == kWndMsgCommand && a == kCancel) {
        g_windowMgr.DeleteWindow(kPartyInvitationToWnd);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
