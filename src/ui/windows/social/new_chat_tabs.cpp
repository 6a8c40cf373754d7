// The main chat window's tabs: new, close, detach into a sub chat window, dock one back, rename.

#include <algorithm>
#include <string>

#include "app/window_mgr_messages.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "ui/windows/social/sub_chat_his_wnd.h"

namespace {

constexpr uint32_t kTransparent = 0xFFFF00FFu;

} // namespace

// Docked tabs and sub chat windows share the limit m_maxWindows. A tab that no longer fits in the
// strip opens as a sub chat window instead of being refused.
void UINewChatWnd::NewTab() {
    const int t = int(g_session.m_chatTabList.size());
    const int s = int(g_session.m_subChatWndList.size());
    if (t + s >= m_maxWindows) {
        g_windowMgr.ErrorMsg(GetMsgStr(1578), 0, 1, 0, 0, MessageTitle());
        return;
    }
    ChatTabInfo entry;
    // Numbered by the total: two tabs and one sub window give "NewTab_4".
    entry.name = "NewTab_" + std::to_string(t + s + 1);
    // The 90 pixels are held back from the tabs for the right part of the title row. With m_w =
    // 600 and tabs of 71, seven fit (497 of 510) and the eighth goes to a window.
    if ((t + 1) * m_tabWidth > m_w - 90) {
        g_session.m_subChatWndList[s] = entry;
        g_windowMgr.MakeSubChatWnd(int(g_windowMgr.m_subChatWnds.size()), -1, -1, 0, 0);
        return;
    }
    // Taking the size as the next free key relies on the keys running from 0 without gaps.
    g_session.m_chatTabList[t] = entry;
    if (m_tabControl)
        m_tabControl->AddTab(entry.name.c_str());
    // Read after AddTab, so the control's width already includes the new tab.
    m_tabWidth = TabBarWidth() / (t + 1);
    if (UIChatHisBox* box = NewTabBox(m_h))
        m_tabBoxes.push_back(box);
    ClearTitleArea(TabBarWidth());
    m_curTab = t;
    if (m_tabControl)
        m_tabControl->m_selected = t;
    ShowCurrentTab(1);
    LayoutTitleButtons();
}

void UINewChatWnd::CloseCurrentTab() {
    // The last remaining tab cannot be closed.
    const int tabs = int(g_session.m_chatTabList.size());
    if (tabs < 2 || m_curTab < 0 || m_curTab >= tabs)
        return;
    // The entry, the box and the control's tab must all go at the same index, since they are
    // matched by position.
    EraseAndRenumber(g_session.m_chatTabList, m_curTab);
    if (size_t(m_curTab) < m_tabBoxes.size()) {
        UIChatHisBox* box = m_tabBoxes[size_t(m_curTab)];
        // Taken out of the vector first, so no pointer to the deleted box stays behind.
        m_tabBoxes.erase(m_tabBoxes.begin() + m_curTab);
        RemoveChild(box); // deletes it
    }
    const int oldTabWidth = m_tabWidth;
    if (m_tabControl)
        m_tabControl->RemoveTab(m_curTab);
    RecomputeTabWidth();
    // The strip has become narrower, so the old tab width is added to wipe the place of the lost
    // tab: from three tabs of 71, 142 + 71 covers the former 213.
    ClearTitleArea(TabBarWidth() + oldTabWidth);
    // The left neighbour becomes current; after closing tab 0 the index stays and means the tab
    // that moved up.
    if (m_curTab > 0)
        --m_curTab;
    if (m_tabControl)
        m_tabControl->m_selected = m_curTab;
    ShowCurrentTab(1);
    LayoutTitleButtons();
    TellOptionWnd(m_curTab, 1, 1);
}

// The current tab is the one that leaves; tab only serves to work out where the pointer stood on
// it. Needs unlocked dragging and at least two tabs.
void UINewChatWnd::DetachTab(UIWindow* sender, int tab) {
    const int tabs = int(g_session.m_chatTabList.size());
    if (!g_session.m_canDragWnd || tabs < 2 || m_curTab < 0 || m_curTab >= tabs)
        return;
    const int s = int(g_session.m_subChatWndList.size());
    // Copied before the erase, which would otherwise lose the entry, and before the window for it
    // is made.
    g_session.m_subChatWndList[s] = g_session.m_chatTabList[m_curTab];
    EraseAndRenumber(g_session.m_chatTabList, m_curTab);
    const int oldTabWidth = m_tabWidth;
    if (m_tabControl)
        m_tabControl->RemoveTab(m_curTab);
    RecomputeTabWidth();
    UISubChatHisWnd* window =
        g_windowMgr.MakeSubChatWnd(int(g_windowMgr.m_subChatWnds.size()), -1, -1, 0, 0);
    if (!window)
        return;
    if (size_t(m_curTab) < m_tabBoxes.size()) {
        UIChatHisBox* box = m_tabBoxes[size_t(m_curTab)];
        // The history must be copied before RemoveChild deletes the old box.
        if (window->m_box)
            window->m_box->CopySourceLines(*box);
        m_tabBoxes.erase(m_tabBoxes.begin() + m_curTab);
        RemoveChild(box); // deletes it
    }
    ClearTitleArea(TabBarWidth() + oldTabWidth);
    if (m_curTab > 0)
        --m_curTab;
    if (m_tabControl)
        m_tabControl->m_selected = m_curTab;
    ShowCurrentTab(1);
    if (sender != this) {
        // The drag started on a tab goes on with the new window under the pointer.
        g_windowMgr.ReleaseCapture();
        int sx = 0, sy = 0;
        GetGlobalCoor(sx, sy);
        window->Move(sx, sy);
        const int mouseX = g_windowMgr.m_lastCursorX, mouseY = g_windowMgr.m_lastCursorY;
        // The new window has the main window's corner, but its tab is the first in its strip, so
        // the tabs to the left are subtracted: on tab 2 of width 71, a pointer 160 pixels in lands
        // at 18. The width from before the removal is needed, as the pointer was placed by it.
        window->OnLBtnDown(mouseX - tab * oldTabWidth - sx, mouseY - sy);
    }
    LayoutTitleButtons();
}

// Anything but a sub chat window is ignored, as is a docking while dragging is locked or the strip
// has no room for one more tab of the present width.
void UINewChatWnd::DockSubWnd(UIWindow* sender) {
    auto* sub = dynamic_cast<UISubChatHisWnd*>(sender);
    if (!sub || !g_session.m_canDragWnd || TabBarWidth() + m_tabWidth > m_w - 90)
        return;
    const int index = sub->m_index;
    auto entry = g_session.m_subChatWndList.find(index);
    if (entry == g_session.m_subChatWndList.end())
        return;
    const int t = int(g_session.m_chatTabList.size());
    const std::string& name = entry->second.name;
    // A second test with the new name: every tab is counted as wide as this name would be. On
    // refusal the sub window stays and is brought forward, with a red line as the explanation.
    if ((t + 1) * GetTextWidth(name.c_str(), name.size(), 0, 12, false) > m_w - 90) {
        g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(1776)), 0x0000FF,
                            0, 0);
        g_windowMgr.BringToTop(sub);
        return;
    }
    // A copy, because the erase below ends the life of entry and name. A docked tab has no place
    // of its own, so the stored one is zeroed.
    ChatTabInfo docked = entry->second;
    docked.x = docked.y = docked.w = docked.h = 0;
    g_session.m_chatTabList[t] = docked;
    if (m_tabControl)
        m_tabControl->AddTab(docked.name.c_str());
    // Needs both the list and the control to hold the new tab, as it divides the one's width by
    // the other's count.
    RecomputeTabWidth();
    EraseAndRenumber(g_session.m_subChatWndList, index);
    if (UIChatHisBox* box = NewTabBox(m_h)) {
        if (sub->m_box)
            box->CopySourceLines(*sub->m_box);
        m_tabBoxes.push_back(box);
    }
    // The sub window goes away here: nothing of it is read after this call.
    g_windowMgr.DeleteSubChatWnd(index);
    // Brings the window keys back in line with the renumbered list, which AddChatLine looks them
    // up by.
    g_windowMgr.RenumberSubChatWnds();
    ClearTitleArea(TabBarWidth());
    m_curTab = t;
    if (m_tabControl)
        m_tabControl->m_selected = t;
    ShowCurrentTab(1);
    LayoutTitleButtons();
}

void UINewChatWnd::TabRenamed(UIWindow* sender, intptr_t a, intptr_t b, intptr_t c) {
    if (m_h <= 40)
        return;
    // From other senders only the text area is wiped and the title row stays.
    if (sender != m_tabControl) {
        ClearDCRect(RECT{5, 18, m_w - 6, m_h - 26}, kTransparent);
        return;
    }
    // A null name changes no entry and only redraws the title row.
    if (const char* name = reinterpret_cast<const char*>(a)) {
        auto it = g_session.m_chatTabList.find(int(b));
        if (it != g_session.m_chatTabList.end())
            it->second.name = name;
        RecomputeTabWidth();
        if (m_focusEdit)
            g_windowMgr.SetFocusEdit(m_focusEdit);
        TellOptionWnd(m_curTab, 1, 2);
    }
    // A nonzero c is the width to wipe; otherwise the present strip's width is used.
    ClearTitleArea(c ? int(c) : TabBarWidth());
    LayoutTitleButtons();
    Invalidate();
}
