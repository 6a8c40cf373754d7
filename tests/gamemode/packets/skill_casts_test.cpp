// Casts on the fixture map: who is told in the chat and on which channel, the casting display
// on the caster and its target, and the circle on a target cell.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/actor_messages.h"
#include "actors/effect_carriers.h"
#include "actors/player.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "own_player_scene.h"
#include "session/game_session.h"
#include "session/skill_info.h"
#include "support/chat_line_spy.h"
#include "support/fake_clock.h"
#include "support/fixture_map_mode_test.h"
#include "support/msg_text_overrides.h"
#include "support/recording_actor.h"
#include "text/msg_string.h"
#include "zone_delivery.h"

namespace {

// Each test fills in a cast packet, hands its bytes to the map mode with Deliver, then reads the
// outcome from three places: the chat spy's lines, the messages noted by recording actors, and the
// ground scopes among the world's objects. The account id, the party and the message texts are
// global, so they are set before the cast and put back in AfterExit. The clock starts at kStart,
// which lets a test state an end time exactly.
constexpr uint32_t kOwnId = 2000011;
constexpr uint32_t kMemberId = 2000012;
constexpr uint32_t kMonsterId = 130077;
constexpr uint32_t kStart = 7000000;
constexpr int kSkill = 28;

struct CastPacket {
    uint16_t id = PACKET_ZC_NOTIFY_CAST;
    uint32_t src = 0, target = 0;
    int x = 0, y = 0;
    uint32_t castTime = 0;
    int hide = 0;
    std::vector<uint8_t> Bytes() const {
        // The second form is one byte longer. Bytes 16 to 19 are never written and stay zero,
        // because the vector zero-fills its elements.
        std::vector<uint8_t> b(id == PACKET_ZC_NOTIFY_CAST ? 24 : 25);
        PacketOut out(b.data(), b.size());
        out.U16(0, id);
        out.U32(2, src);
        out.U32(6, target);
        out.U16(10, uint32_t(x));
        out.U16(12, uint32_t(y));
        out.U16(14, kSkill);
        out.U32(20, castTime);
        // Offset 24 exists only in the 25-byte form; in the 24-byte one this write would land past
        // the buffer.
        if (id == PACKET_ZC_NOTIFY_CAST2)
            out.U8(24, uint32_t(hide));
        return b;
    }
};

// Fixed wording keeps the expected lines independent of the loaded message table. A full line
// joins two of these, such as 1612 and 1625 for "[Ann] casts " plus the skill name.
const std::map<int, const char*> kTexts = {
    {1604, "someone"}, {1612, "[%s] casts "}, {1624, "at [%s] "}, {1625, "[%s]!"}};

class SkillCastsTest : public OwnPlayerSceneTest {
protected:
    SkillCastsTest() : OwnPlayerSceneTest(kOwnId) {}
    void BeforeEntry() override {
        // The same id goes to the base constructor, so a packet with src = kOwnId is the player's
        // own cast.
        g_session.m_accountId = kOwnId;
        m_texts.Set(kTexts);
    }
    void SetUp() override {
        OwnPlayerSceneTest::SetUp();
        // The name is looked up only when the base set-up produced a mode. Its brackets and
        // exclamation mark must match text 1625.
        if (m_mode)
            m_skillName = "[" + GetSkillName(kSkill) + "]!";
    }
    void AfterExit() override {
        m_texts.Restore();
        g_session.m_accountId = 0;
        g_session.ClearParty();
    }
    // The :: is needed: inside the class the name Deliver finds this one-argument member and hides
    // the free function.
    void Deliver(const CastPacket& p) { ::Deliver(*m_mode, p.Bytes()); }
    // The member needs the same id in three places: the party record, the name cache that supplies
    // "Ann", and the world, where the returned actor notes its messages.
    RecordingActor* AddMember() {
        MemberInfo m;
        m.m_accountId = int(kMemberId);
        m.m_name = "Ann";
        g_session.UpdatePartyMember(m);
        m_mode->m_actorNames[int(kMemberId)] = "Ann";
        return AddWorldActor(World(), kMemberId, 0);
    }
    std::vector<CGroundScope*> Scopes() {
        std::vector<CGroundScope*> found;
        for (CGameObject* o : World().m_objects)
            if (auto* scope = dynamic_cast<CGroundScope*>(o))
                found.push_back(scope);
        return found;
    }

    FakeClock m_clock{kStart};
    std::string m_skillName;
    MsgTextOverrides m_texts;
};

TEST_F(SkillCastsTest, ACasterOffTheScreenDoesNothing) {
    const size_t objects = World().m_objects.size();
    // The target and the cast time are both valid here, so only the missing caster can explain why
    // nothing happens.
    Deliver({.src = 2000099, .target = kOwnId, .castTime = 1000});
    EXPECT_TRUE(m_chat->lines.empty());
    EXPECT_EQ(m_player->Count(AM_SLOT_EFFECT2), 0);
    EXPECT_EQ(World().m_objects.size(), objects);
}

TEST_F(SkillCastsTest, TheOwnCastOnAMonsterIsToldOnTheOwnChannelAndAimsAtIt) {
    RecordingActor* monster = AddWorldActor(World(), kMonsterId, 1002);
    m_mode->m_actorNames[int(kMonsterId)] = "Poring";
    Deliver({.src = kOwnId, .target = kMonsterId, .castTime = 1600});
    // The own cast names the target (text 1624) and goes out on channel 15; the party test below
    // expects the same colour on channel 16.
    EXPECT_EQ(m_chat->lines, (std::vector<ToldLine>{{"at [Poring] " + m_skillName, 0x00FFFF, 15}}));
    const NotedMessage* bar = m_player->Last(AM_CAST_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->a, 1600);
    const NotedMessage* aim = m_player->Last(AM_SET_TARGET);
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->a, intptr_t(kMonsterId));
    const NotedMessage* mark = monster->Last(AM_SLOT_EFFECT2);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->a, 60);
    EXPECT_EQ(mark->b, 100);
    // A cast aimed at an actor leaves no circle on the ground.
    EXPECT_TRUE(Scopes().empty());
}

TEST_F(SkillCastsTest, APartyMembersGroundCastIsToldOnThePartyChannelWithItsCircle) {
    RecordingActor* member = AddMember();
    // The target stays 0, so the cast is aimed at cell 3, 4.
    Deliver({.src = kMemberId, .x = 3, .y = 4, .castTime = 2500});
    EXPECT_EQ(m_chat->lines, (std::vector<ToldLine>{{"[Ann] casts " + m_skillName, 0x00FFFF, 16}}));
    EXPECT_EQ(member->Count(AM_CAST_BAR), 1);
    const std::vector<CGroundScope*> scopes = Scopes();
    ASSERT_EQ(scopes.size(), 1u);
    EXPECT_EQ(scopes[0]->m_unitId, kMemberId);
    EXPECT_EQ(scopes[0]->m_cellX, 3);
    EXPECT_EQ(scopes[0]->m_cellY, 4);
    // The circle lasts as long as the cast: 7000000 + 2500 = 7002500.
    EXPECT_EQ(scopes[0]->m_endTime, kStart + 2500);
}

TEST_F(SkillCastsTest, TheSecondFormMayHideTheLineButShowsTheCast) {
    AddMember();
    RecordingActor* monster = AddWorldActor(World(), kMonsterId, 1002);
    Deliver({.id = PACKET_ZC_NOTIFY_CAST2,
             .src = kMonsterId,
             .target = kOwnId,
             .castTime = 800,
             .hide = 1});
    Deliver({.id = PACKET_ZC_NOTIFY_CAST2,
             .src = kMemberId,
             .target = kOwnId,
             .castTime = 800,
             .hide = 1});
    EXPECT_TRUE(m_chat->lines.empty());
    EXPECT_EQ(monster->Count(AM_CAST_BAR), 1);
    // One mark from the monster's cast and one from the member's; hiding the line does not
    // suppress either.
    EXPECT_EQ(m_player->Count(AM_SLOT_EFFECT2), 2);
    // The same packet form with hide left at 0 brings the line back, so the flag caused the
    // silence above and not the form.
    Deliver({.id = PACKET_ZC_NOTIFY_CAST2, .src = kMemberId, .target = kOwnId, .castTime = 800});
    EXPECT_EQ(m_chat->lines.size(), 1u);
}

TEST_F(SkillCastsTest, NoCastTimeGivesTheLineAlone) {
    RecordingActor* member = AddMember();
    // This is the ground cast from before with castTime left at 0: the line is still told, but
    // there is neither a bar nor a circle.
    Deliver({.src = kMemberId, .x = 3, .y = 4});
    EXPECT_EQ(m_chat->lines.size(), 1u);
    EXPECT_EQ(member->Count(AM_CAST_BAR), 0);
    EXPECT_TRUE(Scopes().empty());
}

} // namespace
