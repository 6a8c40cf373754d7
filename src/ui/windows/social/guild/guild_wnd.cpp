/*
 * Holds what the guild pages share: the rights behind each tab, helpers that make controls, the
 * scroll arithmetic of GuildRowList, and the frame with its tab bar. Changing tab deletes the open
 * page and makes another window, so position and tab outlive a page only in the GuildWndInfo
 * record, read on kWndMsgSetUp and written by StoreInfo. Wheel steps are sent as scroll messages
 * through the page's own SendMsg, which ends in ListScroll.
 */
#include "ui/windows/social/guild/guild_wnd.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/window_messages.h"
#include "common/code_page.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kPageW = 400, kPageH = 317;
// Six tabs of 66 cover 396 of the page's 400, so a narrow strip at the right belongs to no tab.
constexpr int kTabCount = 6, kTabPitch = 66;
constexpr int kFirstTabText = 340;

} // namespace

GuildWndInfo g_guildWndInfo;

// The size must match exactly and the whole page must fit on the screen. On a screen 800 wide, x
// may run from 0 to 400; a screen smaller than the page fails for any position.
bool GuildWndInfo::IsValid(int screenW, int screenH) const {
    return w == kPageW && h == kPageH && x >= 0 && x <= screenW - w && y >= 0 && y <= screenH - h &&
           tab >= 0 && tab <= 6;
}

void GuildWndInfo::SetDefault() {
    x = 0;
    y = 34;
    w = kPageW;
    h = kPageH;
    tab = 0;
}

// Gives the right a tab needs: 0 means everyone may open it, -1 that there is no such tab to open.
int GuildTabRight(int tab) {
    switch (tab) {
    case 0:
    case 3:
        return 0;
    case 1:
        return 0x01;
    case 2:
        return 0x02;
    case 4:
        return 0x10;
    case 5:
        return 0x80;
    default:
        return -1;
    }
}

bool GuildTabAllowed(int tab, uint32_t rights) {
    const int bit = GuildTabRight(tab);
    // The test for a positive bit keeps out -1, which as an unsigned number has all bits set and
    // would match any right. With rights 0x11, tab 4 (0x10) opens and tab 2 (0x02) does not.
    return bit == 0 || (bit > 0 && (rights & uint32_t(bit)) != 0);
}

// x 65 is still tab 0 and x 66 is tab 1. From 396 on the answer is 6, which GuildTabAllowed
// refuses.
int GuildTabAt(int x) {
    for (int i = 0; i < kTabCount; ++i)
        if (x < kTabPitch * (i + 1))
            return i;
    return 6;
}

// Answers 0 when there is no current mode, so callers need not check for one.
intptr_t GuildModeMsg(int message, intptr_t a, intptr_t b, intptr_t c) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, b, c, 0) : 0;
}

void RequestGuildBasics() {
    // An empty master name is taken as the sign that the guild's basic data has not arrived yet.
    if (g_guildInfo.m_masterName.empty())
        GuildModeMsg(MM_REQ_GUILD_MENU, 0);
}

// While the master's name is unknown the answer is no, even if the player's own name were empty
// too.
bool PlayerIsGuildMaster() {
    const char* own = g_session.GetCharName();
    return own && !g_guildInfo.m_masterName.empty() && g_guildInfo.m_masterName == own;
}

UIBitmapButton* MakeGuildButton(UIWindow* parent, const char* normal, const char* hover,
                                const char* pressed, int x, int y, int id) {
    auto* button = new (std::nothrow) UIBitmapButton();
    if (!button)
        return nullptr;
    button->SetBitmapName(UIPathText(normal).c_str(), 0);
    button->SetBitmapName(UIPathText(hover).c_str(), 1);
    button->SetBitmapName(UIPathText(pressed).c_str(), 2);
    // The size is read from the button after all three pictures are set, so this cannot move up.
    button->Create(button->m_widest, button->m_tallest);
    button->Move(x, y);
    button->m_id = id;
    parent->AddChild(button);
    return button;
}

UIEditCtrlVarId* MakeGuildEdit(UIWindow* parent, int x, int y, int w, int h, int limit, int grey,
                               int id) {
    auto* edit = new (std::nothrow) UIEditCtrlVarId();
    if (!edit)
        return nullptr;
    edit->Create(w, h);
    edit->Move(x, y);
    edit->SetBackColor(grey, grey, grey);
    edit->SetLimit(limit);
    edit->m_id = id;
    parent->AddChild(edit);
    return edit;
}

// Shortens text to at most maxBytes without splitting a character. With two-byte characters and a
// limit of 5, the steps go 2, 4, 6 and the result keeps 4 bytes.
std::string CutAtChar(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    const int codePage = LangCodePage();
    size_t keep = 0;
    while (keep < text.size()) {
        const size_t next = code_page::CharNext(codePage, text, keep);
        // The second test ends the loop if CharNext does not move forward.
        if (next > maxBytes || next <= keep)
            break;
        keep = next;
    }
    return text.substr(0, keep);
}

size_t LanguagePrefixBytes() {
    CLanguage* language = LangCurrent();
    const char* prefix = language ? language->GetCharsetPrefix(false) : nullptr;
    return prefix ? std::strlen(prefix) : 0;
}

// ---- the list rules

void GuildRowList::UpdateScroll(int count) {
    // Rounds up, so 10 items at 3 per row make 4 rows. A perRow of 0 counts as no rows and avoids
    // a division by zero.
    const int rows = perRow > 0 ? (count + perRow - 1) / perRow : 0;
    const int spare = rows - visible;
    scrollable = spare > 0 ? 1 : 0;
    if (scrollable) {
        // With 20 rows and 11 visible, first may be 0 to 9, so the last page is always full.
        first = std::clamp(first, 0, rows - visible);
        if (bar) {
            bar->SetRange(spare, visible, rows);
            bar->SetPos(first);
        }
    } else {
        first = 0;
        if (bar) {
            bar->SetRange(0, visible, rows);
            bar->SetPos(0);
        }
    }
    if (bar)
        bar->Invalidate();
}

// Moves the first row and returns how far it really went after UpdateScroll has limited it. With
// 20 rows, 11 visible and first at 8, a page down aims at 18, stops at 9 and returns 1.
int GuildRowList::Scroll(int message, int rows, int count) {
    const int before = first;
    if (message == kWndMsgScrollRows)
        first += rows;
    else if (message == kWndMsgPageUp)
        first = first - visible + 1;
    else if (message == kWndMsgPageDown)
        first = first + visible - 1;
    if (first != before)
        UpdateScroll(count);
    return first - before;
}

// A negative delta moves down the list. The step is 3 rows, or fewer when the list shows under 4,
// so that one row stays in view.
int GuildRowList::WheelStep(int delta) const {
    if (!scrollable || delta == 0)
        return 0;
    const int step = std::min(visible - 1, 3);
    return delta < 0 ? step : -step;
}

// The range test comes first because a y just above the top would otherwise divide to 0 and count
// as the first row.
int GuildRowList::Hit(int y, int top, int rowHeight, int rows, int count) const {
    if (y < top || y >= top + rowHeight * rows)
        return -1;
    const int index = first + (y - top) / rowHeight;
    return index < count ? index : -1;
}

// ---- the frame

UIGuildWnd::~UIGuildWnd() = default;

void UIGuildWnd::StoreInfo() {
    // Without a record from kWndMsgSetUp nothing is stored, and the steps below are skipped as
    // well.
    if (!m_info)
        return;
    m_info->x = m_x;
    m_info->y = m_y;
    m_info->w = m_w;
    m_info->h = m_h;
    m_info->tab = GetTabIndex();
    // The manager opens the guild window on the page the record names.
    g_session.m_guildTab = m_info->tab;
    // A page is stored as it closes; until the manager frees it, others must not snap to it.
    g_windowMgr.RemoveSnapRect(this);
}

void UIGuildWnd::MakeTabBar() {
    // A first label means the bar is already built, so a second call adds nothing.
    if (m_tabs[0])
        return;
    // A mask with all bits set means the rights have not been asked for or answered yet. Until
    // then GuildTabAllowed lets tabs 0 to 5 open.
    if (g_guildInfo.m_guildMenuMask == 0xFFFFFFFFu)
        GuildModeMsg(MM_REQ_GUILD_MENU_INTERFACE);
    for (int i = 0; i < kTabCount; ++i) {
        auto* label = new (std::nothrow) UIStaticText();
        if (!label)
            continue;
        label->Create(62, 15);
        label->Move(3 + kTabPitch * i, 22);
        label->SetTextEllipsis(GetMsgStr(kFirstTabText + i));
        AddChild(label);
        m_tabs[i] = label;
    }
    MakeCloseButton("Alt+G", 0);
}

// The current tab has the colour of the page body and reaches down to y 41, where the body starts,
// so the two look joined.
void UIGuildWnd::DrawTabs() {
    DrawBox(0, 17, m_w, 24, ColorChipColorRef(10, 2));
    const int current = GetTabIndex();
    for (int i = 0; i < kTabCount; ++i)
        DrawBox(1 + kTabPitch * i, 18, 64, 23,
                i == current ? ColorChipColorRef(2, 2) : ColorChipColorRef(14, 6));
}

void UIGuildWnd::OnDraw() {
    DrawTabs();
    DrawTitleBar(false, "", m_w);
    DrawBox(0, 41, m_w, m_h - 41, ColorChipColorRef(14, 6));
    // Drawn over the box before it and one pixel narrower on each side, which leaves that box as a
    // side border.
    DrawBox(1, 41, m_w - 2, m_h - 41, ColorChipColorRef(2, 2));
    DrawButtonBar(2, m_w, 1);
}

void UIGuildWnd::OnLBtnDown(int x, int y) {
    if (y < 17) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (y <= 41) {
        const int tab = GuildTabAt(x);
        if (tab != GetTabIndex())
            SendMsg(this, kWndMsgSwitchTab, tab, 0, 0, 0);
    }
}

intptr_t UIGuildWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    switch (message) {
    case kWndMsgSetUp:
        m_info = reinterpret_cast<GuildWndInfo*>(a);
        if (m_info) {
            // One bad value, such as a position outside a smaller screen, resets the whole record.
            if (!m_info->IsValid(g_windowMgr.m_width, g_windowMgr.m_height))
                m_info->SetDefault();
            Move(m_info->x, m_info->y);
        }
        return 0;
    case kWndMsgRefreshState:
        InvalidateTree();
        return 0;
    case kWndMsgSwitchTab: {
        const int tab = int(a);
        if (tab < 0 || tab > 6 || !GuildTabAllowed(tab, g_guildInfo.m_guildMenuMask))
            return 0;
        // The old page goes before the new one is made, and this object is not used after the
        // delete. The window ids must follow each other in tab order for the sum below to work.
        g_windowMgr.DeleteWindow(kGuildWnd);
        g_windowMgr.MakeWindow(kGuildInfoManageWnd + tab);
        return 0;
    }
    case kWndMsgCommand:
        if (a == kClose) {
            g_windowMgr.DeleteWindow(kGuildWnd);
            return 0;
        }
        break;
    default:
        break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

intptr_t UIGuildWnd::ListScroll(GuildRowList& list, int message, intptr_t rows, int count) {
    const int changed = list.Scroll(message, int(rows), count);
    if (changed != 0)
        Invalidate();
    return changed;
}

void UIGuildWnd::ListWheel(GuildRowList& list, int delta) {
    // The step goes through SendMsg rather than straight to ListScroll, so that a page can do its
    // own work around a scroll. A step of 0 sends nothing.
    if (const int step = list.WheelStep(delta))
        SendMsg(list.bar, kWndMsgScrollRows, step, 0, 0, 0);
}

void UIGuildWnd::OpenMenu(const std::vector<GuildMenuItem>& items) {
    if (g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    // Copied even when empty, so that old entries cannot be chosen any more. The page later looks
    // up the chosen entry by its place in this list.
    m_menuItems = items;
    if (items.empty())
        return;
    UIWindow* menu = g_windowMgr.MakeWindow(kMenuWnd);
    if (!menu)
        return;
    for (const GuildMenuItem& item : m_menuItems)
        menu->SendMsg(this, kWndMsgAddEntry, reinterpret_cast<intptr_t>(item.text.c_str()), 0, 0,
                      0);
    menu->SendMsg(this, kWndMsgSetMenuOwner, m_id, 0, 0, 0);
    menu->SendMsg(this, kWndMsgFitEntries, 0, 0, 0, 0);
    // The menu's size is final only after kWndMsgFitEntries. At mouse x 790 on a screen 800 wide,
    // a menu 100 wide is moved to 700. The inner max keeps the upper bound from falling below 0,
    // which clamp does not allow.
    const int x = std::clamp(g_mouse.m_x + 1, 0, std::max(g_windowMgr.m_width - menu->m_w, 0));
    const int y = std::clamp(g_mouse.m_y + 1, 0, std::max(g_windowMgr.m_height - menu->m_h, 0));
    menu->Move(x, y);
}

// Replaces an open drop-down with a new one holding these names, its first row selected. The
// result is null if the window could not be made.
UIWindow* UIGuildWnd::OpenDropDown(const std::vector<std::string>& names, int w, int h, int pageX,
                                   int pageY) {
    if (g_windowMgr.GetWindow(kComboBoxWnd))
        g_windowMgr.DeleteWindow(kComboBoxWnd);
    UIWindow* list = g_windowMgr.MakeWindow(kComboBoxWnd);
    if (!list)
        return nullptr;
    for (const std::string& name : names)
        list->SendMsg(this, kWndMsgAddEntry, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
    list->SendMsg(this, kWndMsgSelectRow, 0, 0, 0, 0);
    list->Resize(w, h);
    if (auto* combo = dynamic_cast<UIComboBoxWnd*>(list))
        combo->SetOwner(this);
    int x = pageX + 1, y = pageY + 1;
    // Turns the page position into screen coordinates, changing x and y in place.
    GetGlobalCoor(x, y);
    list->Move(x, y);
    return list;
}
