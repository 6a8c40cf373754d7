// The skill packets on the fixture map: single skills learnt, granted and updated, whole lists
// of the player, the homunculus, the mercenary and the guild with the ids they skip, the skill-336
// flag, the one-skill updates and a skill taken away.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "support/fixture_map_mode_test.h"
#include "zone_delivery.h"

namespace {

// Builds zero-filled packets of a given length in little-endian order, with writers that return
// the object so that calls can be chained. The tests deliver such packets to the map mode and then
// read the skill lists of the global session, where each kind of skill has its own list. Since
// those lists outlive a test, the fixture empties them on exit; otherwise the size checks would
// count leftovers. Offsets are not checked, so a caller must keep each write inside the length it
// asked for.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes(size_t length, uint16_t id) : b(length) { U16(0, id); }
    Bytes& U8(size_t at, uint32_t v) {
        b[at] = uint8_t(v);
        return *this;
    }
    Bytes& U16(size_t at, uint32_t v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
        return *this;
    }
    Bytes& U32(size_t at, uint32_t v) {
        // The low half goes first, and U16 keeps only the low 16 bits of what it gets: 0x00012345
        // is written as 0x2345 and then 0x0001.
        U16(at, v);
        return U16(at + 2, v >> 16);
    }
};

// Braced values fill the fields in this order, so {8010, 4, 12, 2, 16, 1} is level 4, cost 12,
// range 2, target 16, upgradable. The packet order differs: there the target comes right after the
// id.
struct Element {
    uint16_t id;
    int16_t level = 1;
    int16_t sp = 10;
    int16_t range = 1;
    uint32_t target = 1;
    uint8_t upgradable = 0;
};

// A list packet of 37-byte elements after a header of 4 (6 for the guild list).
std::vector<uint8_t> List(uint16_t id, std::initializer_list<Element> elements, size_t header = 4) {
    Bytes p(header + 37 * elements.size(), id);
    // The length field covers the header too: two elements give 4 + 74 = 78.
    p.U16(2, uint32_t(p.b.size()));
    size_t at = header;
    for (const Element& e : elements) {
        // The casts through uint16_t let negative values travel as their 16-bit pattern, so -1
        // goes out as 0xFFFF. Bytes 12 to 35 of an element stay zero.
        p.U16(at, e.id).U32(at + 2, e.target).U16(at + 6, uint16_t(e.level));
        p.U16(at + 8, uint16_t(e.sp)).U16(at + 10, uint16_t(e.range)).U8(at + 36, e.upgradable);
        at += 37;
    }
    return p.b;
}

// The same 37-byte element placed right after the 2-byte packet id, so each offset is the list's
// element offset plus 2 and the length is 39.
std::vector<uint8_t> SingleSkill(uint16_t id, const Element& e) {
    return Bytes(39, id)
        .U16(2, e.id)
        .U32(4, e.target)
        .U16(8, uint16_t(e.level))
        .U16(10, uint16_t(e.sp))
        .U16(12, uint16_t(e.range))
        .U8(38, e.upgradable)
        .b;
}

class SkillListsTest : public FixtureMapModeTest {
protected:
    void AfterExit() override {
        for (CSkillList* list : {&g_session.m_skillList, &g_session.m_homunSkillList,
                                 &g_session.m_merceSkillList, &g_session.m_guildSkillList,
                                 &g_session.m_otherSkillList, &g_session.m_extraSkillList})
            list->clear();
        g_session.m_skill336Flag = 0;
        g_session.m_guildSkillPoints = 0;
    }
};

TEST_F(SkillListsTest, APlayerListKeepsOnlyTheSkillIdsOfItsRanges) {
    // A leftover entry that must be gone afterwards: a new list replaces the old one and does not
    // add to it.
    g_session.m_skillList.push_back(SkillInfo());
    // Ids 0 and 3036 must be dropped. 3035 and 3036 stand on either side of a limit, and the kept
    // ids stay in packet order.
    Deliver(*m_mode, List(PACKET_ZC_SKILLINFO_LIST, {{0}, {1, 3}, {3035}, {3036}, {8001}, {8200}}));
    std::vector<int> ids;
    for (const SkillInfo& s : g_session.m_skillList)
        ids.push_back(s.m_skillId);
    EXPECT_EQ(ids, (std::vector<int>{1, 3035, 8001, 8200}));
    const SkillInfo first = g_session.GetPlayerSkillInfo(1);
    EXPECT_EQ(first.m_valid, 1);
    EXPECT_EQ(first.m_level, 3);
    EXPECT_EQ(first.m_spCost, 10);
}

TEST_F(SkillListsTest, EachListPacketFillsItsOwnList) {
    Deliver(*m_mode, List(PACKET_ZC_SKILLINFO_LIST_B, {{8010, 4, 12, 2, 16, 1}}));
    // The cost of -1 checks that the field is read as signed; unsigned it would come back as
    // 65535.
    Deliver(*m_mode, List(PACKET_ZC_SKILLINFO_LIST_C, {{8201, 2, -1, 9, 4, 0}}));
    const SkillInfo homun = g_session.GetHomunSkillInfo(8010);
    EXPECT_EQ(homun.m_level, 4);
    EXPECT_EQ(homun.m_spCost, 12);
    EXPECT_EQ(homun.m_range, 2);
    EXPECT_EQ(homun.m_useType, 16);
    EXPECT_EQ(homun.m_upgradable, 1);
    const SkillInfo merce = g_session.GetMerceSkillInfo(8201);
    EXPECT_EQ(merce.m_spCost, -1);
    EXPECT_EQ(merce.m_range, 9);
    EXPECT_EQ(g_session.m_skillList.size(), 0u);
}

TEST_F(SkillListsTest, TheSkill336FlagNeedsTheSkillWithoutEither409Or410) {
    struct Case {
        std::initializer_list<Element> skills;
        int flag;
    };
    // Skills 409 and 410 clear the flag whether they come before or after 336, so it cannot be
    // decided at the moment 336 is read.
    const Case cases[] = {
        {{{336}}, 1},        {{{336}, {410}}, 0}, {{{410}, {336}}, 0},
        {{{409}, {336}}, 0}, {{{336}, {5}}, 1},   {{}, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // 7 is neither expected result, so a flag of 0 proves that the handler wrote it, even for
        // the empty list.
        g_session.m_skill336Flag = 7;
        Deliver(*m_mode, List(PACKET_ZC_SKILLINFO_LIST, c.skills));
        EXPECT_EQ(g_session.m_skill336Flag, c.flag) << "case " << n++;
    }
}

TEST_F(SkillListsTest, AListCountsOnlyWholeElements) {
    std::vector<uint8_t> bytes = List(PACKET_ZC_SKILLINFO_LIST, {{5}, {6}});
    // 77 bytes arrive while the length field still says 78. After the header 73 are left, which
    // hold one whole element of 37 and a cut one that must not be read.
    bytes.resize(bytes.size() - 1);
    Deliver(*m_mode, bytes);
    EXPECT_EQ(g_session.m_skillList.size(), 1u);
}

TEST_F(SkillListsTest, AnUpdateChangesTheHeldRecordOrAddsANewOne) {
    Deliver(*m_mode, List(PACKET_ZC_SKILLINFO_LIST_B, {{8010, 1, 5, 1, 16}}));
    // The short update form holds the id, level, cost, range and the upgradable byte at offset 10.
    // The record from the list above is changed in place and keeps its use type of 16.
    Deliver(*m_mode, Bytes(11, PACKET_ZC_SKILLINFO_UPDATE_B)
                         .U16(2, 8010)
                         .U16(4, 2)
                         .U16(6, 8)
                         .U16(8, 3)
                         .U8(10, 1)
                         .b);
    SkillInfo homun = g_session.GetHomunSkillInfo(8010);
    EXPECT_EQ(homun.m_level, 2);
    EXPECT_EQ(homun.m_spCost, 8);
    EXPECT_EQ(homun.m_range, 3);
    EXPECT_EQ(homun.m_useType, 16) << "the update form carries no target type";
    // Skill 28 is not held yet, so this update adds it to the player's list.
    Deliver(*m_mode, Bytes(11, PACKET_ZC_SKILLINFO_UPDATE).U16(2, 28).U16(4, 5).b);
    EXPECT_EQ(g_session.GetPlayerSkillInfo(28).m_level, 5);
    EXPECT_EQ(g_session.m_skillList.size(), 1u);
}

TEST_F(SkillListsTest, TheGuildListSkipsIdsOutsideItsRangeAndKeepsThePoints) {
    g_session.m_guildSkillList.push_back(SkillInfo());
    // 10000 and 10015 are the outermost ids kept, with 9999 and 10016 just outside. The 7 in the
    // third element is a range, sent to show that it is not stored.
    Deliver(*m_mode, List(PACKET_ZC_GUILD_SKILLINFO_LIST,
                          {{9999}, {10000, 1}, {10015, 2, 0, 7}, {10016}}, 6));
    ASSERT_EQ(g_session.m_guildSkillList.size(), 2u);
    EXPECT_EQ(g_session.GetGuildSkillAt(0).m_skillId, 10000);
    EXPECT_EQ(g_session.GetGuildSkillAt(1).m_skillId, 10015);
    EXPECT_EQ(g_session.GetGuildSkillAt(1).m_range, 0) << "the guild list reads no range";
}

TEST_F(SkillListsTest, TheGuildListStoresTheSkillPoints) {
    // A header alone is a valid guild list: length 6, the points at offset 4 and no elements.
    Bytes p(6, PACKET_ZC_GUILD_SKILLINFO_LIST);
    p.U16(2, 6).U16(4, 12);
    Deliver(*m_mode, p.b);
    EXPECT_EQ(g_session.m_guildSkillPoints, 12);
    EXPECT_EQ(g_session.m_guildSkillList.size(), 0u);
}

TEST_F(SkillListsTest, ALearntSkillJoinsThePlayerListAndCanBeTakenAway) {
    Deliver(*m_mode, SingleSkill(PACKET_ZC_SKILL_ADD, {142, 1, 0, 1, 4, 1}));
    const SkillInfo added = g_session.GetPlayerSkillInfo(142);
    EXPECT_EQ(added.m_valid, 1);
    EXPECT_EQ(added.m_upgradable, 1);
    // A learnt skill is held in the extra list as well, so taking it away has to clear that entry
    // too.
    ASSERT_NE(g_session.m_extraSkillList.Find(142), nullptr) << "no tree tab holds it";
    Deliver(*m_mode, Bytes(4, PACKET_ZC_SKILL_DELETE).U16(2, 142).b);
    EXPECT_EQ(g_session.m_extraSkillList.Find(142), nullptr);
}

TEST_F(SkillListsTest, AGrantedSkillTwiceKeepsOneEntryWithTheNewValues) {
    Deliver(*m_mode, SingleSkill(PACKET_ZC_SKILL_GRANTED, {26, 1, 10, 1, 4}));
    // Same id with level 3 and cost 30: the second grant overwrites the first entry. Granted
    // skills stay out of the player's own list.
    Deliver(*m_mode, SingleSkill(PACKET_ZC_SKILL_GRANTED, {26, 3, 30, 1, 4}));
    ASSERT_EQ(g_session.m_otherSkillList.size(), 1u);
    const SkillInfo granted = g_session.GetOtherSkillInfo(26);
    EXPECT_EQ(granted.m_level, 3);
    EXPECT_EQ(granted.m_spCost, 30);
    EXPECT_EQ(g_session.m_skillList.size(), 0u);
}

TEST_F(SkillListsTest, AFullUpdateOfAHomunculusSkillLeavesThePlayerListAlone) {
    Deliver(*m_mode, List(PACKET_ZC_SKILLINFO_LIST, {{28, 2}}));
    // The full form is 15 bytes and carries the target type at offset 4. Nothing but the skill id
    // tells whose skill it is: 8010 goes to the homunculus here, while 28 goes to the player
    // below.
    Deliver(*m_mode, Bytes(15, PACKET_ZC_SKILL_UPDATE)
                         .U16(2, 8010)
                         .U32(4, 16)
                         .U16(8, 3)
                         .U16(10, 20)
                         .U16(12, 2)
                         .U8(14, 1)
                         .b);
    const SkillInfo homun = g_session.GetHomunSkillInfo(8010);
    EXPECT_EQ(homun.m_level, 3);
    EXPECT_EQ(homun.m_useType, 16);
    ASSERT_EQ(g_session.m_skillList.size(), 1u);
    EXPECT_EQ(g_session.GetPlayerSkillInfo(28).m_level, 2);
    Deliver(*m_mode, Bytes(15, PACKET_ZC_SKILL_UPDATE).U16(2, 28).U32(4, 2).U16(8, 4).b);
    EXPECT_EQ(g_session.GetPlayerSkillInfo(28).m_level, 4);
    EXPECT_EQ(g_session.GetPlayerSkillInfo(28).m_useType, 2) << "the full form sets the type";
}

} // namespace
