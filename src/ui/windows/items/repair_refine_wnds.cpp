/*
 * Runs two windows that offer a list of items, one to repair and one to refine, and send the
 * chosen one to the game mode. Entries arrive by kWndMsgAddEntry and are kept in vectors parallel
 * to the list-box rows, so a row number finds its entry. OK and Cancel arrive as kWndMsgCommand,
 * are recorded for replays, then answered through WorkModeMsg before the window is deleted.
 * GetStateData writes the entries as tagged blocks, and kWndMsgReplayState feeds such blocks back
 * through kWndMsgAddEntry. The shared base holds the list box, the item ids and the recording.
 */
#include "ui/windows/items/repair_refine_wnds.h"

#include <cstring>
#include <new>

#include "app/mode_messages.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "session/item_info.h"
#include "text/msg_string.h"
#include "ui/controls/list_box.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/work_window_parts.h"

namespace {

constexpr int kMsgUp = 18, kMsgDown = 19;
constexpr int kRepairTitle = 812, kRefineTitle = 910;
// GetStateData writes these tags and the kWndMsgReplayState case looks for the same ones; a
// changed value would leave states saved with the old one unread.
constexpr uint16_t kRepairFirst = 22150, kRepairLast = 22151, kRepairData = 22152;
constexpr uint16_t kRefineFirst = 22200, kRefineLast = 22201, kRefineData = 22202;
// The answer for Cancel and for OK on an empty list. It also stands for a refine row that has no
// index.
constexpr intptr_t kNothing = -1;

} // namespace

// ---- the list-box work window ----

UIListBoxWorkWnd::UIListBoxWorkWnd(int titleMsg) : m_titleMsg(titleMsg) {}
UIListBoxWorkWnd::~UIListBoxWorkWnd() = default;

void UIListBoxWorkWnd::OnCreate(int w, int h) {
    if ((m_listBox = new (std::nothrow) UIListBox())) {
        // The box starts at y 22 and ends at h - 33, which leaves the bottom strip to the buttons
        // at h - 24. With w 280 and h 200 it is 256 by 145.
        m_listBox->CreateAt(12, 22, w - 24, h - 55, 0);
        m_listBox->m_backRgb[0] = m_listBox->m_backRgb[1] = m_listBox->m_backRgb[2] = 240;
        m_listBox->m_id = kOk; // a double click on a row answers as OK
        m_listBox->ClearItems();
        AddChild(m_listBox);
    }
    MakeOkCancelButtons(this, w - 91, w - 46, h - 24);
    m_confirmCode = kOk;
}

void UIListBoxWorkWnd::OnDraw() {
    const int top = DrawTitleBar(true, GetMsgStr(m_titleMsg), 0);
    DrawBody(top, 0, nullptr);
    DrawButtonBar(2, 0, 1);
}

// Gives -1 when the list box could not be made, which Choose treats like no selection.
int UIListBoxWorkWnd::Selected() const {
    return m_listBox ? m_listBox->m_selected : -1;
}

int UIListBoxWorkWnd::RowCount() const {
    return m_listBox ? int(m_listBox->m_rows.size()) : 0;
}

// Adds the item id and the visible row together, so both keep the same position. The derived
// window adds its own index for the same entry; leaving one out would shift the rows after it onto
// the wrong item.
void UIListBoxWorkWnd::AddRow(int itemId) {
    m_itemIds.push_back(itemId);
    ItemInfo item;
    // This item exists only to build the row's text: it is marked identified and given refine 0,
    // whatever the real item's state.
    item.SetItemId(itemId);
    item.m_identified = 1;
    item.m_refine = 0;
    if (m_listBox)
        m_listBox->AddItem(item.MakeFullName().c_str());
    Invalidate();
}

void UIListBoxWorkWnd::RecordChoice(intptr_t a, intptr_t b, intptr_t c, intptr_t) {
    // The selected row is recorded in place of the fourth argument, which is where playback reads
    // it. This must run before Choose, which can delete the window and its list box.
    RecordReplayMsg(a, b, c, Selected());
}

bool UIListBoxWorkWnd::PassArrowKeys(int message) {
    if (message != kMsgUp && message != kMsgDown)
        return false;
    if (m_listBox)
        m_listBox->SendMsg(this, message, 0, 0, 0, 0);
    // The keys count as handled even without a list box, so they do not go on to the frame's own
    // handling.
    return true;
}

// ---- repair ----

UIItemRepairWnd::UIItemRepairWnd() : UIListBoxWorkWnd(kRepairTitle) {}

// An empty list answers "nothing" and closes, while a list with no row selected stays open.
// Otherwise the row gives an index and the index gives the entry; if two entries share an index,
// the first is sent.
void UIItemRepairWnd::Choose() {
    if (RowCount() == 0) {
        WorkModeMsg(MM_REQ_REPAIR_ITEM, kNothing);
        g_windowMgr.DeleteWindow(kItemRepairWnd);
        return;
    }
    const int row = Selected();
    if (row < 0)
        return;
    const RepairEntry* found = nullptr;
    if (row < int(m_indices.size()))
        for (const RepairEntry& entry : m_repairEntries)
            if (entry.Index() == m_indices[size_t(row)]) {
                found = &entry;
                break;
            }
    // A row whose entry has gone closes the window without an answer.
    if (found)
        WorkModeMsg(MM_REQ_REPAIR_ITEM, reinterpret_cast<intptr_t>(found->bytes));
    // Deleted only after the answer, because the answer points at bytes inside m_repairEntries,
    // which go with the window.
    g_windowMgr.DeleteWindow(kItemRepairWnd);
}

intptr_t UIItemRepairWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    if (PassArrowKeys(message))
        return 0;
    switch (message) {
    case kWndMsgCommand:
        if (a == kOk) {
            RecordChoice(a, b, c, d);
            // During playback d carries the recorded row: a 2 there selects the third row before
            // Choose reads the selection. In live play d is not used.
            if (g_isReplayPlayback && m_listBox) {
                m_listBox->m_selected = int(d);
                Invalidate();
            }
            Choose();
        } else if (a == kCancel) {
            RecordChoice(a, b, c, d);
            WorkModeMsg(MM_REQ_REPAIR_ITEM, kNothing);
            g_windowMgr.DeleteWindow(kItemRepairWnd);
        }
        return 0;
    case kWndMsgAddEntry: {
        if (!a)
            return 0;
        RepairEntry entry;
        // The sender's buffer must hold at least RepairEntry::kSize bytes. They are copied, so it
        // need not outlive this call.
        std::memcpy(entry.bytes, reinterpret_cast<const uint8_t*>(a), RepairEntry::kSize);
        m_repairEntries.push_back(entry);
        m_indices.push_back(entry.Index());
        AddRow(entry.ItemId());
        return 0;
    }
    case kWndMsgReplayState:
        WalkWorkState(reinterpret_cast<const uint8_t*>(a), size_t(b), kRepairFirst, kRepairLast,
                      [this](uint16_t tag, const uint8_t* body, size_t n) {
                          // The length is checked because the add case copies a full entry without
                          // knowing how many bytes the block has. Going through that case fills
                          // the entries, indices and rows just as for a live entry.
                          if (tag == kRepairData && n == RepairEntry::kSize)
                              SendMsg(this, kWndMsgAddEntry, reinterpret_cast<intptr_t>(body), 0, 0,
                                      0);
                      });
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// The blocks stand in list order between the first and last markers, so a restored list has the
// same row numbers and recorded choices still fit. An empty list gives the two markers alone.
std::vector<uint8_t> UIItemRepairWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendEmptyBlock(out, kRepairFirst);
    for (const RepairEntry& entry : m_repairEntries)
        AppendTaggedBlock(out, kRepairData, entry.bytes, RepairEntry::kSize);
    AppendEmptyBlock(out, kRepairLast);
    return out;
}

// ---- refine ----

UIWeaponRefineWnd::UIWeaponRefineWnd() : UIListBoxWorkWnd(kRefineTitle) {}

// Unlike the repair answer, this one is the index itself and no pointer. With indices 4, 9 and 12,
// choosing row 1 sends 9.
void UIWeaponRefineWnd::Choose() {
    if (RowCount() == 0) {
        WorkModeMsg(MM_REQ_REFINE_WEAPON, kNothing);
        g_windowMgr.DeleteWindow(kWeaponRefineWnd);
        return;
    }
    const int row = Selected();
    if (row < 0)
        return;
    WorkModeMsg(MM_REQ_REFINE_WEAPON,
                row < int(m_indices.size()) ? intptr_t(m_indices[size_t(row)]) : kNothing);
    g_windowMgr.DeleteWindow(kWeaponRefineWnd);
}

intptr_t UIWeaponRefineWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                    intptr_t c, intptr_t d) {
    if (PassArrowKeys(message))
        return 0;
    switch (message) {
    case kWndMsgCommand:
        if (a == kOk) {
            RecordChoice(a, b, c, d);
            if (g_isReplayPlayback && m_listBox) {
                m_listBox->m_selected = int(d);
                Invalidate();
            }
            Choose();
        } else if (a == kCancel) {
            RecordChoice(a, b, c, d);
            WorkModeMsg(MM_REQ_REFINE_WEAPON, kNothing);
            g_windowMgr.DeleteWindow(kWeaponRefineWnd);
        }
        return 0;
    case kWndMsgAddEntry:
        // Here a is the item id, used for the row's name, and b is the index that the answer later
        // carries.
        m_indices.push_back(int(b));
        AddRow(int(a));
        return 0;
    case kWndMsgReplayState:
        WalkWorkState(reinterpret_cast<const uint8_t*>(a), size_t(b), kRefineFirst, kRefineLast,
                      [this](uint16_t tag, const uint8_t* body, size_t n) {
                          // A body is two 32-bit values, item id then index. The casts to int32_t
                          // keep a negative value negative when it widens to intptr_t.
                          if (tag == kRefineData && n == 8)
                              SendMsg(this, kWndMsgAddEntry, int32_t(ReadU32(body)),
                                      int32_t(ReadU32(body + 4)), 0, 0);
                      });
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIWeaponRefineWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendEmptyBlock(out, kRefineFirst);
    // Stops at the shorter vector, so a block is written only for a row that has both values.
    for (size_t i = 0; i < m_indices.size() && i < m_itemIds.size(); ++i) {
        uint8_t body[8];
        // The order here, id before index, has to match the replay case. Each value is stored low
        // byte first: 1201, or 0x4B1, becomes B1 04 00 00.
        const uint32_t values[2] = {uint32_t(m_itemIds[i]), uint32_t(m_indices[i])};
        for (int v = 0; v < 2; ++v)
            for (int k = 0; k < 4; ++k)
                body[4 * v + k] = uint8_t(values[v] >> (8 * k));
        AppendTaggedBlock(out, kRefineData, body, sizeof body);
    }
    AppendEmptyBlock(out, kRefineLast);
    return out;
}
