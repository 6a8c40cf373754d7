// The actor state and look packets on the fixture map: the state words and the cart, sprite
// changes for both weapon job sets and for a ground skill object, revival, devotion links,
// the attack range and the small notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "support/fixture_map_mode_test.h"
#include "support/recording_actor.h"
#include "world/game_services.h"
#include "zone_delivery.h"

namespace {

// Devotion targets use ids of their own; the other actors and skill objects take this id or one
// just above it.
constexpr uint32_t kActorId = 130001;
constexpr uint32_t kOwnId = 2000003;

// Lies in the unnamed namespace, so a type of the same name in another test source doesn't clash
// with it. Bytes that no setter touches stay 0, and several tests below rely on this for the
// fields they leave out.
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
        U16(at, v);
        return U16(at + 2, v >> 16);
    }
};

// Notes the look operations the handlers call.
class LookActor : public RecordingActor {
public:
    // Like the two below, it only records the argument and doesn't call the base class, so the
    // actor's real look stays as it was.
    void SetWeaponLayers(int weapon) override { weaponLayers.push_back(weapon); }
    void SetShield(int shield) override { shields.push_back(shield); }
    void SetRemoteParam(int value) override { remoteParams.push_back(value); }
    std::vector<int> weaponLayers, shields, remoteParams;
};

// Returns the matching effects in the order of the actor's list, which lets the devotion test pair
// links with targets by index. The pointers are borrowed: nothing here deletes them.
std::vector<const CVelEffect*> Effects(const CGameActor& actor, int effectId) {
    std::vector<const CVelEffect*> found;
    for (const CVelEffect* e : actor.m_effectList)
        if (e && e->m_effectId == effectId)
            found.push_back(e);
    return found;
}

// Adds a cart to the usual setup: the item list and the status value that decides about it live in
// the session, so both are cleared after each test.
class ActorStatesTest : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        g_session.m_accountId = kOwnId;
        g_session.isEffectOn = 1;
    }
    void AfterExit() override {
        g_session.m_accountId = 0;
        g_session.m_status673Value = 0;
        g_session.ClearCartList();
        // The devotion test sets this global to 1 to drive an effect by hand, and it mustn't stay
        // set for later tests.
        g_frameSteps = 0;
    }
    CWorld& World() { return *m_mode->m_world; }
    // A failed ASSERT leaves only this helper and not the calling test. It expects exactly one
    // item, so the cart must be empty on entry.
    void PutCartItem() {
        ItemInfo item;
        item.m_itemIndex = 2;
        item.m_count = 1;
        g_session.AddCartItem(item);
        ASSERT_EQ(g_session.GetCartItemCount(), 1);
    }
};

// The packet gives the same three words both times. Only the session's status value differs: 1
// keeps the cart item and 0 empties the cart.
TEST_F(ActorStatesTest, TheOwnStateWordsKeepTheCartOnlyWhileThePlayerHasOne) {
    struct Case {
        int cartValue;
        int cartItemsAfter;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        PutCartItem();
        g_session.m_status673Value = c.cartValue;
        Deliver(
            *m_mode,
            Bytes(13, PACKET_ZC_STATE_CHANGE).U32(2, kOwnId).U16(6, 1).U16(8, 2).U16(10, 0x20).b);
        EXPECT_EQ(g_session.m_ownBodyState, 1);
        EXPECT_EQ(g_session.m_ownHealthState, 2);
        EXPECT_EQ(g_session.m_ownStateFlags, 0x20u);
        EXPECT_EQ(g_session.GetCartItemCount(), c.cartItemsAfter) << "cart value " << c.cartValue;
        // The round with value 1 leaves its item in the cart, and PutCartItem would then count two
        // in the next round.
        g_session.ClearCartList();
    }
}

// The short form holds a 16-bit effect word at 10 and the flag at 12; the longer one holds 32 bits
// at 10, which moves the flag to 14. The message orders its words as body, effect, health, flag,
// unlike the packet, where health comes before effect.
TEST_F(ActorStatesTest, BothStateFormsGiveTheActorItsWordsAndFlag) {
    RecordingActor* actor = AddWorldActor(World(), kActorId);
    Deliver(*m_mode, Bytes(13, PACKET_ZC_STATE_CHANGE)
                         .U32(2, kActorId)
                         .U16(6, 3)
                         .U16(8, 4)
                         .U16(10, 0xFFFF)
                         .U8(12, 1)
                         .b);
    const NotedMessage* m = actor->Last(AM_STATUS_OPTIONS);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->words[0], 3);
    EXPECT_EQ(m->words[1], -1); // a signed 16-bit effect word
    EXPECT_EQ(m->words[2], 4);
    EXPECT_EQ(m->words[3], 1);
    // 0x00400000 needs 23 bits, so it would come out as 0 if only 16 were read.
    Deliver(*m_mode,
            Bytes(15, PACKET_ZC_STATE_CHANGE2).U32(2, kActorId).U32(10, 0x00400000).U8(14, 1).b);
    // Fetched again, since the earlier pointer was for the first message.
    m = actor->Last(AM_STATUS_OPTIONS);
    EXPECT_EQ(m->words[1], 0x00400000);
    EXPECT_EQ(m->words[3], 1);
}

// The value packs two numbers, 1 in the high half and 2 in the low half. Jobs 12, 4013 and 4101
// receive it whole, while 1002 and 7 receive just the low 2.
TEST_F(ActorStatesTest, AWeaponChangeKeepsBothHalvesOnlyForTheWholeWeaponJobs) {
    struct Case {
        int job;
        int layers;
    };
    const Case cases[] = {
        {12, 0x00010002}, {4013, 0x00010002}, {4101, 0x00010002}, {1002, 2}, {7, 2}};
    uint32_t id = kActorId;
    for (const Case& c : cases) {
        // Each job gets a new actor with empty records, so the size of 1 checked below counts this
        // packet alone.
        LookActor* actor = AddWorldActor<LookActor>(World(), ++id, c.job);
        Deliver(*m_mode,
                Bytes(11, PACKET_ZC_SPRITE_CHANGE).U32(2, id).U8(6, 2).U32(7, 0x00010002).b);
        ASSERT_EQ(actor->weaponLayers.size(), 1u) << "job " << c.job;
        EXPECT_EQ(actor->weaponLayers[0], c.layers) << "job " << c.job;
    }
}

// The steps build on one another: the palette of 1 survives the change to job 4003 and is reset by
// the change to job 7, and the robe set by type 12 is what type 11 clears later.
TEST_F(ActorStatesTest, TheOwnSpriteCopiesFollowTheirTypes) {
    g_session.m_ownBodyPalette = 1;
    Deliver(*m_mode, Bytes(11, PACKET_ZC_SPRITE_CHANGE).U32(2, kOwnId).U8(6, 0).U32(7, 4003).b);
    EXPECT_EQ(g_session.m_ownBodyPalette, 1);
    EXPECT_EQ(g_session.m_job, 4003);
    Deliver(*m_mode, Bytes(11, PACKET_ZC_SPRITE_CHANGE).U32(2, kOwnId).U8(6, 0).U32(7, 7).b);
    EXPECT_EQ(g_session.m_ownBodyPalette, 0);
    Deliver(*m_mode, Bytes(11, PACKET_ZC_SPRITE_CHANGE).U32(2, kOwnId).U8(6, 12).U32(7, 5).b);
    EXPECT_EQ(g_session.m_ownRobe, 5);
    // Given a value first, so the reset by type 11 can be seen. That packet carries no value of
    // its own and must zero both this field and the robe.
    g_session.m_ownAccessory2 = 9;
    Deliver(*m_mode, Bytes(11, PACKET_ZC_SPRITE_CHANGE).U32(2, kOwnId).U8(6, 11).b);
    EXPECT_EQ(g_session.m_ownAccessory2, 0);
    EXPECT_EQ(g_session.m_ownRobe, 0);
}

// The new job is a 32-bit value at offset 7 here. Type 1 is dropped for a skill object, so the
// noted list stays at one message.
TEST_F(ActorStatesTest, AJobSpriteChangeOfASkillObjectGoesToTheObjectOnly) {
    RecordingSkill* skill = AddWorldSkill(World(), kActorId, 140);
    Deliver(*m_mode, Bytes(11, PACKET_ZC_SPRITE_CHANGE).U32(2, kActorId).U8(6, 0).U32(7, 145).b);
    ASSERT_EQ(skill->Count(CSkill::kMsgChangeJob), 1);
    EXPECT_EQ(skill->Last(CSkill::kMsgChangeJob)->a, 145);
    Deliver(*m_mode, Bytes(11, PACKET_ZC_SPRITE_CHANGE).U32(2, kActorId).U8(6, 1).U32(7, 3).b);
    EXPECT_EQ(skill->noted.size(), 1u);
}

TEST_F(ActorStatesTest, RevivalOfThePlayerClearsTheDeadAndTalkingFlags) {
    m_mode->m_isPlayerDead = 1;
    m_mode->m_isNpcTalking = 1;
    Deliver(*m_mode, Bytes(8, PACKET_ZC_RESURRECTION).U32(2, kOwnId).b);
    EXPECT_EQ(m_mode->m_isPlayerDead, 0);
    EXPECT_EQ(m_mode->m_isNpcTalking, 0);
    RecordingActor* actor = AddWorldActor(World(), kActorId);
    // The first packet cleared the flag, so it is set again to show that another actor's revival
    // sends that actor message 98 but leaves the player dead.
    m_mode->m_isPlayerDead = 1;
    Deliver(*m_mode, Bytes(8, PACKET_ZC_RESURRECTION).U32(2, kActorId).b);
    EXPECT_EQ(actor->Count(98), 1);
    EXPECT_EQ(m_mode->m_isPlayerDead, 1);
}

// A source with two targets gets two links of effect 232. Each delivery with effects on first
// sends five end messages, and with effects off the source isn't told anything.
TEST_F(ActorStatesTest, DevotionLinksEndTheOldOnesAndStartOnePerTarget) {
    RecordingActor* source = AddWorldActor(World(), kActorId);
    // Ids above 2^24, which a float would take for one and the same.
    RecordingActor* first = AddWorldActor(World(), 0xC0000001u);
    // The two targets stand at clearly different places, so a link that reached for the wrong one
    // would fail the check of its end point.
    first->m_pos = {30.0f, 0.0f, -4.0f};
    RecordingActor* second = AddWorldActor(World(), 0xC0000003u);
    second->m_pos = {-12.0f, 0.0f, 8.0f};
    // The ids are at 6 and 14 and the word between them, at 10, stays 0. Only two links may come
    // out, so a zero id makes none.
    const auto packet =
        Bytes(28, PACKET_ZC_DEVOTION).U32(2, kActorId).U32(6, 0xC0000001u).U32(14, 0xC0000003u).b;
    g_session.isEffectOn = 0;
    Deliver(*m_mode, packet);
    EXPECT_TRUE(source->noted.empty());
    EXPECT_TRUE(source->m_effectList.empty());

    g_session.isEffectOn = 1;
    Deliver(*m_mode, packet);
    EXPECT_EQ(source->Count(AM_END_EFFECT), 5);
    const auto links = Effects(*source, 232);
    ASSERT_EQ(links.size(), 2u);
    // Each link's first frame reaches out from the source to its own target.
    const RecordingActor* targets[2] = {first, second};
    g_frameSteps = 1; // a frame that ran a world step
    for (size_t i = 0; i < links.size(); ++i) {
        // The list hands out const pointers, but OnProcess changes the effect. The effects
        // themselves aren't const, so the cast is allowed.
        auto* link = const_cast<CVelEffect*>(links[i]);
        // As floats both ids round to 3221225472, because neighbouring floats of this size are 256
        // apart. This check can't tell the targets apart; the end point below does.
        EXPECT_FLOAT_EQ(link->m_targetPos.y, float(targets[i]->m_gid)) << i;
        link->OnProcess();
        ASSERT_EQ(link->m_primList.size(), 1u) << i;
        const PrimElement& end = link->m_primList[0]->m_elements[0];
        EXPECT_EQ(end.state, 1) << i;
        EXPECT_FLOAT_EQ(end.vel2.x, targets[i]->m_pos.x) << i;
        EXPECT_FLOAT_EQ(end.vel2.z, targets[i]->m_pos.z) << i;
    }
    // A second packet ends the running links first.
    Deliver(*m_mode, packet);
    // Without the ending step there would be four links, two old and two new.
    EXPECT_EQ(Effects(*source, 232).size(), 2u);
}

// No actor with id 999 was added, and the range of 9 must reach the session all the same.
TEST_F(ActorStatesTest, TheAttackRangeCheckSetsTheRange) {
    Deliver(*m_mode, Bytes(16, PACKET_ZC_ATTACK_RANGE_CHECK).U32(2, 999).U16(14, 9).b);
    EXPECT_EQ(g_session.m_playerAttackRange, 9);
}

// Goes through several short packets in turn and pairs most of them with a case that must stay
// without effect.
TEST_F(ActorStatesTest, SmallNoticesReachOnlyTheirKinds) {
    LookActor* actor = AddWorldActor<LookActor>(World(), kActorId);
    // Kind 3 is ignored; the same packet with kind 4 passes 77 on.
    Deliver(*m_mode, Bytes(12, PACKET_ZC_ACTOR_PARAM).U32(2, kActorId).U16(6, 3).U32(8, 77).b);
    EXPECT_TRUE(actor->remoteParams.empty());
    Deliver(*m_mode, Bytes(12, PACKET_ZC_ACTOR_PARAM).U32(2, kActorId).U16(6, 4).U32(8, 77).b);
    EXPECT_EQ(actor->remoteParams, std::vector<int>{77});

    Deliver(*m_mode, Bytes(6, PACKET_ZC_CAST_CANCELLED).U32(2, kActorId).b);
    // A cancelled cast sends the actor three messages, taken from 83, 84 and 87.
    EXPECT_EQ(actor->Count(84) + actor->Count(87) + actor->Count(83), 3);

    // The two objects differ in job: 139 answers the act packet by showing itself, 154 doesn't.
    RecordingSkill* acting = AddWorldSkill(World(), kActorId + 1, 139);
    RecordingSkill* still = AddWorldSkill(World(), kActorId + 2, 154);
    Deliver(*m_mode, Bytes(6, PACKET_ZC_SKILL_OBJECT_ACT).U32(2, kActorId + 1).b);
    Deliver(*m_mode, Bytes(6, PACKET_ZC_SKILL_OBJECT_ACT).U32(2, kActorId + 2).b);
    EXPECT_EQ(acting->Count(CSkill::kMsgShow), 1);
    EXPECT_EQ(still->Count(CSkill::kMsgShow), 0);

    Bytes text(86, PACKET_ZC_SKILL_OBJECT_TEXT);
    text.U32(2, kActorId + 2);
    // Fills the 80 text bytes from offset 6 to the end without a terminator, so the text must be
    // limited by the field and come out as exactly 80 characters.
    std::fill(text.b.begin() + 6, text.b.end(), uint8_t('k'));
    Deliver(*m_mode, text.b);
    ASSERT_EQ(still->Count(AM_CHAT_BALLOON), 1);
    EXPECT_EQ(still->Last(AM_CHAT_BALLOON)->text, std::string(80, 'k'));

    Deliver(*m_mode, Bytes(6, PACKET_ZC_SKILL_OBJECT_REMOVED).U32(2, kActorId + 2).b);
    // Removal takes away just the object that the packet names; the other must still be found.
    EXPECT_EQ(World().GetSkill(kActorId + 2), nullptr);
    EXPECT_NE(World().GetSkill(kActorId + 1), nullptr);
}

} // namespace
