/*
 * Lays an ordered item list out in 32-pixel cells, and maps points back to entries for hit tests.
 * Drawing and hit tests both walk the list through ForEachShownEntry, so they agree on scrolling
 * and hidden entries. ApplyGridSize derives the columns and rows from the window size, and
 * UpdateScrollBar derives the scroll range from those and the list length, so it has to run again
 * after the list changes. Wheel, page and scroll bar messages all end in ScrollBy.
 */
#include "ui/windows/items/item_base_wnd.h"

#include <algorithm>
#include <vector>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kTitleHeight = 17;
constexpr int kCell = 32;
constexpr int kGridLeft = 40;
constexpr int kGridChrome = 38; // title bar and bottom bar
constexpr int kResizeBottomRight = 7;

// Appends the value low byte first: 0x01020304 goes out as 04 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

void SendModeMsg(int message) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, 0, 0, 0, 0);
}

} // namespace

UIItemBaseWnd::UIItemBaseWnd() = default;

UIItemBaseWnd::~UIItemBaseWnd() {
    m_itemList.clear();
}

// Both conditions are needed: another kind of item with the damaged field set still takes a cell.
bool UIItemBaseWnd::IsHiddenEntry(const ItemInfo& item) {
    return item.m_damaged != 0 && IsPetEggItem(item.GetItemId());
}

// The base accepts no drop; it only has the current mode, if there is one, cancel the drag.
intptr_t UIItemBaseWnd::DragAndDrop(int, int, void*) {
    SendModeMsg(MM_CANCEL_DRAG);
    return 0;
}

void UIItemBaseWnd::StoreInfo() {}

void UIItemBaseWnd::OnCreate(int, int) {}

void UIItemBaseWnd::OnWheel(int delta) {
    if (!m_hasScroll)
        return;
    // At most three rows, and fewer in a low grid so that one old row stays in view: 2 rows step
    // by 1, 6 rows by 3.
    const int step = std::min(m_rows - 1, 3);
    SendMsg(m_scrollBar, kWndMsgScrollRows, delta < 0 ? step : -step, 0, 0, 0);
}

// Returns the rows really moved, which can be fewer than asked because UpdateScrollBar clamps
// m_startRow. From row 9 with a range of 10, asking for 3 ends at row 10 and returns 1.
int UIItemBaseWnd::ScrollBy(int rows) {
    const int old = m_startRow;
    m_startRow += rows;
    if (m_startRow != old) {
        UpdateScrollBar();
        Invalidate();
    }
    return m_startRow - old;
}

intptr_t UIItemBaseWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
    case kWndMsgRefreshItems:
        return 0;
    case kWndMsgScrollRows:
        return ScrollBy(int(a));
    case kWndMsgPageUp:
        return ScrollBy(-(m_rows - 1));
    case kWndMsgPageDown:
        return ScrollBy(m_rows - 1);
    case kWndMsgResizeGrip:
        if (a == kResizeBottomRight) {
            // The size is clamped, then snapped to whole cells. Division truncates toward zero, so
            // a width of 232 gives -48 / 32 = -1 and snaps to 248, 300 snaps to 280 and 320 to
            // 312; heights run from 102 (2 rows) to 230 (6 rows).
            const int w = std::clamp(int(b), 232, 320);
            const int h = std::clamp(int(c), 102, 240);
            ApplyGridSize(280 + kCell * ((w - 280) / kCell),
                          kGridChrome + kCell * ((h - kGridChrome) / kCell));
            g_windowMgr.UpdateSnapRect(this);
        }
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// An unchanged size returns before the columns and rows are computed, so a window created at its
// final size must set them itself.
void UIItemBaseWnd::ApplyGridSize(int w, int h) {
    if (w == m_w && h == m_h)
        return;
    Resize(w, h);
    m_columns = (w - kGridLeft) / kCell;
    m_rows = (h - kGridChrome) / kCell;
    if (m_resizer)
        m_resizer->Move(w - 15, h - 15);
    if (m_scrollBar) {
        m_scrollBar->Move(w - 15, kTitleHeight);
        m_scrollBar->Resize(m_scrollBar->m_w, h - kGridChrome);
    }
    UpdateScrollBar();
}

void UIItemBaseWnd::UpdateScrollBar() {
    if (!m_scrollBar)
        return;
    const int size = int(m_itemList.size());
    // Rounds up, so 15 entries in 7 columns make 3 rows. Hidden entries count too, as they do in
    // the entries ForEachShownEntry skips for scrolled rows.
    const int total = m_columns > 0 ? (size + m_columns - 1) / m_columns : 0;
    const int range = total - m_rows;
    if (range > 0) {
        m_hasScroll = 1;
        m_scrollBar->SetRange(range, m_rows, total);
        // Pulls the start row back when the list has shrunk or the grid has grown, as well as
        // after a scroll past either end.
        m_startRow = std::clamp(m_startRow, 0, range);
        m_scrollBar->SetPos(m_startRow);
    } else {
        m_hasScroll = 0;
        m_startRow = 0;
        m_scrollBar->SetRange(0, m_rows, total);
    }
    m_scrollBar->Invalidate();
}

// The result points into m_itemList and lasts only as long as that entry. listIndex is left
// untouched when the cell is empty, so callers set their own default first.
const ItemInfo* UIItemBaseWnd::ShownEntryAt(int cell, int* listIndex) const {
    const ItemInfo* found = nullptr;
    ForEachShownEntry([&](const ItemInfo& item, int column, int row, int position) {
        if (!found && column + row * m_columns == cell) {
            found = &item;
            if (listIndex)
                *listIndex = position;
        }
    });
    return found;
}

ItemInfo UIItemBaseWnd::GetItemAt(int x, int y) const {
    if (x < kGridLeft || x >= m_w - 20 || y < kTitleHeight || y >= kTitleHeight + kCell * m_rows)
        return ItemInfo();
    const int column = (x - kGridLeft) / kCell;
    if (column > m_columns - 1)
        return ItemInfo();
    // The row is cut to a whole number before it is multiplied. With 7 columns the point (110, 60)
    // is column 2, row 1, hence cell 9.
    const ItemInfo* item = ShownEntryAt(column + (y - kTitleHeight) / kCell * m_columns, nullptr);
    return item ? *item : ItemInfo();
}

ItemInfo UIItemBaseWnd::GetItemByListIndex(int n) const {
    if (n < 0 || n >= int(m_itemList.size()))
        return ItemInfo();
    return *std::next(m_itemList.begin(), n);
}

int UIItemBaseWnd::GetListIndexAt(int x, int y) const {
    if (x < kGridLeft || y < kTitleHeight || y >= kTitleHeight + kCell * m_rows)
        return -1;
    // Unlike GetItemAt, a point right of the last column counts as that column: with 7 columns, x
    // 270 gives 7 and is taken as 6.
    const int column = std::min((x - kGridLeft) / kCell, m_columns - 1);
    int index = -1;
    ShownEntryAt(column + (y - kTitleHeight) / kCell * m_columns, &index);
    return index;
}

void UIItemBaseWnd::DrawGridFrame(bool leftEdge) {
    DrawGridFrame(leftEdge, m_h - kGridChrome);
}

void UIItemBaseWnd::DrawGridFrame(bool leftEdge, int body) {
    CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_left.bmp");
    CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_right.bmp");
    // Rounded up so the 8-pixel strips reach the bottom of a body that is no multiple of 8.
    const int strips = (body + 7) / 8;
    for (int k = 0; k < strips; ++k) {
        if (leftEdge)
            DrawBitmap(0, kTitleHeight + 8 * k, left, false);
        if (right)
            DrawBitmap(m_w - int(right->m_width), kTitleHeight + 8 * k, right, false);
    }
    const uint32_t chip = ColorChipColorRef(2, 2);
    // At width 280 this box is 220 % 32 = 28 wide, from x 20 to 48. The cells start at x 40 and
    // cover part of it, so the frame has to be drawn before the entries.
    DrawBox(20, kTitleHeight, (m_w - 60) % kCell, body, chip);
    DrawBox(20, kTitleHeight + kCell * (body / kCell), m_w - 24, body % kCell, chip);
}

void UIItemBaseWnd::DrawEntries() {
    // Backgrounds are drawn for every cell that fits the window, including those without an item.
    for (int r = 0; r < (m_h - kGridChrome) / kCell; ++r)
        for (int c = 0; c < (m_w - kGridLeft) / kCell; ++c)
            DrawItemWinMid(kGridLeft + kCell * c, kTitleHeight + kCell * r);
    ForEachShownEntry([this](const ItemInfo& item, int column, int row, int) {
        // Icons sit 4 pixels inside their cell, whose corner is at 40 and 17 for the first one.
        const int x = 44 + kCell * column, y = 21 + kCell * row;
        if (m_drawCounts)
            DrawItemIconWithCount(x, y, item, false, false);
        else
            DrawItemBitmap(x, y, item.m_itemName.c_str(), item.m_identified != 0);
    });
}

void UIItemBaseWnd::OnDraw() {
    DrawTitleBar(false, "", m_w);
    // At title bar height the window is folded up and has no grid to draw.
    if (m_h == kTitleHeight)
        return;
    DrawGridFrame(true);
    DrawButtonBar(m_hasButtonBar ? 2 : 0, m_w, 1);
    DrawEntries();
}

void UIItemBaseWnd::RecordReplayItemMsg(UIWindow* window, int x, int y, const GameDragInfo& drag,
                                        int id) {
    if (!window || !ReplayStatus().IsRecording() || !g_windowMgr.GetWndOption(5, window->m_id))
        return;
    std::vector<uint8_t> body;
    // Fixed layout: with four cards the body is 8 + 32 + 1 + 300 + 4 + 16 + 1 = 362 bytes.
    body.reserve(362);
    Put32(body, uint32_t(x));
    Put32(body, uint32_t(y));
    for (int32_t v : {drag.kind, drag.itemIndex, drag.itemValueA, drag.itemValueB, drag.count,
                      drag.extra, drag.itemType, drag.refine})
        Put32(body, uint32_t(v));
    body.push_back(drag.identified);
    for (const std::string* text : {&drag.resName, &drag.idText, &drag.skillName}) {
        // Each text fills exactly 100 bytes, cut or padded with zeros, so the fields after it keep
        // their offsets. A text of 100 bytes or more has no closing zero.
        const size_t used = std::min<size_t>(text->size(), 100);
        body.insert(body.end(), text->begin(), text->begin() + long(used));
        body.insert(body.end(), 100 - used, 0);
    }
    Put32(body, uint32_t(drag.skillLevel));
    for (int32_t v : drag.cards)
        Put32(body, uint32_t(v));
    body.push_back(drag.isSkill);
    WriteUIRecord(901, id == -1 ? window->m_id : id, body.data(), body.size(), 42);
}
