/*
 * Takes the player from picking an item to make, through laying materials into three slots, to the
 * outcome. Choosing a row in the list opens the materials window at the same place and hands it
 * the target id; OK or cancel there sends one request to the mode, and target 0 stands for a
 * cancelled making. Materials never leave the session's inventory: a slot holds a copy of the
 * entry, and the entry is locked while its units are all in slots. On OK the indexes move to the
 * session's held list, which ReleaseHeldMaterials later unlocks and empties.
 */
#include "ui/windows/items/make_target_wnds.h"

#include <string>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "session/game_session.h"
#include "session/item_tables.h"
#include "text/msg_string.h"
#include "ui/controls/list_box.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/work_window_parts.h"
#include "world/game_services.h"

namespace {

constexpr int kListTitle = 425;
constexpr int kFromInventory = 1;
// Tags of the replay state: an empty first block, the data blocks, an empty last block.
// GetStateData writes them and the kWndMsgReplayState case reads them, so both must change
// together.
constexpr uint16_t kListFirst = 22050, kListLast = 22051, kListData = 22052;
constexpr uint16_t kProcessFirst = 22000, kProcessLast = 22001, kProcessData = 22002;
// Equal to 4 + 32 * i, the left edges OnDraw uses for the slot frames; SlotAt would miss the drawn
// slots if only one of them changed.
constexpr int kSlotLeft[UIMakeTargetProcessWnd::kSlots] = {4, 36, 68};

// Builds a throwaway record from an id alone, because the target is not in the inventory but
// DrawItemName wants an ItemInfo.
ItemInfo TargetRecord(int itemId) {
    ItemInfo item;
    item.SetItemId(itemId);
    item.m_identified = 1;
    item.m_refine = 0;
    return item;
}

// Works on a copy of the entry, so the change takes effect only through UpdateInventoryItem. An
// entry that is gone, or is already in the wanted state, is left alone, which makes repeated calls
// for one index harmless.
void SetLocked(int index, bool locked) {
    if (!g_session.HasInventoryItem(index))
        return;
    ItemInfo item = g_session.GetInventoryItem(index);
    if ((item.m_isLocked != 0) == locked)
        return;
    item.m_isLocked = locked ? 1 : 0;
    g_session.UpdateInventoryItem(item);
}

void RefreshInventory() {
    if (UIWindow* inventory = g_windowMgr.GetWindow(kItemWnd))
        inventory->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
}

// Two lines of the target's name followed by a text, as both windows show them.
void DrawNameLine(UIFrameWnd& window, int y, int itemId, int text) {
    // DrawItemName returns the width it used, and the text starts right behind it.
    const int width = window.DrawItemName(16, y, TargetRecord(itemId), 0, 0);
    window.TextOutWithShadow(16 + width, y, GetMsgStr(text), 0, 0xFFFFFF, 0, 0, 12);
}

} // namespace

// An index can be in the held list twice when two slots held units of one entry; the second
// SetLocked then finds nothing to change. The list is emptied so that a later answer does not
// unlock entries of another making.
void ReleaseHeldMaterials() {
    for (int index : g_session.m_heldMaterialIndexes)
        SetLocked(index, false);
    g_session.m_heldMaterialIndexes.clear();
    RefreshInventory();
}

// ---- the list of what can be made ----

UIMakeTargetListWnd::UIMakeTargetListWnd() : UIListBoxWorkWnd(kListTitle) {}

// With rows present but none selected, OK does nothing and the window stays open. With no rows,
// the request goes out with target 0 and empty materials, the same as pressing cancel.
void UIMakeTargetListWnd::Choose() {
    const int row = Selected();
    if (RowCount() > 0 && row < 0)
        return;
    if (RowCount() == 0 || row >= int(m_itemIds.size())) {
        // Nothing to make is answered as a cancelled making.
        ItemInfo none[UIMakeTargetProcessWnd::kSlots];
        WorkModeMsg(MM_REQ_MAKE_ITEM, 0, reinterpret_cast<intptr_t>(none));
        g_windowMgr.DeleteWindow(kMakeTargetListWnd);
        return;
    }
    const int itemId = m_itemIds[size_t(row)];
    // The position is taken before the new window is made, so the materials window opens where the
    // list stood. The list is deleted last, since it is still passed as the sender.
    const int x = m_x, y = m_y;
    if (UIWindow* process = g_windowMgr.MakeWindow(kMakeTargetProcessWnd)) {
        process->SendMsg(this, kWndMsgMakeTarget, itemId, 0, 0, 0);
        process->Move(x, y);
    }
    g_windowMgr.DeleteWindow(kMakeTargetListWnd);
}

intptr_t UIMakeTargetListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                      intptr_t c, intptr_t d) {
    if (PassArrowKeys(message))
        return 0;
    switch (message) {
    case kWndMsgCommand:
        RecordChoice(a, b, c, d);
        if (a == kOk) {
            // In playback no one clicks a row, so the recorded row in d is put into the list box
            // before Choose reads the selection.
            if (g_isReplayPlayback && m_listBox) {
                m_listBox->m_selected = int(d);
                Invalidate();
            }
            Choose();
        } else if (a == kCancel) {
            ItemInfo none[UIMakeTargetProcessWnd::kSlots];
            WorkModeMsg(MM_REQ_MAKE_ITEM, 0, reinterpret_cast<intptr_t>(none));
            g_windowMgr.DeleteWindow(kMakeTargetListWnd);
        }
        return 0;
    case kWndMsgAddEntry:
        AddRow(int(a));
        return 0;
    case kWndMsgReplayState:
        WalkWorkState(reinterpret_cast<const uint8_t*>(a), size_t(b), kListFirst, kListLast,
                      [this](uint16_t tag, const uint8_t* body, size_t n) {
                          // Each recorded id goes through the same message as a live entry; a data
                          // block whose body is not 4 bytes long is skipped.
                          if (tag == kListData && n == 4)
                              SendMsg(this, kWndMsgAddEntry, int32_t(ReadU32(body)), 0, 0, 0);
                      });
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIMakeTargetListWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendEmptyBlock(out, kListFirst);
    for (int id : m_itemIds)
        AppendU32Block(out, kListData, uint32_t(id));
    AppendEmptyBlock(out, kListLast);
    return out;
}

// ---- the materials of one making ----

UIMakeTargetProcessWnd::UIMakeTargetProcessWnd() = default;

UIMakeTargetProcessWnd::~UIMakeTargetProcessWnd() = default;

void UIMakeTargetProcessWnd::OnCreate(int w, int h) {
    MakeOkCancelButtons(this, w - 91, w - 46, h - 24);
    m_confirmCode = kOk;
}

// Empty slots have index 0 and are excluded explicitly, so asking for index 0 gives 0 and not the
// number of empty slots.
int UIMakeTargetProcessWnd::Reserved(int index) const {
    int n = 0;
    for (const ItemInfo& slot : m_materials)
        n += slot.m_itemIndex != 0 && slot.m_itemIndex == index;
    return n;
}

// Puts one unit of an inventory entry into the first empty slot. It refuses when all slots are
// full, the entry is gone, the item is neither id 1000 nor a forge stone, or a second stone would
// go in.
void UIMakeTargetProcessWnd::Drop(int index) {
    int empty = -1;
    bool holdsStone = false;
    for (int i = 0; i < kSlots; ++i) {
        if (m_materials[i].m_itemIndex == 0) {
            if (empty < 0)
                empty = i;
        } else if (IsForgeStone(m_materials[i].GetItemId())) {
            holdsStone = true;
        }
    }
    if (empty < 0 || !g_session.HasInventoryItem(index))
        return;
    const ItemInfo held = g_session.GetInventoryItem(index);
    const int id = held.GetItemId();
    if (!(id == 1000 || IsForgeStone(id)) || (IsForgeStone(id) && holdsStone))
        return;
    // Counts the units already in slots against the stack. With 2 units of id 1000, the first drop
    // leaves Reserved at 1 and the entry unlocked, the second brings it to 2 and locks it, and a
    // third is refused here.
    if (Reserved(index) >= held.m_count)
        return;
    m_materials[empty] = held;
    // The slot stands for a single unit whatever the stack's size, and its copy must not carry
    // over a lock that belongs to the inventory entry.
    m_materials[empty].m_count = 1;
    m_materials[empty].m_isLocked = 0;
    if (Reserved(index) >= held.m_count)
        SetLocked(index, true);
    RefreshInventory();
    Invalidate();
}

intptr_t UIMakeTargetProcessWnd::DragAndDrop(int, int, void*) {
    auto* game = dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
    // Only drags that began in the inventory are taken, and targets for which IsForgeSpecial holds
    // accept no materials; OnDraw leaves out their slots too.
    if (game && !IsForgeSpecial(m_targetId) && game->DragInfo().kind == kFromInventory)
        Drop(game->DragInfo().itemIndex);
    // The drag ends whatever came of the drop.
    WorkModeMsg(MM_CANCEL_DRAG);
    return 0;
}

// The vertical bounds are exclusive and the horizontal ones inclusive: x from 4 to 34 is slot 0
// and 36 to 66 is slot 1, while x = 35 falls in the gap and gives -1.
int UIMakeTargetProcessWnd::SlotAt(int x, int y) const {
    if (y <= m_h - 56 || y >= m_h - 32)
        return -1;
    for (int i = 0; i < kSlots; ++i)
        if (x >= kSlotLeft[i] && x <= kSlotLeft[i] + 30)
            return i;
    return -1;
}

void UIMakeTargetProcessWnd::OnLBtnDown(int x, int y) {
    const int slot = IsForgeSpecial(m_targetId) ? -1 : SlotAt(x, y);
    if (slot < 0) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    // The slot is not emptied here; it keeps its material until kWndMsgTakeBack arrives with the
    // item's name. The pointer is to the slot's own string, so it holds only while the slot is
    // unchanged.
    if (m_materials[slot].m_itemIndex != 0)
        WorkModeMsg(MM_DRAG_MAKE_MATERIAL,
                    reinterpret_cast<intptr_t>(m_materials[slot].m_itemName.c_str()));
}

// The index is saved before Clear wipes it. Once a unit is back, not all of the stack is in slots
// any more, so the entry can be unlocked whatever the other slots hold.
void UIMakeTargetProcessWnd::ReleaseSlot(int slot) {
    const int index = m_materials[slot].m_itemIndex;
    m_materials[slot].Clear();
    m_materials[slot].m_itemName.clear();
    if (index != 0)
        SetLocked(index, false);
}

void UIMakeTargetProcessWnd::TakeBack(const char* idText) {
    if (!idText)
        return;
    for (int i = kSlots - 1; i >= 0; --i) {
        if (m_materials[i].m_itemIndex != 0 && m_materials[i].m_itemName == idText) {
            ReleaseSlot(i);
            RefreshInventory();
            Invalidate();
            return;
        }
    }
}

void UIMakeTargetProcessWnd::OnDraw() {
    const int top = DrawTitleBar(false, "", 0);
    DrawBody(top, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    if (!IsForgeSpecial(m_targetId)) {
        CBitmapRes* bar = LoadUIBitmap("유저인터페이스\\basic_interface\\btnbar_right2.bmp");
        // Without the bar picture its height counts as 0 and the slots are drawn lower.
        const int b = bar ? bar->m_height : 0;
        for (int i = 0; i < kSlots; ++i) {
            DrawItemWinMid(4 + 32 * i, m_h - b - 32);
            if (m_materials[i].m_itemIndex != 0)
                DrawItemBitmap(8 + 32 * i, m_h - b - 28, m_materials[i].m_itemName.c_str(), true);
        }
    }
    DrawNameLine(*this, 2, m_targetId, 426);
    DrawNameLine(*this, 22, m_targetId, 427);
    const std::vector<const char*>& lines = GetMetalProcessList(m_targetId);
    for (size_t i = 0; i < lines.size(); ++i)
        TextOutA(16, 42 + 20 * int(i), lines[i], 0, 0, 12, 0);
}

intptr_t UIMakeTargetProcessWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                         intptr_t c, intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        RecordReplayMsg(a, b, c, d);
        if (a == kOk) {
            // The materials stay held until the making is answered.
            for (const ItemInfo& slot : m_materials)
                if (slot.m_itemIndex != 0)
                    g_session.m_heldMaterialIndexes.push_back(slot.m_itemIndex);
            // The request gets a pointer into this window, so it has to be sent before the window
            // is deleted.
            WorkModeMsg(MM_REQ_MAKE_ITEM, m_targetId, reinterpret_cast<intptr_t>(m_materials));
            g_windowMgr.DeleteWindow(kMakeTargetProcessWnd);
        } else if (a == kCancel) {
            // Cancel still sends the request, with target 0, and only then gives the slots back,
            // as no answer is awaited that would unlock them.
            WorkModeMsg(MM_REQ_MAKE_ITEM, 0, reinterpret_cast<intptr_t>(m_materials));
            for (int i = 0; i < kSlots; ++i)
                ReleaseSlot(i);
            RefreshInventory();
            g_windowMgr.DeleteWindow(kMakeTargetProcessWnd);
        }
        return 0;
    case kWndMsgMakeTarget:
        m_targetId = int(a);
        Invalidate();
        return 0;
    case kWndMsgTakeBack:
        TakeBack(reinterpret_cast<const char*>(a));
        return 0;
    case kWndMsgReplayState:
        WalkWorkState(reinterpret_cast<const uint8_t*>(a), size_t(b), kProcessFirst, kProcessLast,
                      [this](uint16_t tag, const uint8_t* body, size_t n) {
                          if (tag == kProcessData && n == 4) {
                              m_targetId = int32_t(ReadU32(body));
                              SendMsg(this, kWndMsgMakeTarget, m_targetId, 0, 0, 0);
                          }
                      });
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

std::vector<uint8_t> UIMakeTargetProcessWnd::GetStateData() {
    std::vector<uint8_t> out;
    AppendEmptyBlock(out, kProcessFirst);
    // Only the target is kept in the state; materials lying in the slots are not part of it.
    AppendU32Block(out, kProcessData, uint32_t(m_targetId));
    AppendEmptyBlock(out, kProcessLast);
    return out;
}

// ---- the outcome ----

UIMakeTargetResultWnd::UIMakeTargetResultWnd() = default;
UIMakeTargetResultWnd::~UIMakeTargetResultWnd() = default;

void UIMakeTargetResultWnd::OnCreate(int w, int h) {
    MakeOkButton(this, w - 91, h - 24);
    m_confirmCode = kOk;
}

void UIMakeTargetResultWnd::OnDraw() {
    const int top = DrawTitleBar(false, "", 0);
    DrawBody(top, 0, nullptr);
    DrawButtonBar(2, 0, 1);
    DrawNameLine(*this, 2, m_targetId, m_isSuccess == 1 ? 429 : 428);
    DrawNameLine(*this, 42, m_targetId, m_isSuccess == 1 ? 431 : 430);
}

intptr_t UIMakeTargetResultWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b,
                                        intptr_t c, intptr_t d) {
    switch (message) {
    // Any command closes the window, whichever button code it carries.
    case kWndMsgCommand:
        g_windowMgr.DeleteWindow(kMakeTargetResultWnd);
        return 0;
    case kWndMsgMakeTarget:
        m_targetId = int(a);
        // A success stays marked while the window is open; a failure only names the item.
        if (b != 0)
            m_isSuccess = 1;
        Invalidate();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
