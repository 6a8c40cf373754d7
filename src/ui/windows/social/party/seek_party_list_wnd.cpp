#include "ui/windows/social/party/seek_party_list_wnd.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "files/bitmap_res.h"
#include "platform/win32_defs.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/social/party/party_booking_requests.h"
#include "ui/windows/social/party/seek_party_mb_wnd.h"

namespace {

constexpr int kRedraw = 238, kHelp = 297;
constexpr int kRecruit = 332, kNextRows = 334, kAct = 335, kBlockList = 395;
constexpr int kMenuWhisper = 6, kMenuApply = 50, kMenuNothing = 51, kMenuBlock = 52;
constexpr int kMenuCancel = 55;
constexpr int kTopLevel = 150, kLevelSpan = 15;
constexpr int kMinimisedHeight = 17, kHeadHeight = 66, kRowHeight = 20;
constexpr int kLevelRangeText = 1771, kSameSearchText = 2063, kNotLeaderText = 2047;
constexpr int kAppliedText = 2048;

struct Cell {
    int x, w;
};
constexpr Cell kCells[] = {{11, 70}, {82, 110}, {193, 80}, {274, 265}};

struct Column {
    int text, x;
};
constexpr Column kColumns[] = {{1697, 33}, {407, 126}, {408, 220}, {2049, 390}};

void Box(int text) {
    g_windowMgr.ErrorMsg(GetMsgStr(text), 0, 1, 0, 0, MessageTitle());
}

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

PartyListMgr& Store() {
    return g_session.m_partyListMgr;
}

// The board's buttons open a window, or close it when it is open.
void ToggleWindow(int id) {
    if (g_windowMgr.GetWindow(id))
        g_windowMgr.DeleteWindow(id);
    else
        g_windowMgr.MakeWindow(id);
}

} // namespace

WndRectInfo& SeekPartyListWndInfo() {
    static WndRectInfo record;
    return record;
}

UISeekPartyListWnd::UISeekPartyListWnd() {
    Store().SetSearchLevel(-1);
}

void UISeekPartyListWnd::OnCreate(int w, int h) {
    m_titleText = MakeLabel(this, 16, 2, w - 32, 15, "");
    if (m_titleText)
        m_titleText->SetTextEllipsis(GetMsgStr(1689));
    MakeCloseButton(nullptr, 0);
    MakeMiniButton(nullptr, 0);
    MakeLabel(this, 10, 23, w - 10, 30, "LEVEL");
    m_levelEdit = new (std::nothrow) UIEditCtrl();
    if (m_levelEdit) {
        m_levelEdit->Create(40, 16);
        m_levelEdit->Move(50, 20);
        m_levelEdit->SetLimit(5);
        m_levelEdit->SetBackColor(232, 232, 232);
        m_levelEdit->SetFrameColor(100, 100, 100);
        m_levelEdit->m_borderless = 0;
        AddChild(m_levelEdit);
    }
    for (size_t i = 0; i < 4; ++i)
        MakeLabel(this, kColumns[i].x, 50, 50, 20, GetMsgStr(kColumns[i].text));
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(540, 66, 1, 240);
        AddChild(m_scrollBar);
    }
    m_okButton = MakeStateButton(this, "유저인터페이스\\btn_ok", w - 45, h - 24, kClose);
    m_findButton = MakeStateButton(this, "유저인터페이스\\btn_find", 480, 20, kFind);
    MakeStateButton(this, "유저인터페이스\\basic_interface\\seekparty\\Recruit", 10, h - 24,
                    kRecruit);
    MakeStateButton(this, "유저인터페이스\\basic_interface\\seekparty\\btn_BlackList", 355, h - 24,
                    kBlockList);
    MakeStateButton(this, "유저인터페이스\\battle_field\\btn_help", w - 110, h - 24, kHelp);
    m_scrollPos = 0;
    m_selRow = -1;
    m_wheelStep = 3;
    SetUpScrollBar(int(Rows().size()));
}

std::vector<UISeekPartyListWnd::Row> UISeekPartyListWnd::Rows() const {
    const PartyListMgr& store = Store();
    std::vector<Row> rows;
    for (int id : store.m_shownIds) {
        auto it = store.m_page.find(id);
        if (it == store.m_page.end() || store.IsRecruitName(it->second.m_name))
            continue;
        rows.push_back({id, false});
    }
    if (store.HasMarker())
        rows.push_back({store.GetMarker().m_id, true});
    return rows;
}

bool UISeekPartyListWnd::MatchesLevel(int level) const {
    const int typed = m_levelEdit ? std::atoi(m_levelEdit->GetText()) : 0;
    return typed < 1 || (level >= typed && level <= typed + kLevelSpan);
}

void UISeekPartyListWnd::SetUpScrollBar(int rows) {
    if (!m_scrollBar)
        return;
    const int page = Store().HasMoreAds() ? kShownRows : kVisibleRows;
    m_scrollActive = rows > page;
    if (m_scrollActive) {
        m_scrollBar->SetRange(rows - page, page, rows);
        m_scrollBar->SetPos(m_scrollPos);
    } else {
        m_scrollBar->SetRange(0, page, rows);
        m_scrollBar->SetPos(0);
    }
}

void UISeekPartyListWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_isMinimised)
        return;
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(2, 2, r, g, b);
    DrawBox(0, 17, m_w, m_h - 38, RGB(r, g, b));
    DrawBox(10, 46, 530, 20, 0xFA8282);
    for (const Cell& cell : kCells)
        DrawBox(cell.x, 47, cell.w, 18, 0xFAE6E6);
    const std::vector<Row> rows = Rows();
    const PartyListMgr& store = Store();
    // Rows may have gone since the last scroll.
    m_scrollPos = std::clamp(m_scrollPos, 0, std::max(0, int(rows.size()) - kVisibleRows));
    for (int i = 0; i < kShownRows && size_t(m_scrollPos + i) < rows.size(); ++i) {
        const Row& row = rows[size_t(m_scrollPos + i)];
        const int a = 71 + kRowHeight * i;
        DrawBox(10, a - 5, 530, 20, 0xCECECE);
        for (const Cell& cell : kCells)
            DrawBox(cell.x, a - 4, cell.w, 18, 0xFFFFFF);
        if (row.marker) {
            DrawBox(10, a - 5, 530, 20, 0xFFFFFF);
            DrawBitmap(22, a - 5, LoadUIBitmap("유저인터페이스\\basic_interface\\more_info.bmp"),
                       false);
            continue;
        }
        auto it = store.m_page.find(row.id);
        if (it == store.m_page.end())
            continue;
        const PartyBookingData& ad = it->second;
        if (i == m_selRow)
            DrawBox(10, a - 5, 530, 20, 0xEF9C73);
        TextOutA(22, a, ad.m_time.c_str(), 0, 0, 12, RGB(0, 0, 0));
        TextOutA(90, a, EllipsizeText(ad.m_name.c_str(), 130, 0, 12, false), 0, 0, 12,
                 RGB(0, 0, 0));
        TextOutA(215, a, ad.m_levels.c_str(), 0, 0, 12, RGB(0, 0, 0));
        TextOutA(290, a, ad.m_memo.c_str(), 0, 0, 12, RGB(0, 0, 0));
        if (store.HasAppliedId(row.id))
            DrawBitmap(1, a - 10, LoadUIBitmap("유저인터페이스\\item\\오리데오콘.bmp"), true);
    }
    SetUpScrollBar(int(rows.size()));
    DrawButtonBar(0, 0, 1);
}

void UISeekPartyListWnd::Select(int y) {
    const int old = m_selRow;
    m_selRow = -1;
    m_selId = -1;
    if (y >= kHeadHeight) {
        const int row = (y - kHeadHeight) / kRowHeight;
        const std::vector<Row> rows = Rows();
        if (row < kShownRows && size_t(m_scrollPos + row) < rows.size()) {
            m_selRow = row;
            m_selId = rows[size_t(m_scrollPos + row)].id;
        }
    }
    if (m_selRow != old)
        Invalidate();
}

bool UISeekPartyListWnd::SelectedRow(Row& row) const {
    if (m_selRow < 0)
        return false;
    const std::vector<Row> rows = Rows();
    const size_t at = size_t(m_scrollPos + m_selRow);
    if (at >= rows.size())
        return false;
    row = rows[at];
    return true;
}

void UISeekPartyListWnd::OnLBtnDown(int x, int y) {
    if (y < kHeadHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    Select(y);
}

void UISeekPartyListWnd::OnLBtnDblClk(int, int y) {
    if (y < kHeadHeight)
        return;
    Select(y);
    SendMsg(this, kWndMsgCommand, kAct, 0, 0, 0);
}

void UISeekPartyListWnd::OnRBtnUp(int, int y) {
    Select(y);
    if (m_selRow >= 0)
        SendMsg(this, kWndMsgOpenMenu, 0, 0, 0, 0);
}

void UISeekPartyListWnd::OnWheel(int delta) {
    if (!m_scrollActive)
        return;
    const int step = std::min(m_wheelStep - 1, 3);
    SendMsg(this, kWndMsgScrollRows, delta > 0 ? -step : step, 0, 0, 0);
}

bool UISeekPartyListWnd::ReadLevel(int& level) {
    if (!ReadPartyLevel(m_levelEdit ? m_levelEdit->GetText() : "", level))
        return false;
    return true;
}

void UISeekPartyListWnd::ShowSearchTitle(int level) {
    std::string title = GetMsgStr(1765);
    if (level > 0)
        title += " Level: " + std::to_string(level);
    if (m_titleText)
        m_titleText->SetTextEllipsis(title.c_str());
}

void UISeekPartyListWnd::Search() {
    int level = 0;
    if (!ReadLevel(level))
        return;
    if (Store().IsSearchLevel(level)) {
        Box(kSameSearchText);
        return;
    }
    if (level > kTopLevel) {
        Box(kLevelRangeText);
        return;
    }
    Store().ClearPage();
    SendPartyBookingSearch(level, 0);
    ShowSearchTitle(level);
    Store().SetSearchLevel(level);
    Invalidate();
}

void UISeekPartyListWnd::NextPage() {
    int level = 0;
    if (!ReadLevel(level))
        return;
    if (level > kTopLevel) {
        Box(kLevelRangeText);
        return;
    }
    PartyListMgr& store = Store();
    if (store.HasMoreAds()) {
        SendPartyBookingSearch(level, store.GetLastId());
        ShowSearchTitle(level);
    } else if (store.ShowNextHeld()) {
        // Held ads remain after this page: their row stays to turn to them.
        store.m_hasMarker = true;
    }
    Invalidate();
}

void UISeekPartyListWnd::ActOnSelected() {
    Row row;
    if (!SelectedRow(row))
        return;
    if (row.marker) {
        // Gone before the page turns, so that a page that brings more puts it back.
        Store().EraseMarker();
        SendMsg(this, kWndMsgCommand, kNextRows, 0, 0, 0);
        return;
    }
    const PartyBookingData ad = Store().GetPageEntry(row.id);
    if (ad.m_leaderName != g_session.GetCharName())
        g_windowMgr.SendMsg(kWndMgrOpenWhisper, reinterpret_cast<intptr_t>(ad.m_leaderName.c_str()),
                            0, 0, 0);
}

void UISeekPartyListWnd::Recruit() {
    const int count = g_session.GetPartyMemberCount();
    bool leads = count > 0;
    for (int i = 0; i < count && leads; ++i) {
        const MemberInfo m = g_session.GetPartyMemberAt(size_t(i));
        if (uint32_t(m.m_accountId) == g_session.m_accountId && m.m_role != 0)
            leads = false;
    }
    if (!leads) {
        Box(kNotLeaderText);
        return;
    }
    ToggleWindow(kSeekPartyMBWnd);
}

void UISeekPartyListWnd::OpenMenu() {
    if (!m_menuItems.empty() || g_windowMgr.GetWindow(kMenuWnd)) {
        m_menuItems.clear();
        g_windowMgr.DeleteWindow(kMenuWnd);
    }
    Row row;
    // The row for the next page is no ad: it has no menu.
    if (!SelectedRow(row) || row.marker)
        return;
    if (Store().HasAppliedId(m_selId))
        m_menuItems.push_back({GetMsgStr(218), kMenuCancel});
    else
        m_menuItems.push_back({GetMsgStr(2042), kMenuApply});
    m_menuItems.push_back({GetMsgStr(2043), kMenuWhisper});
    m_menuItems.push_back({"-----------", kMenuNothing});
    m_menuItems.push_back({GetMsgStr(2044), kMenuBlock});
    OpenPartyMenu(this, kSeekPartyListWnd, m_menuItems);
}

void UISeekPartyListWnd::MenuCommand(int kind) {
    PartyListMgr& store = Store();
    Row row;
    const bool selected = SelectedRow(row) && !row.marker;
    switch (kind) {
    case kMenuWhisper:
        SendMsg(this, kWndMsgCommand, kAct, 0, 0, 0);
        break;
    case kMenuApply:
        if (store.HasAppliedId(m_selId)) {
            Box(kAppliedText);
        } else if (selected && store.GetPageEntry(row.id).m_leaderName != g_session.GetCharName()) {
            SendPartyBookingApply(m_selId);
            store.AddAppliedId(m_selId);
            Invalidate();
        }
        break;
    case kMenuBlock:
        if (!selected)
            break;
        SendPartyBookingBlock(m_selId);
        store.RemoveId(m_selId);
        Invalidate();
        break;
    case kMenuCancel:
        if (!selected)
            break;
        SendPartyBookingCancelApply(m_selId);
        store.RemoveId(m_selId);
        Invalidate();
        break;
    default:
        break;
    }
}

int UISeekPartyListWnd::Scroll(int message, int step) {
    const int old = m_scrollPos;
    // A page turn moves as far as a wheel notch.
    int pos = message == kWndMsgPageUp     ? old - (m_wheelStep - 1)
              : message == kWndMsgPageDown ? old + (m_wheelStep - 1)
                                           : old + step;
    pos = std::clamp(pos, 0, std::max(0, int(Rows().size()) - kVisibleRows));
    m_scrollPos = pos;
    if (m_scrollBar) {
        m_scrollBar->SetPos(pos);
        m_scrollBar->Invalidate();
    }
    Invalidate();
    return pos - old;
}

void UISeekPartyListWnd::ToggleMinimised() {
    if (m_isMinimised) {
        Resize(m_w, m_savedHeight);
    } else {
        m_savedHeight = m_h;
        Resize(m_w, kMinimisedHeight);
    }
    m_isMinimised = !m_isMinimised;
    Invalidate();
}

intptr_t UISeekPartyListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                     intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        switch (a) {
        case kClose:
            g_windowMgr.DeleteWindow(kSeekPartyListWnd); // deletes this window
            return 0;
        case kMinimise:
            ToggleMinimised();
            return 0;
        case kRedraw:
            Invalidate();
            return 0;
        case kHelp:
            g_windowMgr.MakeWindow(kPartyBookingHelpWnd);
            return 0;
        case kFind:
            Search();
            return 0;
        case kRecruit:
            Recruit();
            return 0;
        case kNextRows:
            NextPage();
            return 0;
        case kAct:
            ActOnSelected();
            return 0;
        case kBlockList:
            ToggleWindow(kPartyRecruitCutWnd);
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown:
        return Scroll(message, int(a));
    case kWndMsgSetUp:
        m_savedRect = reinterpret_cast<WndRectInfo*>(a);
        if (!m_savedRect)
            return 0;
        ApplyWindowCheck("UISeekPartyListWnd", *m_savedRect, g_windowMgr.m_width,
                         g_windowMgr.m_height);
        Move(m_savedRect->x, m_savedRect->y);
        return 0;
    case kWndMsgMenuChosen:
        if (a >= 0 && size_t(a) < m_menuItems.size())
            MenuCommand(m_menuItems[size_t(a)].kind);
        return 0;
    case kWndMsgOpenMenu:
        OpenMenu();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UISeekPartyListWnd::StoreInfo() {
    if (!m_savedRect)
        return;
    m_savedRect->x = m_x;
    m_savedRect->y = m_y;
    m_savedRect->width = m_w;
    m_savedRect->height = m_h;
}
