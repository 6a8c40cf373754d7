// Attacks and skills between real actors in a world: the hit records they queue, when the hits
// land and what a landing shows, the damage numbers, the skill visuals on actors and on cells.

#include "combat_scene.h"

#include <climits>

#include "actors/msg_effect.h"
#include "app/mode_messages.h"
#include "effects/byid/effect_lifetime.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "support/heard_effect_messages.h"

namespace {

// One monster attacks another from the next cell, with the clock standing at 100000. Tests send a
// packet record to the attacker and then read the target's queue, where every hit waits with its
// due time until the clock reaches it.
class AttackTest : public CombatSceneTest {
protected:
    void SetUp() override {
        CombatSceneTest::SetUp();
        // The skill tests compare queued hits with what the session's tables answer, so the tables
        // have to be filled before any record is sent.
        g_session.InitSkillEffectTables();
        m_attacker = AddActor(2001, 1002, 5, 5);
        m_target = AddActor(2002, 1003, 6, 5);
    }
    // The two times are the neutral ones: 432 gives an attack factor of 1 and 288 a hurt factor of
    // 1, so neither alters the timing a test works out.
    ActorAttackInfo Attack(int damage, int type, int hits) const {
        ActorAttackInfo r;
        r.damage = damage;
        r.actionType = type;
        r.targetId = int32_t(m_target->m_gid);
        r.hitCount = hits;
        r.attackMotionTime = 432;
        r.hurtMotionTime = 288;
        return r;
    }
    // The record travels as an address inside a message argument, so it has to stay alive until
    // SendMsg returns.
    void Send(CGameActor* actor, int message, const void* record, intptr_t b = 0) {
        actor->SendMsg(nullptr, message, reinterpret_cast<intptr_t>(record), b, 0, 0);
    }
    // The numbers the target was told to show: (number, colour, kind).
    std::vector<CombatActor::Msg> Numbers(const CombatActor* actor) const {
        return actor->Received(AM_DAMAGE_NUMBER);
    }
    // Collects the digit objects really hanging on the actor, in the order they were attached.
    // Numbers above only lists the requests, and a request may produce no digit at all.
    std::vector<CMsgEffect*> Digits(const CGameActor* actor) const {
        std::vector<CMsgEffect*> digits;
        for (CRenderObject* o : actor->m_attachedList)
            if (auto* d = dynamic_cast<CMsgEffect*>(o))
                digits.push_back(d);
        return digits;
    }

    CombatActor* m_attacker = nullptr;
    CombatActor* m_target = nullptr;
};

// The damage is split by whole division: 100 over 3 hits gives 33 each, with running totals 33, 66
// and 99. The remainder of 1 is dropped and not added to a hit.
TEST_F(AttackTest, AMultiHitAttackQueuesItsHitsAtTheIntervalWithRunningTotals) {
    GiveAttackActions(*m_attacker, 3);
    const ActorAttackInfo r = Attack(100, 8, 3);
    Send(m_attacker, AM_ATTACK, &r);
    EXPECT_EQ(m_attacker->m_state, 2);
    // Worked out after the attack was sent, because the attack sets the motion and its speed. The
    // product is cut to a whole number first, and a frame counts as 24 on the clock.
    const uint32_t delay =
        uint32_t(int(m_attacker->m_attackMotion * m_attacker->m_motionSpeed * 24));
    EXPECT_GT(delay, 0u);
    ASSERT_EQ(m_target->m_hitQueue.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const ActorHitInfo& h = m_target->m_hitQueue[size_t(i)];
        EXPECT_EQ(h.value, 33);
        EXPECT_EQ(h.dueTime, 100000 + delay + 200u * uint32_t(i));
        EXPECT_EQ(h.message, AM_HIT_TOTAL);
        EXPECT_EQ(h.total, 33 * (i + 1));
        EXPECT_EQ(h.attackerId, 2001u);
        EXPECT_EQ(h.targetId, 2002u);
        EXPECT_FLOAT_EQ(h.hurtFactor, 1.0f);
    }
    // Each landing shows the hit in white and the total in yellow over the monster.
    Run(delay + 500);
    // The last hit falls due at delay + 400, so the run of delay + 500 passes all three landings.
    EXPECT_TRUE(m_target->m_hitQueue.empty());
    const std::vector<CombatActor::Msg> numbers = Numbers(m_target);
    ASSERT_EQ(numbers.size(), 6u);
    // Each landing sends two numbers, so hit i is at 2i with kind 21 and its total at 2i + 1 with
    // kind 22.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(numbers[size_t(2 * i)].a, 33);
        EXPECT_EQ(uint32_t(numbers[size_t(2 * i)].b), 0xFFFFFFFFu);
        EXPECT_EQ(numbers[size_t(2 * i)].c, 21);
        EXPECT_EQ(numbers[size_t(2 * i + 1)].a, 33 * (i + 1));
        EXPECT_EQ(uint32_t(numbers[size_t(2 * i + 1)].b), 0xFFFFFF00u);
        EXPECT_EQ(numbers[size_t(2 * i + 1)].c, 22);
    }
}

// Covers how many records an attack queues and how much each carries. Types 8 and 9 split the
// damage by the hit count, types 0, 4, 10 and 11 queue one hit whatever the count, and types 5, 12
// and -1 queue none.
TEST_F(AttackTest, HitCountsAndTypes) {
    struct Row {
        int count, type, damage;
        size_t queued;
        int perHit;
    };
    // A count of 36 still splits, 72 into 36 hits of 2, while 40 falls back to one hit with the
    // full damage. Zero and negative counts also become one hit, so the division never sees them,
    // and INT_MIN must pass through unchanged.
    const Row rows[] = {
        {3, 8, 100, 3, 33},
        {40, 8, 100, 1, 100},
        {36, 9, 72, 36, 2},
        {0, 9, 10, 1, 10},
        {-5, 8, 10, 1, 10},
        {3, 0, 90, 1, 90},
        {INT_MIN, 8, INT_MIN, 1, INT_MIN},
        {2, 4, 10, 1, 10},
        {2, 10, 10, 1, 10},
        {2, 11, 10, 1, 10},
        {2, 5, 10, 0, 0},
        {2, 12, 10, 0, 0},
        {2, -1, 10, 0, 0},
    };
    for (const Row& row : rows) {
        // The target is shared by all rows and the clock stands still, so nothing lands between
        // them and the old records must be removed by hand.
        m_target->m_hitQueue.clear();
        const ActorAttackInfo r = Attack(row.damage, row.type, row.count);
        Send(m_attacker, AM_ATTACK, &r);
        ASSERT_EQ(m_target->m_hitQueue.size(), row.queued) << row.count << " " << row.type;
        // An empty queue has no front to read, so rows that queue nothing stop at the size check.
        if (row.queued) {
            EXPECT_EQ(m_target->m_hitQueue.front().value, row.perHit);
        }
    }
    // The landing message and the hit effect by type.
    const std::pair<int, int> landings[] = {
        {0, AM_HIT}, {4, AM_HIT_STILL}, {9, AM_HIT_STILL}, {10, AM_HIT_YELLOW}, {11, AM_HIT_ZERO}};
    // The attack's type picks the message sent at landing: 4 and 9 share one, and 10 is the only
    // type here that brings a hit effect of its own.
    for (const auto& [type, message] : landings) {
        m_target->m_hitQueue.clear();
        const ActorAttackInfo r = Attack(10, type, 1);
        Send(m_attacker, AM_ATTACK, &r);
        ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
        EXPECT_EQ(m_target->m_hitQueue[0].message, message) << type;
        EXPECT_EQ(m_target->m_hitQueue[0].hitEffect, type == 10 ? 1 : -1);
        EXPECT_EQ(m_target->m_hitQueue[0].secondEffect, 0);
    }
}

TEST_F(AttackTest, TypesThatOnlyChangeTheMotion) {
    const std::pair<int, int> rows[] = {{1, 5}, {2, 6}, {3, 0}};
    for (const auto& [type, state] : rows) {
        // A new attacker per row, so the state checked cannot be left over from the row before.
        CombatActor* a = AddActor(3000 + uint32_t(type), 1002);
        const ActorAttackInfo r = Attack(10, type, 1);
        Send(a, AM_ATTACK, &r);
        EXPECT_EQ(a->m_state, state) << type;
        EXPECT_TRUE(m_target->m_hitQueue.empty());
    }
}

// The factor is the time divided by 432 and never above 1: 216 gives 0.5, 600 is held at 1, and 0
// gives 0.
TEST_F(AttackTest, AttackTimesSetBothFactors) {
    const std::pair<int, float> rows[] = {{600, 1.0f}, {432, 1.0f}, {216, 0.5f}, {0, 0.0f}};
    for (const auto& [ms, factor] : rows) {
        m_attacker->SetAttackSpeed(ms);
        EXPECT_FLOAT_EQ(m_attacker->m_attackFactor, factor) << ms;
        EXPECT_FLOAT_EQ(m_attacker->m_modifyFactor, factor) << ms;
        // The attack's own motion takes the factor up into its speed.
        ActorAttackInfo r = Attack(10, 0, 1);
        // The record carries the same time that was set directly, so the attack arrives at the
        // same attack factor. The modify factor, however, is back at 1 afterwards, which keeps it
        // from being applied a second time.
        r.attackMotionTime = ms;
        Send(m_attacker, AM_ATTACK, &r);
        EXPECT_FLOAT_EQ(m_attacker->m_attackFactor, factor) << ms;
        EXPECT_FLOAT_EQ(m_attacker->m_modifyFactor, 1.0f) << ms;
    }
}

// The extra wait depends on the attacker's job and comes on top of the motion's delay. At 24 a
// frame the extras are 8, 38 and 17 frames: 192, 912 and 408.
TEST_F(AttackTest, SomeMonstersLandTheirHitsLater) {
    const std::pair<int, uint32_t> rows[] = {{1002, 0},   {1016, 192}, {1420, 192}, {1285, 912},
                                             {1830, 912}, {1286, 408}, {1287, 408}, {1829, 408}};
    for (const auto& [job, extra] : rows) {
        m_target->m_hitQueue.clear();
        CombatActor* a = AddActor(4000 + uint32_t(job), job);
        const ActorAttackInfo r = Attack(10, 0, 1);
        Send(a, AM_ATTACK, &r);
        const uint32_t delay = uint32_t(int(a->m_attackMotion * a->m_motionSpeed * 24));
        ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
        EXPECT_EQ(m_target->m_hitQueue[0].dueTime, 100000 + delay + extra) << job;
    }
}

TEST_F(AttackTest, AnActionFileOfEndlessDelayLandsTheHitAtOnce) {
    // The product 3 * 1e30 * 24 does not fit an int, and converting such a float is undefined, so
    // the delay must be caught beforehand and become 0. The ordinary case below is 3 * 2 * 24 =
    // 144.
    m_attacker->m_attackMotion = 3.0f;
    m_attacker->m_motionSpeed = 1e30f;
    EXPECT_EQ(m_attacker->AttackFrameDelay(), 0);
    m_attacker->m_motionSpeed = 2.0f;
    EXPECT_EQ(m_attacker->AttackFrameDelay(), 144);
}

// For this attacker of job 1 the two right-hand hits of 30 come 100 apart, and the second hand's 7
// follows 250 after the last of them. Its total goes on from theirs, 60 + 7 = 67.
TEST_F(AttackTest, TheLeftHandHitsLandAfterTheRightHand) {
    CombatActor* fighter = AddActor(2100, 1);
    ActorAttackInfo r = Attack(60, 8, 2);
    r.secondDamage = 7;
    Send(fighter, AM_ATTACK, &r);
    const uint32_t land =
        100000 + uint32_t(int(fighter->m_attackMotion * fighter->m_motionSpeed * 24));
    ASSERT_EQ(m_target->m_hitQueue.size(), 3u);
    EXPECT_EQ(m_target->m_hitQueue[0].dueTime, land);
    EXPECT_EQ(m_target->m_hitQueue[1].dueTime, land + 100);
    EXPECT_EQ(m_target->m_hitQueue[1].total, 60);
    EXPECT_EQ(m_target->m_hitQueue[2].dueTime, land + 350);
    EXPECT_EQ(m_target->m_hitQueue[2].value, 7);
    EXPECT_EQ(m_target->m_hitQueue[2].total, 67);
    // Totals of packet damages stay within an int.
    m_target->m_hitQueue.clear();
    // With one right-hand hit the total of the second record would be INT_MAX + INT_MAX. It has to
    // stop at INT_MAX, since signed overflow is undefined.
    r.damage = r.secondDamage = INT_MAX;
    r.hitCount = 1;
    Send(fighter, AM_ATTACK, &r);
    ASSERT_EQ(m_target->m_hitQueue.size(), 2u);
    EXPECT_EQ(m_target->m_hitQueue[1].total, INT_MAX);
    // The record is built anew to get rid of the extreme values before it goes to the monster.
    r = Attack(60, 8, 2);
    r.secondDamage = 7;
    // A monster's second damage is not shown as a second hand.
    m_target->m_hitQueue.clear();
    Send(m_attacker, AM_ATTACK, &r);
    EXPECT_EQ(m_target->m_hitQueue.size(), 2u);
}

TEST_F(AttackTest, AnAttackEndsARunningCast) {
    m_attacker->m_isCastStarted = 1;
    const ActorAttackInfo r = Attack(10, 0, 1);
    // Has to exist before the attack is sent, because the message to the ending cast's effect goes
    // out during that call.
    const HeardEffectMessages heard;
    Send(m_attacker, AM_ATTACK, &r);
    const StartedEffect* end = FindStarted(m_attacker, 131);
    ASSERT_NE(end, nullptr);
    // The cast's end is told to follow the attacker.
    EXPECT_TRUE(heard.Told(end->effect, m_attacker, kEffectMsgFollow));
    EXPECT_EQ(m_attacker->m_isCastStarted, 0);
    // An attack on itself neither poses nor sounds its hit.
    CombatActor* self = AddActor(2300, 1002);
    ActorAttackInfo own = Attack(10, 0, 1);
    // The hit is queued all the same, but with second effect -2, the value for which a landing
    // gives neither flash nor sound.
    own.targetId = 2300;
    Send(self, AM_ATTACK, &own);
    EXPECT_EQ(self->m_state, 0);
    ASSERT_EQ(self->m_hitQueue.size(), 1u);
    EXPECT_EQ(self->m_hitQueue[0].secondEffect, -2);
}

// A pose travels through the hit queue like a hit, but the actor queues it on itself, so that
// later blows of a skill can repeat the attack motion at their own times.
TEST_F(AttackTest, AQueuedPoseAttacksWithoutATarget) {
    GiveAttackActions(*m_attacker, 4);
    // After the message come the value, the due time, the target, the attacker, the hit cell's x
    // and y, the hit effect, the second effect, the total and the hurt factor. Cell and effect
    // values of -1 stand for none.
    ActorHitInfo pose =
        CGameActor::MakeHitRecord(AM_ATTACK_POSE, 5, 100000, 2001, 2001, -1, -1, -1, 122, 1, 1);
    Send(m_attacker, AM_QUEUE_HIT, &pose);
    // Called directly, so that the record, which is due now, is delivered without moving the
    // clock. The motion's start time is then exactly 100000.
    m_attacker->ProcessHitQueue();
    EXPECT_EQ(m_attacker->m_state, 2);
    EXPECT_EQ(m_attacker->m_attackMotion, 4.0f);
    EXPECT_EQ(m_attacker->m_curMotion, 4);
    EXPECT_EQ(m_attacker->m_motionStartTime, 100000u);
    EXPECT_TRUE(m_attacker->m_hitQueue.empty());
}

TEST_F(AttackTest, WithoutATargetTheMotionRunsAndNoHitIsSent) {
    ActorAttackInfo r = Attack(10, 0, 1);
    // No actor has this id. The attacker must still play its motion, and the hit must not end up
    // on a bystander.
    r.targetId = 99999;
    Send(m_attacker, AM_ATTACK, &r);
    EXPECT_EQ(m_attacker->m_state, 2);
    EXPECT_TRUE(m_target->m_hitQueue.empty());
    // Turned toward the point mirrored through the attacker, away from the player at the origin.
    EXPECT_NEAR(m_attacker->m_roty,
                GetDirectionAngle(m_attacker->m_pos.x, m_attacker->m_pos.z, 2 * m_attacker->m_pos.x,
                                  2 * m_attacker->m_pos.z),
                0.01f);
}

TEST_F(AttackTest, ALandingHitWithTheNoNumberDamageStillSoundsAndHurts) {
    // The value -29999 is an exception among negative damages. The number message is still sent
    // but no digit appears, and the target goes to its hurt state, which other negative hits do
    // not cause.
    ActorHitInfo hit =
        CGameActor::MakeHitRecord(AM_HIT, -29999, 100000, 2002, 2001, -1, 5, 3, 0, 1, 0.5f);
    Send(m_target, AM_QUEUE_HIT, &hit);
    Run(24);
    EXPECT_EQ(Heard().size(), 1u);
    // The order matters: the hit effect 3 starts first, then the second effect 0.
    EXPECT_EQ(StartedOn(m_target), (std::vector<int>{3, 0}));
    EXPECT_EQ(m_target->m_state, 4);
    const auto numbers = Numbers(m_target);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].a, -29999);
    EXPECT_TRUE(Digits(m_target).empty());
    // Hit cell (-1, 5): the hurt slide stays where the target stands.
    EXPECT_FLOAT_EQ(m_target->m_knockbackX, m_target->m_pos.x);
    EXPECT_FLOAT_EQ(m_target->m_knockbackZ, m_target->m_pos.z);
}

// The slide's end is the hit cell converted by the game mode, so the test compares with the mode's
// own answer for cell (8, 5). The message is sent directly and takes effect without passing
// through the queue.
TEST_F(AttackTest, TheHurtSlideGoesToTheHitCell) {
    ActorHitInfo hit =
        CGameActor::MakeHitRecord(AM_HIT, 5, 100000, 2002, 2001, 8, 5, -1, 0, 1, 0.5f);
    Send(m_target, AM_HIT, &hit);
    float x = 0, z = 0;
    m_mode->CellToWorld(8, 5, x, z);
    EXPECT_FLOAT_EQ(m_target->m_knockbackX, x);
    EXPECT_FLOAT_EQ(m_target->m_knockbackZ, z);
    EXPECT_EQ(m_target->m_createTime, 100000u);
    EXPECT_EQ(m_target->m_useOverrideColor, 1);
}

// Each row sends one landing message to a fresh actor and lists the numbers the actor must then
// tell itself to show, in order, each as value, colour and kind.
TEST_F(AttackTest, LandingRowsOfTheDamageNumber) {
    struct Row {
        int job;
        int message;
        int damage, total, flag;
        std::vector<std::pair<int64_t, std::pair<uint32_t, int>>> numbers;
        int extra; // a further message the target sends itself, 0 for none
    };
    // Negative damage is shown by its size, 40 for -40. INT_MIN has no positive counterpart in an
    // int, so it becomes INT_MAX. The flag changes the colour only, and job 4001 gets the single
    // hit in red where job 1003 gets hit and total.
    const Row rows[] = {
        {1003, AM_HIT, -40, 1, 0, {{40, {114u, 0}}}, 0},
        {1003, AM_HIT_YELLOW, 40, 1, 0, {{40, {0xFFFFFF00u, 16}}}, AM_MARK12},
        {1003, AM_HIT_TOTAL_MARK, 40, 90, 0, {{90, {0xFFFFFFFFu, 22}}}, AM_BLUE_MARK},
        {1003, AM_HIT_TOTAL_PLAIN, 40, 90, 0, {{90, {0xFFFFFFFFu, 22}}}, 0},
        {1003, AM_HIT_TOTAL, 40, 90, 1, {{40, {0xFF1E90FFu, 21}}, {90, {0xFF1E90FFu, 22}}}, 0},
        {1003, AM_HIT, 40, 1, 0, {{40, {0xFFFFFFFFu, 14}}}, 0},
        {1003, AM_HIT, 40, 1, 1, {{40, {0xFF1E90FFu, 14}}}, 0},
        {4001, AM_HIT_TOTAL, 40, 90, 0, {{40, {0xFFFF0000u, 14}}}, 0},
        {1003, AM_HIT, INT_MIN, 1, 0, {{INT_MAX, {114u, 0}}}, 0},
    };
    for (const Row& row : rows) {
        // Rows of one job share an id, so the test keeps to the returned pointer and never looks
        // the actor up.
        CombatActor* t = AddActor(5000 + uint32_t(row.job), row.job);
        ActorHitInfo hit = CGameActor::MakeHitRecord(row.message, row.damage, 100000, t->m_gid,
                                                     2001, -1, -1, -1, 0, row.total, 1);
        // MakeHitRecord has no argument for the flag, so it is set afterwards.
        hit.flag = row.flag;
        Send(t, row.message, &hit);
        const auto numbers = Numbers(t);
        ASSERT_EQ(numbers.size(), row.numbers.size()) << row.message;
        for (size_t i = 0; i < numbers.size(); ++i) {
            EXPECT_EQ(numbers[i].a, row.numbers[i].first) << row.message;
            EXPECT_EQ(uint32_t(numbers[i].b), row.numbers[i].second.first) << row.message;
            EXPECT_EQ(numbers[i].c, row.numbers[i].second.second) << row.message;
        }
        if (row.extra) {
            EXPECT_EQ(t->Received(row.extra).size(), 1u) << row.message;
        }
        // A negative hit does not hurt.
        EXPECT_EQ(t->m_state, row.damage < 0 ? 0 : 4) << row.message;
        t->m_dieWhenQueueEmpty = 0;
    }
}

// Which sound is heard depends on both sides: a player's weapon decides it when a monster is hit,
// and the player's own job decides it when a monster hits the player.
TEST_F(AttackTest, HitSoundsByAttackerAndTarget) {
    // A monster hit by a player's weapon, a player hit by a monster, a skill hit.
    CombatActor* player = AddActor(2200, 1, 4, 5);
    player->m_weapon = 2;
    ActorHitInfo hit =
        CGameActor::MakeHitRecord(AM_HIT, 5, 100000, 2002, 2200, -1, -1, -1, 0, 1, 1);
    Send(m_target, AM_HIT, &hit);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, g_session.GetHitSoundName(2));
    // Sounds are placed relative to the world's player, who is the listener, so the expected place
    // is a difference and not a map position.
    EXPECT_FLOAT_EQ(Heard()[0].x, m_target->m_pos.x - m_world->m_player->m_pos.x);
    EXPECT_FLOAT_EQ(Heard()[0].y, 0.0f);
    Heard().clear();
    hit = CGameActor::MakeHitRecord(AM_HIT, 5, 100000, 2200, 2001, -1, -1, -1, 0, 1, 1);
    Send(player, AM_HIT, &hit);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, g_session.GetBodyHitSoundName(1));
    // Second effect -2: no flash and no sound.
    Heard().clear();
    hit.secondEffect = -2;
    Send(player, AM_HIT, &hit);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(player->m_useOverrideColor, 0);
    // The skill hits colour the target.
    hit = CGameActor::MakeHitRecord(AM_SKILL_HIT, 5, 100000, 2002, 2001, -1, -1, -1, 198, 1, 1);
    Send(m_target, AM_SKILL_HIT, &hit);
    EXPECT_EQ(m_target->m_overrideColor, 0xFF042BA4u);
    // 122 turns the target instead of starting an effect.
    m_target->m_roty = 300.0f;
    hit.secondEffect = 122;
    Send(m_target, AM_HIT, &hit);
    EXPECT_FLOAT_EQ(m_target->m_roty, 30.0f);
}

// A hit of 0 shows no number over the target. The mark goes to the attacker instead, red for the
// player and white for the monster.
TEST_F(AttackTest, HitsWithoutDamageMarkTheAttacker) {
    CombatActor* player = AddActor(2200, 1, 4, 5);
    ActorHitInfo hit =
        CGameActor::MakeHitRecord(AM_HIT, 0, 100000, 2002, 2200, -1, -1, -1, 0, 1, 1);
    Send(m_target, AM_HIT, &hit);
    ASSERT_EQ(player->Received(AM_NO_DAMAGE_MARK).size(), 1u);
    EXPECT_EQ(uint32_t(player->Received(AM_NO_DAMAGE_MARK)[0].a), 0xFFFF0000u);
    // The same record is sent again with only the attacker changed, so the difference in colour
    // comes from the attacker alone.
    hit.attackerId = 2001;
    Send(m_target, AM_HIT, &hit);
    ASSERT_EQ(m_attacker->Received(AM_NO_DAMAGE_MARK).size(), 1u);
    EXPECT_EQ(uint32_t(m_attacker->Received(AM_NO_DAMAGE_MARK)[0].a), 0xFFFFFFFFu);
    EXPECT_TRUE(Numbers(m_target).empty());
    EXPECT_EQ(m_attacker->m_noDamageCount, 1);
    // A zero hit shows the mark of message 95 over the target itself.
    Send(m_target, AM_HIT_ZERO, &hit);
    EXPECT_EQ(m_target->Received(AM_MARK13).size(), 1u);
    // Without the option the attacker shows nothing.
    g_session.m_showNoDamageMark = 0;
    Send(m_target, AM_HIT, &hit);
    // The count is still 1: neither the zero hit above nor this one with the option off raised it.
    EXPECT_EQ(m_attacker->m_noDamageCount, 1);
    // The option lives in the global session and would otherwise carry over into later tests.
    g_session.m_showNoDamageMark = 1;
}

// Offsets are centred and 8 apart, beginning at 4 * (digits - 1): 42 gives 4 and -4. A number of
// seven digits gets only six objects, from 20 to -20, and zero or a negative number gets a single
// one in the middle.
TEST_F(AttackTest, DamageNumbersAreDigitsOverTheActor) {
    const std::pair<int, std::vector<int>> rows[] = {
        {1234567, {20, 12, 4, -4, -12, -20}}, {0, {0}}, {-5, {0}}, {42, {4, -4}}};
    for (const auto& [number, offsets] : rows) {
        // The id is built from the digit count and the number's low byte, which gives each row an
        // id of its own.
        CombatActor* t = AddActor(6000 + uint32_t(offsets.size()) + uint32_t(number & 0xFF), 1003);
        t->SendMsg(nullptr, AM_DAMAGE_NUMBER, number, 0xFFFFFFFF, 14, 0);
        const std::vector<CMsgEffect*> digits = Digits(t);
        ASSERT_EQ(digits.size(), offsets.size()) << number;
        for (size_t i = 0; i < digits.size(); ++i)
            EXPECT_EQ(digits[i]->m_digitOffset, offsets[i]) << number;
    }
    // The no-number value and the maps' attack rules show none.
    CombatActor* t = AddActor(6100, 1003);
    t->SendMsg(nullptr, AM_DAMAGE_NUMBER, -29999, 0xFFFFFFFF, 14, 0);
    m_world->m_attackFlag = 1;
    t->SendMsg(nullptr, AM_DAMAGE_NUMBER, 5, 0xFFFFFFFF, 14, 0);
    // Put back before the check, as the flag belongs to the shared world and would suppress later
    // numbers too.
    m_world->m_attackFlag = 0;
    EXPECT_TRUE(Digits(t).empty());
}

// Only numbers of kind 22 replace each other. 12 gives two digits and 5 of kind 14 gives one; 345
// then removes the first two and adds three, which leaves 1 + 3 = 4.
TEST_F(AttackTest, AKind22NumberReplacesTheOneShown) {
    m_target->SendMsg(nullptr, AM_DAMAGE_NUMBER, 12, 0xFFFFFFFF, 22, 0);
    m_target->SendMsg(nullptr, AM_DAMAGE_NUMBER, 5, 0xFFFFFFFF, 14, 0);
    const std::vector<CMsgEffect*> first = Digits(m_target);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_FLOAT_EQ(first[0]->m_zoom, 0.5f);
    m_target->SendMsg(nullptr, AM_DAMAGE_NUMBER, 345, 0xFFFFFFFF, 22, 0);
    const std::vector<CMsgEffect*> now = Digits(m_target);
    ASSERT_EQ(now.size(), 4u); // the kind-14 digit and three new ones
    // The kind-14 digit was third and has moved to the front. The same pointer shows that it was
    // left alone and not made again.
    EXPECT_EQ(now[0], first[2]);
    for (CMsgEffect* d : now)
        EXPECT_TRUE(std::find(m_world->m_objects.begin(), m_world->m_objects.end(), d) !=
                    m_world->m_objects.end());
    // The replaced digits left the world as well.
    EXPECT_EQ(std::count_if(m_world->m_objects.begin(), m_world->m_objects.end(),
                            [](CGameObject* o) { return dynamic_cast<CMsgEffect*>(o) != nullptr; }),
              4);
}

// Death must wait for hits that are already queued, or their numbers would land on a body. The
// message only sets a mark, and emptying the queue is what brings on the dead state.
TEST_F(AttackTest, AMonsterDeadWithQueuedHitsDiesWithTheLastOne) {
    m_target->m_gid = 1234;
    const ActorAttackInfo r = [&] {
        ActorAttackInfo a = Attack(20, 8, 2);
        a.targetId = 1234;
        return a;
    }();
    Send(m_attacker, AM_ATTACK, &r);
    ASSERT_EQ(m_target->m_hitQueue.size(), 2u);
    m_target->SendMsg(nullptr, AM_DEAD, 0, 0, 0, 0);
    EXPECT_NE(m_target->m_state, 3);
    EXPECT_EQ(m_target->m_dieWhenQueueEmpty, 1);
    // The body keeps its id but no id finds it, and the game mode forgot its cell.
    EXPECT_EQ(m_target->m_gid, 1234u);
    EXPECT_EQ(m_world->GetActor(1234), nullptr);
    EXPECT_EQ(m_mode->CountSent(MM_REMOVE_ACTOR_CELL, 1234), 1);
    // Read before the queue is processed, since delivering the first hit moves the second into its
    // place.
    const uint32_t first = m_target->m_hitQueue[0].dueTime;
    m_clock.Set(first);
    m_target->ProcessHitQueue();
    EXPECT_EQ(m_target->m_hitQueue.size(), 1u);
    EXPECT_NE(m_target->m_state, 3);
    // The second hit is due 200 after the first. It is the last one, so delivering it empties the
    // queue and the pending death happens in the same call.
    m_clock.Set(first + 200);
    m_target->ProcessHitQueue();
    EXPECT_EQ(m_target->m_state, 3);
    // Later packets with the id reach a new actor; the body says nothing more under it.
    CombatActor* next = AddActor(1234, 1002, 9, 9);
    EXPECT_EQ(m_world->GetActor(1234), next);
    // Drops the messages sent so far, so the counts below cover only what happens after the id has
    // passed to the new actor.
    m_mode->m_sent.clear();
    Run(5000);
    EXPECT_EQ(m_mode->CountSent(MM_REMOVE_ACTOR_CELL, 1234), 0);
    EXPECT_EQ(m_mode->CountSent(MM_SET_ACTOR_CELL, 1234), 0);
    EXPECT_EQ(m_world->GetActor(1234), next);
}

// The record at the front is due 500 later than the two behind it. The pump must go past it and
// deliver those two, not stop at the first that is not yet due.
TEST_F(AttackTest, ThePumpDeliversDueHitsInQueueOrder) {
    ActorHitInfo late =
        CGameActor::MakeHitRecord(AM_HIT, 5, 100500, 2002, 2001, -1, -1, -1, 0, 1, 1);
    ActorHitInfo due =
        CGameActor::MakeHitRecord(AM_HIT, 6, 100000, 2002, 2001, -1, -1, -1, 0, 1, 1);
    Send(m_target, AM_QUEUE_HIT, &late);
    Send(m_target, AM_QUEUE_HIT, &due);
    Send(m_target, AM_QUEUE_HIT, &due);
    m_target->ProcessHitQueue();
    ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
    EXPECT_EQ(m_target->m_hitQueue[0].value, 5);
    EXPECT_EQ(Numbers(m_target).size(), 2u);
    // The queue keeps its storage once warm.
    const size_t capacity = m_target->m_hitQueue.capacity();
    for (int i = 0; i < 3; ++i) {
        Send(m_target, AM_QUEUE_HIT, &due);
        m_target->ProcessHitQueue();
    }
    EXPECT_EQ(m_target->m_hitQueue.capacity(), capacity);
}

// ---- skills

class SkillTest : public AttackTest {
protected:
    // Built like Attack, with the same neutral times. The level defaults to 1 and matters only to
    // tests that pass another.
    ActorSkillInfo Skill(int id, int damage, int type, int hits, int level = 1) const {
        ActorSkillInfo r;
        r.skillId = id;
        r.damage = damage;
        r.actionType = type;
        r.targetId = int32_t(m_target->m_gid);
        r.level = level;
        r.hitCount = hits;
        r.attackMotionTime = 432;
        r.hurtMotionTime = 288;
        return r;
    }
    // Valid only after the skill was sent, since the cast is what sets the motion and speed it
    // reads.
    uint32_t Delay(const CGameActor* a) const {
        return uint32_t(int(a->m_attackMotion * a->m_motionSpeed * 24));
    }
};

// 500 over 5 hits gives 100 each, again 200 apart. Only the first hit carries the skill's own
// effect, so it is not started five times over.
TEST_F(SkillTest, AMultiHitSkillQueuesItsHitsWithTotals) {
    GiveAttackActions(*m_attacker, 2);
    const ActorSkillInfo r = Skill(5, 500, 8, 5);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &r);
    const uint32_t land = 100000 + Delay(m_attacker);
    ASSERT_EQ(m_target->m_hitQueue.size(), 5u);
    // The running total also travels as the second argument of the queue message, so it must agree
    // with the one in the record.
    const auto queued = m_target->Received(AM_QUEUE_HIT);
    ASSERT_EQ(queued.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const ActorHitInfo& h = m_target->m_hitQueue[size_t(i)];
        EXPECT_EQ(h.value, 100);
        EXPECT_EQ(h.dueTime, land + 200u * uint32_t(i));
        EXPECT_EQ(h.total, 100 * (i + 1));
        EXPECT_EQ(queued[size_t(i)].b, 100 * (i + 1));
        EXPECT_EQ(h.message, AM_HIT_TOTAL);
        EXPECT_EQ(h.secondEffect, i == 0 ? g_session.GetSkillHitEffect(5) : -1);
    }
}

// This skill has its own spacing of 280 instead of the usual 200, and the level of 9 in the record
// must not be used.
TEST_F(SkillTest, Skill56TakesItsHitCountAsLevelAndSpacesItsHits) {
    const ActorSkillInfo r = Skill(56, 300, 8, 3, 9);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &r);
    ASSERT_EQ(m_target->m_hitQueue.size(), 3u);
    EXPECT_EQ(m_target->m_hitQueue[1].dueTime - m_target->m_hitQueue[0].dueTime, 280u);
    EXPECT_EQ(m_target->m_hitQueue[2].dueTime - m_target->m_hitQueue[1].dueTime, 280u);
    // One hit carries the level as its total: the hit count, not the record's level.
    m_target->m_hitQueue.clear();
    const ActorSkillInfo one = Skill(56, 300, 8, 1, 9);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &one);
    ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
    EXPECT_EQ(m_target->m_hitQueue[0].total, 1);
}

TEST_F(SkillTest, TypeFiveSkills) {
    // Skill 28 only queues its hit; skill 11 runs the whole cast.
    const ActorSkillInfo heal = Skill(28, 40, 5, 1, 4);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &heal);
    ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
    EXPECT_EQ(m_target->m_hitQueue[0].message, AM_SKILL_HIT);
    EXPECT_EQ(m_target->m_hitQueue[0].total, 4);
    EXPECT_EQ(m_target->m_hitQueue[0].hitEffect, -1);
    EXPECT_EQ(m_target->m_hitQueue[0].secondEffect, -1);
    // Before any attack motion the frame is -1: the hit lands at once.
    EXPECT_EQ(m_target->m_hitQueue[0].dueTime, 100000u - 24u);
    // The caster neither moves nor shows anything for this skill, in contrast to skill 11 below.
    EXPECT_EQ(m_attacker->m_state, 0);
    EXPECT_TRUE(StartedOn(m_attacker).empty());
    m_target->m_hitQueue.clear();
    const ActorSkillInfo bolt = Skill(11, 40, 5, 1, 4);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &bolt);
    // The state is compared with the table's own motion for skill 11, so the test holds even if
    // the table's entry changes.
    int begin = 0, motion = 0;
    g_session.GetSkillBeginEffect(11, begin, motion);
    EXPECT_EQ(m_attacker->m_state, motion);
    ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
    EXPECT_EQ(m_target->m_hitQueue[0].message, AM_SKILL_HIT);
    EXPECT_EQ(m_target->m_hitQueue[0].hitEffect, 0);
    EXPECT_EQ(m_target->m_hitQueue[0].secondEffect, g_session.GetSkillHitEffect(11));
}

// The begin effect's level follows the number of hits. The record asks for 3 hits at level 2, and
// the effect gets neither.
TEST_F(SkillTest, BeginAndLaunchEffects) {
    const ActorSkillInfo r = Skill(5, 90, 6, 3, 2);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &r);
    int begin = 0, motion = 0;
    g_session.GetSkillBeginEffect(5, begin, motion);
    const StartedEffect* b = FindStarted(m_attacker, begin);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->effect->m_level, 1); // type 6 has one hit
    ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
    EXPECT_EQ(m_target->m_hitQueue[0].message, AM_SKILL_HIT_6);
    // Level -2 shows no begin effect.
    Started().clear();
    // Only the level differs from the first record, and the list of started effects was emptied,
    // so a begin effect found now could only come from this cast.
    const ActorSkillInfo quiet = Skill(5, 90, 6, 3, -2);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &quiet);
    EXPECT_EQ(FindStarted(m_attacker, begin), nullptr);
}

// Skill ids come from packets and may be anything, so a lookup must check both ends of the table
// before it indexes. The hits still land, 10 for each of the three, and only the effects fall
// away.
TEST_F(SkillTest, SkillIdsOutsideTheTablesHaveNoLaunchOrHitEffect) {
    for (int id : {-1, -3036, 3036, 100000, INT_MIN}) {
        m_target->m_hitQueue.clear();
        Started().clear();
        const ActorSkillInfo r = Skill(id, 30, 8, 3);
        Send(m_attacker, AM_SKILL_ON_ACTOR, &r);
        ASSERT_EQ(m_target->m_hitQueue.size(), 3u) << id;
        EXPECT_EQ(m_target->m_hitQueue[0].secondEffect, -1) << id;
        for (const StartedEffect& s : Started())
            EXPECT_GE(s.id, 0) << id;
    }
    EXPECT_EQ(EffectLifetime(-1), 0);
    // The count itself is the first id past the end, where a check off by one would show.
    EXPECT_EQ(EffectLifetime(kEffectLifetimeCount), 0);
}

// The hit is due 300 later than the motion alone would give, so the run below goes 400 past the
// motion's delay. The landing shows one number of kind 22, which is the total.
TEST_F(SkillTest, Skill415LandsLaterWithTheBlueMark) {
    const ActorSkillInfo r = Skill(415, 40, 8, 1);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &r);
    ASSERT_EQ(m_target->m_hitQueue.size(), 1u);
    EXPECT_EQ(m_target->m_hitQueue[0].dueTime, 100000 + Delay(m_attacker) + 300);
    EXPECT_EQ(m_target->m_hitQueue[0].message, AM_HIT_TOTAL_MARK);
    Run(Delay(m_attacker) + 400);
    EXPECT_EQ(m_target->Received(AM_BLUE_MARK).size(), 1u);
    const auto numbers = Numbers(m_target);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].a, 40);
    EXPECT_EQ(numbers[0].c, 22);
}

TEST_F(SkillTest, CasterExtras) {
    // Stored under the caster's id before the cast, which reads it to set the end of its scripted
    // motion at 100000 + 777.
    g_session.SetActorSkillDelay(int(m_attacker->m_gid), 777);
    const ActorSkillInfo r = Skill(263, 40, 8, 1);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &r);
    EXPECT_EQ(m_attacker->m_scriptStepDivisor, 4);
    EXPECT_EQ(m_attacker->m_scriptAction, 88);
    EXPECT_EQ(m_attacker->m_scriptEndFrame, 7);
    EXPECT_EQ(m_attacker->m_scriptEndTime, 100000u + 777u);
    // 273: the shake and the wave.
    Heard().clear();
    const ActorSkillInfo tiger = Skill(273, 40, 8, 1);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &tiger);
    EXPECT_EQ(m_mode->CountSent(MM_SHAKE_VIEW, intptr_t(m_attacker->m_gid)), 1);
    ASSERT_FALSE(Heard().empty());
    // The wave's name is held in code page 949, so the literal is converted before the two are
    // compared.
    EXPECT_EQ(Heard().back().name, CodePageLiteral("effect\\mon_맹룡과강.wav", 949));
    EXPECT_NE(FindStarted(m_attacker, 330), nullptr);
    // 272: an effect on the target and the later hits turn it.
    const ActorSkillInfo palm = Skill(272, 40, 8, 2);
    // The target's queue still holds the hits of the two skills before and would spoil the count
    // of 2.
    m_target->m_hitQueue.clear();
    Send(m_attacker, AM_SKILL_ON_ACTOR, &palm);
    EXPECT_NE(FindStarted(m_target, 262), nullptr);
    ASSERT_EQ(m_target->m_hitQueue.size(), 2u);
    // The second hit's effect is 122, which turns the target at landing instead of starting an
    // effect.
    EXPECT_EQ(m_target->m_hitQueue[1].secondEffect, 122);
    // 136: every later hit also poses the caster.
    m_target->m_hitQueue.clear();
    const ActorSkillInfo blows = Skill(136, 80, 8, 8);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &blows);
    // Eight hits give seven poses, because the first blow uses the motion the cast itself started.
    // The poses wait in the caster's queue and the hits in the target's.
    EXPECT_EQ(m_attacker->m_hitQueue.size(), 7u);
    EXPECT_EQ(m_attacker->m_hitQueue[0].message, AM_ATTACK_POSE);
    ASSERT_EQ(m_target->m_hitQueue.size(), 8u);
    EXPECT_EQ(m_target->m_hitQueue[6].hitEffect, 0);
    // Only the last of the eight differs in its hit effect, 1 where the seventh has 0.
    EXPECT_EQ(m_target->m_hitQueue[7].hitEffect, 1);
}

// Skill 129 sends out the companion in slot 0 and skill 2243 the one in slot 1, each by message
// 29. Checking both counts after the second cast shows that neither answers to the other's skill.
TEST_F(SkillTest, CompanionsFlyToTheTarget) {
    CombatActor falcon, cart;
    m_attacker->m_attached[0] = &falcon;
    m_attacker->m_attached[1] = &cart;
    const ActorSkillInfo blitz = Skill(129, 40, 8, 1);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &blitz);
    ASSERT_EQ(falcon.Received(29).size(), 1u);
    const ActorSkillInfo cannon = Skill(2243, 40, 8, 1);
    Send(m_attacker, AM_SKILL_ON_ACTOR, &cannon);
    EXPECT_EQ(cart.Received(29).size(), 1u);
    EXPECT_EQ(falcon.Received(29).size(), 1u);
    // Not for a ground skill object or nothing.
    ActorSkillInfo none = Skill(129, 40, 8, 1);
    none.targetId = 99999;
    Send(m_attacker, AM_SKILL_ON_ACTOR, &none);
    EXPECT_EQ(falcon.Received(29).size(), 1u);
    // Both companions live on this function's stack and do not belong to the world, so the caster
    // must forget them before they go out of scope.
    m_attacker->m_attached[0] = m_attacker->m_attached[1] = nullptr;
}

// ---- skills on cells

class CellSkillTest : public SkillTest {
protected:
    // The default cell (9, 9) is the one the position checks convert, so a test that relies on
    // them must cast there.
    void Cast(int skill, int level, int x = 9, int y = 9) {
        const CellSkillInfo r{skill, 0, x, y, level};
        Send(m_attacker, AM_SKILL_ON_CELL, &r);
    }
};

TEST_F(CellSkillTest, GroundLaunchersByTable) {
    struct Row {
        int skill, level;
        std::vector<int> launched;
    };
    // For 478 the level chooses the effect: 5, 7 and 10 give 497, 498 and 499. One skill may
    // launch several, as 2321 does, with 377 twice. Skill 484 and the negative id launch nothing.
    const Row rows[] = {
        {21, 1, {30}},   {69, 1, {91}},   {694, 1, {91}},   {89, 1, {89}},
        {478, 5, {497}}, {478, 7, {498}}, {478, 10, {499}}, {2321, 1, {885, 377, 377}},
        {484, 1, {}},    {-7, 1, {}}};
    for (const Row& row : rows) {
        m_mode->m_launched.clear();
        Cast(row.skill, row.level);
        std::vector<int> ids;
        for (const LaunchedEffect& l : m_mode->m_launched) {
            ids.push_back(l.id);
            // The launched effect is given 10 frames more than its own entry in the lifetime
            // table.
            EXPECT_EQ(l.lifetime, EffectLifetime(l.id) + 10);
            float x = 0, z = 0;
            m_mode->CellToWorld(9, 9, x, z);
            EXPECT_FLOAT_EQ(l.pos.x, x);
            EXPECT_FLOAT_EQ(l.pos.z, z);
        }
        EXPECT_EQ(ids, row.launched) << row.skill << " " << row.level;
    }
    // The variant of 89 lives as long as 89.
    g_session.m_effectVariant = 1;
    m_mode->m_launched.clear();
    Cast(89, 1);
    // Reset before the assertion, which would leave the test on failure with the variant still
    // switched on.
    g_session.m_effectVariant = 0;
    ASSERT_EQ(m_mode->m_launched.size(), 1u);
    EXPECT_EQ(m_mode->m_launched[0].id, 708);
    // The lifetime is looked up with 89 and not with the 708 that was launched, so the two must
    // not be swapped.
    EXPECT_EQ(m_mode->m_launched[0].lifetime, EffectLifetime(89) + 10);
}

TEST_F(CellSkillTest, Skill478PlaysItsWaveAboveTheListener) {
    Cast(478, 7);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "assulter_attack.wav");
    EXPECT_FLOAT_EQ(Heard()[0].y, -150.0f);
}

// The angle of 123 is an arbitrary mark: if it is still there, the cast did not touch the facing.
// The target id must stay 0 too, since the skill is aimed at a cell.
TEST_F(CellSkillTest, Skill83ShowsTheLastCastFrameWithoutTurning) {
    GiveAttackActions(*m_attacker, 2);
    m_attacker->m_roty = 123.0f;
    Cast(83, 1, 15, 2);
    EXPECT_EQ(m_attacker->m_curAction, 88);
    EXPECT_EQ(m_attacker->m_curMotion, 5);
    EXPECT_FLOAT_EQ(m_attacker->m_roty, 123.0f);
    EXPECT_EQ(m_attacker->m_targetGid, 0u);
    ASSERT_EQ(m_mode->m_launched.size(), 1u);
    EXPECT_EQ(m_mode->m_launched[0].id, 92);
    // Another skill turns the caster toward the cell.
    Cast(21, 1, 15, 2);
    // The same cell as before, so the turn comes from the skill and not from a different place.
    EXPECT_NE(m_attacker->m_roty, 123.0f);
}

// The skill starts ten effects on the caster, each aimed at a point of its own near the cell. As
// the points are scattered, the test accepts up to 10 either way in x and z.
TEST_F(CellSkillTest, CasterEffectsTowardTheCell) {
    Cast(2447, 1);
    int scattered = 0;
    // Counts by owner and id, because the list may also hold other effects that the cast started.
    for (const StartedEffect& s : Started())
        if (s.owner == m_attacker && s.id == 928) {
            ++scattered;
            float x = 0, z = 0;
            m_mode->CellToWorld(9, 9, x, z);
            EXPECT_NEAR(s.effect->m_targetPos.x, x, 10.0f);
            EXPECT_NEAR(s.effect->m_targetPos.z, z, 10.0f);
        }
    EXPECT_EQ(scattered, 10);
}

} // namespace
