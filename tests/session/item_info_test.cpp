/*
 * Tests the item record: how it is copied and cleared, how its id is kept as decimal text, which
 * kinds count as equipment, and how it is filled from a drag or a replay block. Sample() supplies
 * a filled record, and ExpectSameSaved compares the fields a replay block carries. The bad-block
 * test edits raw bytes, so it depends on the block layout: each entry opens with a 2-byte tag and
 * a 4-byte length, low byte first.
 */
#include "session/item_info.h"

#include <cstring>
#include <vector>

#include "session/drag_info.h"

#include <gtest/gtest.h>

namespace {

// Every field set here gets a value other than zero, so one lost in a copy or a replay block
// cannot pass for a default.
ItemInfo Sample() {
    ItemInfo item;
    item.m_kind = 4;
    item.m_equipMask = 0x22;
    item.m_itemIndex = 9;
    item.m_wornMask = 2;
    item.m_count = 1;
    item.m_price = 100;
    item.m_payPrice = 90;
    // The creator test below relies on these slots: 255 in the first makes HasCreator true, and
    // 0x0F01 splits into low byte 1 and high byte 15.
    item.m_slots[0] = 255;
    item.m_slots[1] = 0x0F01;
    item.m_slots[2] = 7;
    item.m_slots[3] = 1;
    item.SetItemId(1201);
    item.m_fullName = "+7 Knife";
    item.m_identified = 1;
    item.m_damaged = 1;
    item.m_refine = 7;
    item.m_bindState = 2;
    item.m_expireTime = 1700000000;
    item.m_lookId = 3;
    item.m_favoriteTab = 1;
    return item;
}

// m_favoriteTab is left out on purpose of the comparison: a replay block does not carry it.
void ExpectSameSaved(const ItemInfo& a, const ItemInfo& b) {
    EXPECT_EQ(a.m_kind, b.m_kind);
    EXPECT_EQ(a.m_equipMask, b.m_equipMask);
    EXPECT_EQ(a.m_itemIndex, b.m_itemIndex);
    EXPECT_EQ(a.m_wornMask, b.m_wornMask);
    EXPECT_EQ(a.m_count, b.m_count);
    EXPECT_EQ(a.m_price, b.m_price);
    EXPECT_EQ(a.m_payPrice, b.m_payPrice);
    // Compares all four slots at once, byte for byte.
    EXPECT_EQ(std::memcmp(a.m_slots, b.m_slots, sizeof a.m_slots), 0);
    EXPECT_EQ(a.m_itemName, b.m_itemName);
    EXPECT_EQ(a.m_fullName, b.m_fullName);
    EXPECT_EQ(a.m_identified, b.m_identified);
    EXPECT_EQ(a.m_damaged, b.m_damaged);
    EXPECT_EQ(a.m_refine, b.m_refine);
    EXPECT_EQ(a.m_bindState, b.m_bindState);
    EXPECT_EQ(a.m_expireTime, b.m_expireTime);
    EXPECT_EQ(a.m_lookId, b.m_lookId);
}

TEST(ItemInfo, ConstructionAssignmentAndCopy) {
    ItemInfo fresh;
    EXPECT_EQ(fresh.m_itemName, "");
    EXPECT_EQ(fresh.GetItemId(), 0);
    EXPECT_FALSE(fresh.IsIdIn501To599());
    const ItemInfo source = Sample();
    ItemInfo target;
    // Assignment and copy construction differ. Assignment keeps the target's own full name and
    // does not bring over the bind state, expiry time or favorite tab, while the copy constructor
    // brings the full name and the tab.
    target.m_fullName = "cached";
    target = source;
    EXPECT_EQ(target.m_fullName, "cached");
    EXPECT_EQ(target.m_bindState, 0);
    EXPECT_EQ(target.m_expireTime, 0);
    EXPECT_EQ(target.m_favoriteTab, 0);
    EXPECT_EQ(target.m_lookId, 3);
    EXPECT_EQ(target.m_itemName, "1201");
    const ItemInfo copy(source);
    EXPECT_EQ(copy.m_fullName, "+7 Knife");
    EXPECT_EQ(copy.m_favoriteTab, 1);
    // This form runs the copy constructor, not the assignment. Clear then zeroes the count but
    // leaves the id text in place.
    ItemInfo cleared = source;
    cleared.Clear();
    EXPECT_EQ(cleared.m_itemName, "1201");
    EXPECT_EQ(cleared.m_count, 0);
}

TEST(ItemInfo, IdTestsReadTheDecimalText) {
    struct Row {
        const char* text;
        int id;
        bool in501, in994, in994or1000, in9000;
    };
    // Leading zeros and spaces and trailing letters do not disturb the number, and text without
    // digits reads as 0. 997 passes both middle tests, 1000 passes the wider one only, and 599 and
    // 10999 show that the upper bounds are included.
    const Row rows[] = {
        {"00501", 501, true, false, false, false},  {"abc", 0, false, false, false, false},
        {"  599x", 599, true, false, false, false}, {"997", 997, false, true, true, false},
        {"1000", 1000, false, false, true, false},  {"10999", 10999, false, false, false, true},
        {"-5", -5, false, false, false, false},
    };
    for (const Row& r : rows) {
        ItemInfo item;
        item.m_itemName = r.text;
        EXPECT_EQ(item.GetItemId(), r.id) << r.text;
        EXPECT_EQ(item.IsIdIn501To599(), r.in501) << r.text;
        EXPECT_EQ(item.IsIdIn994To997(), r.in994) << r.text;
        EXPECT_EQ(item.IsIdIn994To997Or1000(), r.in994or1000) << r.text;
        EXPECT_EQ(item.IsIdIn9000To10999(), r.in9000) << r.text;
    }
    ItemInfo negative;
    negative.SetItemId(-12);
    EXPECT_EQ(negative.m_itemName, "-12");
}

TEST(ItemInfo, CreatorAndEquipTypes) {
    const ItemInfo item = Sample();
    EXPECT_TRUE(item.HasCreator());
    EXPECT_EQ(item.m_slots[1] & 0xFF, 1);
    EXPECT_EQ((item.m_slots[1] >> 8) & 0xFF, 15);
    ItemInfo other;
    // Walks all kinds from 0 to 20, so the gaps at 10 and 16 to 19 are checked as well as the
    // matches.
    for (int kind = 0; kind <= 20; ++kind) {
        other.m_kind = kind;
        const bool equip = kind == 4 || kind == 5 || kind == 8 || kind == 9 ||
                           (kind >= 11 && kind <= 15) || kind == 20;
        EXPECT_EQ(other.IsEquipType(), equip) << kind;
    }
    // An empty name is refused with false.
    EXPECT_FALSE(other.SetDisplayName(""));
    EXPECT_TRUE(other.SetDisplayName("Apple"));
    EXPECT_EQ(other.GetDisplayName(), "Apple");
}

TEST(ItemInfo, SetFromDragItemTakesTheDraggedFields) {
    GameDragInfo drag;
    drag.itemIndex = 12;
    drag.itemValueA = 300; // price
    drag.itemValueB = 280; // pay price
    drag.count = 4;
    drag.itemType = 5;
    drag.refine = 2;
    drag.identified = 1;
    drag.idText = "2301";
    for (int i = 0; i < 4; ++i)
        drag.cards[i] = 4000 + i;
    ItemInfo item;
    // The drag carries no look id, so the 8 set here must survive the call.
    item.m_lookId = 8;
    item.SetFromDragItem(drag);
    EXPECT_EQ(item.m_itemIndex, 12);
    EXPECT_EQ(item.m_price, 300);
    EXPECT_EQ(item.m_payPrice, 280);
    EXPECT_EQ(item.m_count, 4);
    EXPECT_EQ(item.m_kind, 5);
    EXPECT_EQ(item.m_refine, 2);
    EXPECT_EQ(item.m_identified, 1);
    EXPECT_EQ(item.GetItemId(), 2301);
    EXPECT_EQ(item.m_slots[3], 4003);
    EXPECT_EQ(item.m_lookId, 8);
}

TEST(ItemInfo, ReplayBlocksRoundTrip) {
    const ItemInfo source = Sample();
    // With the eight characters of the sample's full name the block comes to 108 + 44 + 16 + 2 + 2
    // + 8 = 180 bytes.
    const std::vector<uint8_t> block = source.WriteReplayBlock();
    // 18 entries of 6 header bytes, 11 fields of 4, the slots, 2 bytes, 2 flags and the name.
    EXPECT_EQ(block.size(), 18u * 6 + 11 * 4 + 16 + 2 + 2 + source.m_fullName.size());
    ItemInfo read;
    // A successful read returns the number of bytes consumed, here the whole block.
    EXPECT_EQ(read.ReadReplayBlock(block), int(block.size()));
    ExpectSameSaved(read, source);
    EXPECT_EQ(read.m_favoriteTab, 0);
}

TEST(ItemInfo, BadReplayBlocksLeaveTheRecordAsItWas) {
    const std::vector<uint8_t> block = Sample().WriteReplayBlock();
    // Returns a copy of the good block with one entry's length replaced. The + 2 steps over the
    // tag, and the shifts write the length low byte first.
    auto withLength = [&](size_t entryOffset, uint32_t length) {
        std::vector<uint8_t> b = block;
        for (int i = 0; i < 4; ++i)
            b[entryOffset + 2 + i] = uint8_t(length >> (8 * i));
        return b;
    };
    // The second entry is the kind (tag 283, 4 bytes) at offset 6.
    const std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(block.begin() + 6, block.end()),   // no start tag
        withLength(6, 2),                                       // a field shorter than its own
        withLength(6, 8),                                       // longer
        withLength(6, 0x7FFFFFFF),                              // past the end
        std::vector<uint8_t>(block.begin(), block.begin() + 9), // a cut header
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        ItemInfo item;
        // The 42 marks the record: a refused block must return -1 and leave both this count and
        // the untouched kind as they were.
        item.m_count = 42;
        EXPECT_EQ(item.ReadReplayBlock(bad[i]), -1) << i;
        EXPECT_EQ(item.m_count, 42) << i;
        EXPECT_EQ(item.m_kind, 0) << i;
    }
    // Without its end tag a block is read to its end.
    const std::vector<uint8_t> open(block.begin(), block.end() - 6);
    // Cutting six bytes removes the end entry, a header without data. The read still succeeds and
    // returns the 174 bytes that remain.
    ItemInfo item;
    EXPECT_EQ(item.ReadReplayBlock(open), int(open.size()));
    EXPECT_EQ(item.m_lookId, 3);
}

} // namespace
