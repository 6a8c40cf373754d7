// The actor core: sprite jobs, disguises, status effects, the hit queue, fade-out, guild info
// and AI records.

#include "actor_scene.h"

#include <algorithm>
#include <deque>

#include "actors/game_actor.h"
#include "effects/byid/vel_effect.h"
#include "session/game_session.h"

namespace {

// Sets up single actors, calls one operation at a time and compares their fields, or the messages
// they send themselves, with tables of expected values. RecordingActor notes what arrives and
// passes messages on to CGameActor, so the order of the core's own messages can be read back. Most
// actors are locals outside the world; the last test hands one to the world to see its deletion.
// The session is global, so values a test puts there last beyond it unless they are put back.
struct SentMsg {
    CGameObject* sender;
    int message;
    intptr_t a;
};

// An actor that records the messages it gets before handling them.
class RecordingActor : public CGameActor {
public:
    // Noting comes before handling, so messages sent while one is handled stand after it in the
    // list.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        m_sent.push_back({sender, message, a});
        return CGameActor::SendMsg(sender, message, a, b, c, d);
    }
    // The base version is not called: the job is only noted and no sprite is set.
    void SetBodySprite(int job) override { m_bodies.push_back(job); }
    std::vector<SentMsg> m_sent;
    std::vector<int> m_bodies;
};

class GameActorTest : public ActorSceneTest {};

TEST_F(GameActorTest, SpriteJobsFollowTheOptionBits) {
    struct Row {
        int job;
        uint32_t bits;
        int sprite;
        int ofJob; // SpriteJobOfJob
    };
    // Turns bit numbers into a mask: b({5, 12}) gives 0x20 | 0x1000, which is 0x1020.
    auto b = [](std::initializer_list<int> bits) {
        uint32_t v = 0;
        for (int n : bits)
            v |= 1u << n;
        return v;
    };
    // The two results differ where a bit changes only the actor's own sprite: job 7 with bits 5
    // and 12 shows 22, while SpriteJobOfJob still gives 13. Bits can also cancel: 4054 with bit 16
    // shows 26, but adding bit 15 brings back 4054. Job 1002 ignores the bits it is given.
    const Row rows[] = {
        {7, b({5}), 13, 13},
        {7, b({5, 12}), 22, 13},
        {4054, b({12}), 22, 4054},
        {4054, b({16}), 26, 4054},
        {4054, b({15, 16}), 4054, 4054},
        {4054, b({18}), 27, 4054},
        {4054, b({19, 23}), 4080, 4080},
        {4054, b({23, 24}), 4088, 4088},
        {4060, b({26}), 4095, 4095},
        {4047, b({15}), 4048, 4048},
        {4096, b({19}), 4109, 4109},
        {4098, b({21}), 4111, 4111},
        {4100, b({22}), 4112, 4112},
        {4066, b({5}), 4082, 4082},
        {1002, b({5, 19}), 1002, 1002},
    };
    for (const Row& r : rows) {
        CGameActor a;
        // The field is written directly because SetJob may store a different job from the one
        // given.
        a.m_job = r.job;
        a.m_effectState = r.bits;
        EXPECT_EQ(a.SpriteJobOf(), r.sprite) << r.job << " " << r.bits;
        EXPECT_EQ(CGameActor::SpriteJobOfJob(r.job, r.bits), r.ofJob) << r.job << " " << r.bits;
    }
}

TEST_F(GameActorTest, SetJobStoresTheJobAStoredSpriteJobComesFrom) {
    struct Row {
        int given, stored;
    };
    // The first five rows are sprite jobs that must be turned back to their base job. The last two
    // are already base jobs and stay as they are.
    for (Row r : {Row{4080, 4054}, Row{4095, 4060}, Row{13, 7}, Row{4112, 4100}, Row{4048, 4047},
                  Row{4054, 4054}, Row{1002, 1002}}) {
        RecordingActor a;
        a.SetJob(r.given);
        EXPECT_EQ(a.m_job, r.stored) << r.given;
        ASSERT_EQ(a.m_bodies.size(), 1u);
        EXPECT_EQ(a.m_bodies[0], r.stored);
    }
    CGameActor a;
    // The round trip: 4080 is stored as 4054, and bit 19 turns it into 4080 again for drawing.
    a.m_effectState = 1u << 19;
    a.SetJob(4080);
    EXPECT_EQ(a.SpriteJobOf(), 4080);
}

TEST_F(GameActorTest, DisguisesShowInTheirOrder) {
    CGameActor a;
    a.m_gid = 5;
    EXPECT_EQ(a.GetDisguiseId(), -1);
    a.m_disguise[0] = 100;
    EXPECT_EQ(a.GetDisguiseId(), 100);
    a.m_disguise[2] = 300;
    a.m_disguise[1] = 200;
    // The highest filled slot wins, not the latest written: slot 1 was set after slot 2, yet 300
    // shows. The direct disguise below beats all three slots.
    EXPECT_EQ(a.GetDisguiseId(), 300);
    a.m_disguiseDirect = 400;
    EXPECT_EQ(a.GetDisguiseId(), 400);
    // The local player's come from the session.
    m_player.m_disguise[2] = 999;
    g_session.m_jobOverrides[1] = 50;
    EXPECT_EQ(m_player.GetDisguiseId(), 50);
    RecordingActor p;
    // The player's id makes this actor the local one, so SetDisguise writes to the session and
    // leaves the actor's own slot at -1.
    p.m_gid = kPlayerId;
    p.SetDisguise(77, 0);
    EXPECT_EQ(g_session.m_jobOverrides[0], 77);
    EXPECT_EQ(p.m_disguise[0], -1);
    EXPECT_EQ(p.m_bodies.back(), 77);
    // The session outlives the test, and -1 means no disguise, so later tests start without one.
    g_session.m_jobOverrides[0] = g_session.m_jobOverrides[1] = -1;
    EXPECT_EQ(CGameActor::GetDisguiseKindOfStatus(651), 1);
    EXPECT_EQ(CGameActor::GetDisguiseKindOfStatus(665), 2);
    EXPECT_EQ(CGameActor::GetDisguiseKindOfStatus(652), 0);
}

TEST_F(GameActorTest, TheHeightMarkOnlyRisesOrResets) {
    CGameActor a;
    a.SetSpriteHeightMark(9);
    a.SetSpriteHeightMark(5);
    EXPECT_EQ(a.m_spriteHeightMark, 9);
    a.SetSpriteHeightMark(0);
    EXPECT_EQ(a.m_spriteHeightMark, 0);
    a.SetSpriteHeightMark(3);
    // A negative mark is taken although it is lower than 3. Only a lower positive mark, like the 5
    // after the 9, is ignored.
    a.SetSpriteHeightMark(-2);
    EXPECT_EQ(a.m_spriteHeightMark, -2);
    a.SetDisguiseDirect(10);
    EXPECT_EQ(a.m_spriteHeightMark, 0);
}

TEST_F(GameActorTest, RemoveStatusEffectsEndsTheEffectsInItsOrder) {
    RecordingActor a;
    a.m_auraMark = 99;
    a.RemoveStatusEffects();
    EXPECT_EQ(a.m_auraMark, 0);
    std::vector<std::pair<bool, intptr_t>> ends;
    for (const SentMsg& m : a.m_sent) {
        EXPECT_EQ(m.message, AM_END_EFFECT);
        ends.push_back({m.sender == &a, m.a});
    }
    // Comparing whole lists checks order, repeats and sender together. Effect 200 is ended twice,
    // once with the actor as sender and once without, and 362 and 202 are each ended twice in a
    // row.
    const std::vector<std::pair<bool, intptr_t>> expected = {
        {true, 200},  {true, 976},  {true, 977},  {true, 978},  {true, 979},  {false, 757},
        {false, 880}, {false, 881}, {false, 200}, {false, 397}, {false, 398}, {false, 362},
        {false, 362}, {false, 201}, {false, 202}, {false, 202}};
    EXPECT_EQ(ends, expected);
}

TEST_F(GameActorTest, ClearingStatusSlotsEndsTheKindsEffect) {
    struct Row {
        int kind;
        intptr_t effect; // 0: none
    };
    // The effects do not run in step with the kinds: 971 ends 737 and 972 ends 736. Kind 974 ends
    // no effect but still clears the slots.
    for (Row r : {Row{970, 735}, Row{971, 737}, Row{972, 736}, Row{973, 738}, Row{974, 0}}) {
        RecordingActor a;
        std::fill(std::begin(a.m_statusSlots), std::end(a.m_statusSlots), 3);
        a.ClearStatusSlotsByKind(r.kind);
        if (r.effect) {
            ASSERT_EQ(a.m_sent.size(), 1u);
            EXPECT_EQ(a.m_sent[0].a, r.effect);
        } else {
            EXPECT_TRUE(a.m_sent.empty());
        }
        for (int v : a.m_statusSlots)
            EXPECT_EQ(v, 0);
    }
}

TEST_F(GameActorTest, DueHitsAreDeliveredWhateverWaitsBeforeThem) {
    RecordingActor a;
    // The third argument is the due time. This hit is 500 ms ahead of the clock and the next one
    // is already overdue, so a loop that stopped at the first waiting hit would never reach the
    // second.
    a.m_hitQueue.push_back(CGameActor::MakeHitRecord(26, 10, 100500, 1, 2, 0, 0, 0, 0, 0, 1.0f));
    a.m_hitQueue.push_back(CGameActor::MakeHitRecord(39, 0, 99000, 1, 2, 3, 4, 5, 6, 7, 0.5f));
    // The landings send the actor further messages of their own; the queue's are the hits.
    auto delivered = [&] {
        std::vector<int> hits;
        for (const SentMsg& sent : a.m_sent)
            if (sent.message == 26 || sent.message == 39)
                hits.push_back(sent.message);
        return hits;
    };
    a.ProcessHitQueue();
    EXPECT_EQ(delivered(), std::vector<int>({39}));
    ASSERT_EQ(a.m_hitQueue.size(), 1u);
    EXPECT_EQ(a.m_hitQueue.front().message, 26);
    // The clock now equals the due time exactly, and that already counts as due.
    m_clock.Advance(500);
    a.ProcessHitQueue();
    EXPECT_EQ(delivered(), std::vector<int>({39, 26}));
    EXPECT_TRUE(a.m_hitQueue.empty());
    // Each of the first ten arguments equals its own position, so a swapped field would show. The
    // flag is not an argument and starts at 0.
    const ActorHitInfo h = CGameActor::MakeHitRecord(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0.25f);
    EXPECT_EQ(h.targetId, 4u);
    EXPECT_EQ(h.attackerId, 5u);
    EXPECT_EQ(h.hurtFactor, 0.25f);
    EXPECT_EQ(h.flag, 0);
}

TEST_F(GameActorTest, FadeOutEndsTheActorAfterHalfASecond) {
    CGameActor a;
    a.m_gid = 5;
    a.StartFadeOut();
    EXPECT_EQ(a.m_gid, 0xFFFFFFFFu);
    EXPECT_EQ(a.m_hasShadow, 0);
    EXPECT_TRUE(a.UpdateFadeOut());
    EXPECT_EQ(a.m_color.a, 255);
    // The fade lasts 510 ms. After 410 ms, 100 of 510 are left, and 255 * 100 / 510 is 50.
    m_clock.Advance(410);
    EXPECT_TRUE(a.ProcessState());
    EXPECT_EQ(a.m_color.a, 50);
    // This is 511 ms after the start, 1 ms past the end.
    m_clock.Advance(101);
    EXPECT_FALSE(a.ProcessState());
    EXPECT_FALSE(a.UpdateFadeOut());
}

TEST_F(GameActorTest, AFadeOutAcrossTheClockWrapEndsOnTime) {
    // Adding 510 ms (0x1FE) to 0xFFFFFF00 overflows 32 bits and leaves 0xFE. The end is then a
    // smaller number than the start, so a plain comparison of the two times would end the fade at
    // once.
    m_clock.Set(0xFFFFFF00u);
    CGameActor a;
    a.StartFadeOut();
    m_clock.Set(0x80); // its end is 0xFE
    EXPECT_TRUE(a.UpdateFadeOut());
    m_clock.Set(0x100);
    EXPECT_FALSE(a.UpdateFadeOut());
}

TEST_F(GameActorTest, GuildInfoAsksForAMissingEmblem) {
    CGameActor a;
    a.m_job = 1;
    a.SetGuildInfo(0, 3);
    EXPECT_EQ(a.m_guildId, 0);
    a.SetGuildInfo(12, 0);
    EXPECT_EQ(a.m_guildId, 12);
    EXPECT_EQ(a.m_emblemVersion, 0);
    EXPECT_TRUE(m_mode->m_pendingEmblemGuildIds.empty());
    // The guild is the same but the version is no longer 0, so its id joins the game mode's list
    // of emblems to ask for.
    a.SetGuildInfo(12, 4);
    EXPECT_EQ(a.m_emblemVersion, 4);
    EXPECT_EQ(m_mode->m_pendingEmblemGuildIds, std::deque<int>{12});
    CGameActor monster;
    // With this job the emblem version is not taken over and stays 0.
    monster.m_job = 1002;
    monster.SetGuildInfo(13, 4);
    EXPECT_EQ(monster.m_emblemVersion, 0);
}

TEST_F(GameActorTest, AICommandRecordsOfTheTwoKinds) {
    CGameActor a;
    AICommandMsg c;
    c.value[0] = 3;
    a.SetAICommand(c, 1);
    // The same message is reused, and the first record still reads 3 below, so the actor keeps a
    // copy.
    c.value[0] = 7;
    a.SetAIReservedCommand(c, 0);
    EXPECT_EQ(a.GetAICommand(1)->value[0], 3);
    EXPECT_EQ(a.GetAICommand(0)->value[0], 0);
    EXPECT_EQ(a.GetAIReservedCommand(0)->value[0], 7);
    EXPECT_EQ(a.GetAICommand(2), nullptr);
    a.SetAICommand(c, 5); // nothing
    // The record of kind 1 sits at index 2, so a kind is not an index into this array. The write
    // with kind 5 left it alone.
    EXPECT_EQ(a.m_aiCommands[2].value[0], 3);
}

TEST_F(GameActorTest, ColourStepsStayInRangeUnlessLocked) {
    CGameActor a;
    a.m_color.a = 250;
    a.m_color.r = 5;
    // The steps come in the order alpha, red, green, blue. 250 + 10 stops at 255 and 5 - 10 stops
    // at 0.
    a.StepColor(10, -10, 0, 0);
    EXPECT_EQ(a.m_color.a, 255);
    EXPECT_EQ(a.m_color.r, 0);
    a.m_isColorLocked = 1;
    a.StepColor(-100, 0, 0, 0);
    EXPECT_EQ(a.m_color.a, 255);
}

TEST_F(GameActorTest, TheActorTellsItsAttachedObjectsAndEffectsItIsGone) {
    g_session.isEffectOn = 1;
    // It is made with new because the world deletes it below. The attached object is a local, so
    // the actor must only tell it and never free it.
    auto* a = new CGameActor;
    m_world.m_objects.push_back(a);
    CVelEffect* e = a->StartEffectById(66, 0, 0, 0, 0);
    ASSERT_NE(e, nullptr);
    struct Attached : CRenderObject {
        intptr_t SendMsg(CGameObject*, int message, intptr_t, intptr_t, intptr_t,
                         intptr_t) override {
            if (message == AM_OWNER_GONE)
                ++told;
            return 0;
        }
        int told = 0;
    } attached;
    a->m_attachedList.push_back(&attached);
    a->m_attached[3] = &attached;
    // Detaching empties the numbered slot but leaves the entry in m_attachedList, which is how the
    // object is still told once.
    a->DetachRenderObject(&attached);
    EXPECT_EQ(a->m_attached[3], nullptr);
    m_world.DeleteObject(a);
    EXPECT_EQ(attached.told, 1);
    // The effect outlives its owner, so its link back has to be cleared or it would point at a
    // deleted actor.
    EXPECT_EQ(e->m_owner, nullptr);
}

} // namespace
