// Ground items and skill objects on the entered fixture map: each id is made once, kinds below
// the made ones make nothing, graffiti takes its bounded text, and the skill-object id list
// keeps each id once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "actors/item.h"
#include "actors/skill.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "support/fixture_map_mode_test.h"
#include "world/world.h"

namespace {

// Builds the 17 bytes OnItemLying reads, with the item id at 6, the identified flag at 8 and the
// amount at 13. The last field ends exactly at the last byte.
std::vector<uint8_t> ItemLying(uint32_t id, int itemId, int amount) {
    std::vector<uint8_t> bytes(17);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x009D);
    out.U32(2, id);
    out.U16(6, uint32_t(itemId));
    out.U8(8, 1);
    out.U16(9, 2);
    out.U16(11, 3);
    out.U16(13, uint32_t(amount));
    out.U8(15, 4);
    out.U8(16, 5);
    return bytes;
}

// The shorter form, without text or a length field. The byte after the type stays zero.
std::vector<uint8_t> SkillObject(uint32_t unitId, uint32_t creator, int type) {
    std::vector<uint8_t> bytes(16);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x011F);
    out.U32(2, unitId);
    out.U32(6, creator);
    out.U16(10, 2);
    out.U16(12, 3);
    out.U8(14, uint32_t(type));
    return bytes;
}

// The longer form has a variable length: 19 bytes of head plus the text, with the total at offset
// 2, so "hello" makes 24. No terminator follows the text, and the reader must take its end from
// the length.
std::vector<uint8_t> SkillObject2(uint32_t unitId, uint32_t creator, int type, int visible,
                                  const std::string& text = {}) {
    std::vector<uint8_t> bytes(19 + text.size());
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x08C7);
    out.U16(2, uint32_t(bytes.size()));
    out.U32(4, unitId);
    out.U32(8, creator);
    out.U16(12, 2);
    out.U16(14, 3);
    out.U8(16, uint32_t(type));
    out.U8(17, 1);
    out.U8(18, uint32_t(visible));
    out.Text(19, text.c_str(), text.size());
    return bytes;
}

// The account id is global. It is saved before the map is entered and put back after the exit, so
// a test may change it freely.
class GroundObjects : public FixtureMapModeTest {
protected:
    void BeforeEntry() override { m_savedAccount = g_session.m_accountId; }
    void AfterExit() override { g_session.m_accountId = m_savedAccount; }
    uint32_t m_savedAccount = 0;
    using Handler = void (*)(CGameMode&, const PacketIn&);
    // Calls the handler directly instead of going through the dispatch, so the id in the bytes
    // does not choose the handler and each test must pair the two itself.
    void Handle(Handler handler, const std::vector<uint8_t>& bytes) {
        handler(*m_mode, PacketIn(bytes.data(), bytes.size()));
    }
    // Counts matches instead of looking one up, because a lookup by id would not reveal a second
    // object with the same id.
    size_t Items(uint32_t id) const {
        const auto& items = m_mode->m_world->m_items;
        return size_t(std::count_if(items.begin(), items.end(),
                                    [id](const CItem* i) { return i->m_objectId == id; }));
    }
    size_t Units(uint32_t id) const {
        const auto& skills = m_mode->m_world->m_skills;
        return size_t(std::count_if(skills.begin(), skills.end(),
                                    [id](const CSkill* s) { return s->m_objectId == id; }));
    }
    // The mode's id list is separate from the world's objects: an object can exist without its id
    // being kept, as graffiti does.
    size_t KeptIds(int id) const {
        return size_t(std::count(m_mode->m_skillUnitIds.begin(), m_mode->m_skillUnitIds.end(), id));
    }
};

TEST_F(GroundObjects, ASecondLyingItemUpdatesTheFirst) {
    Handle(OnItemLying, ItemLying(301, 512, 1));
    // Differs from the first packet in the amount alone. A repeated id must reuse the item already
    // lying there.
    Handle(OnItemLying, ItemLying(301, 512, 7));
    EXPECT_EQ(Items(301), 1u);
    CItem* item = m_mode->m_world->GetItem(301);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_itemId, 512);
    EXPECT_EQ(item->m_identified, 1);
}

TEST_F(GroundObjects, KindsBelowTheMadeOnesMakeNothingForANewId) {
    // The two types sit on either side of the boundary: 44 makes nothing and 45 makes one object.
    const struct {
        int type;
        size_t made;
    } cases[] = {{44, 0}, {45, 1}};
    // Raised before each use, so type 44 gets 401 and type 45 gets 402. After the loop it still
    // names the object that was made, which the checks below rely on.
    uint32_t id = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Handle(OnSkillObject, SkillObject(++id, 9, c.type));
        EXPECT_EQ(Units(id), c.made);
    }
    ASSERT_NE(m_mode->m_world->GetSkill(id), nullptr);
    EXPECT_EQ(m_mode->m_world->GetSkill(id)->m_ownerId, 9u);
}

TEST_F(GroundObjects, AGraffitiWithoutTextIsIgnored) {
    // Without a text the packet is the bare 19 bytes, and neither an object nor a kept id may come
    // of it.
    Handle(OnSkillObject2, SkillObject2(501, 9, 176, 1));
    EXPECT_EQ(Units(501), 0u);
    EXPECT_TRUE(m_mode->m_skillUnitIds.empty());

    Handle(OnSkillObject2, SkillObject2(502, 9, 176, 1, "hello"));
    ASSERT_EQ(Units(502), 1u);
    // The cast also proves that type 176 made the graffiti class and not a plain skill object.
    auto* graffiti = dynamic_cast<CGraffiSkill*>(m_mode->m_world->GetSkill(502));
    ASSERT_NE(graffiti, nullptr);
    EXPECT_STREQ(graffiti->m_text, "hello");
    EXPECT_EQ(KeptIds(502), 0u);
}

TEST_F(GroundObjects, AGraffitiTextFillingItsFieldIsCutAtTheField) {
    // 17 bytes of head and an 80-byte text field filled to its last byte, so the packet holds no
    // terminator. All 80 characters must arrive and the stored text must still be terminated.
    std::vector<uint8_t> bytes(97);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 0x01C9);
    out.U32(2, 601);
    out.U8(14, 176);
    out.U8(16, 1);
    std::memset(bytes.data() + 17, 'x', 80);
    Handle(OnSkillObjectGraffiti, bytes);
    auto* graffiti = dynamic_cast<CGraffiSkill*>(m_mode->m_world->GetSkill(601));
    ASSERT_NE(graffiti, nullptr);
    EXPECT_EQ(std::string(graffiti->m_text), std::string(80, 'x'));
}

TEST_F(GroundObjects, AHiddenObjectOfAnotherActorForgetsItsIdOnce) {
    // Differs from the creator 9 below, so the hidden object belongs to another actor.
    g_session.m_accountId = 1;
    // 88 is there to show that just the matching id is dropped. The object itself is still made,
    // as the last check shows.
    m_mode->m_skillUnitIds = {77, 88};
    Handle(OnSkillObject2, SkillObject2(77, 9, 130, 0));
    EXPECT_EQ(m_mode->m_skillUnitIds, (std::vector<int>{88}));
    EXPECT_EQ(Units(77), 1u);
}

TEST_F(GroundObjects, ARepeatedIdIsKeptOnce) {
    Handle(OnSkillObject, SkillObject(901, 9, 130));
    Handle(OnSkillObject, SkillObject(901, 9, 130));
    // The same id arrives through the other handler too, so both must check the list and the world
    // before adding.
    Handle(OnSkillObject2, SkillObject2(901, 9, 130, 1));
    EXPECT_EQ(KeptIds(901), 1u);
    EXPECT_EQ(Units(901), 1u);
}

} // namespace
