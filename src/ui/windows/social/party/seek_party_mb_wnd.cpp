/*
 * Runs the form that registers the own party's advertisement, and a second form that changes its
 * memo. OK checks the level and the memo, puts both into the session's PartyListMgr, and then
 * hands the memo to the fee window or, when no fee is due, sends the request. The memo form
 * inherits frame, drawing, minimising and placement, but shows the level as a label and handles OK
 * itself. A set-up message has to bring the placement record before StoreInfo can write anything
 * back.
 */
#include "ui/windows/social/party/seek_party_mb_wnd.h"

#include <new>

#include "app/window_messages.h"
#include "platform/code_page_convert.h"
#include "platform/win32_defs.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "text/word_filter.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/social/party/party_booking_requests.h"
#include "ui/windows/social/party/party_recruit_wnds.h"

namespace {

constexpr int kTopLevel = 150;
constexpr int kNotDigitsText = 1770, kLevelRangeText = 1771, kMemoText = 2046, kBadWordText = 50;
constexpr int kMinimisedHeight = 17;

UIStaticText* MakeLabel(UIWindow* parent, int x, int y, int w, int h, const char* text) {
    auto* label = new (std::nothrow) UIStaticText();
    if (!label)
        return nullptr;
    label->Create(w, h);
    label->Move(x, y);
    parent->AddChild(label);
    label->SetText(text, 0);
    return label;
}

} // namespace

WndRectInfo& SeekPartyMBWndInfo() {
    static WndRectInfo record;
    return record;
}

// When false is returned the caller's value is untouched, because the digit check comes before the
// first write to it.
bool ReadPartyLevel(const std::string& text, int& value) {
    if (!IsAllDigits(text.c_str())) {
        g_windowMgr.ErrorMsg(GetMsgStr(kNotDigitsText), 0, 1, 0, 0, MessageTitle());
        return false;
    }
    // Five digits at most: the value never overflows.
    value = 0;
    // At most nine characters are read, so the largest result is 999999999, which fits a 32-bit
    // int. "150" builds up as 1, 15, 150.
    for (char c : text.substr(0, 9))
        value = value * 10 + (c - '0');
    return true;
}

// Cancel and close delete the window with this id, and set-up chooses the class name by it, so a
// derived window has to override it or it would close the wrong one.
int UISeekPartyMBWnd::OwnId() const {
    return kSeekPartyMBWnd;
}

// Null comes back when the allocation fails, which is why the readers of m_levelEdit and
// m_memoEdit test the pointer first.
UIEditCtrl* UISeekPartyMBWnd::MakeEdit(int x, int y, int w, int limit, const char* text) {
    auto* edit = new (std::nothrow) UIEditCtrl();
    if (!edit)
        return nullptr;
    edit->Create(w, 16);
    edit->Move(x, y);
    edit->SetLimit(limit);
    edit->SetBackColor(232, 232, 232);
    edit->SetFrameColor(100, 100, 100);
    edit->m_borderless = 0;
    AddChild(edit);
    edit->SetText(text);
    return edit;
}

void UISeekPartyMBWnd::MakeFrameParts(int w, int h) {
    // Created empty because MakeLabel uses SetText, while the title has to go through
    // SetTextEllipsis.
    m_titleText = MakeLabel(this, 16, 2, w - 32, 15, "");
    if (m_titleText)
        m_titleText->SetTextEllipsis(GetMsgStr(1688));
    MakeCloseButton(nullptr, 0);
    MakeMiniButton(nullptr, 0);
    MakeLabel(this, 10, 23, w - 10, 30, GetMsgStr(2011));
    MakeLabel(this, 10, 40, 40, 15, "MEMO");
    m_okButton = MakeStateButton(this, "유저인터페이스\\btn_ok", w - 93, h - 24, kOk);
    m_cancelButton = MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 46, h - 24, kCancel);
    m_confirmCode = kOk;
}

void UISeekPartyMBWnd::OnCreate(int w, int h) {
    MakeFrameParts(w, h);
    m_levelEdit = MakeEdit(50, 20, 40, 5, GetMsgStr(1949));
    m_memoEdit = MakeEdit(50, 40, 300, kMemoCells, GetMsgStr(2041));
}

void UISeekPartyMBWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_isMinimised)
        return;
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(2, 2, r, g, b);
    // The box starts under the 17 pixel title and ends at m_h - 21, which leaves the bottom strip
    // to the button bar.
    DrawBox(0, 17, m_w, m_h - 38, RGB(r, g, b));
    DrawButtonBar(0, 0, 1);
}

void UISeekPartyMBWnd::ToggleMinimised() {
    if (m_isMinimised) {
        Resize(m_w, m_savedHeight);
    } else {
        // Taken before Resize, since this is the height the next toggle restores.
        m_savedHeight = m_h;
        Resize(m_w, kMinimisedHeight);
    }
    m_isMinimised = m_isMinimised ? 0 : 1;
    Invalidate();
}

// Each failed check shows one box and ends the attempt, and the form stays open so that the entry
// can be corrected.
void UISeekPartyMBWnd::Register() {
    const auto box = [](int text) {
        g_windowMgr.ErrorMsg(GetMsgStr(text), 0, 1, 0, 0, MessageTitle());
    };
    int value = 0;
    if (!ReadPartyLevel(m_levelEdit ? m_levelEdit->GetText() : "", value))
        return;
    // The range is judged on the whole number, before it is cut to the request's 16 bits.
    m_level = int16_t(value);
    PartyListMgr& store = g_session.m_partyListMgr;
    store.m_recruitLevel = m_level;
    // Testing m_level here instead would let 65537 through, because it becomes 1 in 16 bits.
    if (value < 1 || value > kTopLevel) {
        box(kLevelRangeText);
        return;
    }
    const std::string memo = m_memoEdit ? m_memoEdit->GetText() : "";
    // The 36 cells that limit typing are checked once more here; an empty memo gets the same box
    // as one that is too wide.
    if (memo.empty() || !CheckTextWidth(memo.c_str(), kMemoCells)) {
        box(kMemoText);
        return;
    }
    store.SetOwnAd(store.m_recruitLevel, memo);
    if (g_wordFilter.HasBadWord(memo.c_str())) {
        box(kBadWordText);
        return;
    }
    // Registering while the recruiting window is open closes that window instead.
    if (g_windowMgr.GetWindow(kSeekPartyWnd)) {
        g_windowMgr.DeleteWindow(kSeekPartyWnd);
        return;
    }
    // With a fee due, no request leaves from here: the memo is handed to the fee window. If that
    // window can't be made, the cast gives null and nothing more happens.
    if (store.m_recruitFee > 0) {
        if (auto* fee = dynamic_cast<UIPartyRecruitMoneyWnd*>(
                g_windowMgr.MakeWindow(kPartyRecruitMoneyWnd)))
            fee->SetMemo(memo.c_str());
        return;
    }
    SendPartyBookingEnrol(store.m_recruitLevel, memo);
}

intptr_t UISeekPartyMBWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    if (message == kWndMsgCommand) {
        switch (a) {
        case kOk:
            Register();
            return 0;
        case kCancel:
        case kClose:
            g_windowMgr.DeleteWindow(OwnId()); // deletes this window
            return 0;
        case kMinimise:
            ToggleMinimised();
            return 0;
        default:
            break;
        }
    }
    if (message == kWndMsgSetUp) {
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (!m_savedRect)
            return 0;
        ApplyWindowCheck(OwnId() == kSeekPartyMBWnd ? "UISeekPartyMBWnd" : "UISeekPartyMBReMakeWnd",
                         *m_savedRect, g_windowMgr.m_width, g_windowMgr.m_height);
        Move(m_savedRect->x, m_savedRect->y);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UISeekPartyMBWnd::StoreInfo() {
    // Without a set-up message there is no record to fill. The record is written through a kept
    // pointer, so it must outlive the window.
    if (!m_savedRect)
        return;
    m_savedRect->x = m_x;
    m_savedRect->y = m_y;
    m_savedRect->width = m_w;
    m_savedRect->height = m_h;
}

// ---- changing the memo of the running registration ----

int UISeekPartyMBReMakeWnd::OwnId() const {
    return kSeekPartyMBReMakeWnd;
}

// The base OnCreate is not called, so m_levelEdit stays null in this window and the level can't be
// edited.
void UISeekPartyMBReMakeWnd::OnCreate(int w, int h) {
    const PartyListMgr& store = g_session.m_partyListMgr;
    MakeFrameParts(w, h);
    m_levelText = MakeLabel(this, 50, 20, 40, 16, "");
    if (m_levelText)
        m_levelText->SetTextNumber(store.GetOwnLevel());
    m_memoEdit = MakeEdit(50, 40, 300, kMemoCells, store.GetOwnMemo().c_str());
    m_level = int16_t(store.GetOwnLevel());
}

void UISeekPartyMBReMakeWnd::ChangeMemo() {
    // Copied first: the window goes at the end.
    const std::string memo = m_memoEdit ? m_memoEdit->GetText() : "";
    PartyListMgr& store = g_session.m_partyListMgr;
    // SetOwnAd takes level and memo together, so the level already in the store is passed again,
    // while the request carries the memo alone.
    store.SetOwnAd(store.m_recruitLevel, memo);
    SendPartyBookingMemo(memo);
    g_windowMgr.DeleteWindow(kSeekPartyMBReMakeWnd);
}

intptr_t UISeekPartyMBReMakeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                         intptr_t c, intptr_t d) {
    // OK is taken before the base class sees it, because there it would run Register, which reads
    // the level edit this window never creates. Cancel, close and minimise still go to the base.
    if (message == kWndMsgCommand && a == kOk) {
        ChangeMemo();
        return 0;
    }
    return UISeekPartyMBWnd::SendMsg(sender, message, a, b, c, d);
}
