/*
 * Shows the player's commands in two columns under two tabs and runs the one that is clicked. The
 * entries stay in g_session: tab 0 reads commands with an on/off flag, the other tab plain pairs
 * of name and command, and the Entry methods hide that difference. m_firstRow and m_visibleRows
 * choose the rows in view, and OnDraw and EntryAt turn them into entry numbers by the same rule.
 * Mouse input passes through EntryAt to Hover and then to the current mode or a Lua help text.
 */
#include "ui/windows/social/command_list_wnd.h"

#include <algorithm>
#include <new>

#include "app/app_globals.h"
#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "session/game_session.h"
#include "ui/controls/control_support.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kRowHeight = 20, kTop = 17;
// The on/off command whose help text depends on its state.
constexpr int kStatefulHelpCommand = 107;

int TileCount(int length, int step) {
    // Rounds up so that the last, partial stretch is covered too: length 50 in steps of 8 needs 7
    // tiles. A step of 0, as from a bitmap without width, gives none instead of dividing by zero.
    return step > 0 ? (length + step - 1) / step : 0;
}

uint32_t Chip(int col, int row) {
    uint8_t r = 0, g = 0, b = 0;
    ColorChipRGB(col, row, r, g, b);
    return RGB(r, g, b);
}

} // namespace

void UICommandListWnd::OnCreate(int w, int h) {
    m_tab = new (std::nothrow) UITab();
    if (m_tab) {
        m_tab->Create(20, 89);
        m_tab->Move(0, 17);
        m_tab->m_tabCount = 2;
        m_tab->m_style = 1;
        m_tab->m_state = 0;
        AddChild(m_tab);
    }
    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(w - 15, 14, 1, h - 38);
        AddChild(m_scrollBar);
    }
    MakeBaseButton();
    MakeCloseButton("Alt+Y", w);
    // Only whole rows count: a height of 300 leaves 262, which holds 13. This must be set before
    // UpdateScrollBar, which works out the hidden rows from it.
    m_visibleRows = (h - 38) / kRowHeight;
    UpdateScrollBar();
}

int UICommandListWnd::ShownTab() const {
    // Tab 0 is assumed when the control could not be made, so the list still works.
    return m_tab ? m_tab->m_state : 0;
}

int UICommandListWnd::EntryCount() const {
    return ShownTab() == 0 ? int(g_session.m_switchedCommands.size())
                           : int(g_session.m_cmdListCommands.size());
}

const std::string& UICommandListWnd::EntryText(int e) const {
    // There is no range check; callers pass numbers below EntryCount for the tab now shown.
    return ShownTab() == 0 ? g_session.m_switchedCommands[size_t(e)].name
                           : g_session.m_cmdListCommands[size_t(e)].first;
}

int UICommandListWnd::EntryCommand(int e) const {
    return ShownTab() == 0 ? g_session.m_switchedCommands[size_t(e)].command
                           : g_session.m_cmdListCommands[size_t(e)].second;
}

void UICommandListWnd::UpdateScrollBar() {
    const int total = RowCount();
    // With 15 rows and 13 visible, 2 are hidden and m_firstRow may be 0 to 2. If everything fits,
    // the list returns to the top and the wheel is ignored.
    const int hidden = total - m_visibleRows;
    if (hidden > 0) {
        m_scrollable = 1;
        m_firstRow = std::clamp(m_firstRow, 0, hidden);
        if (m_scrollBar)
            m_scrollBar->SetRange(hidden, m_visibleRows, total);
    } else {
        m_scrollable = 0;
        m_firstRow = 0;
        if (m_scrollBar)
            m_scrollBar->SetRange(0, m_visibleRows, total);
    }
    // The position is set after the range, so that it refers to the new limits.
    if (m_scrollBar)
        m_scrollBar->SetPos(m_firstRow);
}

int UICommandListWnd::ScrollBy(int rows) {
    const int old = m_firstRow;
    const int last = std::max(RowCount() - m_visibleRows, 0);
    m_firstRow = std::clamp(m_firstRow + rows, 0, last);
    if (m_scrollBar)
        m_scrollBar->SetPos(m_firstRow);
    if (m_firstRow != old)
        Invalidate();
    // Returns the rows really moved, negative when going up. From row 1 with a last position of 2,
    // a request for 3 moves just 1.
    return m_firstRow - old;
}

int UICommandListWnd::EntryAt(int x, int y) const {
    // Title bar, button bar and points left of the window hit nothing. A width below 2 is refused
    // because half of it would be a zero divisor.
    if (x < 0 || y <= 16 || y >= m_visibleRows * kRowHeight + kTop || m_w < 2)
        return -1;
    const int column = x / (m_w / 2), row = (y - kTop) / kRowHeight;
    // Entries run across, then down. At width 280 with m_firstRow 1, the point (150, 60) lies in
    // column 1 and row 2, giving entry 2 * 3 + 1 = 7.
    const int e = 2 * (m_firstRow + row) + column;
    return column < m_columns && e < EntryCount() ? e : -1;
}

void UICommandListWnd::OnDraw() {
    DrawTitleBar(false, nullptr, m_w);
    DrawBody(17, m_w, nullptr);
    CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_left.bmp");
    for (int i = 0, n = TileCount(m_h - 42, 8); i < n; ++i)
        DrawBitmap(0, 19 + 8 * i, left, false);
    CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_right.bmp");
    const int rw = right ? int(right->m_width) : 0;
    for (int i = 0, n = TileCount(m_h - 38, 8); i < n; ++i)
        DrawBitmap(m_w - rw, 17 + 8 * i, right, false);
    DrawBox(18, 17, 1, m_h - 21, Chip(14, 6));
    CBitmapRes* barLeft = LoadUIBitmap("유저인터페이스\\basic_interface\\btnbar_left.bmp");
    CBitmapRes* barRight = LoadUIBitmap("유저인터페이스\\basic_interface\\btnbar_right.bmp");
    CBitmapRes* barMid = LoadUIBitmap("유저인터페이스\\basic_interface\\btnbar_mid.bmp");
    // A bitmap that did not load counts as size 0, so the sums below need no further checks.
    const int lw = barLeft ? int(barLeft->m_width) : 0, brw = barRight ? int(barRight->m_width) : 0;
    const int bh = barLeft ? int(barLeft->m_height) : 0;
    DrawBitmap(0, m_h - bh, barLeft, false);
    DrawBitmap(m_w - brw, m_h - bh, barRight, false);
    // The check must enclose the loop, since the tile count itself reads the bitmap's width.
    if (barMid)
        for (int i = 0, n = TileCount(m_w - lw - brw, int(barMid->m_width)); i < n; ++i)
            DrawBitmap(lw + i * int(barMid->m_width), m_h - bh, barMid, false);
    TextOutWithShadow(17, 2, g_serviceType == kServiceBrazil ? "Lista de Comandos" : "Command List",
                      0, 0xFFFFFF, 0x000000, 0, 12);
    const int columnW = (m_w - 40) / 2;
    const int first = 2 * m_firstRow,
              last = std::min(EntryCount(), 2 * (m_firstRow + m_visibleRows));
    for (int e = first; e < last; ++e) {
        // The inverse of EntryAt for rows: entry 7 with m_firstRow 1 is drawn at y 17 + 20 * (3 -
        // 1) = 57.
        const int x = columnW * (e % 2), y = kTop + kRowHeight * (e / 2 - m_firstRow);
        if (e == m_hoverRow) {
            DrawBox(x + 25, y + 2, columnW, 20, Chip(6, 2));
            DrawBox(x + 26, y + 3, columnW - 2, 18, 0xFFFFFF);
        }
        const std::string& text = EntryText(e);
        if (ShownTab() == 0) {
            TextOutA(x + 50, y + 5, text.c_str(), 0, 0, 12, 0x000000);
            // An entry without a flag is shown as switched off.
            const int* state = g_session.m_switchedCommands[size_t(e)].flag;
            DrawBitmap(x + 27, y + 5,
                       LoadUIBitmap(state && *state
                                        ? "유저인터페이스\\basic_interface\\grp_online.bmp"
                                        : "유저인터페이스\\basic_interface\\grp_offline.bmp"),
                       true);
        } else {
            TextOutA(x + 40, y + 5, text.c_str(), 0, 0, 12, 0x000000);
        }
    }
}

void UICommandListWnd::Hover(int entry) {
    // Redraws only when the entry changes, as mouse movement calls this constantly; -1 removes the
    // highlight.
    if (entry != m_hoverRow) {
        m_hoverRow = entry;
        Invalidate();
    }
}

void UICommandListWnd::OnLBtnDown(int x, int y) {
    // The title bar belongs to the frame, so presses there go to it and never select an entry.
    if (y <= 16) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int entry = EntryAt(x, y);
    Hover(entry);
    if (entry < 0)
        return;
    if (CMode* mode = g_modeMgr.GetCurMode()) {
        // The mode receives a pointer to this list, which therefore has to live until SendMsg
        // returns.
        std::vector<std::string> args(3);
        mode->SendMsg(MM_CHAT_COMMAND, EntryCommand(entry), reinterpret_cast<intptr_t>(&args), 0,
                      0);
    }
    // The command may have closed this list; read nothing of it then.
    if (g_windowMgr.GetWindow(kCommandListWnd) != this)
        return;
    // The command may have flipped a flag, so the state icons are drawn again, and an open detail
    // window is told to refresh too.
    Invalidate();
    if (UIWindow* detail = g_windowMgr.GetWindow(kDetailLevelWnd))
        detail->SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
}

void UICommandListWnd::OnLBtnDblClk(int x, int y) {
    // A double click on a row is ignored, so it does not run the command again; on the title bar
    // it acts as a plain press.
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

void UICommandListWnd::OnMouseHover(int x, int y) {
    const int entry = EntryAt(x, y);
    Hover(entry);
    if (entry < 0)
        return;
    SetModeCursor(2);
    // The help script receives -1 for every command except the one whose text depends on its
    // state, which passes its flag, or 0 without one.
    int state = -1;
    if (ShownTab() == 0 && EntryCommand(entry) == kStatefulHelpCommand) {
        const int* flag = g_session.m_switchedCommands[size_t(entry)].flag;
        state = flag ? *flag : 0;
    }
    const char* help = nullptr;
    // The format passes a string and an integer and expects one string back. A failed call or an
    // empty text shows no tooltip.
    if (!LuaCall(g_session.m_luaHost, DataScript::l_GetCmdHelpMsg, "sd>s", EntryText(entry).c_str(),
                 state, &help) ||
        !help || !*help)
        return;
    // Rounded to cells of 20, so the tooltip stays put while the mouse moves inside one. The point
    // (150, 60) becomes (140, 41).
    int sx = (x - 40) / 20 * 20 + 40, sy = (y - 17) / 20 * 20 + 1;
    GetGlobalCoor(sx, sy);
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->ShowTooltip(help, sx, sy, 0xFFFFFFu);
}

void UICommandListWnd::OnWheel(int delta) {
    if (!m_scrollable)
        return;
    // At most 3 rows, and fewer in a short window, so that one row stays in view as a guide: with
    // 3 visible the step is 2.
    const int step = std::min(m_visibleRows - 1, 3);
    ScrollBy(delta < 0 ? step : -step);
}

intptr_t UICommandListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                   intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        if (a == 155) {
            // Returns at once, because no member may be used after the window has been deleted.
            g_windowMgr.DeleteWindow(kCommandListWnd);
            return 0;
        }
        break;
    case kWndMsgScrollRows:
        return ScrollBy(int(a));
    case kWndMsgPageUp:
        // A page is one row less than the view, so the row at the edge remains visible after the
        // jump.
        return ScrollBy(-(m_visibleRows - 1));
    case kWndMsgPageDown:
        return ScrollBy(m_visibleRows - 1);
    case kWndMsgSelectTab:
        Invalidate();
        return 0;
    default:
        break;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
