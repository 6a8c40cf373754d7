// Items obtained (three forms, each newer one carrying more), an item added to storage, the
// answer to an item use by the player or another actor, ammunition put on, and why an attack or
// skill could not start.

#include <cstdint>
#include <string>

#include "app/window_mgr_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Puts gained items into the inventory or storage and tells the player about them, and handles the
// replies to item use, ammunition and failed actions. A pickup packet is matched to its form by
// id, which decides how far it may be read and which results count. ReadPickup builds the item,
// the session stores it, and TellGain prints the line and fills the notice window. A new item
// shows its whole count, a grown stack only the difference, which must be taken before the session
// is updated.
constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00, kPaleBlue = 0xFFFF64;
constexpr int kItemChannel = 5;
constexpr int kGainedText = 153;
// The notice window's messages: the identified flag, the amount and id text, the record.
constexpr int kNoticeIdentifiedMsg = 76, kNoticeAmountMsg = 36, kNoticeItemMsg = 34;
constexpr int kAmmoWornMask = 0x8000;
constexpr uint32_t kRequestGuardMs = 2000;

// What each form adds to the 23 shared bytes, and the highest result it knows.
struct PickupForm {
    // The packet id that selects this form.
    uint16_t id;
    int highestResult;
    bool hasExpiry;
    bool hasFlags;
};
// Result 7 is known to the third form only; the other two stop at 6.
constexpr PickupForm kPickupForms[] = {
    {PACKET_ZC_ITEM_PICKUP_ACK, 6, false, false},
    {PACKET_ZC_ITEM_PICKUP_ACK2, 6, true, false},
    {PACKET_ZC_ITEM_PICKUP_ACK3, 7, true, true},
};

// The refusals by result: the text of each.
struct PickupRefusal {
    int result;
    int text;
};
// Results 0 and 3 are missing because both are gains and are handled before this table is
// searched. Results 1 and 6 share a text.
constexpr PickupRefusal kPickupRefusals[] = {
    {1, 53}, {2, 52}, {4, 220}, {5, 279}, {6, 53}, {7, 1418},
};

// Ammunition put on: the text by the player's job.
constexpr int kThrowingDaggerJobs[] = {12, 4013, 4035, 4059, 4065, 4101};
constexpr int kGunslingerJob = 24, kNinjaJob = 25;
constexpr int kArrowText = 245, kDaggerText = 1040, kBulletText = 1175;

// The text travels as a raw pointer, often into a temporary string, which lives until the call
// returns.
void Line(const std::string& text, uint32_t colour, int channel = 0) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, channel,
                        0);
}

void ShowChat() {
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
}

const PickupForm* FindPickupForm(uint16_t id) {
    for (const PickupForm& form : kPickupForms)
        if (form.id == id)
            return &form;
    return nullptr;
}

// Items of these kinds get the worn mask 0x8000 as soon as they are read.
bool IsWornAtAmmoSlot(int type) {
    return type == 10 || type == 16 || type == 17 || type == 19;
}

ItemInfo ReadPickup(const PacketIn& p, const PickupForm& form) {
    ItemInfo item;
    item.m_kind = p.U8(21);
    item.m_equipMask = p.U16(19);
    item.m_itemIndex = p.U16(2);
    item.m_count = p.U16(4);
    item.SetItemId(p.U16(6));
    // The four slots lie at 11, 13, 15 and 17, and the equip mask follows at 19.
    for (int i = 0; i < 4; ++i)
        item.m_slots[i] = p.U16(size_t(11 + 2 * i));
    item.m_identified = p.U8(8);
    item.m_damaged = p.U8(9);
    item.m_refine = p.U8(10);
    // The shared part ends at byte 22 with the result, so the expiry at 23 and the value at 27
    // exist only in the longer forms. The flags keep the reader from going past the end of a
    // shorter packet.
    if (form.hasExpiry)
        item.m_expireTime = int32_t(p.U32(23));
    if (form.hasFlags)
        item.m_bindState = int16_t(p.U16(27));
    item.m_wornMask = IsWornAtAmmoSlot(item.m_kind) ? kAmmoWornMask : 0;
    return item;
}

// The line and the notice window of a gain of `shown` items.
void TellGain(const ItemInfo& item, int shown) {
    Line(FormatMsg(kGainedText, {item.MakeFullName(), shown}), kCyan, kItemChannel);
    UIWindow* notice = g_windowMgr.GetWindow(kNotifyItemObtainWnd);
    if (!notice)
        notice = g_windowMgr.MakeWindow(kNotifyItemObtainWnd);
    // The window may be neither open nor makeable; the chat line has been printed by then.
    if (!notice)
        return;
    notice->SendMsg(nullptr, kNoticeIdentifiedMsg, item.m_identified, 0, 0, 0);
    notice->SendMsg(nullptr, kNoticeAmountMsg, 0, shown,
                    reinterpret_cast<intptr_t>(item.m_itemName.c_str()), 0);
    // Passes the address of the caller's item, which is valid only during the call.
    notice->SendMsg(nullptr, kNoticeItemMsg, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

// Only the equipment kinds keep where they can be worn when a held stack changes.
bool KeepsEquipMask(int type) {
    // True for 4, 5, 8, 9 and 11 to 15.
    return type >= 4 && type <= 15 && type != 6 && type != 7 && type != 10;
}

} // namespace

void OnItemPickupAck(CGameMode& mode, const PacketIn& packet) {
    const PickupForm* form = FindPickupForm(packet.U16(0));
    if (!form)
        return;
    // The pickup list is emptied for every known form, whether the item was gained or refused.
    mode.m_pickupItemIds.clear();
    const int result = packet.U8(22);
    // A result the form does not know ends here without a message: 7 in either of the older forms,
    // for example.
    if (result > form->highestResult)
        return;
    if (result == 0) {
        const ItemInfo item = ReadPickup(packet, *form);
        g_session.AddInventoryItem(item);
        TellGain(item, item.m_count);
        return;
    }
    if (result == 3) {
        ItemInfo item = ReadPickup(packet, *form);
        if (!KeepsEquipMask(item.m_kind))
            item.m_equipMask = 0;
        int shown = item.m_count;
        // The packet holds the new total of the stack, not the gain. With 5 held and a count of 8,
        // the player is told of 3. This has to happen before UpdateInventoryItem, or the old count
        // is lost.
        if (g_session.HasInventoryItem(item.m_itemIndex))
            shown -= g_session.GetInventoryItem(item.m_itemIndex).m_count;
        TellGain(item, shown);
        // The state is reset before the received items are applied, so they are applied once for
        // an exchange.
        if (mode.m_exchangeState != 0) {
            mode.m_exchangeState = 0;
            g_session.ApplyExchangeReceived();
        }
        g_session.UpdateInventoryItem(item);
        return;
    }
    for (const PickupRefusal& refusal : kPickupRefusals) {
        if (refusal.result == result) {
            ShowChat();
            Line(GetMsgStr(refusal.text), kRed);
        }
    }
}

void OnStorageItemAdded(CGameMode&, const PacketIn& packet) {
    ItemInfo item;
    item.m_itemIndex = int16_t(packet.U16(2));
    // The count has 32 bits here against 16 in a pickup, so the fields after it lie at other
    // offsets.
    item.m_count = int32_t(packet.U32(4));
    item.SetItemId(packet.U16(8));
    item.m_kind = packet.U8(10);
    item.m_identified = packet.U8(11);
    item.m_damaged = packet.U8(12);
    item.m_refine = packet.U8(13);
    for (int i = 0; i < 4; ++i)
        item.m_slots[i] = packet.U16(size_t(14 + 2 * i));
    g_session.AddStorageItem(item);
}

void OnUseItemAck2(CGameMode& mode, const PacketIn& packet) {
    const int index = packet.U16(2);
    const int itemId = packet.U16(4);
    const uint32_t actorId = packet.U32(6);
    const int remaining = int16_t(packet.U16(10));
    const int result = packet.U8(12);
    if (actorId == g_session.m_accountId) {
        // The wait for an answer ends on failure too; otherwise a refused use would leave the flag
        // set.
        mode.m_isItemUsePending = 0;
        if (result == 0)
            return;
        // The packet gives what is left, while the session wants the number to remove: 10 held and
        // 9 remaining removes 1.
        if (g_session.HasInventoryItem(index))
            g_session.RemoveInventoryItem(index,
                                          g_session.GetInventoryItem(index).m_count - remaining);
    }
    // The effect plays for the player and for other actors alike, but only after a successful use.
    if (result != 0)
        mode.PlayItemUseEffect(itemId, int(actorId));
}

void OnAmmoEquipped(CGameMode& mode, const PacketIn& packet) {
    g_session.SetSlot15ItemIndex(int16_t(packet.U16(2)));
    // Sets the time of the last request 2000 ms back, as if it were that old already: at a clock
    // of 50000 it becomes 48000.
    mode.m_lastItemRequestTime = platform::timeGetTime() - kRequestGuardMs;
}

void OnActionFailed(CGameMode&, const PacketIn& packet) {
    switch (int16_t(packet.U16(2))) {
    case 0:
        ShowChat();
        Line(GetMsgStr(242), kRed);
        break;
    case 1:
        ShowChat();
        Line(GetMsgStr(243), kPaleBlue);
        break;
    case 2:
        ShowChat();
        Line(GetMsgStr(244), kPaleBlue);
        break;
    // The text depends on what the job fires: job 4013 gets 1040, job 24 gets 1175, job 25 gets no
    // line at all, and other jobs fall back to the arrow text 245.
    case 3: {
        const int job = g_session.GetPlayerJob();
        int text = kArrowText;
        for (int dagger : kThrowingDaggerJobs)
            if (job == dagger)
                text = kDaggerText;
        if (job == kGunslingerJob)
            text = kBulletText;
        if (job == kNinjaJob)
            return;
        Line(GetMsgStr(text), kPaleBlue);
        break;
    }
    default:
        break;
    }
}
