// The inventory and the storage as the zone server lists them: five element layouts for each,
// every element one item record for the session's lists; and the storage's count, removal and
// closing.

#include <cstddef>
#include <cstdint>

#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "login/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr size_t kListHeader = 4;
constexpr int kStoreCountMsg = 55;
constexpr int kNoField = -1;

// Where an element layout keeps its fields; kNoField for the ones it lacks.
struct ItemLayout {
    size_t size;
    int type, identified, amount, equipable, wear, damaged, refine, cards, expire, flags;
};

constexpr ItemLayout kLayoutA{10,       4,        5,        6,        kNoField, 8,
                              kNoField, kNoField, kNoField, kNoField, kNoField};
constexpr ItemLayout kLayoutB{18, 4, 5, 6, kNoField, 8, kNoField, kNoField, 10, kNoField, kNoField};
constexpr ItemLayout kLayoutC{22, 4, 5, 6, kNoField, 8, kNoField, kNoField, 10, 18, kNoField};
constexpr ItemLayout kLayoutD{22, 4, kNoField, 5, kNoField, 7, kNoField, kNoField, 9, 17, 21};
// Equipment: one piece each.
constexpr ItemLayout kLayoutE{20, 4, 5, kNoField, 6, 8, 10, 11, 12, kNoField, kNoField};

struct ListForm {
    uint16_t id;
    const ItemLayout* layout;
    bool storage;
};

constexpr ListForm kListForms[] = {
    {PACKET_ZC_INVENTORY_LIST, &kLayoutA, false},
    {PACKET_ZC_INVENTORY_LIST_CARDS, &kLayoutB, false},
    {PACKET_ZC_INVENTORY_LIST_EXPIRE, &kLayoutC, false},
    {PACKET_ZC_INVENTORY_LIST_FLAGS, &kLayoutD, false},
    {PACKET_ZC_EQUIPMENT_LIST, &kLayoutE, false},
    {PACKET_ZC_STORAGE_LIST, &kLayoutA, true},
    {PACKET_ZC_STORAGE_LIST_CARDS, &kLayoutB, true},
    {PACKET_ZC_STORAGE_LIST_EXPIRE, &kLayoutC, true},
    {PACKET_ZC_STORAGE_LIST_FLAGS, &kLayoutD, true},
    {PACKET_ZC_STORAGE_EQUIPMENT_LIST, &kLayoutE, true},
};

const ListForm* FormOf(uint16_t id) {
    for (const ListForm& form : kListForms)
        if (form.id == id)
            return &form;
    return nullptr;
}

// The number of whole elements; none for a packet shorter than its header, whatever its
// length field says beyond what arrived.
size_t ElementCount(const PacketIn& packet, size_t size) {
    if (packet.Length() < kListHeader)
        return 0;
    size_t length = packet.U16(2);
    if (length > packet.Length())
        length = packet.Length();
    return length < kListHeader ? 0 : (length - kListHeader) / size;
}

ItemInfo ReadElement(const PacketIn& packet, size_t at, const ItemLayout& l) {
    ItemInfo item;
    auto u8 = [&](int field) { return field == kNoField ? 0u : packet.U8(at + size_t(field)); };
    auto u16 = [&](int field) { return field == kNoField ? 0u : packet.U16(at + size_t(field)); };
    item.m_itemIndex = int16_t(packet.U16(at));
    item.SetItemId(packet.U16(at + 2));
    item.m_kind = int(u8(l.type));
    item.m_identified = uint8_t(u8(l.identified));
    item.m_count = l.amount == kNoField ? 1 : int16_t(u16(l.amount));
    item.m_equipMask = int(u16(l.equipable));
    item.m_wornMask = int(u16(l.wear));
    item.m_damaged = uint8_t(u8(l.damaged));
    item.m_refine = int(u8(l.refine));
    if (l.cards != kNoField)
        for (int i = 0; i < 4; ++i)
            item.m_slots[i] = packet.U16(at + size_t(l.cards + 2 * i));
    if (l.expire != kNoField)
        item.m_expireTime = int32_t(packet.U32(at + size_t(l.expire)));
    if (l.flags != kNoField) {
        const uint32_t flags = packet.U8(at + size_t(l.flags));
        item.m_identified = uint8_t(flags & 1);
        item.m_favoriteTab = uint8_t((flags >> 1) & 1);
    }
    return item;
}

void ToInventory(const ItemInfo& item, bool equipment) {
    if (!equipment) {
        g_session.UpdateInventoryItem(item);
        return;
    }
    if (CGameSession::IsItemId9001To9099(item.GetItemId()) && item.m_damaged != 0)
        g_session.m_outPetEggIndex = item.m_itemIndex;
    if (item.m_wornMask != 0) {
        g_session.SetEquipItem(item);
    } else {
        g_session.AddInventoryItem(item);
        g_session.UpdateInventoryItem(item);
    }
}

} // namespace

void OnItemList(CGameMode&, const PacketIn& packet) {
    const ListForm* form = FormOf(packet.U16(0));
    if (!form)
        return;
    const ItemLayout& layout = *form->layout;
    const bool equipment = form->layout == &kLayoutE;
    if (form->storage) {
        g_windowMgr.MakeWindow(kItemStoreWnd);
    } else if (equipment) {
        g_session.RemoveEquipItems();
        g_session.ClearEquipment();
    } else {
        g_session.RemoveNonEquipItems();
    }
    const size_t count = ElementCount(packet, layout.size);
    for (size_t i = 0; i < count; ++i) {
        const ItemInfo item = ReadElement(packet, kListHeader + i * layout.size, layout);
        if (form->storage)
            g_session.AddStorageItem(item);
        else
            ToInventory(item, equipment);
    }
    if (form->storage)
        g_session.RefreshStorageWnd();
}

void OnStorageCount(CGameMode&, const PacketIn& packet) {
    if (UIWindow* store = g_windowMgr.MakeWindow(kItemStoreWnd))
        store->SendMsg(nullptr, kStoreCountMsg, int16_t(packet.U16(2)), int16_t(packet.U16(4)), 0,
                       0);
}

void OnStorageItemRemoved(CGameMode&, const PacketIn& packet) {
    ItemInfo item;
    item.m_itemIndex = int16_t(packet.U16(2));
    item.m_count = int32_t(packet.U32(4));
    g_session.RemoveStorageItem(item);
}

void OnStorageClosed(CGameMode&, const PacketIn&) {
    g_windowMgr.DeleteWindow(kItemStoreWnd);
    g_session.ClearStorageList();
}
