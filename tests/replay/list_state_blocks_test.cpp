// The list state a recording stores: member sub-blocks, the shortcut block and the first
// records' pseudo packets.

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <string>
#include <vector>

#include "replay/list_state_blocks.h"
#include "session/game_session.h"

namespace {

// Checks the lists and companion data a recording stores, by writing them to bytes and reading
// them back. The blocks are runs of fields with a two-byte tag, a four-byte length and data, and a
// reader returns the bytes it read, or -1 when the start is wrong. Several tests restore into a
// session that already holds other entries, or restore twice, to show that old content is
// replaced. The map property and the skill lists are instead built as packets and compared by
// their bytes. Member supplies records whose character id is the account id plus one, and Item
// does the same job for items.
MemberInfo Member(int account, const std::string& name) {
    MemberInfo m;
    m.m_value = 1;
    m.m_accountId = account;
    m.m_charId = account + 1;
    m.m_name = name;
    m.m_mapName = "prontera";
    m.m_role = 2;
    m.m_offline = 1;
    m.m_color = 0xFF00FFu;
    return m;
}

TEST(ListStateBlocks, MembersRoundTripAndAListStopsAtTheFirstBadSubBlock) {
    const MemberInfo ayla = Member(7, "Ayla");
    const std::vector<uint8_t> block = WriteMemberInfoBlock(ayla);
    // Written in the order 253, 254, 255, 258, 259, 260, 256, 257.
    const uint16_t order[] = {251, 253, 254, 255, 258, 259, 260, 256, 257, 252};
    size_t at = 0;
    for (uint16_t tag : order) {
        // Stops the test before the header is read from beyond the block, should a field be
        // missing.
        ASSERT_LE(at + 6, block.size());
        EXPECT_EQ(block[at] | block[at + 1] << 8, tag);
        uint32_t length = 0;
        std::memcpy(&length, &block[at + 2], 4);
        at += 6 + length;
    }
    MemberInfo back;
    EXPECT_EQ(ReadMemberInfoBlock(back, block.data(), block.size()), int(block.size()));
    EXPECT_EQ(back.m_name, "Ayla");
    EXPECT_EQ(back.m_color, 0xFF00FFu);
    EXPECT_EQ(back.m_offline, 1);

    // The second member has an empty name, which must neither end the list nor be dropped from it.
    std::list<MemberInfo> source = {ayla, Member(9, "")};
    std::vector<uint8_t> nested = WriteMemberListBlock(source);
    // Remembers where the two whole sub-blocks end, so the same buffer can be read once up to here
    // and once with the damaged tail.
    const size_t two = nested.size();
    const std::vector<uint8_t> third = WriteMemberInfoBlock(Member(11, "Cut"));
    nested.insert(nested.end(), third.begin(), third.begin() + 20); // ends inside a sub-block
    nested.insert(nested.end(), {0x00, 0x00});
    // Reading a member list appends: the entry already here plus the two read make three.
    std::list<MemberInfo> list = {Member(1, "Kept")};
    ReadMemberListBlock(list, nested.data(), two);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.back().m_name, "");
    EXPECT_EQ(list.back().m_accountId, 9);
    std::list<MemberInfo> cut;
    ReadMemberListBlock(cut, nested.data(), nested.size());
    // The cut sub-block gives what it holds before the cut; the records read so far stay.
    ASSERT_EQ(cut.size(), 3u);
    EXPECT_EQ(cut.back().m_value, 1);
    EXPECT_EQ(cut.back().m_accountId, 0);
    // The two zero bytes after the cut are too few for a six-byte field header, so a read that
    // starts on them is refused.
    EXPECT_EQ(ReadMemberInfoBlock(back, nested.data() + two + 20, 2), -1);
}

TEST(ListStateBlocks, ShortcutsRoundTripAndAreClearedBeforeTheyAreTaken) {
    CGameSession session;
    session.m_shortcutSlots[0] = {1, 28, 10};
    session.m_shortcutSlots[35] = {0, 501, 3};
    session.m_shortcutSlots[37] = {0, 502, 4};
    const std::vector<uint8_t> block = SerializeShortcutState(session);
    // Start field, two data fields and end field: 6 + 258 + 20 + 6 = 290 bytes. The data sizes are
    // 36 x 7 and 2 x 7, which is why slots 35, 36 and 37 around that seam are the ones tested.
    ASSERT_EQ(block.size(), 6u + 6 + 252 + 6 + 14 + 6);
    CGameSession other;
    // Old entries on both sides of the seam, in slots the block holds as empty, so clearing just
    // one part would leave one of them behind.
    other.m_shortcutSlots[5] = {1, 99, 1};
    other.m_shortcutSlots[36] = {1, 98, 1};
    EXPECT_EQ(RestoreShortcutState(other, block), int(block.size()));
    EXPECT_EQ(other.m_shortcutSlots[5].id, 0) << "cleared first";
    EXPECT_EQ(other.m_shortcutSlots[0].id, 28);
    EXPECT_EQ(other.m_shortcutSlots[0].count, 10);
    EXPECT_EQ(other.m_shortcutSlots[35].id, 501);
    EXPECT_EQ(other.m_shortcutSlots[36].id, 0);
    EXPECT_EQ(other.m_shortcutSlots[37].id, 502);
    EXPECT_EQ(RestoreShortcutState(other, {}), -1);
}

TEST(ListStateBlocks, TheFirstRecordsRebuildTheMapPropertyAndTheSkillLists) {
    CGameSession session;
    session.m_mapInfoIndex = 0x10019;
    // The packet is the id 0x01D6 and then a 16-bit value, low byte first. Only the low half of
    // 0x10019 fits, which gives 0x19 0x00.
    EXPECT_EQ(MakeMapPropertyPacket(session), (std::vector<uint8_t>{0xD6, 0x01, 0x19, 0x00}));
    SkillInfo skill;
    skill.m_skillId = 0x1234;
    skill.m_useType = 4;
    skill.m_level = 10;
    skill.m_spCost = 30;
    skill.m_range = 9;
    skill.m_name = std::string(24, 'n'); // 24 bytes: the first 23 and a zero
    // Any non-zero value will do: the packet stores it as a flag, so the 5 comes out as 1 in the
    // entry's last byte.
    skill.m_upgradable = 5;
    session.m_skillList.push_back(skill);
    const std::vector<uint8_t> packet = MakeSkillListPacket(session, 0x10f);
    // A four-byte head, the id and the total length, then 37 bytes for each skill. The length
    // counts the head too, hence 41 and not 37.
    ASSERT_EQ(packet.size(), 4u + 37);
    EXPECT_EQ(packet[2] | packet[3] << 8, 41);
    EXPECT_EQ(packet[4] | packet[5] << 8, 0x1234);
    EXPECT_EQ(packet[10], 10);
    // The name starts 12 bytes into the entry. Its 23rd character is at 4 + 12 + 22 = 38 and the
    // closing zero at 39, directly before the flag at 40.
    EXPECT_EQ(packet[4 + 12 + 22], 'n');
    EXPECT_EQ(packet[4 + 12 + 23], 0);
    EXPECT_EQ(packet[4 + 36], 1);
    // No homunculus or mercenary: the packets still come, with no entries.
    EXPECT_EQ(MakeSkillListPacket(session, 0x235), (std::vector<uint8_t>{0x35, 0x02, 4, 0}));
    EXPECT_EQ(MakeSkillListPacket(session, 0x29d), (std::vector<uint8_t>{0x9D, 0x02, 4, 0}));
    // An id with no list behind it gives no bytes at all, unlike an empty list, which still gives
    // its four-byte head.
    EXPECT_TRUE(MakeSkillListPacket(session, 0x162).empty());
}

} // namespace

namespace {

TEST(ListStateBlocks, QuestsRoundTripAndAnEmptyListStoresOnlyItsBounds) {
    CGameSession session;
    QuestRecord quest;
    quest.questId = 7001;
    quest.active = 1;
    quest.entryCount = 2;
    quest.entryIds[1] = 1002;
    // entryCount is 2, yet this writes to the third detail slot and expects it back. A quest
    // record is stored whole and is not trimmed to its count.
    quest.entryDetails[2][50] = 'z';
    session.m_questList = {quest, QuestRecord{}};
    const std::vector<uint8_t> block = SerializeQuestState(session);
    // One field of 196 data bytes for each quest, the default one included: 6 + 2 x 202 + 6 = 416.
    ASSERT_EQ(block.size(), 6u + 2 * (6 + 196) + 6);
    CGameSession other;
    // An old quest that must be gone afterwards: the restored list has two entries, not three.
    other.m_questList = {QuestRecord{}};
    EXPECT_EQ(RestoreQuestState(other, block), int(block.size()));
    ASSERT_EQ(other.m_questList.size(), 2u);
    EXPECT_EQ(other.m_questList.front().questId, 7001);
    EXPECT_EQ(other.m_questList.front().entryIds[1], 1002);
    EXPECT_EQ(other.m_questList.front().entryDetails[2][50], 'z');
    // A wrong start leaves the list; an empty list restores empty.
    EXPECT_EQ(RestoreQuestState(other, {0x01, 0x00, 0, 0, 0, 0}), -1);
    EXPECT_EQ(other.m_questList.size(), 2u);
    const std::vector<uint8_t> none = SerializeQuestState(CGameSession());
    EXPECT_EQ(none.size(), 12u);
    // A block with only its bounds is valid and means an empty list, so the two quests held until
    // now are removed. This differs from a refused block, which leaves them.
    EXPECT_EQ(RestoreQuestState(other, none), 12);
    EXPECT_TRUE(other.m_questList.empty());
}

TEST(ListStateBlocks, ASecondRestoreOfThePartyBlockDuplicatesNobody) {
    CGameSession session;
    session.m_isPartyInviteRefused = 1;
    session.m_mapInfoIndex = 7;
    session.m_partyName = "Tea";
    session.m_partySetupName = "Tea time";
    session.m_partyList = {Member(1, "Ayla"), Member(2, "Bo")};
    session.m_friendList = {Member(3, "Cy")};
    const std::vector<uint8_t> block = SerializePartyState(session);
    CGameSession other;
    // The second pass finds both lists already filled. They must be emptied before the members are
    // read, or the party would grow to four and the friends to two.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(RestorePartyState(other, block), int(block.size()));
        EXPECT_EQ(other.m_partyList.size(), 2u) << "pass " << pass;
        EXPECT_EQ(other.m_friendList.size(), 1u) << "pass " << pass;
    }
    EXPECT_EQ(other.m_partyName, "Tea");
    EXPECT_EQ(other.m_partySetupName, "Tea time");
    EXPECT_EQ(other.m_isPartyInviteRefused, 1);
    EXPECT_EQ(other.m_mapInfoIndex, 7) << "the map property record in force";
    EXPECT_EQ(other.m_friendList.front().m_name, "Cy");
}

} // namespace

namespace {

ItemInfo Item(int index, int id) {
    ItemInfo item;
    item.m_itemIndex = index;
    // The name is the id as decimal text, so Item(3, 502) is called "502" and the checks below can
    // tell items apart by name. The index is a separate number.
    item.m_itemName = std::to_string(id);
    item.m_count = 3;
    return item;
}

TEST(ListStateBlocks, ItemsRoundTripAndASecondRestoreDuplicatesNothing) {
    CGameSession session;
    session.m_inventoryItems = {Item(2, 501), Item(3, 502)};
    session.m_storageItems = {Item(9, 909)};
    session.m_shopMakeItems = {Item(11, 711)};
    session.m_merchantPurchaseCopy = {Item(12, 712), Item(13, 713)};
    session.m_myExchangeItems[4] = Item(5, 607);
    session.m_partnerExchangeMoney = 1234;
    const std::vector<uint8_t> block = SerializeItemState(session);
    CGameSession other;
    // Old content in a list and in a trade slot. The list must shrink to what the block holds, and
    // slot 9, empty in the source, must be overwritten with an empty item.
    other.m_inventoryItems = {Item(40, 1)};
    other.m_myExchangeItems[9] = Item(6, 608);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(RestoreItemState(other, block), int(block.size()));
        ASSERT_EQ(other.m_inventoryItems.size(), 2u) << "pass " << pass;
        EXPECT_EQ(other.m_storageItems.size(), 1u) << "pass " << pass;
        EXPECT_EQ(other.m_shopMakeItems.size(), 1u) << "pass " << pass;
        EXPECT_EQ(other.m_merchantPurchaseCopy.size(), 2u) << "pass " << pass;
    }
    EXPECT_EQ(other.m_shopMakeItems[0].m_itemName, "711");
    EXPECT_EQ(other.m_merchantPurchaseCopy[1].m_itemName, "713");
    EXPECT_EQ(other.m_inventoryItems[1].m_itemName, "502");
    EXPECT_EQ(other.m_storageItems[0].m_itemName, "909");
    EXPECT_EQ(other.m_myExchangeItems[4].m_itemName, "607");
    EXPECT_EQ(other.m_myExchangeItems[9].m_itemIndex, 0) << "all ten slots are written";
    EXPECT_EQ(other.m_partnerExchangeMoney, 1234);
    EXPECT_EQ(RestoreItemState(other, {}), -1);
}

} // namespace

namespace {

// The block's bytes with the field of `tag` given a length of `length` (its data unchanged).
std::vector<uint8_t> WithFieldLength(std::vector<uint8_t> block, uint16_t tag, uint32_t length) {
    for (size_t at = 0; at + 6 <= block.size();) {
        uint32_t own = 0;
        std::memcpy(&own, &block[at + 2], 4);
        if ((block[at] | block[at + 1] << 8) == tag) {
            // Only the four length bytes change and the block keeps its size. The function returns
            // at once because the new length no longer leads to the next header.
            std::memcpy(&block[at + 2], &length, 4);
            return block;
        }
        at += 6 + own;
    }
    // A tag the block does not hold leaves the bytes unchanged, so a caller must name a tag that
    // is really written.
    return block;
}

TEST(ListStateBlocks, CompanionsRoundTripAndALongNameEndsInsideItsField) {
    CGameSession session;
    session.m_homunId = 4001;
    std::strcpy(session.m_homunName, "Lif");
    session.m_homunStatus.stats[7] = 77;
    session.m_isHomunculusOnMap = 1;
    session.m_merId = 4002;
    std::strcpy(session.m_merceName, "Guard");
    // Above the largest signed 32-bit value, so it also shows that the time comes back unsigned.
    session.m_merceStatus.expireTime = 0xF0000001u;
    session.m_merAIValues.attackDelay = 500;
    session.m_petId = 4003;
    session.m_petKind = 1002;
    std::strcpy(session.m_petName, "Poring");
    session.m_petValues[5] = 55;
    session.m_fourthCompanionId = 4004;
    session.m_fourthInfo[3] = 90;
    const std::vector<uint8_t> block = SerializeCompanionState(session);
    CGameSession other;
    // Longer than the name restored over it: without a closing zero after "Lif" the tail of this
    // one would remain visible.
    std::strcpy(other.m_homunName, "Longer old name");
    EXPECT_EQ(RestoreCompanionState(other, block), int(block.size()));
    EXPECT_EQ(other.m_homunId, 4001);
    EXPECT_STREQ(other.m_homunName, "Lif");
    EXPECT_EQ(other.m_homunStatus.stats[7], 77);
    EXPECT_EQ(other.m_isHomunculusOnMap, 1);
    EXPECT_EQ(other.m_merId, 4002);
    EXPECT_STREQ(other.m_merceName, "Guard");
    EXPECT_EQ(other.m_merceStatus.expireTime, 0xF0000001u);
    EXPECT_EQ(other.m_merAIValues.attackDelay, 500);
    EXPECT_EQ(other.m_petId, 4003);
    EXPECT_EQ(other.m_petKind, 1002);
    EXPECT_STREQ(other.m_petName, "Poring");
    EXPECT_EQ(other.m_petValues[5], 55);
    EXPECT_EQ(other.m_fourthCompanionId, 4004);
    EXPECT_EQ(other.m_fourthInfo[3], 90);

    // A 40-byte name field: 31 bytes taken and a zero.
    std::vector<uint8_t> longName = {0x88, 0x13, 0, 0, 0, 0, 0xB7, 0x14, 40, 0, 0, 0};
    longName.insert(longName.end(), 40, 'x');
    longName.insert(longName.end(), {0x89, 0x13, 0, 0, 0, 0});
    EXPECT_EQ(RestoreCompanionState(other, longName), int(longName.size()));
    EXPECT_EQ(std::strlen(other.m_petName), 31u);
    EXPECT_EQ(other.m_petId, 4003) << "fields the block lacks keep their values";
}

TEST(ListStateBlocks, TheMemorialDungeonRoundTripsAndSaysWhetherItsWindowWasOpen) {
    CGameSession session;
    session.m_memorialDunName = "Sealed Shrine";
    session.m_memorialQueuePosition = 3;
    session.m_memorialDestroyTime = 0x80000010u;
    session.m_memorialEnterTimeLimit = 600;
    session.m_memorialState = 1;
    const std::vector<uint8_t> block = SerializeMemorialDungeonState(session);
    CGameSession other;
    // Neither of the two answers, so a read that never sets it fails the check for 0.
    int windowOpen = -1;
    EXPECT_EQ(ReadMemorialDungeonState(other, block, windowOpen), int(block.size()));
    EXPECT_EQ(windowOpen, 0) << "no window was open when it was written";
    EXPECT_EQ(other.m_memorialDunName, "Sealed Shrine");
    EXPECT_EQ(other.m_memorialQueuePosition, 3);
    EXPECT_EQ(other.m_memorialDestroyTime, 0x80000010u);
    EXPECT_EQ(other.m_memorialEnterTimeLimit, 600u);
    EXPECT_EQ(other.m_memorialState, 1);
    // The window's flag as a block written while it was open holds it.
    const std::vector<uint8_t> open = {0x7C, 0x15, 0, 0, 0, 0, 0x86, 0x15, 4, 0, 0, 0,
                                       1,    0,    0, 0, 0x7D, 0x15, 0, 0, 0, 0};
    EXPECT_EQ(ReadMemorialDungeonState(other, open, windowOpen), int(open.size()));
    EXPECT_EQ(windowOpen, 1);
    // With the flag 0 the values come back and no window is made.
    CGameSession third;
    EXPECT_EQ(RestoreMemorialDungeonState(third, block), int(block.size()));
    EXPECT_EQ(third.m_memorialState, 1);
}

// Every block of kinds 9 and 10: cut, a field running past the block, a wrong start and a
// second restore.
TEST(ListStateBlocks, CompanionAndMemorialBlocksRefuseDamageAndRestoreTwiceTheSame) {
    CGameSession session;
    session.m_homunId = 12;
    session.m_memorialDunName = "Nidhogg";
    session.m_memorialState = 2;
    // Lets one loop put both blocks through the same damage. lastValueTag names the field whose
    // length is falsified, and restore is a plain function pointer, so both restore functions must
    // keep this signature.
    struct Kind {
        std::vector<uint8_t> block;
        uint16_t lastValueTag;
        int (*restore)(CGameSession&, const std::vector<uint8_t>&);
    };
    const Kind kinds[] = {
        {SerializeCompanionState(session), 5405, RestoreCompanionState},
        {SerializeMemorialDungeonState(session), 5515, RestoreMemorialDungeonState},
    };
    for (const Kind& kind : kinds) {
        CGameSession other;
        EXPECT_EQ(kind.restore(other, kind.block), int(kind.block.size()));
        // The restored name tells which block was read, since only the memorial block carries it.
        // A further kind in the table would need its own branch here, or it would be written with
        // the companion serializer.
        const std::vector<uint8_t> again = other.m_memorialDunName == "Nidhogg"
                                               ? SerializeMemorialDungeonState(other)
                                               : SerializeCompanionState(other);
        EXPECT_EQ(kind.restore(other, kind.block), int(kind.block.size()));
        EXPECT_EQ(again, kind.block) << "a second restore changes nothing";
        // Cut inside the start field, a wrong start tag: refused, nothing read.
        EXPECT_EQ(kind.restore(other, std::vector<uint8_t>(kind.block.begin(), kind.block.begin() + 5)),
                  -1);
        std::vector<uint8_t> wrong = kind.block;
        // Flipping the lowest bit turns the start tag into the end tag, 5000 into 5001 and 5500
        // into 5501, so a block that opens with its own end tag is refused as well.
        wrong[0] ^= 1;
        EXPECT_EQ(kind.restore(other, wrong), -1);
        // A field whose length runs past the block ends the read there, inside the block.
        const std::vector<uint8_t> oversized = WithFieldLength(kind.block, kind.lastValueTag, 0xFFFFFFF0u);
        // The start is intact, so the result must not be -1. How far the read gets is left open,
        // as long as it stays within the bytes present.
        const int read = kind.restore(other, oversized);
        EXPECT_GE(read, 0);
        EXPECT_LE(read, int(oversized.size()));
        // Cut inside the last value field: what came before stays read.
        const std::vector<uint8_t> cut(kind.block.begin(), kind.block.end() - 8);
        EXPECT_EQ(kind.restore(other, cut), int(cut.size()));
    }
    // The loop compares byte counts and blocks; this restore into a fresh session checks that the
    // values themselves arrive.
    CGameSession other;
    EXPECT_EQ(RestoreMemorialDungeonState(other, kinds[1].block), int(kinds[1].block.size()));
    EXPECT_EQ(other.m_memorialDunName, "Nidhogg");
    EXPECT_EQ(other.m_memorialState, 2);
}

} // namespace
