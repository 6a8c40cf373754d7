/*
 * Builds the quest book, switches its panes and keeps its place and the overlay setting.
 * m_currentTab decides what is visible: a tab message sets it and asks for a redraw, and the
 * redraw shows the matching list or page. g_session.m_questDisplay ties the check box to the
 * separate overlay window, which is made or deleted as the value changes. The saved record arrives
 * by message and is written back through the pointer kept from it. Controls that could not be
 * allocated stay null, so later code tests them before use.
 */
#include "ui/windows/quest/new_quest_wnd.h"

#include <algorithm>
#include <new>

#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/snap_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/quest/quest_data.h"
#include "ui/windows/quest/quest_info_wnd.h"
#include "ui/windows/quest/quest_list_wnd.h"

namespace {

// Also the height of the minimised window; ToggleMinimised recognises that state by it.
constexpr int kTitleHeight = 17;
constexpr int kDisplayText = 2019;
constexpr int kTabCount = 6;
constexpr uint32_t kCurrentTabColour = 0xE1E7FC;
constexpr uint32_t kFrameColour = 0xC3C3C3;
// Slot of the record's extra values that holds the height to expand to.
constexpr int kExpandedExtra = 0;
constexpr const char* kDisplaySuffix = ".QUESTDISPLAY";

// Finds the overlay flag's slot in the record by name. Callers use the result only when it is not
// negative.
int DisplayExtra() {
    return UIRectExtraIndex("QUESTWNDINFO", kDisplaySuffix);
}

// Draws a bar from left to the window's right edge out of three bitmaps named after stem.
void DrawBar(UIWindow& window, int left, int y, const char* stem) {
    const std::string folder = UIPathText("유저인터페이스\\basic_interface\\");
    CBitmapRes* l = GetUIBitmap(folder + stem + "_left.bmp");
    CBitmapRes* m = GetUIBitmap(folder + stem + "_mid.bmp");
    CBitmapRes* r = GetUIBitmap(folder + stem + "_right.bmp");
    // Without a right piece the width counts as 0 and the middle runs on to the window's edge.
    const int rightWidth = r ? r->m_width : 0;
    const int rightX = window.m_w - rightWidth;
    // The middle is laid every 5 pixels and may run past rightX, so the end pieces are drawn after
    // it and cover the overhang.
    for (int x = left + 12; x < rightX; x += 5)
        window.DrawBitmap(x, y, m, false);
    window.DrawBitmap(left, y, l, false);
    window.DrawBitmap(rightX, y, r, false);
}

} // namespace

bool UINewQuestWnd::IsPlayerInfoWnd() {
    return true;
}

void UINewQuestWnd::OnCreate(int w, int h) {
    m_tabControl = new (std::nothrow) UITabControl();
    if (m_tabControl) {
        AddChild(m_tabControl);
        m_tabControl->Init(0, 17, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0);
        m_tabControl->Move(0, 6);
    }
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 15, kTitleHeight, 1, h - 46);
        AddChild(m_scrollBar);
    }
    m_baseButton = MakeBaseButton();
    if (m_baseButton)
        m_baseButton->Move(22, 5);
    m_closeTitleButton = MakeCloseButton("Alt+U", w);
    m_closeButton = MakeStateButton(this, "유저인터페이스\\btn_close", w - 61, h - 24, kClose);
    // Gives ToggleMinimised a height to return to before a first collapse has stored one.
    m_expandedHeight = h;
    if (m_tabControl) {
        // All six tabs are added before the control is fitted to them and the first one is
        // selected.
        for (int tab = 0; tab < kTabCount; ++tab)
            m_tabControl->AddTab(QuestTabName(tab));
        m_tabControl->FitSize();
        m_tabControl->SelectTab(0);
    }
    m_currentTab = 0;
    // List 0 takes its titles from what the other lists' queries remembered, so it comes last.
    for (int n : {1, 2, 3, 4, 0}) {
        auto* list = new (std::nothrow) UIQuestListWnd();
        if (!list)
            continue;
        list->SetUp(192, 370);
        list->Move(3, m_listTop);
        // Lists and panes start hidden; the first OnDraw shows those of the current tab.
        list->SetShow(0);
        AddChild(list);
        list->Fill(n);
        // The number given to Fill is also the index of the tab, which is how ShowPanesOfTab finds
        // the list.
        m_lists[n] = list;
    }
    m_infoPane = new (std::nothrow) UIQuestInfoWnd();
    if (m_infoPane) {
        m_infoPane->SetUp(383, 370);
        m_infoPane->Move(213, m_listTop);
        m_infoPane->SetShow(0);
        AddChild(m_infoPane);
    }
    m_newContent = new (std::nothrow) UIQuestFildMain();
    if (m_newContent) {
        m_newContent->SetUp(574, 367);
        m_newContent->Move(4, 22);
        m_newContent->SetShow(0);
        AddChild(m_newContent);
    }
    // Limits the value to 0 or 1 before the check box and the overlay use it: 5 becomes 1, -1
    // becomes 0.
    g_session.m_questDisplay = std::clamp(g_session.m_questDisplay, 0, 1);
    m_displayCheck = new (std::nothrow) UICheckBox();
    if (m_displayCheck) {
        m_displayCheck->Create(100, 20);
        m_displayCheck->Move(40, h - 28);
        m_displayCheck->SetBitmaps(
            UIPathText("유저인터페이스\\basic_interface\\grp_online.bmp").c_str(),
            UIPathText("유저인터페이스\\basic_interface\\grp_offline.bmp").c_str());
        m_displayCheck->m_state = g_session.m_questDisplay;
        m_displayCheck->m_id = kDisplayCheck;
        AddChild(m_displayCheck);
    }
    m_displayLabel = new (std::nothrow) UIStaticText();
    if (m_displayLabel) {
        m_displayLabel->Create(90, 15);
        m_displayLabel->Move(57, h - 24);
        m_displayLabel->SetText(GetMsgStr(kDisplayText), 0);
        AddChild(m_displayLabel);
    }
    // Brings the overlay into line with the setting as soon as the book is created, without
    // waiting for a click.
    if (g_session.m_questDisplay == 1)
        g_windowMgr.MakeWindow(kQuestDisplay);
    else
        g_windowMgr.DeleteWindow(kQuestDisplay);
}

// Writes through the pointer received with kWndMsgSetUp; without that message there is nothing to
// write to.
void UINewQuestWnd::StoreInfo() {
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->width = m_w;
    m_info->height = m_h;
    // While minimised, m_h is only 17, so the full height is kept separately.
    m_info->extra[kExpandedExtra] = m_expandedHeight;
    if (DisplayExtra() >= 0)
        m_info->extra[DisplayExtra()] = m_displayFlagCopy;
}

// The new-content page gets its processing from here only while it is shown.
void UINewQuestWnd::OnProcess() {
    if (m_newContent && m_newContent->m_show)
        m_newContent->OnProcess();
}

void UINewQuestWnd::ShowPanesOfTab() {
    // Every list is hidden first, so at most one is visible whichever tab was shown before.
    for (UIQuestListWnd* list : m_lists)
        if (list)
            list->SetShow(0);
    // This tab is number 5 and has no entry in m_lists, which ends at 4, so it must leave before
    // the lookup below.
    if (m_currentTab == kNewContentTab) {
        if (m_infoPane)
            m_infoPane->SetShow(0);
        if (m_newContent)
            m_newContent->SetShow(1);
        return;
    }
    if (m_newContent)
        m_newContent->SetShow(0);
    if (m_currentTab >= 0 && m_currentTab < kListCount && m_lists[m_currentTab])
        m_lists[m_currentTab]->SetShow(1);
    if (m_infoPane)
        m_infoPane->SetShow(1);
}

void UINewQuestWnd::OnDraw() {
    // Everything but the tabs is drawn to the right of their column; 18 stands in for its width
    // when there is no tab control.
    const int t = m_tabControl ? m_tabControl->m_w : 18;
    ClearDC(0xFFFF00FF);
    DrawBox(t, 20, m_w - t, m_h - 52, 0xFFFFFF);
    DrawRoundFrame(t, 0, m_w - t, m_h, kFrameColour);
    DrawRoundFrame(t + 2, 2, m_w - t - 4, m_h - 4, kFrameColour);
    DrawBar(*this, t, 0, "skill_upbar");
    DrawBar(*this, t, m_h - 20, "skill_botbar");
    if (m_tabControl) {
        // All fills are reset on each draw, otherwise the tab left last would keep the highlight.
        for (uint32_t& fill : m_tabControl->m_tabFills)
            fill = 0xFFFFFFFFu;
        // The index is checked against the fills the control really holds, not against kTabCount.
        if (m_currentTab >= 0 && size_t(m_currentTab) < m_tabControl->m_tabFills.size())
            m_tabControl->m_tabFills[size_t(m_currentTab)] = kCurrentTabColour;
        m_tabControl->Invalidate();
    }
    const char* caption = QuestTabName(m_currentTab);
    TextOutA(41, 6, caption, 0, 0, 12, 0xFFFFFF);
    TextOutA(40, 5, caption, 0, 0, 12, 0x000000);
    // Panes are switched as part of drawing, which is why a tab change needs no more than
    // Invalidate.
    ShowPanesOfTab();
}

void UINewQuestWnd::OnLBtnDown(int x, int y) {
    // Only the title strip, y up to 16, reaches the frame's handling; presses further down are
    // dropped.
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

// The empty bodies keep hovering and right clicks from the handling of the base class.
void UINewQuestWnd::OnMouseHover(int, int) {}

void UINewQuestWnd::OnRBtnDown(int, int) {}

void UINewQuestWnd::ShowQuest(int questId) {
    if (m_infoPane)
        m_infoPane->ShowQuest(questId);
}

// Only list 0 is filled again; the other four keep what OnCreate put into them.
void UINewQuestWnd::RefillOwnList() {
    if (m_lists[0])
        m_lists[0]->Fill(0);
}

// The height itself is the state, there is no flag. From 410 the window goes to 17 and 410 is
// remembered; the next call goes back to 410.
void UINewQuestWnd::ToggleMinimised() {
    const int old = m_h;
    if (m_h == kTitleHeight) {
        Resize(m_w, m_expandedHeight);
    } else {
        m_expandedHeight = m_h;
        Resize(m_w, kTitleHeight);
    }
    g_windowMgr.UpdateSnapRect(this);
    g_windowMgr.BringToTop(this);
    // Passes the signed change in height, -393 when 410 shrinks to 17. old has to be read before
    // Resize.
    if (m_h != old)
        g_snapMgr.OnWindowResized(this, 0, m_h - old, 3);
}

intptr_t UINewQuestWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        switch (a) {
        case kClose:
            // The book itself goes away here, so no member may be used after this call.
            g_windowMgr.DeleteWindow(kNewQuestWnd);
            break;
        case kMinimise:
            ToggleMinimised();
            break;
        case kDisplayCheck:
            // Any state other than 0 becomes 1; without a check box the overlay counts as off.
            g_session.m_questDisplay = m_displayCheck ? (m_displayCheck->m_state ? 1 : 0) : 0;
            if (g_session.m_questDisplay == 1)
                g_windowMgr.MakeWindow(kQuestDisplay);
            else
                g_windowMgr.DeleteWindow(kQuestDisplay);
            break;
        default:
            break;
        }
        return 0;
    // Answered here so that the base class does not act on them.
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown:
        return 0;
    case kWndMsgSelectTab:
        // The clamp keeps the tab between 0 and 5, so 9 selects the new-content page.
        m_currentTab = std::clamp(int(a), 0, kTabCount - 1);
        SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        return 0;
    case kWndMsgRefreshItems:
        Invalidate();
        return 0;
    case kWndMsgSetUp:
        // The pointer is kept for StoreInfo, so the record has to outlive its use by this window.
        // Null leaves the window where it is and turns StoreInfo off.
        m_info = reinterpret_cast<WndRectInfo*>(a);
        if (!m_info)
            return 0;
        if (DisplayExtra() >= 0) {
            m_displayFlagCopy = m_info->extra[DisplayExtra()];
            g_session.m_questDisplay = m_displayFlagCopy;
        }
        Invalidate();
        SendMsg(this, kWndMsgRefreshItems, 0, 0, 0, 0);
        Move(m_info->x, m_info->y);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
