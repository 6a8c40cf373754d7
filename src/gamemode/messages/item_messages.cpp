// Item, equipment, cart, storage and pet messages: dropping and dragging, equipping and taking
// off, using, moving items between the inventory, storage and the cart, cards, crafting, repair
// and refine, and the pet commands. Each request goes out as one zeroed record.

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/window_mgr_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_guards.h"
#include "gamemode/messages/message_handlers.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/state_bits.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_base_wnd.h"
#include "world/world.h"

namespace {

// The least time between two guarded item requests, tested by IsPast.
constexpr uint32_t kRequestGuardMs = 2000;
constexpr uint32_t kRed = 0x0000FF;
constexpr int kDealOpenText = 1699, kLockedSlotText = 699, kSittingUseText = 663;
constexpr int kInventoryClosedText = 690, kBlockedDropText = 189, kNoReturnText = 1696;
// Window messages: the drop-count window's count request, the equip confirmation's question.
constexpr int kDropCountAskMsg = 13, kEquipConfirmAskMsg = 91;
constexpr int kInventoryKind = 1, kEquipKind = 2, kShortcutKind = 7, kQuickSlotKind = 16;
constexpr int kMaterialKind = 14;
constexpr int kSittingMotion = 6;
// Items a sitting player cannot use.
constexpr int kNoSitUseIds[] = {601, 602, 605, 606, 611};
// An index into the session's pet values, while the next constant is a level compared with a tenth
// of that value.
constexpr int kPetIntimacyValue = 2;
constexpr int kPetActMinIntimacy = 90;
constexpr int kPetActPrivilege = 3;
constexpr size_t kPetNameField = 24;
constexpr size_t kRepairEntrySize = 13;

void Line(int text) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(text)), kRed, 0, 0);
}

// The bound itself passes: after a request at 10000 ms, 11999 is too early and 12000 is accepted.
bool IsPast(uint32_t last) {
    return last + kRequestGuardMs <= platform::timeGetTime();
}

// A record of the packet's own length, zeroed, its id at offset 0.
struct Request {
    explicit Request(uint16_t id) : out(bytes, sizeof bytes) { out.U16(0, id); }
    void Send() { CGameMode::SendZonePacket(bytes, sizeof bytes); }
    // Sized for the longest record built here, the pet's new name: 2 bytes of id and 24 of name.
    uint8_t bytes[26];
    PacketOut out;
};

void SendIndexCount16(uint16_t id, intptr_t index, intptr_t count) {
    Request r(id);
    r.out.U16(2, uint32_t(index));
    r.out.U16(4, uint32_t(count));
    r.Send();
}

void SendIndexCount32(uint16_t id, intptr_t index, intptr_t count) {
    Request r(id);
    r.out.U16(2, uint32_t(index));
    r.out.U32(4, uint32_t(count));
    r.Send();
}

void Send16(uint16_t id, intptr_t value) {
    Request r(id);
    r.out.U16(2, uint32_t(value));
    r.Send();
}

void Send32(uint16_t id, intptr_t value) {
    Request r(id);
    r.out.U32(2, uint32_t(value));
    r.Send();
}

void Send8(uint16_t id, intptr_t value) {
    Request r(id);
    r.out.U8(2, uint32_t(value));
    r.Send();
}

// Null without a world or without a player in it, so callers test the result before reading
// states.
CPlayer* Player(const CGameMode& mode) {
    return mode.m_world ? mode.m_world->m_player : nullptr;
}

// The moves between the three lists: the list whose entry is marked and the packet.
enum class Source { kInventory, kStorage, kCart };
// The source decides only which list gets its entry marked; the destination is implied by the
// packet.
struct ItemMove {
    int message;
    Source source;
    uint16_t packet;
};
constexpr ItemMove kItemMoves[] = {
    {MM_REQ_PUT_STORAGE, Source::kInventory, PACKET_CZ_INVENTORY_TO_STORAGE},
    {MM_REQ_GET_STORAGE, Source::kStorage, PACKET_CZ_STORAGE_TO_INVENTORY},
    {MM_REQ_PUT_CART, Source::kInventory, PACKET_CZ_INVENTORY_TO_CART},
    {MM_REQ_GET_CART, Source::kCart, PACKET_CZ_CART_TO_INVENTORY},
    {MM_REQ_STORAGE_TO_CART, Source::kStorage, PACKET_CZ_STORAGE_TO_CART},
    {MM_REQ_CART_TO_STORAGE, Source::kCart, PACKET_CZ_CART_TO_STORAGE},
};

// The requests of one value: how wide it goes out at offset 2.
enum class Width { kNone, k8, k16, k32 };
struct SingleRequest {
    int message;
    uint16_t packet;
    Width width;
};
// Three messages share PACKET_CZ_REMOVE_CART, so the packet alone does not tell which one was
// asked.
constexpr SingleRequest kSingleRequests[] = {
    {MM_REQ_CLOSE_STORAGE, PACKET_CZ_CLOSE_STORAGE, Width::kNone},
    {MM_REQ_REMOVE_CART, PACKET_CZ_REMOVE_CART, Width::kNone},
    {MM_REQ_REMOVE_OPTION_BIT4, PACKET_CZ_REMOVE_CART, Width::kNone},
    {MM_REQ_REMOVE_OPTION_OTHER, PACKET_CZ_REMOVE_CART, Width::kNone},
    {MM_REQ_IDENTIFY_ITEM, PACKET_CZ_IDENTIFY_ITEM, Width::k16},
    {MM_REQ_MAKE_ARROW, PACKET_CZ_MAKE_ARROW, Width::k16},
    {MM_REQ_CHANGE_CART, PACKET_CZ_CHANGE_CART, Width::k16},
    {MM_REQ_REFINE_WEAPON, PACKET_CZ_REFINE_WEAPON, Width::k32},
    {MM_REQ_SELECT_PET_EGG, PACKET_CZ_HATCH_PET_EGG, Width::k16},
    {MM_REQ_PET_EGG_INFO, PACKET_CZ_PET_EGG_INFO, Width::k16},
    {MM_REQ_CAPTURE_MONSTER, PACKET_CZ_CAPTURE_MONSTER, Width::k32},
    {MM_REQ_PET_COMMAND, PACKET_CZ_PET_COMMAND, Width::k8},
};

// The item window the dragged entry came from takes it back.
void GiveBackToSourceWindow(CGameMode& mode, int x, int y) {
    // Any kind but kShortcutKind is taken for the quick slots, so the caller must have made sure
    // the drag is one of the two.
    const int windowId = mode.m_dragInfo.kind == kShortcutKind ? kShortCutWnd : kQuikSlotWnd;
    if (UIWindow* window = g_windowMgr.GetWindow(windowId)) {
        int gx = 0, gy = 0;
        window->GetGlobalCoor(gx, gy);
        // The window expects coordinates from its own corner: a drop at 300, 200 on a window at
        // 250, 150 becomes 50, 50. The replay message comes first because DragAndDrop receives the
        // live drag record by pointer and may change it.
        UIItemBaseWnd::RecordReplayItemMsg(window, x - gx, y - gy, mode.m_dragInfo, -1);
        window->DragAndDrop(x - gx, y - gy, &mode.m_dragInfo);
    } else if (g_session.HasInventoryItem(mode.m_dragInfo.itemIndex)) {
        // The window is closed and cannot take the entry back. The player is told so only while
        // the item is still in the inventory.
        g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
        Line(kNoReturnText);
    }
}

bool IsWornIndex(int index) {
    // This index is kept outside the equipment slots, so the loop below would miss it.
    if (index == g_session.m_slot15ItemIndex)
        return true;
    for (int slot = 0; slot < CGameSession::kEquipSlots; ++slot)
        if (g_session.GetEquipItem(slot).m_itemIndex == index)
            return true;
    return false;
}

// False when the dragged entry is gone or may not be dropped yet; the drag then ends silently.
bool IsDragStillValid(CGameMode& mode) {
    const GameDragInfo& drag = mode.m_dragInfo;
    // An inventory drag needs both that the item still exists and that the request guard has run
    // out; worn items have no time guard, and the remaining kinds always pass.
    if (drag.kind == kInventoryKind)
        return g_session.HasInventoryItem(drag.itemIndex) && IsPast(mode.m_lastItemRequestTime);
    if (drag.kind == kEquipKind)
        return IsWornIndex(drag.itemIndex);
    return true;
}

} // namespace

// Sends the drop only if nothing forbids it, but cancels the drag in either case, so a refused
// drop leaves nothing on the cursor. a1 is the item index, 0 meaning none, and a2 the count.
intptr_t RequestDropItem(CGameMode& mode, const ModeMsgArgs& msg) {
    if (IsPast(mode.m_lastItemRequestTime) && !mode.m_isItemUsePending &&
        !mode.m_isItemDropPending && msg.a1 != 0 && !mode.m_isPlayerDead) {
        // The flag holds back further drops and also RequestUseItem until it is cleared; nothing
        // in this method clears it again.
        mode.m_isItemDropPending = 1;
        SendIndexCount16(PACKET_CZ_DROP_ITEM, msg.a1, msg.a2);
    }
    return mode.SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
}

// Ends a drag at screen point a1, a2. A window under the point gets the first chance; after that
// shortcut entries return to their window, and only an inventory item can go on to the ground,
// directly when single and through the count window otherwise. The order matters: each later test
// relies on the earlier ones having turned the other cases away.
intptr_t DropDragged(CGameMode& mode, const ModeMsgArgs& msg) {
    GameDragInfo& drag = mode.m_dragInfo;
    if (drag.kind == 0)
        return 0;
    if (!IsDragStillValid(mode)) {
        drag.kind = 0;
        return 0;
    }
    // A window that takes the entry ends the matter, so the ground rules below apply only to drops
    // that no window accepted.
    if (g_windowMgr.DropOnWindow(int(msg.a1), int(msg.a2), &drag))
        return 0;
    if (drag.kind == kInventoryKind) {
        if (!g_windowMgr.GetWindow(kItemWnd)) {
            Line(kInventoryClosedText);
            return mode.SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
        }
        if (g_session.bLockItemDropFromItemWnd) {
            // Clearing the kind is enough to end the drag, as 0 means nothing is dragged; the
            // index and count stay behind unused by this method.
            drag.kind = 0;
            return 0;
        }
    } else if (drag.kind == kShortcutKind || drag.kind == kQuickSlotKind) {
        GiveBackToSourceWindow(mode, int(msg.a1), int(msg.a2));
        return mode.SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
    }
    if (IsBlockedByWindows(mode)) {
        // The drag is cancelled whether or not a text follows; the line appears only when the
        // equipment window is open.
        mode.SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
        if (g_windowMgr.GetWindow(kEquipWnd)) {
            g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
            Line(kBlockedDropText);
        }
        return 0;
    }
    // What is left besides inventory items, such as worn equipment or a crafting material, cannot
    // be dropped on the ground.
    if (drag.kind != kInventoryKind)
        return mode.SendMsg(MM_CANCEL_DRAG, 0, 0, 0, 0);
    // Returns without cancelling, so the drag goes on with its record intact.
    if (mode.IsDragItemLocked())
        return 0;
    if (drag.count != 1) {
        // The drag must survive this return: DropDraggedCount later takes the item index from it
        // once the player has given a count.
        g_windowMgr.MakeWindow(kItemDropCntWnd);
        g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
        if (UIWindow* countWnd = g_windowMgr.GetWindow(kItemDropCntWnd))
            countWnd->SendMsg(nullptr, kDropCountAskMsg, 0, 0, 0, 0);
        return 0;
    }
    return mode.SendMsg(MM_REQ_DROP_ITEM, drag.itemIndex, 1, 0, 0);
}

intptr_t CancelDrag(CGameMode& mode, const ModeMsgArgs&) {
    // While a replay holds the drop, the drag record is still needed, so a cancel is ignored.
    if (g_isReplayPlayback && mode.m_replayDropHold)
        return 0;
    mode.m_dragInfo.kind = 0;
    mode.m_dragInfo.itemIndex = 0;
    mode.m_dragInfo.count = 0;
    // The count window asks about the dragged item, so it must not stay open once the record is
    // empty.
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 0);
    return 0;
}

intptr_t DropDraggedCount(CGameMode& mode, const ModeMsgArgs& msg) {
    // The index is read into the message before RequestDropItem runs, and so before its cancel
    // sets the record to 0.
    return mode.SendMsg(MM_REQ_DROP_ITEM, mode.m_dragInfo.itemIndex, msg.a1, 0, 0);
}

// a1 is the inventory index and a2 the equip position. An open deal and a locked slot are refused
// with a line, while a request that comes too soon or from a dead player is dropped silently.
intptr_t RequestWearEquip(CGameMode& mode, const ModeMsgArgs& msg) {
    if (IsDealOpen()) {
        Line(kDealOpenText);
        return 0;
    }
    if (!IsPast(mode.m_lastItemRequestTime) || mode.m_isPlayerDead)
        return 0;
    // Of the slots the position covers, only the first is tested for a lock.
    const int slot = CGameSession::GetEquipSlots(int(msg.a2)).slot[0];
    if (g_session.GetEquipItem(slot).m_isLocked) {
        Line(kLockedSlotText);
        return 0;
    }
    // Noted before the bind test, so opening the confirmation also starts the two-second wait.
    mode.m_lastItemRequestTime = platform::timeGetTime();
    if (g_session.GetInventoryItem(int(msg.a1)).m_bindState == 1) {
        // The confirmation asks the player and sends the equip request itself.
        if (UIWindow* confirm = g_windowMgr.MakeWindow(kYourItemWnd))
            confirm->SendMsg(nullptr, kEquipConfirmAskMsg, msg.a1, msg.a2, 0, 0);
        return 0;
    }
    SendIndexCount16(PACKET_CZ_WEAR_EQUIP, msg.a1, msg.a2);
    return 0;
}

// Sends the same packet as RequestWearEquip with the same time guard, but without the tests for a
// deal, a locked slot or a bound item.
intptr_t WearEquipArrow(CGameMode& mode, const ModeMsgArgs& msg) {
    if (!IsPast(mode.m_lastItemRequestTime) || mode.m_isPlayerDead)
        return 0;
    mode.m_lastItemRequestTime = platform::timeGetTime();
    SendIndexCount16(PACKET_CZ_WEAR_EQUIP, msg.a1, msg.a2);
    return 0;
}

intptr_t RequestTakeOffEquip(CGameMode& mode, const ModeMsgArgs& msg) {
    if (IsDealOpen()) {
        Line(kDealOpenText);
        return 0;
    }
    // Taking off has its own time note, so it neither waits for the last wear request nor delays
    // the next.
    if (!IsPast(mode.m_lastUnequipRequestTime) || mode.m_isPlayerDead)
        return 0;
    const int slot = int(msg.a1);
    // A non-zero a2 reads slot a1 from the alternate equipment instead of the normal one.
    const ItemInfo item = msg.a2 ? g_session.GetAltEquipItem(slot) : g_session.GetEquipItem(slot);
    if (item.m_itemIndex == 0 || item.m_count <= 0)
        return 0;
    mode.m_lastUnequipRequestTime = platform::timeGetTime();
    Send16(PACKET_CZ_TAKEOFF_EQUIP, item.m_itemIndex);
    // The 1 tells the caller that a request went out; each refusal above returns 0.
    return 1;
}

intptr_t RequestUseItem(CGameMode& mode, const ModeMsgArgs& msg) {
    if (IsDealOpen()) {
        Line(kDealOpenText);
        return 0;
    }
    // Use waits for the pending flags rather than for a time: neither a use nor a drop may still
    // be unanswered.
    if (mode.m_isItemUsePending || mode.m_isItemDropPending || msg.a1 == 0 || mode.m_isPlayerDead)
        return 0;
    const CPlayer* player = Player(mode);
    // These states refuse silently. Without a player object the state and sitting tests are
    // skipped and the request still goes out.
    if (player && (player->m_bodyState == 1 || player->m_bodyState == 4 ||
                   IsStateBit1(player->m_effectState)))
        return 0;
    // Sitting bars only the listed items, so the item id has to be looked up from the index first.
    if (player && player->m_state == kSittingMotion) {
        const int id = g_session.GetInventoryItem(int(msg.a1)).GetItemId();
        for (int refused : kNoSitUseIds) {
            if (id == refused) {
                Line(kSittingUseText);
                return 0;
            }
        }
    }
    mode.m_isItemUsePending = 1;
    // The 32-bit field after the index carries the player's account id here, not a count.
    SendIndexCount32(PACKET_CZ_USE_ITEM, msg.a1, intptr_t(g_session.m_accountId));
    return 0;
}

// Marks the entry as moving in the list it leaves, then sends its index and count. The mark needs
// the right source, since the same index can stand for different items in the three lists.
intptr_t RequestMoveItem(CGameMode&, const ModeMsgArgs& msg) {
    for (const ItemMove& move : kItemMoves) {
        if (move.message != msg.message)
            continue;
        switch (move.source) {
        case Source::kInventory:
            g_session.MarkInventoryItemMoving(int(msg.a1));
            break;
        case Source::kStorage:
            g_session.MarkStorageItemMoving(int(msg.a1));
            break;
        case Source::kCart:
            g_session.MarkCartItemMoving(int(msg.a1));
            break;
        }
        SendIndexCount32(move.packet, msg.a1, msg.a2);
    }
    return 0;
}

// The table sets how many bytes of a1 go out; rows of Width::kNone ignore a1 and leave the record
// with nothing but its id.
intptr_t SendItemRequest(CGameMode&, const ModeMsgArgs& msg) {
    for (const SingleRequest& row : kSingleRequests) {
        if (row.message != msg.message)
            continue;
        switch (row.width) {
        case Width::kNone: {
            Request r(row.packet);
            r.Send();
            break;
        }
        case Width::k8:
            Send8(row.packet, msg.a1);
            break;
        case Width::k16:
            Send16(row.packet, msg.a1);
            break;
        case Width::k32:
            Send32(row.packet, msg.a1);
            break;
        }
    }
    return 0;
}

intptr_t RequestCardTargets(CGameMode& mode, const ModeMsgArgs& msg) {
    // The card's index is kept in the mode as well as sent. RequestInsertCard does not read it
    // back: it takes both indexes from its own message.
    mode.m_cardIndex = int(msg.a1);
    Send16(PACKET_CZ_REQ_CARD_TARGETS, msg.a1);
    return 0;
}

intptr_t RequestInsertCard(CGameMode&, const ModeMsgArgs& msg) {
    // The arguments are swapped on purpose of the layout: a2 goes out at offset 2 and a1 at offset
    // 4.
    SendIndexCount16(PACKET_CZ_INSERT_CARD, msg.a2, msg.a1);
    return 0;
}

// The item goes at offset 2 and the three material ids at 4, 6 and 8, in the order of the caller's
// array, which must hold three records when it is given.
intptr_t RequestForgeItem(CGameMode&, const ModeMsgArgs& msg) {
    Request r(PACKET_CZ_FORGE_ITEM);
    r.out.U16(2, uint32_t(msg.a1));
    // a2 is the address of the caller's three material item records (they hold texts, so the
    // message table counts it as a plain value); none leaves the three ids 0.
    if (const auto* materials = reinterpret_cast<const ItemInfo*>(msg.a2))
        for (int i = 0; i < 3; ++i)
            r.out.U16(size_t(4 + 2 * i), uint32_t(materials[i].GetItemId()));
    r.Send();
    return 0;
}

intptr_t RequestMakeItem2(CGameMode&, const ModeMsgArgs& msg) {
    // Here too a2 comes before a1 in the packet.
    SendIndexCount16(PACKET_CZ_MAKE_ITEM, msg.a2, msg.a1);
    return 0;
}

intptr_t DragMakeMaterial(CGameMode& mode, const ModeMsgArgs& msg) {
    // Cleared before the null test, so a message without an id text still ends whatever was being
    // dragged.
    mode.ClearDragInfo();
    const char* idText = reinterpret_cast<const char*>(msg.a1);
    if (!idText)
        return 0;
    // A drag of this kind passes IsDragStillValid untested, and DropDragged cancels it when no
    // window takes it.
    mode.m_dragInfo.kind = kMaterialKind;
    mode.m_dragInfo.idText = idText;
    const char* picture = g_session.GetItemResPath(idText, true);
    // An item without a picture gets an empty name, so the null pointer is never assigned.
    mode.m_dragInfo.resName = picture ? picture : "";
    return 0;
}

intptr_t RequestRenamePet(CGameMode&, const ModeMsgArgs& msg) {
    Request r(PACKET_CZ_RENAME_PET);
    // At most 23 bytes, so that the field always ends in a zero.
    r.out.Text(2, reinterpret_cast<const char*>(msg.a1), kPetNameField - 1);
    r.Send();
    return 0;
}

intptr_t RequestPetAct(CGameMode&, const ModeMsgArgs& msg) {
    const intptr_t act = msg.a1;
    if (act == -1)
        return 0;
    // The last decimal digit chooses the rule. The remainder keeps the sign of the act, so -11
    // gives -1 and needs abs to become 1.
    const intptr_t digit = std::abs(act % 10);
    // Digits 0 and 1 need an intimacy of at least 900, for 899 / 10 is 89 and falls short of 90; a
    // privileged account is let through regardless. Acts ending in 2 to 9 are sent without this
    // test.
    if ((digit == 0 || digit == 1) &&
        g_session.m_petValues[kPetIntimacyValue] / 10 < kPetActMinIntimacy &&
        !g_session.IsPrivilegedAccount(kPetActPrivilege))
        return 0;
    Send32(PACKET_CZ_PET_PERFORM, act);
    return 0;
}

intptr_t RequestRepairItem(CGameMode&, const ModeMsgArgs& msg) {
    Request r(PACKET_CZ_REPAIR_ITEM);
    // -1 is a marker and not an address, so it must be caught before a1 is read as a pointer. It
    // puts 0xFFFF at offset 6, inside the space an entry would fill (offsets 2 to 14). A null a1
    // adds no entry, but the record is still sent.
    if (msg.a1 == -1) {
        r.out.U16(6, 0xFFFF);
    } else if (const auto* entry = reinterpret_cast<const uint8_t*>(msg.a1)) {
        r.out.Bytes(2, entry, kRepairEntrySize);
    }
    r.Send();
    return 0;
}
