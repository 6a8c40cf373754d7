// The inventory, equipment and storage lists into the session's real lists: one fixture per
// element layout, short and odd lengths, removals by amount 0, worn and carried equipment, the
// flag byte, merged storage elements and the storage's small packets.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "zone_delivery.h"

namespace {

// A list packet: the header, then the elements as raw bytes; the length field says their size.
struct ListBytes {
    // The whole packet, starting as 4 zero bytes of header. The id is written at once, the length
    // by Done.
    std::vector<uint8_t> b;
    explicit ListBytes(uint16_t id) : b(4) { Put(0, id, 2); }
    // Appends a zeroed element and makes it the one that U8, U16 and U32 write to, with offsets
    // counted from its start. With elements of 10 bytes the first begins at 4 and the second at
    // 14. Fields left unset stay 0.
    ListBytes& Element(size_t size) {
        b.resize(b.size() + size);
        m_at = b.size() - size;
        return *this;
    }
    ListBytes& U8(size_t at, uint32_t v) {
        b[m_at + at] = uint8_t(v);
        return *this;
    }
    ListBytes& U16(size_t at, uint32_t v) {
        Put(m_at + at, v, 2);
        return *this;
    }
    ListBytes& U32(size_t at, uint32_t v) {
        Put(m_at + at, v, 4);
        return *this;
    }
    // The length counts the header too, so one element of 10 bytes gives 14. Call it last: an
    // element added afterwards would not be in the length.
    std::vector<uint8_t> Done() {
        Put(2, uint32_t(b.size()), 2);
        return b;
    }
    // Little-endian, as the zone packets are.
    void Put(size_t at, uint32_t v, size_t width) {
        // The lowest byte goes first: 909 is 0x038D and is stored as 8D 03.
        for (size_t i = 0; i < width; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
    }
    size_t m_at = 0;
};

ItemInfo Held(int index, int id, int kind, int count) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.SetItemId(id);
    item.m_kind = kind;
    item.m_count = count;
    return item;
}

// Gives the first match or null. The pointer leads into the list itself, so it must not be used
// after a later packet has changed that list.
const ItemInfo* Find(const std::vector<ItemInfo>& list, int index) {
    for (const ItemInfo& item : list)
        if (item.m_itemIndex == index)
            return &item;
    return nullptr;
}

// The kind decides which list replaces an item: an inventory list drops the old items of kEtcKind
// and keeps those of kArmorKind, and an equipment list drops the old armor.
constexpr int kEtcKind = 3, kArmorKind = 5;

class ItemLists : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedInventory = g_session.m_inventoryItems;
        m_savedStorage = g_session.m_storageItems;
        // One item of each sort, so a test can tell which of them a list packet swept away: index
        // 2 is carried, index 9 is equipment.
        g_session.m_inventoryItems = {Held(2, 501, kEtcKind, 3), Held(9, 2301, kArmorKind, 1)};
        g_session.m_storageItems.clear();
        g_session.ClearEquipment();
    }
    void TearDown() override {
        g_session.m_inventoryItems = m_savedInventory;
        g_session.m_storageItems = m_savedStorage;
        g_session.ClearEquipment();
        // The equipment test sets the pet egg index to 13; -1 is put back so that no later test
        // sees an egg.
        g_session.m_outPetEggIndex = -1;
        g_windowMgr.RemoveAllWindows();
    }
    CGameMode m_mode;
    std::vector<ItemInfo> m_savedInventory, m_savedStorage;
};

TEST_F(ItemLists, EachLayoutFillsItsFields) {
    struct Case {
        uint16_t id;
        size_t size;
        // Byte offsets inside an element. The flags layout has no identified byte at 5, so its
        // amount and the fields after it start one byte earlier.
        size_t amountAt, wearAt, cardsAt, expireAt, flagsAt;
    };
    // 0 where the layout has no such field.
    const Case cases[] = {
        {PACKET_ZC_INVENTORY_LIST, 10, 6, 8, 0, 0, 0},
        {PACKET_ZC_INVENTORY_LIST_CARDS, 18, 6, 8, 10, 0, 0},
        {PACKET_ZC_INVENTORY_LIST_EXPIRE, 22, 6, 8, 10, 18, 0},
        {PACKET_ZC_INVENTORY_LIST_FLAGS, 22, 5, 7, 9, 17, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ListBytes list(c.id);
        list.Element(c.size).U16(0, 7).U16(2, 909).U8(4, kEtcKind).U16(c.amountAt, 12);
        // Identified is bit 0 of the flag byte where the layout has one, and otherwise a byte of
        // its own at 5.
        if (c.flagsAt)
            list.U8(c.flagsAt, 1);
        else
            list.U8(5, 1);
        // The four cards are 16 bits each, so the fourth lies 6 bytes after the first. Setting
        // just these two shows that both ends of the array are read from the right place.
        if (c.cardsAt)
            list.U16(c.cardsAt, 4001).U16(c.cardsAt + 6, 4004);
        if (c.expireAt)
            list.U32(c.expireAt, 123456);
        Deliver(m_mode, list.Done());
        const ItemInfo* item = Find(g_session.m_inventoryItems, 7);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemId(), 909);
        EXPECT_EQ(item->m_count, 12);
        EXPECT_EQ(item->m_identified, 1);
        EXPECT_EQ(item->m_slots[0], c.cardsAt ? 4001 : 0);
        EXPECT_EQ(item->m_slots[3], c.cardsAt ? 4004 : 0);
        EXPECT_EQ(item->m_expireTime, c.expireAt ? 123456 : 0);
        // The old carried items went; the equipment stayed.
        EXPECT_EQ(Find(g_session.m_inventoryItems, 2), nullptr);
        EXPECT_NE(Find(g_session.m_inventoryItems, 9), nullptr);
    }
}

TEST_F(ItemLists, LengthsCountOnlyWholeElementsAfterTheHeader) {
    struct Case {
        // The bytes that arrive and the length the packet claims are set apart, so that the two
        // can disagree.
        size_t bytes, lengthField;
        size_t items; // carried items afterwards
    };
    // An element here is 10 bytes after a header of 4. For 23 bytes, 19 remain, which is one
    // element and 9 left over. A claim of 60 with 14 bytes present is cut to 14, which leaves 10
    // bytes and so one element.
    const Case cases[] = {
        {4, 4, 0},   // no element: the old items still go
        {23, 23, 1}, // one element and 9 bytes over
        {14, 2, 0},  // a length below the header
        {3, 3, 0},   // not even a header
        {14, 60, 1}, // a length past what arrived counts what arrived
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // An old item is put back for each case, so a count of 0 means that it was dropped, even
        // by a packet with no usable element.
        g_session.m_inventoryItems = {Held(2, 501, kEtcKind, 3)};
        std::vector<uint8_t> bytes(c.bytes);
        PacketOut out(bytes.data(), bytes.size());
        out.U16(0, PACKET_ZC_INVENTORY_LIST);
        out.U16(2, uint32_t(c.lengthField));
        // The element is filled in only where a whole one fits: index at 4, id at 6 and amount at
        // 10, counted from the packet's start.
        if (c.bytes >= 14) {
            out.U16(4, 5);
            out.U16(6, 512);
            out.U16(10, 1);
        }
        Deliver(m_mode, bytes);
        EXPECT_EQ(g_session.m_inventoryItems.size(), c.items);
    }
}

TEST_F(ItemLists, AnAmountOfZeroRemovesTheItem) {
    // The list first drops the carried items; an element of amount 0 then adds nothing.
    ListBytes list(PACKET_ZC_INVENTORY_LIST);
    // This element puts index 2 back with an amount of 4 and the next names the same index with 0.
    // If a zero were merely skipped, the 4 would still be there.
    list.Element(10).U16(0, 2).U16(2, 501).U8(4, kEtcKind).U16(6, 4);
    list.Element(10).U16(0, 2).U16(2, 501).U8(4, kEtcKind).U16(6, 0);
    Deliver(m_mode, list.Done());
    EXPECT_EQ(Find(g_session.m_inventoryItems, 2), nullptr);
}

TEST_F(ItemLists, EquipmentWornGoesToTheSlotsCarriedToTheInventory) {
    ListBytes list(PACKET_ZC_EQUIPMENT_LIST);
    // Offset 6 is where the piece can be worn and 8 where it is worn now. Here both are 2, so it
    // goes to the equipment slots and not to the inventory; offset 11 is the refine level.
    list.Element(20).U16(0, 11).U16(2, 1201).U8(4, 4).U8(5, 1).U16(6, 2).U16(8, 2).U8(11, 7);
    // A worn location of 0 makes this a carried piece: it goes to the inventory and keeps its
    // possible location 16.
    list.Element(20).U16(0, 12).U16(2, 2302).U8(4, kArmorKind).U16(6, 16).U16(8, 0);
    // An element of kind 7 with byte 10 set marks the pet egg that is out, and its index 13 is
    // remembered in the session.
    list.Element(20).U16(0, 13).U16(2, 9001).U8(4, 7).U8(10, 1);
    Deliver(m_mode, list.Done());
    // The old equipment item went.
    EXPECT_EQ(Find(g_session.m_inventoryItems, 9), nullptr);
    const ItemInfo* carried = Find(g_session.m_inventoryItems, 12);
    ASSERT_NE(carried, nullptr);
    // The equipment element has no amount field, so a piece counts as 1.
    EXPECT_EQ(carried->m_count, 1);
    EXPECT_EQ(carried->m_equipMask, 16);
    EXPECT_EQ(Find(g_session.m_inventoryItems, 11), nullptr);
    bool worn = false;
    // The slots are searched by item index, so the test does not depend on which slot location 2
    // stands for.
    for (int slot = 0; slot < CGameSession::kEquipSlots; ++slot) {
        const ItemInfo item = g_session.GetEquipItem(slot);
        if (item.m_itemIndex == 11) {
            worn = true;
            EXPECT_EQ(item.m_refine, 7);
        }
    }
    EXPECT_TRUE(worn);
    EXPECT_EQ(g_session.m_outPetEggIndex, 13);
}

TEST_F(ItemLists, TheFlagByteSaysUnidentifiedAndTheFurtherFlag) {
    ListBytes list(PACKET_ZC_INVENTORY_LIST_FLAGS);
    // A flag byte of 2 has bit 0 clear, so the item is unidentified, and bit 1 set, which becomes
    // m_favoriteTab 1.
    list.Element(22).U16(0, 4).U16(2, 601).U8(4, kEtcKind).U16(5, 1).U8(21, 2);
    Deliver(m_mode, list.Done());
    const ItemInfo* item = Find(g_session.m_inventoryItems, 4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_identified, 0);
    EXPECT_EQ(item->m_favoriteTab, 1);
}

TEST_F(ItemLists, TwoStorageElementsOfOneIndexAddUp) {
    // The replay manager is shared by the whole program, so its state is set here and not
    // inherited from an earlier test.
    CReplayMgr::GetInstance()->SetState(0);
    ListBytes list(PACKET_ZC_STORAGE_LIST_CARDS);
    list.Element(18).U16(0, 30).U16(2, 607).U8(4, kEtcKind).U16(6, 5);
    // The same index again within one list: the amounts add up to 5 + 8 = 13 in a single record,
    // where an overwrite would leave 8.
    list.Element(18).U16(0, 30).U16(2, 607).U8(4, kEtcKind).U16(6, 8);
    Deliver(m_mode, list.Done());
    const ItemInfo* stored = Find(g_session.m_storageItems, 30);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->m_count, 13);
    // The carried items are not the storage's.
    EXPECT_NE(Find(g_session.m_inventoryItems, 2), nullptr);

    std::vector<uint8_t> removed(8);
    PacketOut out(removed.data(), removed.size());
    out.U16(0, PACKET_ZC_STORAGE_ITEM_REMOVED);
    out.U16(2, 30);
    // Taking out 13, the whole stack, must remove the record. The amount is a 32-bit field here.
    out.U32(4, 13);
    Deliver(m_mode, removed);
    EXPECT_EQ(Find(g_session.m_storageItems, 30), nullptr);
}

TEST_F(ItemLists, ClosingTheStorageEmptiesItsList) {
    g_session.m_storageItems = {Held(1, 501, kEtcKind, 2)};
    std::vector<uint8_t> closed(2);
    // The temporary writer works on the vector's own bytes, so the id stays there after the writer
    // is gone. The packet is nothing but this id.
    PacketOut(closed.data(), closed.size()).U16(0, PACKET_ZC_STORAGE_CLOSED);
    Deliver(m_mode, closed);
    EXPECT_TRUE(g_session.m_storageItems.empty());
    // No storage window was opened in this test, so null also shows that the closing packet does
    // not create one.
    EXPECT_EQ(g_windowMgr.GetWindow(kItemStoreWnd), nullptr);
}

} // namespace
