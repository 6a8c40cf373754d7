// The actor packets on the fixture map with real actors: emotions and their filter, look
// changes (the own copies, a ground skill object), effect kinds, spheres with effects on and
// off, locks, speech texts, teams, and the targeting requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "session/game_session.h"
#include "support/fixture_map_mode_test.h"
#include "support/recording_actor.h"
#include "zone_delivery.h"

namespace {

// The own id is given to the session as the account id, so a packet that names it concerns the
// player; the other two name actors that the tests add.
constexpr uint32_t kActorId = 120001;
constexpr uint32_t kOtherId = 120002;
constexpr uint32_t kOwnId = 2000002;

// A packet under construction, with multi-byte values stored low byte first. The setters return
// the object so that calls can be chained, and they never grow the vector, so each offset plus its
// width must lie within the length given at the start.
struct Bytes {
    std::vector<uint8_t> b;
    // The vector is zero-filled and then gets its id at offset 0, so the length must be at least
    // 2. A packet with a length word has to set it itself at offset 2.
    explicit Bytes(size_t length, uint16_t id) : b(length) { U16(0, id); }
    Bytes& U8(size_t at, uint32_t v) {
        b[at] = uint8_t(v);
        return *this;
    }
    Bytes& U16(size_t at, uint32_t v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
        return *this;
    }
    // The U16 call keeps just the low 16 bits, and the shifted call writes the rest. The own id
    // 2000002 is 0x001E8482 and is stored as 82 84 1E 00.
    Bytes& U32(size_t at, uint32_t v) {
        U16(at, v);
        return U16(at + 2, v >> 16);
    }
};

int CountEffects(const CGameActor& actor, int effectId) {
    return int(std::count_if(actor.m_effectList.begin(), actor.m_effectList.end(),
                             [&](const CVelEffect* e) { return e && e->m_effectId == effectId; }));
}

// Delivers packets to an entered map and reads the result from recording actors, the session or
// the mode.
class ActorPacketsTest : public FixtureMapModeTest {
protected:
    // The account id is in place before the map is entered, and effects are on unless a test turns
    // them off.
    void BeforeEntry() override {
        g_session.m_accountId = kOwnId;
        g_session.isEffectOn = 1;
    }
    // The session is global and outlives the fixture, so a filter entry or team left behind would
    // change how later tests treat the same ids.
    void AfterExit() override {
        g_session.m_accountId = 0;
        g_session.m_filteredIds.clear();
        g_session.m_ownTeam = 0;
    }
    CWorld& World() { return *m_mode->m_world; }
};

TEST_F(ActorPacketsTest, AnEmotionReachesTheActorUnlessItsIdIsFiltered) {
    RecordingActor* actor = AddWorldActor(World(), kActorId);
    Deliver(*m_mode, Bytes(7, PACKET_ZC_EMOTION).U32(2, kActorId).U8(6, 9).b);
    // Fatal on failure, since the next line reads the last noted message through a pointer.
    ASSERT_EQ(actor->Count(AM_EMOTION), 1);
    EXPECT_EQ(actor->Last(AM_EMOTION)->a, 9);
    // Adding the id to the filter must stop the second, identical packet, so the count stays at 1.
    g_session.m_filteredIds.push_back(int(kActorId));
    Deliver(*m_mode, Bytes(7, PACKET_ZC_EMOTION).U32(2, kActorId).U8(6, 9).b);
    EXPECT_EQ(actor->Count(AM_EMOTION), 1);
}

// Kind 0 is the job. Palette 1 falls back to 0 while 3 survives the change, and the new job must
// reach both the session and the player.
TEST_F(ActorPacketsTest, AJobChangeOfThePlayerResetsALowBodyPalette) {
    struct Case {
        int palette, kept;
    };
    for (const Case c : {Case{1, 0}, Case{0, 0}, Case{3, 3}}) {
        // Set anew in each round, because the packet of the round before may have reset it.
        g_session.m_ownBodyPalette = c.palette;
        Deliver(*m_mode, Bytes(8, PACKET_ZC_LOOK_CHANGE).U32(2, kOwnId).U8(6, 0).U8(7, 12).b);
        EXPECT_EQ(g_session.m_ownBodyPalette, c.kept) << "palette " << c.palette;
        EXPECT_EQ(g_session.m_job, 12);
        EXPECT_EQ(World().m_player->m_job, 12);
    }
}

// Each case ties a kind to the session field it must fill, through a pointer to that field.
TEST_F(ActorPacketsTest, LookKindsSetTheOwnCopiesAndKindsAboveEightDoNothing) {
    struct Case {
        int kind;
        int* copy;
    };
    const Case cases[] = {{1, &g_session.m_ownHead},        {2, &g_session.m_ownWeapon},
                          {3, &g_session.m_ownAccessory},   {4, &g_session.m_ownAccessory2},
                          {5, &g_session.m_ownAccessory3},  {6, &g_session.m_ownHeadPalette},
                          {7, &g_session.m_ownBodyPalette}, {8, &g_session.m_ownShield}};
    for (const Case& c : cases) {
        *c.copy = 0;
        // 200 is above 127, so a byte read as signed would arrive as -56.
        Deliver(*m_mode, Bytes(8, PACKET_ZC_LOOK_CHANGE).U32(2, kOwnId).U8(6, c.kind).U8(7, 200).b);
        EXPECT_EQ(*c.copy, 200) << "kind " << c.kind;
    }
    // Kind 9 is past the last known kind: the head must keep its 5 and not take the 7 from the
    // packet.
    g_session.m_ownHead = 5;
    Deliver(*m_mode, Bytes(8, PACKET_ZC_LOOK_CHANGE).U32(2, kOwnId).U8(6, 9).U8(7, 7).b);
    EXPECT_EQ(g_session.m_ownHead, 5);
}

// The id belongs to a ground skill object here, not to an actor. Kind 0 reaches it as a change of
// job to 141, and kind 1 sends it nothing, so it has noted one message in the end.
TEST_F(ActorPacketsTest, AJobChangeOfAGroundSkillObjectGoesToTheObject) {
    RecordingSkill* skill = AddWorldSkill(World(), kActorId, 140);
    Deliver(*m_mode, Bytes(8, PACKET_ZC_LOOK_CHANGE).U32(2, kActorId).U8(6, 0).U8(7, 141).b);
    ASSERT_EQ(skill->Count(CSkill::kMsgChangeJob), 1);
    EXPECT_EQ(skill->Last(CSkill::kMsgChangeJob)->a, 141);
    Deliver(*m_mode, Bytes(8, PACKET_ZC_LOOK_CHANGE).U32(2, kActorId).U8(6, 1).U8(7, 3).b);
    EXPECT_EQ(skill->noted.size(), 1u);
}

// Kinds 4 and 10 have no effect of their own and must leave the list empty, while the others start
// exactly one.
TEST_F(ActorPacketsTest, EffectKindsStartTheirRowsEffect) {
    struct Case {
        uint32_t kind;
        int effect; // -1: nothing
    };
    const Case cases[] = {{0, 371}, {3, 154}, {4, -1}, {9, 582}, {10, -1}};
    for (const Case& c : cases) {
        // A fresh actor per kind, with ids from kActorId + 100 up, so effects of an earlier case
        // can't be counted in a later one.
        RecordingActor* actor = AddWorldActor(World(), kActorId + 100 + c.kind);
        Deliver(*m_mode,
                Bytes(10, PACKET_ZC_ACTOR_EFFECT_KIND).U32(2, actor->m_gid).U32(6, c.kind).b);
        if (c.effect < 0)
            EXPECT_TRUE(actor->m_effectList.empty()) << "kind " << c.kind;
        else
            EXPECT_EQ(CountEffects(*actor, c.effect), 1) << "kind " << c.kind;
    }
}

// The effect depends on both packet and job: job 4038 gets 504 from the plain spheres packet but
// 228 from the shield one.
TEST_F(ActorPacketsTest, SpheresStartTheJobsEffectWithTheCountAndNothingWithEffectsOff) {
    struct Case {
        uint16_t id;
        int job;
        int effect;
    };
    const Case cases[] = {{PACKET_ZC_SPHERES, 1002, 228},
                          {PACKET_ZC_SPHERES, 4038, 504},
                          {PACKET_ZC_SPHERES2, 24, 629},
                          {PACKET_ZC_SHIELD_SPHERES, 4038, 228}};
    uint32_t id = kActorId;
    for (const Case& c : cases) {
        // Effects are switched off first, and the same packet is delivered again after they are
        // switched on. The actor must have noted no message at all in the first round.
        g_session.isEffectOn = 0;
        RecordingActor* actor = AddWorldActor(World(), ++id, c.job);
        // The shield form is two bytes longer: it has a keep word at offset 8, which stays 0 here.
        const auto packet =
            Bytes(c.id == PACKET_ZC_SHIELD_SPHERES ? 10 : 8, c.id).U32(2, id).U16(6, 3).b;
        Deliver(*m_mode, packet);
        EXPECT_TRUE(actor->noted.empty());
        EXPECT_TRUE(actor->m_effectList.empty());
        g_session.isEffectOn = 1;
        Deliver(*m_mode, packet);
        ASSERT_EQ(CountEffects(*actor, c.effect), 1) << "id " << c.id << " job " << c.job;
        // The number of spheres travels in the x of the effect's target position, so a count of 3
        // reads back as 3.0.
        EXPECT_EQ(actor->m_effectList.back()->m_targetPos.x, 3.0f);
    }
}

// Running effects are still told to end, with two messages, but no new one starts although the
// packet asks for three spheres.
TEST_F(ActorPacketsTest, AHiddenActorLosesItsSpheresAndGetsNone) {
    RecordingActor* actor = AddWorldActor(World(), kActorId);
    actor->m_effectState = 2; // bit 1
    Deliver(*m_mode, Bytes(8, PACKET_ZC_SPHERES).U32(2, kActorId).U16(6, 3).b);
    EXPECT_EQ(actor->Count(AM_END_EFFECT), 2);
    EXPECT_TRUE(actor->m_effectList.empty());
}

TEST_F(ActorPacketsTest, ShieldSpheresKeepARunningEffectWhenAsked) {
    // The end message ends one instance; with two running one is left over.
    for (int keep : {1, 0}) {
        // Adding the keep value gives the two rounds different ids, so each starts with an actor
        // of its own.
        RecordingActor* actor = AddWorldActor(World(), kActorId + uint32_t(keep));
        ASSERT_NE(actor->StartEffectById(228, 0, 0, 0, 0), nullptr);
        ASSERT_NE(actor->StartEffectById(228, 0, 0, 0, 0), nullptr);
        Deliver(*m_mode, Bytes(10, PACKET_ZC_SHIELD_SPHERES)
                             .U32(2, actor->m_gid)
                             .U16(6, 2)
                             .U16(8, uint32_t(keep))
                             .b);
        EXPECT_EQ(actor->Count(AM_END_EFFECT), 1);
        // Starting from two, the end message leaves one. With keep 1 nothing is added and the
        // count is 1; with keep 0 a new effect starts and the count is 2.
        EXPECT_EQ(CountEffects(*actor, 228), keep ? 1 : 2) << "keep " << keep;
    }
}

TEST_F(ActorPacketsTest, ASpeechTextIsCutTo255BytesAndALengthOf8SaysNothing) {
    RecordingActor* actor = AddWorldActor(World(), kActorId);
    Bytes empty(8, PACKET_ZC_ACTOR_SAY);
    // A length word of 8 covers only the header, so there is no text and no balloon.
    empty.U16(2, 8).U32(4, kActorId);
    Deliver(*m_mode, empty.b);
    EXPECT_EQ(actor->Count(AM_CHAT_BALLOON), 0);

    Bytes say(8 + 300, PACKET_ZC_ACTOR_SAY);
    // 308 is 0x0134, so both bytes of the length word matter.
    say.U16(2, 8 + 300).U32(4, kActorId);
    // The alphabet repeats through the text, so a text taken from a shifted start wouldn't compare
    // equal.
    for (size_t i = 0; i < 300; ++i)
        say.b[8 + i] = uint8_t('a' + i % 26);
    Deliver(*m_mode, say.b);
    ASSERT_EQ(actor->Count(AM_CHAT_BALLOON), 1);
    const std::string& text = actor->Last(AM_CHAT_BALLOON)->text;
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text, std::string(reinterpret_cast<const char*>(&say.b[8]), 255));
}

// The packet names the holder at 2, the held actor at 6 and the switch at 10. Darkening applies to
// both, the held flag only to the second, and switching off must bring the colour back from 64 to
// 255.
TEST_F(ActorPacketsTest, ALockDarkensBothAndFlagsTheHeldOne) {
    RecordingActor* holder = AddWorldActor(World(), kActorId);
    RecordingActor* held = AddWorldActor(World(), kOtherId);
    Deliver(*m_mode,
            Bytes(14, PACKET_ZC_ACTORS_LOCKED).U32(2, kActorId).U32(6, kOtherId).U32(10, 1).b);
    EXPECT_EQ(held->m_isHeld, 1);
    EXPECT_EQ(holder->m_isDarkened, 1);
    EXPECT_EQ(held->m_isDarkened, 1);
    EXPECT_EQ(holder->m_color.r, 64);
    EXPECT_EQ(held->m_color.g, 64);
    EXPECT_EQ(holder->m_scriptAction, 96);
    Deliver(*m_mode,
            Bytes(14, PACKET_ZC_ACTORS_LOCKED).U32(2, kActorId).U32(6, kOtherId).U32(10, 0).b);
    EXPECT_EQ(held->m_isHeld, 0);
    EXPECT_EQ(holder->m_isDarkened, 0);
    EXPECT_EQ(held->m_color.b, 255);
    // A lock with one side missing does nothing.
    Deliver(*m_mode, Bytes(14, PACKET_ZC_ACTORS_LOCKED).U32(2, kActorId).U32(6, 999).U32(10, 1).b);
    EXPECT_EQ(holder->m_isDarkened, 0);
}

// The own id comes first because the actor's window depends on the own team. With own team 2, an
// actor of team 3 has a window, and once it moves to team 2 the window is gone.
TEST_F(ActorPacketsTest, TeamsAndMarksGoToTheSessionForTheOwnIdAndToActorsOtherwise) {
    RecordingActor* actor = AddWorldActor(World(), kActorId);
    Deliver(*m_mode, Bytes(32, PACKET_ZC_ACTOR_TEAM).U32(2, kOwnId).U8(30, 2).b);
    EXPECT_EQ(g_session.m_ownTeam, 2);
    Deliver(*m_mode, Bytes(32, PACKET_ZC_ACTOR_TEAM).U32(2, kActorId).U8(30, 3).b);
    EXPECT_EQ(actor->m_teamNumber, 3);
    EXPECT_NE(actor->m_wordWnd, nullptr);
    Deliver(*m_mode, Bytes(32, PACKET_ZC_ACTOR_TEAM).U32(2, kActorId).U8(30, 2).b);
    EXPECT_EQ(actor->m_wordWnd, nullptr);

    Deliver(*m_mode, Bytes(8, PACKET_ZC_ACTOR_MARK_VALUE).U32(2, kOwnId).U16(6, 0x1234).b);
    EXPECT_EQ(actor->m_markValue2, 0) << "the own mark is no other actor's";
    Deliver(*m_mode, Bytes(8, PACKET_ZC_ACTOR_MARK_VALUE).U32(2, kActorId).U16(6, 0x1234).b);
    EXPECT_EQ(actor->m_markValue2, 0x1234);
}

// These packets consist of the id alone.
TEST_F(ActorPacketsTest, TargetingRequestsSetTheTargetingState) {
    struct Case {
        uint16_t id;
        int useId;
    };
    const Case cases[] = {{PACKET_ZC_CAPTURE_TARGET, 10000},
                          {PACKET_ZC_PROPOSE_TARGET, 20000},
                          {PACKET_ZC_ADOPT_TARGET, 20001},
                          {PACKET_ZC_CAPTURE_TARGET2, 40000}};
    for (const Case& c : cases) {
        // Both fields start from values that differ from the expected ones, so each request has to
        // set them itself.
        m_mode->m_skillUseState = 0;
        m_mode->m_skillUseLevel = 9;
        Deliver(*m_mode, Bytes(2, c.id).b);
        EXPECT_EQ(m_mode->m_skillUseState, 2);
        EXPECT_EQ(m_mode->m_skillUseLevel, 0);
        EXPECT_EQ(m_mode->m_skillUseId, c.useId);
    }
}

TEST_F(ActorPacketsTest, AFullPartnerNameIsKeptTerminated) {
    Bytes name(26, PACKET_ZC_PARTNER_NAME);
    // Fills all 24 name bytes and leaves no terminator. The stored name must therefore give up its
    // last character, 23 being left.
    for (size_t i = 0; i < 24; ++i)
        name.b[2 + i] = 'x';
    Deliver(*m_mode, name.b);
    EXPECT_EQ(std::string(m_mode->m_partnerName), std::string(23, 'x'));
}

TEST_F(ActorPacketsTest, APositionJumpPutsTheActorOnTheCellCentre) {
    RecordingActor* actor = AddWorldActor(World(), kActorId);
    Deliver(*m_mode,
            Bytes(10, PACKET_ZC_ACTOR_SET_POSITION).U32(2, kActorId).U16(6, 3).U16(8, 1).b);
    // The expected place comes from the mode's own conversion of cell (3, 1), so the test doesn't
    // depend on the size of the fixture map.
    float x = 0, z = 0;
    m_mode->CellToWorld(3, 1, x, z);
    EXPECT_FLOAT_EQ(actor->m_pos.x, x);
    EXPECT_FLOAT_EQ(actor->m_pos.z, z);
}

TEST_F(ActorPacketsTest, EffectsByIdAndTheWeddingEffect) {
    RecordingActor* actor = AddWorldActor(World(), kActorId);
    Deliver(*m_mode, Bytes(10, PACKET_ZC_ACTOR_EFFECT).U32(2, kActorId).U32(6, 77).b);
    EXPECT_EQ(CountEffects(*actor, 77), 1);
    // The wedding packet must start nothing while effects are off; the same packet starts effect
    // 347 once they are on again.
    g_session.isEffectOn = 0;
    Deliver(*m_mode, Bytes(6, PACKET_ZC_WEDDING_EFFECT).U32(2, kActorId).b);
    EXPECT_EQ(CountEffects(*actor, 347), 0);
    g_session.isEffectOn = 1;
    Deliver(*m_mode, Bytes(6, PACKET_ZC_WEDDING_EFFECT).U32(2, kActorId).b);
    EXPECT_EQ(CountEffects(*actor, 347), 1);
}

TEST_F(ActorPacketsTest, ElementSpheresAndMessage144FindTheActorThroughTheSession) {
    RecordingActor* actor = AddWorldActor(World(), kActorId);
    Deliver(*m_mode, Bytes(10, PACKET_ZC_ELEMENT_SPHERES).U32(2, kActorId).U16(6, 1).U16(8, 2).b);
    EXPECT_EQ(actor->m_spiritKind, 1);
    EXPECT_EQ(actor->m_spiritCount, 2);
    // The second value is a signed 16-bit word, so 0xFFFF arrives as -1 and not as 65535.
    Deliver(*m_mode,
            Bytes(10, PACKET_ZC_ACTOR_MESSAGE_144).U32(2, kActorId).U16(6, 5).U16(8, 0xFFFF).b);
    ASSERT_EQ(actor->Count(AM_DASH), 1);
    EXPECT_EQ(actor->Last(AM_DASH)->a, 5);
    EXPECT_EQ(actor->Last(AM_DASH)->b, -1);
}

TEST_F(ActorPacketsTest, TheProgressBarMarksItsAnswerDue) {
    g_session.m_progressBarFlag = 0;
    Deliver(*m_mode, Bytes(10, PACKET_ZC_PROGRESS_START).U32(6, 3).b);
    EXPECT_EQ(g_session.m_progressBarFlag, 1);
    // The fixture's cleanup doesn't touch this flag, so the test clears it itself.
    g_session.m_progressBarFlag = 0;
}

} // namespace
