/*
 * Shows the mergeable stacks as a scrolling grid of icons with check boxes and sends the checked
 * inventory indices to the server. Fill makes one hidden box per index, and a box's place in
 * m_itemChecks is the list position that ItemAt and OnDraw count with. SetSize snaps the window to
 * whole cells and sets the row and column counts; Resize then places the controls and
 * UpdateScrollRange fits the scroll position. Items are read from the session at each draw and
 * hover, so one that is no longer held simply leaves its cell empty.
 */
#include "ui/windows/items/merge_item_wnd.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_format.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr int kCell = 35, kGripBottomRight = 7;
constexpr int kMsgItemTooltip = 183;
// Red sits in the lowest byte, as in a COLORREF.
constexpr uint32_t kRed = 0x0000FF;
// How near the icon's middle the pointer must be for the tooltip.
constexpr int kHoverRadius = 10;

} // namespace

CMergeItemWnd::CMergeItemWnd() = default;
CMergeItemWnd::~CMergeItemWnd() = default;

// The buttons start at 0, 0 because the closing SetSize call reaches Resize, which gives them
// their places. That call has to stay last, when the controls exist.
void CMergeItemWnd::OnCreate(int w, int h) {
    m_okButton = MakeStateButton(this, "유저인터페이스\\btn_ok", 0, 0, kOk);
    m_cancelButton = MakeStateButton(this, "유저인터페이스\\btn_cancel", 0, 0, kCancel);
    m_closeButton = MakeCloseButton(nullptr, w);
    if ((m_resizer = new (std::nothrow) UIResizer())) {
        m_resizer->Create(16, 16);
        m_resizer->SetDirection(kGripBottomRight);
        m_resizer->SetBitmapName(UIPathText("유저인터페이스\\btn_resize.bmp").c_str());
        m_resizer->SetColor(0xFFFF00FF, 0xFFFF00FF);
        AddChild(m_resizer);
    }
    if ((m_scrollBar = new (std::nothrow) UIScrollBar())) {
        m_scrollBar->Setup(w - 15, 17, 1, h - 38);
        AddChild(m_scrollBar);
    }
    SetSize(w, h);
}

// The controls keep fixed distances from the right and bottom edges. A control whose allocation
// failed is null and is skipped.
void CMergeItemWnd::Resize(int w, int h) {
    UIFrameWnd::Resize(w, h);
    if (m_okButton)
        m_okButton->Move(w - 110, h - 25);
    if (m_cancelButton)
        m_cancelButton->Move(w - 60, h - 25);
    if (m_closeButton)
        m_closeButton->Move(w - 14, 3);
    if (m_resizer)
        m_resizer->Move(w - 15, h - 15);
    if (m_scrollBar) {
        m_scrollBar->Move(w - 15, 17);
        m_scrollBar->Resize(m_scrollBar->m_w, h - 38);
    }
    UpdateScrollRange();
}

// Snaps a wanted size to whole cells; a height of zero or less changes nothing. For 300 x 200, k
// is 280 / 35 = 8 and m is 150 / 35 = 4, so the inner size is 290 x 160, the grid has 8 columns
// and 4 rows, and the window becomes 300 x 190.
void CMergeItemWnd::SetSize(int w, int h) {
    if (h <= 0)
        return;
    const int k = (w - 20) / kCell;
    const int innerW = k <= 4 ? 185 : k <= 10 ? kCell * k + 10 : 360;
    const int m = (h - 50) / kCell;
    const int innerH = m <= 2 ? 125 : m < 7 ? kCell * m + 20 : 230;
    // The counts are set before Resize because it ends in UpdateScrollRange, which divides by
    // m_columns and compares with m_rows.
    m_rows = (innerH + 30 - 50) / kCell;
    m_columns = (innerW + 10 - 20) / kCell;
    m_cells = m_rows * m_columns;
    Resize(innerW + 10, innerH + 30);
    g_windowMgr.UpdateSnapRect(this);
}

// Recomputes the scroll range and pulls m_startRow back into it, so callers may change m_startRow
// freely and then call this. With 17 items in 5 columns and 3 rows, total is 17 / 5 + 1 = 4 and
// range is 1. Before the first SetSize there are no columns, and the early return avoids a
// division by zero.
void CMergeItemWnd::UpdateScrollRange() {
    if (m_columns <= 0)
        return;
    int total = m_itemCount / m_columns;
    // A count that fills its last row exactly still gets one empty row more.
    if (total > 0)
        ++total;
    const int range = total - m_rows;
    if (range > 0)
        m_startRow = std::clamp(m_startRow, 0, range);
    else
        m_startRow = 0;
    // Holds the number of hidden rows, not just a flag; OnWheel only tests it for zero.
    m_hasScroll = std::max(range, 0);
    if (m_scrollBar) {
        m_scrollBar->SetRange(m_hasScroll, m_rows, total);
        m_scrollBar->SetPos(m_startRow);
        m_scrollBar->Invalidate();
    }
}

// A null list leaves the grid empty. If an allocation fails the list ends there, and m_itemCount
// still equals the number of boxes.
void CMergeItemWnd::Fill(const uint16_t* indices, int count) {
    // A second list replaces the first: the grid, hover and OK all count from the new boxes.
    for (UICheckBox* box : m_itemChecks)
        RemoveChild(box);
    m_itemChecks.clear();
    m_startRow = 0;
    m_itemCount = 0;
    for (int i = 0; indices && i < count; ++i) {
        auto* box = new (std::nothrow) UICheckBox();
        if (!box)
            break;
        box->Create(120, 12);
        box->SetBitmaps(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                        UIPathText("유저인터페이스\\checkbox_0.bmp").c_str());
        box->SetCheckNoNotify(0);
        // The box id carries the inventory index, which drawing, hovering and the merge packet all
        // read back.
        box->m_id = indices[i];
        // Boxes start hidden because OnDraw decides which of them are in view and where they go.
        box->SetShow(0);
        m_itemChecks.push_back(box);
        AddChild(box);
        ++m_itemCount;
    }
    // Passing the current size keeps the window as it is but refits the scroll range to the new
    // item count.
    SetSize(m_w, m_h);
    Invalidate();
}

std::vector<int> CMergeItemWnd::CheckedIndices() const {
    std::vector<int> out;
    for (const UICheckBox* box : m_itemChecks)
        if (box->m_state)
            out.push_back(box->m_id);
    return out;
}

// Fewer than two checked stacks only give a red chat line. The packet is the id, its total length
// and the 16-bit indices, all low byte first; three checked stacks make 4 + 2 * 3 = 10 bytes. The
// window stays open after sending.
void CMergeItemWnd::Confirm() {
    const std::vector<int> checked = CheckedIndices();
    if (checked.size() < 2) {
        g_windowMgr.SendMsg(
            kWndMgrChatLine,
            reinterpret_cast<intptr_t>(CodePageLiteral("아이템을 2개 이상 선택해주세요.", 949)),
            kRed, 0, 0);
        return;
    }
    std::vector<uint8_t> packet(4 + 2 * checked.size());
    packet[0] = uint8_t(PACKET_CZ_MERGE_ITEM);
    packet[1] = uint8_t(PACKET_CZ_MERGE_ITEM >> 8);
    packet[2] = uint8_t(packet.size());
    packet[3] = uint8_t(packet.size() >> 8);
    for (size_t i = 0; i < checked.size(); ++i) {
        packet[4 + 2 * i] = uint8_t(checked[i]);
        packet[5 + 2 * i] = uint8_t(checked[i] >> 8);
    }
    ConnectionInstance()->PostPacket(int(packet.size()), packet.data());
}

void CMergeItemWnd::OnProcess() {}

void CMergeItemWnd::OnDraw() {
    DrawTitleBar(true, CodePageLiteral("아이템 합치기", 949), 0);
    DrawBox(0, 17, m_w, m_h, ColorChipColorRef(2, 2));
    for (int i = 0; i < m_cells; ++i)
        DrawItemWinMid(10 + kCell * (i % m_columns), 20 + kCell * (i / m_columns));
    // Every box is hidden but those under a held item of the visible cells.
    const int first = m_startRow * m_columns;
    for (int i = 0; i < m_itemCount; ++i) {
        UICheckBox* box = m_itemChecks[size_t(i)];
        // The cell is negative above the view and at least m_cells below it; both cases get an
        // empty ItemInfo and share the hiding branch with items no longer held. With 5 columns and
        // m_startRow 1, item 7 falls in cell 2, so its box goes to x 80, y 40.
        const int cell = i - first;
        const ItemInfo item =
            cell >= 0 && cell < m_cells ? g_session.GetInventoryItem(box->m_id) : ItemInfo();
        if (item.m_itemIndex == 0) {
            if (box->m_show)
                box->SetShow(0);
            continue;
        }
        const int cx = kCell * (cell % m_columns), cy = kCell * (cell / m_columns);
        // Boxes are moved or shown only on a real change, so a steady view causes no extra work on
        // each draw.
        if (box->m_x != 10 + cx || box->m_y != 40 + cy)
            box->Move(10 + cx, 40 + cy);
        if (!box->m_show)
            box->SetShow(1);
        DrawItemIconWithCount(15 + cx, 22 + cy, item, false, false);
    }
    DrawButtonBar(2, 0, 1);
}

void CMergeItemWnd::OnLBtnDown(int x, int y) {
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

int CMergeItemWnd::ItemAt(int x, int y) const {
    // Points left of or above the grid are refused first, as integer division would round a small
    // negative offset to cell 0.
    if (m_columns <= 0 || x < 10 || y < 20)
        return -1;
    const int column = (x - 10) / kCell, row = (y - 20) / kCell;
    const int position = column + (m_startRow + row) * m_columns;
    if (position >= m_itemCount)
        return -1;
    // The icon's middle lies 16 right and 12 down in its cell. The point 60, 35 falls in column 1,
    // row 0, whose middle is 61, 32; the distance is about 3.2, so it hits.
    const double dx = x - (10 + kCell * column + 16), dy = y - (20 + kCell * row + 12);
    return std::sqrt(dx * dx + dy * dy) < kHoverRadius ? position : -1;
}

void CMergeItemWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const int position = ItemAt(x, y);
    CMode* mode = g_modeMgr.GetCurMode();
    if (position < 0 || !mode)
        return;
    const ItemInfo item = g_session.GetInventoryItem(m_itemChecks[size_t(position)]->m_id);
    if (item.m_itemIndex == 0)
        return;
    int sx = x, sy = y;
    GetGlobalCoor(sx, sy);
    const std::string text = FormatMsg(kMsgItemTooltip, {item.MakeFullName(), item.m_count});
    mode->ShowTooltip(text.c_str(), sx, sy, g_session.GetItemListColor(item));
}

void CMergeItemWnd::OnWheel(int delta) {
    if (!m_hasScroll)
        return;
    // One notch moves at most three rows and always fewer than the visible ones, so some row stays
    // in view: 2 of 3 rows, 3 of 6.
    const int step = std::min(m_rows - 1, 3);
    SendMsg(this, kWndMsgScrollRows, delta < 0 ? step : -step, 0, 0, 0);
}

// Messages not handled here return 0 and do not reach the base class.
intptr_t CMergeItemWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kOk) {
            Confirm();
        } else if (a == kCancel || a == kClose) {
            uint8_t packet[2] = {uint8_t(PACKET_CZ_CANCEL_MERGE_ITEM),
                                 uint8_t(PACKET_CZ_CANCEL_MERGE_ITEM >> 8)};
            ConnectionInstance()->PostPacket(
                CVelConnection::PacketLengthOf(PACKET_CZ_CANCEL_MERGE_ITEM), packet);
            g_windowMgr.DeleteWindow(kMergeItemWnd);
        }
        return 0;
    case kWndMsgScrollRows:
        if (a != 0) {
            m_startRow += int(a);
            UpdateScrollRange();
            Invalidate();
        }
        return 0;
    case kWndMsgResizeGrip:
        if (a == kGripBottomRight)
            SetSize(int(b), int(c));
        return 0;
    case kWndMsgSetUp:
        Fill(reinterpret_cast<const uint16_t*>(a), int(b));
        return 0;
    // Here a is the inventory index and b the stack's new count. The held stack is taken out whole
    // and a copy with the new count is added, so the old count is replaced, not added to.
    case kWndMsgMerged: {
        const ItemInfo held = g_session.GetInventoryItem(int(a));
        if (held.m_itemIndex == 0)
            return 0;
        g_session.RemoveInventoryItem(held.m_itemIndex, held.m_count);
        ItemInfo merged = held;
        merged.m_count = int(b);
        g_session.AddInventoryItem(merged);
        return 0;
    }
    default:
        return 0;
    }
}
