/*
 * Shows the player's quests in a resizable window of 40-pixel rows, with three tabs that filter by
 * the active flag. Drawing, hit testing and counting go through the same tab filter, so m_startRow
 * counts filtered records, not positions in the session's list. The window also sends messages to
 * itself: after a tab or size change the scroll range has to be worked out again from m_tab and
 * m_rows. Position, heights and tab are restored from a record supplied by the set-up message, and
 * StoreInfo writes them back to it.
 */
#include "ui/windows/quest/quest_wnd.h"

#include <algorithm>
#include <new>
#include <string>

#include "app/window_messages.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/quest/quest_data.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kRowHeight = 40;
constexpr int kView = kOk;
constexpr int kResizeBottomRight = 7;
constexpr int kShowQuestMsg = 61;
constexpr int kSetTabMsg = 13;
constexpr int kTitleText = 1317;
constexpr int kDisplayText = 2019;
constexpr int kExpandedExtra = 0, kTabExtra = 1;

// A height of 286 gives 246 / 40 = 6 full rows. The minimised height of 17 gives -23 / 40, which
// integer division truncates to 0.
int VisibleRows(int h) {
    return (h - 40) / kRowHeight;
}

} // namespace

bool UIQuestWnd::IsPlayerInfoWnd() {
    return true;
}

// Tab 0 takes active 1, tab 1 takes active 0, and tab 2 takes every record whatever its flag.
bool UIQuestWnd::TabShows(int active) const {
    switch (m_tab) {
    case 0:
        return active == 1;
    case 1:
        return active == 0;
    default:
        return true;
    }
}

int UIQuestWnd::ShownCount() const {
    if (m_tab == 2)
        return int(g_session.m_questList.size());
    int n = 0;
    for (const QuestRecord& quest : g_session.m_questList)
        n += TabShows(quest.active) ? 1 : 0;
    return n;
}

void UIQuestWnd::OnCreate(int w, int h) {
    m_resizer = new (std::nothrow) UIResizer();
    if (m_resizer) {
        m_resizer->Create(16, 16);
        m_resizer->Move(w - 15, h - 15);
        m_resizer->SetDirection(kResizeBottomRight);
        m_resizer->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
        AddChild(m_resizer);
    }
    m_tabStrip = new (std::nothrow) UITab();
    if (m_tabStrip) {
        m_tabStrip->Create(20, 94);
        m_tabStrip->Move(0, kTitleHeight);
        m_tabStrip->m_style = 2;
        m_tabStrip->m_tabCount = 3;
        AddChild(m_tabStrip);
        m_tabStrip->SendMsg(this, kSetTabMsg, m_tab, 0, 0, 0);
    }
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 15, kTitleHeight, 1, h - 46);
        AddChild(m_scrollBar);
    }
    m_baseButton = MakeBaseButton();
    m_miniButton = MakeMiniButton("Ctrl+U", w);
    m_closeTitleButton = MakeCloseButton("Alt+U", w);
    m_viewButton = MakeStateButton(this, "유저인터페이스\\btn_view", w - 107, h - 24, kView);
    m_closeButton = MakeStateButton(this, "유저인터페이스\\btn_close", w - 61, h - 24, kClose);
    m_displayCheck = new (std::nothrow) UICheckBox();
    if (m_displayCheck) {
        m_displayCheck->Create(100, 20);
        m_displayCheck->Move(20, h - 38);
        m_displayCheck->SetBitmaps(
            UIPathText("유저인터페이스\\basic_interface\\grp_online.bmp").c_str(),
            UIPathText("유저인터페이스\\basic_interface\\grp_offline.bmp").c_str());
        m_displayCheck->m_state = 1;
        m_displayCheck->m_id = kDisplayCheck;
        AddChild(m_displayCheck);
    }
    m_displayLabel = new (std::nothrow) UIStaticText();
    if (m_displayLabel) {
        m_displayLabel->Create(90, 15);
        m_displayLabel->Move(37, h - 34);
        m_displayLabel->SetText(GetMsgStr(kDisplayText), 0);
        AddChild(m_displayLabel);
    }
    m_expandedHeight = h;
    // The refresh below sizes the scroll bar from m_rows, so the row count must be set before it.
    m_rows = VisibleRows(h);
    SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
}

// m_info is null until the set-up message supplies a record. A minimised window stores 17 as its
// height and its open height in extra; the set-up message takes a difference between the two as
// the sign to minimise again.
void UIQuestWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
    m_info->extra[kExpandedExtra] = m_expandedHeight;
    m_info->extra[kTabExtra] = m_tab;
}

void UIQuestWnd::OnDraw() {
    DrawTitleBar(true, GetMsgStr(kTitleText), m_w);
    if (m_h == kTitleHeight)
        return;
    CBitmapRes* left = GetUIBitmap(UIPathText("유저인터페이스\\basic_interface\\itemwin_left.bmp"));
    CBitmapRes* right =
        GetUIBitmap(UIPathText("유저인터페이스\\basic_interface\\itemwin_right.bmp"));
    for (int y = 99; y < m_h - 21; y += 8)
        DrawBitmap(0, y, left, false);
    for (int y = kTitleHeight; y < m_h - 21; y += 8)
        DrawBitmap(m_w - 15, y, right, false);
    DrawBox(20, kTitleHeight, m_w - 35, m_h - 38, ColorChipColorRef(2, 2));
    DrawButtonBar(2, m_w, 1);
    int skip = m_startRow, row = 0;
    const int rows = VisibleRows(m_h);
    for (const QuestRecord& quest : g_session.m_questList) {
        if (row >= rows)
            break;
        // The order of the tests matters: skip counts down only for records the tab shows. With
        // m_startRow 2 the first two matching records are passed over, however many others lie
        // between them.
        if (!TabShows(quest.active) || skip-- > 0)
            continue;
        // RecordAtY reverses this formula, so the offset of 20 and the row height must stay the
        // same in both.
        const int y = 20 + kRowHeight * row++;
        std::string text;
        if (HasQuestDisplayEntry(quest.questId)) {
            const char* icon = QuestDisplayValue(quest.questId, 1);
            // The icon name comes from the display table and becomes part of a path, so only a
            // plain file name is used.
            if (icon && IsPlainFileName(icon))
                DrawBitmap(40, y, GetUIBitmap(UIPathText("유저인터페이스\\item\\") + icon + ".bmp"),
                           true);
            const char* title = QuestDisplayValue(quest.questId, 0);
            text = title ? title : "";
        } else {
            text = QuestIdLine(quest.questId, quest.active);
        }
        if (quest.questId == m_selectedQuestId)
            DrawBox(88, y - 2, m_w - 110, kRowHeight, 0xC8C8C8);
        const bool active = quest.active == 1;
        // The lighter copy, one pixel right and down, is drawn first so that it lies under the
        // text as a shadow.
        TextOutA(101, y + 1, text.c_str(), 0, 0, 12, active ? 0x969696 : 0xC8C8C8);
        TextOutA(100, y, text.c_str(), 0, 0, 12, active ? 0x000000 : 0x464646);
    }
}

// A y of 105 gives (105 - 20) / 40 = row 2, to which m_startRow is added. Positions above the
// first row count as row 0, and those below the last visible row count as that row. Null means the
// row holds no record. The pointer aims into the session's list, so use it before that list
// changes.
const QuestRecord* UIQuestWnd::RecordAtY(int y) const {
    if (g_session.m_questList.empty())
        return nullptr;
    const int row = std::min(std::max((y - 20) / kRowHeight, 0), VisibleRows(m_h) - 1);
    // A minimised window has 0 visible rows, which makes the row -1 here.
    if (row < 0)
        return nullptr;
    int wanted = m_startRow + row;
    for (const QuestRecord& quest : g_session.m_questList) {
        if (!TabShows(quest.active))
            continue;
        if (wanted-- == 0)
            return &quest;
    }
    return nullptr;
}

void UIQuestWnd::OnLBtnDown(int x, int y) {
    // The title bar covers y 0 to 16 and is left to the frame class. Below it, a click that hits
    // no record keeps the old selection.
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (const QuestRecord* quest = RecordAtY(y)) {
        m_selectedQuestId = quest->questId;
        Invalidate();
    }
}

void UIQuestWnd::OnLBtnDblClk(int, int) {
    OpenDetail();
}

void UIQuestWnd::OnMouseHover(int, int) {}

void UIQuestWnd::OnRBtnDown(int, int y) {
    const QuestRecord* quest = RecordAtY(y);
    if (!quest)
        return;
    m_selectedQuestId = quest->questId;
    // On tabs 0 and 1 a record whose active flag flips no longer passes TabShows, so it leaves the
    // tab at the next draw.
    ToggleQuestActive(quest->questId);
    Invalidate();
}

void UIQuestWnd::OpenDetail() {
    // An id of 0 or less counts as no selection.
    if (m_selectedQuestId <= 0)
        return;
    if (UIWindow* detail = g_windowMgr.MakeWindow(kQuestDetailWnd))
        detail->SendMsg(this, kShowQuestMsg, m_selectedQuestId, 0, 0, 0);
}

// Brings m_startRow back into range as well as setting the bar. Ten shown quests in six rows allow
// starts from 0 to 4; when everything fits, the start returns to 0.
void UIQuestWnd::UpdateQuestScrollBar() {
    const int total = ShownCount();
    const int visible = std::max(m_rows, 0);
    m_hasScroll = total > visible ? 1 : 0;
    if (m_hasScroll) {
        // std::clamp needs a lower bound that is not above the upper one, and total > visible
        // ensures that here.
        m_startRow = std::clamp(m_startRow, 0, total - visible);
        if (m_scrollBar) {
            m_scrollBar->SetRange(total - visible, visible, total);
            m_scrollBar->SetPos(m_startRow);
        }
    } else {
        m_startRow = 0;
        if (m_scrollBar)
            m_scrollBar->SetRange(0, visible, total);
    }
    if (m_scrollBar)
        m_scrollBar->Invalidate();
}

int UIQuestWnd::ScrollQuestRows(int rows) {
    const int old = m_startRow;
    // The sum may leave the range until UpdateQuestScrollBar clamps it. From 3 with a limit of 4,
    // a step of 5 ends at 4 and the method returns 1.
    m_startRow += rows;
    UpdateQuestScrollBar();
    if (m_startRow != old)
        Invalidate();
    return m_startRow - old;
}

void UIQuestWnd::ResizeFromGrip(int requestW, int requestH) {
    // Division truncates toward zero, so widths snap to 248, 280 or 312, and requests from 249 to
    // 311 all give 280.
    const int w = (std::clamp(requestW, 232, 320) - 280) / 32 * 32 + 280;
    // Heights snap to a multiple of 40 plus 6: 300 becomes 286, and the limits give 166 and 366. A
    // snapped size maps to itself, so a stored one comes back unchanged.
    const int h = std::clamp(requestH, 180, 380) / kRowHeight * kRowHeight + 6;
    if (w != m_w || h != m_h) {
        Resize(w, h);
        m_rows = VisibleRows(h);
        // The grip, scroll bar and bottom buttons repeat the offsets from OnCreate, so a change to
        // one place needs the other.
        if (m_resizer)
            m_resizer->Move(w - 15, h - 15);
        if (m_scrollBar) {
            m_scrollBar->Move(w - 15, kTitleHeight);
            m_scrollBar->Resize(m_scrollBar->m_w, h - 46);
        }
        UpdateQuestScrollBar();
        Invalidate();
        if (m_baseButton)
            m_baseButton->Move(3, 3);
        if (m_miniButton)
            m_miniButton->Move(w - 28, 3);
        if (m_closeTitleButton)
            m_closeTitleButton->Move(w - 14, 3);
        if (m_viewButton)
            m_viewButton->Move(w - 107, h - 24);
        if (m_closeButton)
            m_closeButton->Move(w - 61, h - 24);
    }
    m_expandedHeight = m_h;
    g_windowMgr.UpdateSnapRect(this);
}

// A height of exactly kTitleHeight is what marks the window as minimised. The open height is saved
// before shrinking because Resize replaces it. The snap manager gets the signed change, for
// example -269 when 286 shrinks to 17.
void UIQuestWnd::ToggleMinimised() {
    const int old = m_h;
    if (m_h == kTitleHeight) {
        Resize(m_w, m_expandedHeight);
    } else {
        m_expandedHeight = m_h;
        Resize(m_w, kTitleHeight);
    }
    g_windowMgr.UpdateSnapRect(this);
    g_windowMgr.BringToTop(this);
    if (m_h != old)
        g_snapMgr.OnWindowResized(this, 0, m_h - old, 3);
}

intptr_t UIQuestWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        switch (a) {
        case kView:
            OpenDetail();
            break;
        case kClose:
            // This deletes the window that is handling the message, so no member is used after the
            // call.
            g_windowMgr.DeleteWindow(kQuestWnd);
            break;
        case kMinimise:
            ToggleMinimised();
            break;
        case kDisplayCheck:
            g_session.m_questDisplay = g_session.m_questDisplay ? 0 : 1;
            // The display window is opened or closed by whether it exists now, not by the flag
            // just flipped.
            if (g_windowMgr.GetWindow(kQuestDisplay))
                g_windowMgr.DeleteWindow(kQuestDisplay);
            else
                g_windowMgr.MakeWindow(kQuestDisplay);
            break;
        default:
            break;
        }
        return 0;
    case kWndMsgScrollRows:
        return ScrollQuestRows(int(a));
    case kWndMsgPageUp:
        return ScrollQuestRows(-m_rows + 1);
    case kWndMsgPageDown:
        return ScrollQuestRows(m_rows - 1);
    case kWndMsgResizeGrip:
        ResizeFromGrip(int(b), int(c));
        return 0;
    case kWndMsgSelectTab:
        // The tab must change before the refresh, which counts the records that m_tab lets
        // through.
        m_tab = std::clamp(int(a), 0, 2);
        Invalidate();
        SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        return 0;
    case kWndMsgRefreshItems:
        Invalidate();
        UpdateQuestScrollBar();
        return 0;
    case kWndMsgSetUp: {
        // The pointer itself is kept for StoreInfo, so the record must stay alive as long as that
        // can be called. A null record leaves the window's size, tab and position alone.
        m_info = reinterpret_cast<WndRectInfo*>(a);
        if (!m_info)
            return 0;
        // Using the grip's path applies its limits and snapping to the stored size. A stored
        // height of 17 becomes 166 here and is minimised again below.
        SendMsg(this, kWndMsgResizeGrip, kResizeBottomRight, m_info->width, m_info->height, 0);
        m_tab = std::clamp(m_info->extra[kTabExtra], 0, 2);
        if (m_tabStrip)
            m_tabStrip->SendMsg(this, kSetTabMsg, m_tab, 0, 0, 0);
        Invalidate();
        SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        if (m_info->height != m_info->extra[kExpandedExtra]) {
            // Minimising overwrites m_expandedHeight with the current height, such as 166, so the
            // stored open height, such as 286, is put back afterwards.
            const int expanded = m_info->extra[kExpandedExtra];
            SendMsg(this, kWndMsgCommand, kMinimise, 0, 0, 0);
            if (expanded > kTitleHeight)
                m_expandedHeight = expanded;
        }
        Move(m_info->x, m_info->y);
        return 0;
    }
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
