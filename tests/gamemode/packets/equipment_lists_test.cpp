// The equipment lists, the viewed equipment and the item notices as the zone server sends them:
// framed by the real connection from a scripted peer, handed on by the pump, into the session's
// real lists and the chat window.

#include <map>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "session/item_tables.h"
#include "support/msg_text_overrides.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "text/msg_string.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "zone_pump_test.h"

namespace {

// An element of the given size: each field written at its offset, little-endian.
struct Element {
    // Zero-filled, so a field a test leaves out reads as 0. Several tests lean on this: an element
    // without a worn mask counts as a piece not worn and lands in a list instead of a slot.
    Bytes b;
    explicit Element(size_t size) : b(size, 0) {}
    // Keeps the low byte of v and returns the element, so writes can be chained. The offset has to
    // lie inside the size given to the constructor, because the index is not checked here.
    Element& U8(size_t at, uint32_t v) {
        b[at] = uint8_t(v);
        return *this;
    }
    // Low byte first: 2301 is 0x08FD, so 0xFD goes to the offset and 0x08 to the one after it.
    Element& U16(size_t at, uint32_t v) {
        U8(at, v & 0xFF);
        return U8(at + 1, v >> 8);
    }
    // Written as two halves, low half first: 777 is 0x00000309 and becomes 09 03 00 00.
    Element& U32(size_t at, uint32_t v) {
        U16(at, v & 0xFFFF);
        return U16(at + 2, v >> 16);
    }
};

// Joins the elements behind a four-byte header. With no elements the packet is the header alone,
// which is how the tests send an empty list.
Bytes List(uint16_t id, std::initializer_list<Bytes> elements) {
    return Packet(id, Cat(elements), true);
}

// Gives the first item with that index, or null. The pointer leads into the vector itself, so look
// the item up again after any packet that may change the list.
const ItemInfo* Find(const std::vector<ItemInfo>& list, int index) {
    for (const ItemInfo& item : list)
        if (item.m_itemIndex == index)
            return &item;
    return nullptr;
}

// The viewed-equipment window's stand-in: it only has to exist.
class ViewWindow : public UIWindow {};

// Fixed wording for the message ids, so the expected lines don't depend on the message table in
// use. The number and order of the placeholders must fit what the handler passes: 1628 takes
// receiver, source and item, 1868 only receiver and item.
const std::map<int, const char*> kTexts = {
    {1256, "%s: %d min"},     {1257, "%s: last minute"},      {1258, "%s deleted"},
    {1270, "%s: %d s"},       {1628, "[%s] from [%s]: '%s'"}, {1868, "%s got '%s'"},
    {2087, "%s untradeable"},
};

// Values for the kind byte at offset 4 of an element. The inventory list replaces the held item of
// the first kind and keeps the one of the second.
constexpr int kArmorKind = 5, kEtcKind = 3;

// The session, the item table and the window manager are globals that outlive a test, so what is
// changed before zone entry is put back or cleared after zone exit.
class EquipmentLists : public ZonePumpTest {
protected:
    void BeforeZoneEntry() override {
        ZonePumpTest::BeforeZoneEntry();
        m_texts.Set(kTexts);
        // Copied before the three names are added, so that putting it back also removes them.
        m_savedTable = g_itemTable;
        g_itemTable.Add(2301).m_idName = "Cotton Shirt";
        g_itemTable.Add(512).m_idName = "Apple";
        g_itemTable.Add(607).m_idName = "Berry";
        m_savedInventory = g_session.m_inventoryItems;
        m_savedStorage = g_session.m_storageItems;
        m_savedCart = g_session.m_cartItems;
        // The common starting point: three Apples at index 2 and one Cotton Shirt at index 9. The
        // counts and indices expected below are worked out from these two.
        g_session.m_inventoryItems = {MakeHeldItem(2, 512, kEtcKind, 3),
                                      MakeHeldItem(9, 2301, kArmorKind, 1)};
        g_session.m_storageItems.clear();
        g_session.m_cartItems.clear();
        g_session.ClearEquipment();
        g_session.ClearAltEquipment();
        m_chat = AddChatWindow();
    }
    void AfterZoneExit() override {
        m_texts.Restore();
        g_itemTable = m_savedTable;
        g_session.m_inventoryItems = m_savedInventory;
        g_session.m_storageItems = m_savedStorage;
        g_session.m_cartItems = m_savedCart;
        g_session.ClearEquipment();
        g_session.ClearAltEquipment();
        g_session.ClearViewedEquipment();
        g_session.ClearViewedAltEquipment();
        // -1 stands for no pet out. The egg test leaves 30 here, which would otherwise carry over
        // to the next test.
        g_session.m_outPetEggIndex = -1;
        SetCatalogueFactory(kEquipViewWnd, nullptr);
        g_windowMgr.RemoveAllWindows();
        ZonePumpTest::AfterZoneExit();
    }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }
    // Returns a copy, so each check has to ask again after a packet. An empty slot shows item
    // index 0.
    static ItemInfo WornAt(int slot) { return g_session.GetEquipItem(slot); }

    ChatLineLog* m_chat = nullptr;
    MsgTextOverrides m_texts;
    CIdTable<ItemTableEntry> m_savedTable;
    std::vector<ItemInfo> m_savedInventory, m_savedStorage, m_savedCart;
};

TEST_F(EquipmentLists, EachLayoutFillsTheRecord) {
    struct Case {
        uint16_t id;
        Bytes element;
        // extras marks the layouts that carry a bind state and a look id, thirdFlag the one that
        // carries the favourite flag. Where a layout lacks them, the record must hold 0.
        bool extras, thirdFlag;
    };
    // The same item in three layouts. The second form adds two words to the first, at 24 and 26.
    // The third has no identified and damaged bytes: the equip mask moves from 6 to 5, the refine
    // from 11 to 9 and the first card from 12 to 10, and byte 26 packs the flags. Its 7 is 1 + 2 +
    // 4: identified, damaged and favourite.
    const Case cases[] = {
        {PACKET_ZC_EQUIPMENT_ITEMLIST,
         Element(24)
             .U16(0, 7)
             .U16(2, 2301)
             .U8(4, kArmorKind)
             .U8(5, 1)
             .U16(6, 16)
             .U8(10, 1)
             .U8(11, 4)
             .U16(12, 4001)
             .U16(18, 4004)
             .U32(20, 777)
             .b,
         false, false},
        {PACKET_ZC_EQUIPMENT_ITEMLIST2,
         Element(28)
             .U16(0, 7)
             .U16(2, 2301)
             .U8(4, kArmorKind)
             .U8(5, 1)
             .U16(6, 16)
             .U8(10, 1)
             .U8(11, 4)
             .U16(12, 4001)
             .U16(18, 4004)
             .U32(20, 777)
             .U16(24, 0xFFFE)
             .U16(26, 0xFFF0)
             .b,
         true, false},
        {PACKET_ZC_EQUIPMENT_ITEMLIST3,
         Element(27)
             .U16(0, 7)
             .U16(2, 2301)
             .U8(4, kArmorKind)
             .U16(5, 16)
             .U8(9, 4)
             .U16(10, 4001)
             .U16(16, 4004)
             .U32(18, 777)
             .U16(22, 0xFFFE)
             .U16(24, 0xFFF0)
             .U8(26, 7)
             .b,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Set anew on each pass, because the list before it removed index 9 and left index 7
        // behind. Without this, a layout that failed to parse could pass on the item of the
        // previous one.
        g_session.m_inventoryItems = {MakeHeldItem(2, 512, kEtcKind, 3),
                                      MakeHeldItem(9, 2301, kArmorKind, 1)};
        Run(List(c.id, {c.element}));
        // The carried equipment made way for the list; the other items stayed.
        EXPECT_EQ(Find(g_session.m_inventoryItems, 9), nullptr);
        EXPECT_NE(Find(g_session.m_inventoryItems, 2), nullptr);
        const ItemInfo* item = Find(g_session.m_inventoryItems, 7);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemId(), 2301);
        EXPECT_EQ(item->m_kind, kArmorKind);
        EXPECT_EQ(item->m_identified, 1);
        EXPECT_EQ(item->m_equipMask, 16);
        // The worn mask is left at 0 in each element, which is why the item is looked for in the
        // inventory and not in a slot.
        EXPECT_EQ(item->m_wornMask, 0);
        // No count is written into the elements; a piece of equipment is recorded as one.
        EXPECT_EQ(item->m_count, 1);
        EXPECT_EQ(item->m_damaged, 1);
        EXPECT_EQ(item->m_refine, 4);
        EXPECT_EQ(item->m_slots[0], 4001);
        EXPECT_EQ(item->m_slots[3], 4004);
        EXPECT_EQ(item->m_expireTime, 777);
        // The two words are read differently: the bind state is signed, so 0xFFFE becomes -2,
        // while the look id is unsigned and 0xFFF0 stays 65520.
        EXPECT_EQ(item->m_bindState, c.extras ? -2 : 0);
        EXPECT_EQ(item->m_lookId, c.extras ? 0xFFF0 : 0);
        EXPECT_EQ(item->m_favoriteTab, c.thirdFlag ? 1 : 0);
    }
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
}

TEST_F(EquipmentLists, WornPiecesGoToTheirSetAndNeverToTheInventory) {
    // The main location 256 is 1 << 8, hence slot 8. The alternate location 1024 is bit 10 but
    // shares slot number 8, in the alternate set.
    constexpr int kAltHead = 1024, kHead = 256, kHeadSlot = 8;
    // The worn mask sits at 7 in the 27-byte form and at 8 in the others, because the short form
    // has no identified byte ahead of it.
    auto piece = [](size_t size, int index, int wear) {
        return Element(size)
            .U16(0, index)
            .U16(2, 2301)
            .U8(4, kArmorKind)
            .U16(size == 27 ? 7 : 8, wear)
            .b;
    };
    // The newer forms keep the alternate set apart.
    Run(List(PACKET_ZC_EQUIPMENT_ITEMLIST3, {piece(27, 20, kAltHead), piece(27, 21, kHead)}));
    EXPECT_EQ(g_session.GetAltEquipItem(kHeadSlot).m_itemIndex, 20);
    EXPECT_EQ(WornAt(kHeadSlot).m_itemIndex, 21);
    EXPECT_EQ(Find(g_session.m_inventoryItems, 20), nullptr);
    EXPECT_EQ(Find(g_session.m_inventoryItems, 21), nullptr);
    // The oldest form has one set: an alternate location lands on the main slot, and the
    // alternate set is left as it was.
    Run(List(PACKET_ZC_EQUIPMENT_ITEMLIST, {piece(24, 22, kAltHead)}));
    // Piece 22 takes the place of 21 in the main set, although its location is the alternate one.
    EXPECT_EQ(WornAt(kHeadSlot).m_itemIndex, 22);
    EXPECT_EQ(g_session.GetAltEquipItem(kHeadSlot).m_itemIndex, 20);
    // The next newer list empties the alternate set first.
    Run(List(PACKET_ZC_EQUIPMENT_ITEMLIST2, {}));
    EXPECT_EQ(g_session.GetAltEquipItem(kHeadSlot).m_itemIndex, 0);
    // The main set is emptied as well: a list without elements means nothing is worn, and index 0
    // marks an empty slot.
    EXPECT_EQ(WornAt(kHeadSlot).m_itemIndex, 0);
}

// Both eggs have kind 7 and differ in the flag byte: 3 is identified plus damaged, 1 is identified
// only. Only index 30 has the damaged bit, so it is the one noted as out, while the other stays an
// ordinary inventory item.
TEST_F(EquipmentLists, ADamagedEggMarksThePetThatIsOut) {
    g_session.m_outPetEggIndex = -1;
    Run(List(PACKET_ZC_EQUIPMENT_ITEMLIST3,
             {Element(27).U16(0, 30).U16(2, 9001).U8(4, 7).U8(26, 3).b,
              Element(27).U16(0, 31).U16(2, 9002).U8(4, 7).U8(26, 1).b}));
    EXPECT_EQ(g_session.m_outPetEggIndex, 30);
    EXPECT_NE(Find(g_session.m_inventoryItems, 31), nullptr);
}

TEST_F(EquipmentLists, StorageAndCartListsFillTheirListsAndAnEmptyOneOnlyRefreshes) {
    // One element serves both packets, since the second form has the same 28 bytes for storage and
    // for the cart.
    const Bytes one = Element(28).U16(0, 40).U16(2, 2301).U8(4, kArmorKind).U8(5, 1).b;
    Run(List(PACKET_ZC_STORE_EQUIPMENT_ITEMLIST2, {one}));
    EXPECT_NE(Find(g_session.m_storageItems, 40), nullptr);
    Run(List(PACKET_ZC_CART_EQUIPMENT_ITEMLIST2, {one}));
    EXPECT_NE(Find(g_session.m_cartItems, 40), nullptr);
    // Four bytes: nothing is added and nothing removed, in any list.
    Run(List(PACKET_ZC_STORE_EQUIPMENT_ITEMLIST, {}));
    Run(List(PACKET_ZC_CART_EQUIPMENT_ITEMLIST3, {}));
    // Each list still holds the item from its earlier packet, and the inventory its two starting
    // items. Unlike the inventory form, an empty storage or cart list doesn't clear anything.
    EXPECT_EQ(g_session.m_storageItems.size(), 1u);
    EXPECT_EQ(g_session.m_cartItems.size(), 1u);
    EXPECT_EQ(g_session.m_inventoryItems.size(), 2u);
    // Four bytes of the inventory form still clear what it replaces.
    Run(List(PACKET_ZC_EQUIPMENT_ITEMLIST, {}));
    EXPECT_EQ(Find(g_session.m_inventoryItems, 9), nullptr);
    EXPECT_NE(Find(g_session.m_inventoryItems, 2), nullptr);
}

TEST_F(EquipmentLists, TrailingBytesShortOfAnElementAreLeft) {
    // 4 + 24 + 23: one element and most of a second.
    Bytes body = Element(24).U16(0, 50).U16(2, 2301).U8(4, kArmorKind).b;
    // Keeps the first 24 bytes and fills the other 23 with 0x11. Were the remainder read as an
    // element, it would show up as a second cart item.
    body.resize(24 + 23, 0x11);
    Run(Packet(PACKET_ZC_CART_EQUIPMENT_ITEMLIST, body, true));
    EXPECT_EQ(g_session.m_cartItems.size(), 1u);
    // The leftover bytes belong to the packet's stated length, so they are consumed with it and
    // not taken for the start of the next packet.
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
}

TEST_F(EquipmentLists, TheShortViewedHeadReadsZeroesAndTwoPacketsCloseTheWindow) {
    // Lets the catalogue build a window for this id, so that opening and closing can be seen
    // through the window manager.
    SetCatalogueFactory(kEquipViewWnd, []() -> UIWindow* { return new ViewWindow(); });
    ItemInfo shown = MakeHeldItem(3, 2301, kArmorKind, 1);
    // 16 is 1 << 4, so the piece goes to viewed slot 4. It is put there beforehand to show that
    // the packet clears the old set, and the assertion after it makes sure there was something to
    // clear.
    shown.m_wornMask = 16;
    g_session.SetViewedEquipItem(shown);
    ASSERT_EQ(g_session.GetViewedEquipItem(4).GetItemId(), 2301);
    // 43 bytes: the name, job 4023 and head 7; the body palette's high byte and the sex are not
    // there.
    Bytes head = Cat({Field("Viewed", 24), Le16(4023), Le16(7), Le16(1), Le16(2), Le16(3), Le16(4),
                      Le16(5), Bytes{0x06}});
    // 24 for the name, seven words and one byte make 39; the four-byte header brings it to 43.
    ASSERT_EQ(head.size(), 39u);
    Run(Packet(PACKET_ZC_EQUIPWIN_MICROSCOPE, head, true));
    // A reference, so the checks after the second packet read the new values through the same
    // name.
    const ViewedLook& look = g_session.m_viewedLook;
    EXPECT_EQ(look.name, "Viewed");
    EXPECT_EQ(look.job, 4023);
    EXPECT_EQ(look.head, 7);
    EXPECT_EQ(look.lookValues[3], 4);
    EXPECT_EQ(look.headPalette, 5);
    // Only the low byte 0x06 was sent. The absent high byte counts as 0, which gives 6 and not a
    // stray value.
    EXPECT_EQ(look.bodyPalette, 6);
    EXPECT_EQ(look.sex, 0);
    EXPECT_EQ(g_session.GetViewedEquipItem(4).m_itemIndex, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kEquipViewWnd), nullptr);

    // The full head and two 27-byte elements, one worn at an alternate location, one not worn.
    Bytes full = Cat({Field("Other", 24), Bytes(16, 0), Bytes{1}});
    full = Cat({full, Element(27).U16(0, 60).U16(2, 2301).U8(4, kArmorKind).U16(7, 1024).b,
                Element(27).U16(0, 61).U16(2, 2301).U8(4, kArmorKind).b});
    Run(Packet(PACKET_ZC_EQUIPWIN_MICROSCOPE_C, full, true));
    EXPECT_EQ(look.name, "Other");
    EXPECT_EQ(look.sex, 1);
    // Location 1024 again maps to slot 8 of the alternate set.
    EXPECT_EQ(g_session.GetViewedAltEquipItem(8).m_itemIndex, 60);
    // The piece not worn is no slot's.
    for (int slot = 0; slot < CGameSession::kEquipSlots; ++slot)
        EXPECT_NE(g_session.GetViewedEquipItem(slot).m_itemIndex, 61);
    // The packet works as a toggle: the first opened the window, and this one finds it open and
    // closes it, yet the look and the pieces are still updated.
    EXPECT_EQ(g_windowMgr.GetWindow(kEquipViewWnd), nullptr);
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
}

TEST_F(EquipmentLists, RentalTimeLeftInSecondsMinutesAndTheLastMinute) {
    struct Case {
        uint32_t seconds;
        std::vector<std::string> lines;
    };
    // Below 60 the seconds are shown as they are. From 60 on they are divided by 60 and rounded
    // down, so 119 still gives 1 minute. A result of exactly 1 adds the last-minute line, and 120
    // gives 2 and no such line.
    const Case cases[] = {
        {59, {"Apple: 59 s"}},
        {60, {"Apple: 1 min", "Apple: last minute"}},
        {119, {"Apple: 1 min", "Apple: last minute"}},
        {120, {"Apple: 2 min"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        m_chat->m_lines.clear();
        Run(Fixed(PACKET_ZC_CASH_TIME_COUNTER, Cat({Le16(512), Le32(c.seconds)})));
        // Each notice reaches the chat twice in a row, so 60 seconds gives four lines: the minute
        // line twice, then the last-minute line twice.
        std::vector<std::string> twice;
        for (const std::string& line : c.lines)
            twice.insert(twice.end(), {line, line});
        EXPECT_EQ(Lines(), twice);
    }
}

TEST_F(EquipmentLists, AnExpiredRentalGoesOneAtATime) {
    Run(Fixed(PACKET_ZC_CASH_ITEM_DELETE, Cat({Le16(2), Le16(512)})));
    ASSERT_NE(Find(g_session.m_inventoryItems, 2), nullptr);
    // One packet takes a single piece off the stack, 3 - 1 = 2, and doesn't remove the whole
    // entry.
    EXPECT_EQ(Find(g_session.m_inventoryItems, 2)->m_count, 2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Apple deleted", "Apple deleted"}));
}

TEST_F(EquipmentLists, AThrownStackLeavesTheInventoryAndEndsTheDrop) {
    // Both are set beforehand so that the zeroes checked below can only come from the packet.
    m_mode->m_isItemDropPending = 1;
    m_mode->m_exchangeState = 1;
    Run(Fixed(PACKET_ZC_ITEM_THROW_ACK, Cat({Le16(9), Le16(2), Le16(2)})));
    ASSERT_NE(Find(g_session.m_inventoryItems, 2), nullptr);
    // Two of the three Apples are thrown, leaving one.
    EXPECT_EQ(Find(g_session.m_inventoryItems, 2)->m_count, 1);
    EXPECT_EQ(m_mode->m_isItemDropPending, 0);
    EXPECT_EQ(m_mode->m_exchangeState, 0);
    EXPECT_TRUE(Lines().empty());
}

// The byte works in reverse: 0 sets the favourite flag and a non-zero value such as 5 clears it.
TEST_F(EquipmentLists, TheFlagChangeSetsTheThirdFlagOfAHeldItem) {
    Run(Fixed(PACKET_ZC_ITEM_FLAG_CHANGE, Cat({Le16(2), Bytes{0}})));
    EXPECT_EQ(Find(g_session.m_inventoryItems, 2)->m_favoriteTab, 1);
    Run(Fixed(PACKET_ZC_ITEM_FLAG_CHANGE, Cat({Le16(2), Bytes{5}})));
    EXPECT_EQ(Find(g_session.m_inventoryItems, 2)->m_favoriteTab, 0);
    // An index not held adds nothing.
    Run(Fixed(PACKET_ZC_ITEM_FLAG_CHANGE, Cat({Le16(77), Bytes{0}})));
    EXPECT_EQ(Find(g_session.m_inventoryItems, 77), nullptr);
}

TEST_F(EquipmentLists, UntradeableNamesAreJoinedInPacketOrder) {
    Run(Packet(PACKET_ZC_UNTRADEABLE_ITEMS, Le16(512), true));
    // Two ids and one odd byte. The single byte is too short for another id and is ignored, and
    // the names keep the order of the ids, not that of the table.
    Run(Packet(PACKET_ZC_UNTRADEABLE_ITEMS, Cat({Le16(607), Le16(512), Bytes{9}}), true));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Apple untradeable", "Berry, Apple untradeable"}));
    ASSERT_EQ(m_chat->m_lines.size(), 2u);
    EXPECT_EQ(m_chat->m_lines[0].colour, 0x0000FFu);
}

// The tail depends on the kind: nothing for 2, a length byte and a name for 1, one byte and a
// two-byte item id for 0. The name length is a single byte, so who must stay below 256 characters
// to be described correctly.
Bytes Announce(uint8_t kind, uint16_t item, const std::string& who, const Bytes& source) {
    return Packet(PACKET_ZC_ITEM_OBTAIN_ANNOUNCE,
                  Cat({Bytes{kind}, Le16(item), Bytes{uint8_t(who.size())},
                       Bytes(who.begin(), who.end()), source}),
                  true);
}

TEST_F(EquipmentLists, AnObtainedItemIsToldInTheChatAndTheBalloon) {
    Run(Announce(2, 607, "Lucky", {}));
    Run(Announce(1, 607, "Lucky", Cat({Bytes{3}, Bytes{'B', 'o', 'x'}})));
    Run(Announce(0, 607, "Lucky", Cat({Bytes{0}, Le16(512)})));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Lucky got 'Berry'", "[Lucky] from [Box]: 'Berry'",
                                                 "[Lucky] from [Apple]: 'Berry'"}));
    ASSERT_NE(m_mode->m_announceBalloon, nullptr);
    EXPECT_EQ(m_mode->m_announceBalloon->m_textColor, 0x62B0FFu);
    // Compares against the clock after the packets have run, so it relies on the clock not moving
    // between the last announcement and this line.
    EXPECT_EQ(m_mode->m_announceTime, platform::timeGetTime());
}

TEST_F(EquipmentLists, AnnouncementsWhoseLengthsPassTheEndAreDropped) {
    const std::string who = "Lucky";
    // The packet length itself is right in each case; only the lengths inside are off. The name
    // case states 6 and brings 5. The 128-byte cases are complete, so it is the size of the name
    // that gets them dropped.
    const Bytes hostile[] = {
        // No name length at all.
        Packet(PACKET_ZC_ITEM_OBTAIN_ANNOUNCE, Cat({Bytes{2}, Le16(607)}), true),
        // A name longer than the packet, and one of 128 bytes that is all there.
        Packet(PACKET_ZC_ITEM_OBTAIN_ANNOUNCE, Cat({Bytes{2}, Le16(607), Bytes{6}, Field(who, 5)}),
               true),
        Packet(PACKET_ZC_ITEM_OBTAIN_ANNOUNCE,
               Cat({Bytes{2}, Le16(607), Bytes{128}, Bytes(128, 'a')}), true),
        // A source name one past the end, one of 128 bytes, and a missing length byte.
        Announce(1, 607, who, Cat({Bytes{4}, Bytes{'B', 'o', 'x'}})),
        Announce(1, 607, who, Cat({Bytes{128}, Bytes(128, 'b')})),
        Announce(1, 607, who, {}),
        // A source item id cut in half.
        Announce(0, 607, who, Cat({Bytes{0}, Bytes{0x02}})),
    };
    // Sent one after another over the same connection, so a packet that upset the framing would
    // also show in those after it.
    for (const Bytes& bytes : hostile)
        Run(bytes);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_mode->m_announceBalloon, nullptr);
    EXPECT_TRUE(ConnectionInstance()->IsConnected());
}

} // namespace
