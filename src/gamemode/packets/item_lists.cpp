// The inventory and the storage as the zone server lists them: five element layouts for each,
// every element one item record for the session's lists; and the storage's count, removal and
// closing.

#include <cstddef>
#include <cstdint>

#include "gamemode/game_mode.h"
#include "gamemode/packets/item_list_layouts.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/job_class.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

using namespace item_list_layouts;

// Each list packet is looked up by id in one table that gives its element layout and its target,
// the storage or the inventory. The target is prepared, then each whole element becomes an item
// record that goes to the session. The inventory comes in two parts, worn or wearable equipment
// and the rest, and each part clears only its own kind before refilling it. Storage elements are
// only added, and the session's storage list is emptied when the storage closes.
constexpr int kStoreCountMsg = 55;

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

// Returns a pointer into the static table, so it stays valid; an id without a row gives null and
// OnItemList drops the packet.
const ListForm* FormOf(uint16_t id) {
    for (const ListForm& form : kListForms)
        if (form.id == id)
            return &form;
    return nullptr;
}

void ToInventory(const ItemInfo& item, bool equipment) {
    if (!equipment) {
        g_session.UpdateInventoryItem(item);
        return;
    }
    // For a pet egg the damaged byte is read as a mark that this egg is the one out, so its index
    // is remembered.
    if (IsPetEggItem(item.GetItemId()) && item.m_damaged != 0)
        g_session.m_outPetEggIndex = item.m_itemIndex;
    // A piece with any worn bit goes to the equipment instead of the inventory list, so one
    // element never lands in both.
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
    // Equipment is recognised by the address of its layout, so another equipment layout in the
    // table would need this test widened.
    const bool equipment = form->layout == &kLayoutE;
    if (form->storage) {
        g_windowMgr.MakeWindow(kItemStoreWnd);
    } else if (equipment) {
        g_session.RemoveEquipItems();
        g_session.ClearEquipment();
    } else {
        g_session.RemoveNonEquipItems();
    }
    // Only whole elements count: a length of 70 with 20-byte elements gives (70 - 4) / 20 = 3, and
    // the last 6 bytes are ignored.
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

// The record serves as a request: only the index and the amount to take are filled in.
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
