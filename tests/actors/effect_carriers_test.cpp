// Map effect sources, effect launchers, ranged-attack sprites, projectiles and target circles,
// stepped on a held clock with every effect start recorded.

#include "actor_scene.h"

#include <cmath>
#include <cstring>

#include "actors/effect_carriers.h"
#include "actors/effect_maker.h"
#include "effects/byid/vel_effect.h"
#include "files/world.h"

namespace {

// Sends carrier objects their start messages, steps them by hand and checks visibility, position,
// frame and the effects they ask for. The fixture swaps the effect starter of CAbleToMakeEffect
// for one that makes a bare CVelEffect, so a test reads from Starts() what a carrier began. Both
// lists are function statics shared by the tests, which is why the fixture empties them around
// each one. Carriers are either locals driven through OnProcess or objects the game mode makes,
// which Made finds in the world's object list.
struct Start {
    CAbleToMakeEffect* owner;
    int id;
    CVelEffect* effect;
};

class EffectCarriersTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        Starts().clear();
        CAbleToMakeEffect::SetStarter([](CAbleToMakeEffect* owner, int id, int, int, int, int) {
            // The list holds pointers, so its growth moves only those pointers and the effect
            // addresses kept in Starts() stay valid.
            Effects().push_back(std::make_unique<CVelEffect>());
            Starts().push_back({owner, id, Effects().back().get()});
            return Effects().back().get();
        });
    }
    // The effects are freed last, so a carrier still alive during the base teardown does not point
    // at a freed one. Starts() keeps stale effect pointers from here until the next SetUp clears
    // it.
    void TearDown() override {
        CAbleToMakeEffect::SetStarter(nullptr);
        ActorSceneTest::TearDown();
        Effects().clear();
    }
    static std::vector<Start>& Starts() {
        static std::vector<Start> starts;
        return starts;
    }
    static std::vector<std::unique_ptr<CVelEffect>>& Effects() {
        static std::vector<std::unique_ptr<CVelEffect>> effects;
        return effects;
    }
    // Fills the raw bytes of a map file's effect record: position at 80 to 91, id at 92, emit
    // speed at 96 and four floats at 100 to 115. The copies go through memcpy because the record
    // is a plain byte array, with no typed fields to assign.
    static WorldEffectRecord Record(Vector3d pos, int32_t id, float emitSpeed,
                                    std::array<float, 4> params = {}) {
        WorldEffectRecord r;
        std::memcpy(&r.bytes[80], &pos.x, 4);
        std::memcpy(&r.bytes[84], &pos.y, 4);
        std::memcpy(&r.bytes[88], &pos.z, 4);
        std::memcpy(&r.bytes[92], &id, 4);
        std::memcpy(&r.bytes[96], &emitSpeed, 4);
        std::memcpy(&r.bytes[100], params.data(), 16);
        return r;
    }
    // The cast also accepts classes derived from T. The pointers still belong to the world, so a
    // test must ask again after a world step that may remove objects.
    template <class T> std::vector<T*> Made() {
        std::vector<T*> out;
        for (CGameObject* o : m_world.m_objects)
            if (auto* t = dynamic_cast<T*>(o))
                out.push_back(t);
        return out;
    }
};

TEST_F(EffectCarriersTest, AMapSourceOfId45WithSpeed0StartsEveryStepWhileThePlayerIsNear) {
    const WorldEffectRecord r = Record({10.0f, -5.0f, 0.0f}, 45, 0.0f, {1.0f, 2.0f, 3.0f, 4.0f});
    CEffectMaker maker;
    maker.SendMsg(nullptr, CEffectMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&r), 0, 0);
    EXPECT_EQ(maker.m_interval, 0u);
    EXPECT_EQ(maker.m_effectId, 45);
    EXPECT_FLOAT_EQ(maker.m_pos.y, -5.0f);
    // The player is 10 from the source, which counts as near. The later position, 130 away, does
    // not.
    m_player.m_pos = {0.0f, 0.0f, 0.0f};
    // The clock does not move between these steps, so an interval of 0 means one start per call,
    // not per elapsed time.
    for (int step = 0; step < 3; ++step)
        EXPECT_TRUE(maker.OnProcess());
    ASSERT_EQ(Starts().size(), 3u);
    EXPECT_EQ(Starts()[0].owner, &maker);
    EXPECT_EQ(Starts()[0].id, 45);
    // The record's four floats reach the started effect in their order, so the first and last
    // entries are checked.
    EXPECT_FLOAT_EQ(Starts()[0].effect->m_auxParams[0], 1.0f);
    EXPECT_FLOAT_EQ(Starts()[0].effect->m_auxParams[3], 4.0f);
    // 130 away on the ground nothing starts, whatever the height.
    m_player.m_pos = {140.0f, -300.0f, 0.0f};
    maker.OnProcess();
    EXPECT_EQ(Starts().size(), 3u);
}

TEST_F(EffectCarriersTest, AMapSourceStartsOncePerIntervalAndCountsWhileFar) {
    const WorldEffectRecord r = Record({0.0f, 0.0f, 0.0f}, 300, 30.0f);
    CEffectMaker maker;
    maker.SendMsg(nullptr, CEffectMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&r), 0, 0);
    EXPECT_EQ(maker.m_interval, 30u);
    EXPECT_GE(maker.m_counter, 7u);
    EXPECT_LE(maker.m_counter, 30u);
    // The counter's first value is only known to lie between 7 and 30, so it is set to 0 to make
    // the counts below exact.
    maker.m_counter = 0;
    m_player.m_pos = {500.0f, 0.0f, 0.0f};
    // Forty steps pass the interval of 30, yet nothing starts while the player is 500 away. The
    // overdue start is held and comes on the first near step.
    for (int step = 0; step < 40; ++step)
        maker.OnProcess();
    EXPECT_TRUE(Starts().empty());
    m_player.m_pos = {0.0f, 0.0f, 0.0f};
    maker.OnProcess();
    ASSERT_EQ(Starts().size(), 1u);
    // Counting begins again at a start: 29 further steps stay quiet and the 30th starts the second
    // effect.
    for (int step = 0; step < 29; ++step)
        maker.OnProcess();
    EXPECT_EQ(Starts().size(), 1u);
    maker.OnProcess();
    EXPECT_EQ(Starts().size(), 2u);
    // Emit speeds that are not numbers count as 0.
    const WorldEffectRecord broken = Record({0.0f, 0.0f, 0.0f}, 45, NAN);
    // Converting a NaN float to an integer is undefined in C++, so the speed has to be tested
    // before it becomes an interval.
    CEffectMaker other;
    other.SendMsg(nullptr, CEffectMaker::kMsgSetSource, reinterpret_cast<intptr_t>(&broken), 0, 0);
    EXPECT_EQ(other.m_interval, 0u);
}

TEST_F(EffectCarriersTest, ALauncherMadeWithLife0Lasts300Ticks) {
    m_mode->SpawnEffectLauncher(321, Vector3d{4.0f, 5.0f, 6.0f}, 0);
    auto launchers = Made<CDummyEffectLauncher>();
    ASSERT_EQ(launchers.size(), 1u);
    CDummyEffectLauncher* l = launchers[0];
    EXPECT_EQ(l->m_life, 300);
    EXPECT_FALSE(l->m_isVisible);
    EXPECT_FLOAT_EQ(l->m_pos.y, 5.0f);
    // The effect starts during the spawn itself, before any world step.
    ASSERT_EQ(Starts().size(), 1u);
    EXPECT_EQ(Starts()[0].id, 321);
    // A tick is 24 ms, so 300 ticks are 7200 ms. The launcher is still there at exactly that time
    // and gone one tick later.
    m_clock.Set(100000 + 7200);
    m_world.OnProcess();
    EXPECT_EQ(Made<CDummyEffectLauncher>().size(), 1u);
    m_clock.Advance(24);
    m_world.OnProcess();
    EXPECT_TRUE(Made<CDummyEffectLauncher>().empty());
}

TEST_F(EffectCarriersTest, ALauncherOfLife333HandsItsValueToTheEffect) {
    // A life of 333 is a special case that puts the start value into the effect's m_targetPos.x.
    // The neighbouring 332 shows that other lives leave it at 0.
    for (int life : {333, 332}) {
        Starts().clear();
        CDummyEffectLauncher l;
        EffectLauncherStart start;
        start.effectId = 12;
        start.life = life;
        start.value = 77;
        l.SendMsg(nullptr, AM_CARRIER_START, reinterpret_cast<intptr_t>(&start), 0, 0);
        ASSERT_EQ(Starts().size(), 1u);
        EXPECT_FLOAT_EQ(Starts()[0].effect->m_targetPos.x, life == 333 ? 77.0f : 0.0f);
    }
}

TEST_F(EffectCarriersTest, ARangedAttackSpriteWaitsItsDelayThenPlaysOnce) {
    PutColourSprite("monster_atk", 4, {0xFFFF0000u});
    CMandraAttackEffect sprite;
    m_player.m_pos = {7.0f, 0.0f, 8.0f};
    const float delay = 10.0f;
    // The message carries the id of the actor whose position the sprite takes, the address of a
    // float delay in ticks, and the job that picks the sprite and its speed.
    sprite.SendMsg(nullptr, AM_CARRIER_START, intptr_t(kPlayerId),
                   reinterpret_cast<intptr_t>(&delay), 1068);
    // The job's own files are not written here: three frames in their place.
    sprite.SetActRes(PutAction("monster_atk", Actions(1, 3)));
    EXPECT_FLOAT_EQ(sprite.m_pos.x, 7.0f);
    EXPECT_FLOAT_EQ(sprite.m_motionSpeed, 2.0f); // the hydra's frame
    EXPECT_FLOAT_EQ(sprite.m_delay, 10.0f);
    // Ticks 0 to 9 fall short of the delay of 10. The sprite must report itself alive while
    // hidden, or it would end before it was shown.
    for (uint32_t tick = 0; tick < 10; ++tick) {
        m_clock.Set(100000 + tick * 24);
        EXPECT_TRUE(sprite.OnProcess());
        EXPECT_FALSE(sprite.m_isVisible) << tick;
    }
    // Three frames of two ticks each.
    const std::pair<uint32_t, int> frames[] = {{10, 0}, {11, 0}, {12, 1}, {15, 2}};
    for (auto [tick, frame] : frames) {
        m_clock.Set(100000 + tick * 24);
        EXPECT_TRUE(sprite.OnProcess()) << tick;
        EXPECT_TRUE(sprite.m_isVisible);
        EXPECT_EQ(sprite.m_curMotion, frame) << tick;
    }
    // The delay of 10 plus three frames of two ticks ends the sprite at tick 16. It stops on its
    // last frame and does not wrap to frame 0.
    m_clock.Set(100000 + 16 * 24);
    EXPECT_FALSE(sprite.OnProcess());
    EXPECT_EQ(sprite.m_curMotion, 2);
    EXPECT_TRUE(sprite.m_isMotionFinished);
}

TEST_F(EffectCarriersTest, SpritesFollowTheShootersJob) {
    // These are C strings, so EXPECT_STREQ compares their characters where EXPECT_EQ would compare
    // addresses.
    EXPECT_STREQ(AttackSpriteOfJob(1068), "hydra_atk");
    EXPECT_STREQ(AttackSpriteOfJob(1959), "ENTWEIHEN_BULLET");
    EXPECT_STREQ(AttackSpriteOfJob(1962), "mandragora_atk");
    EXPECT_STREQ(ArrowSpriteOfJob(1550), "PEACH_TREE_BULLET");
    EXPECT_STREQ(ArrowSpriteOfJob(1667), "CANON_BULLET_3");
    EXPECT_STREQ(ArrowSpriteOfJob(2364), "PETAL_BULLET");
    EXPECT_STREQ(ArrowSpriteOfJob(1002), "skel_archer_arrow");
}

TEST_F(EffectCarriersTest, NearShotsFlyFasterFarShotsTakeEightTicks) {
    struct Row {
        float distance;
        float speedFactor;
        uint32_t lastTick; // the last step it still flies
    };
    // A factor of 2 halves the eight ticks of flight to four. A distance of 40 already counts as
    // far, so the limit lies above 20 and no higher than 40.
    for (const Row& r : {Row{20.0f, 2.0f, 4}, Row{100.0f, 1.0f, 8}, Row{40.0f, 1.0f, 8}}) {
        CArrowEffect arrow;
        const Vector3d from{0.0f, 0.0f, 0.0f}, to{r.distance, 0.0f, 0.0f};
        m_clock.Set(100000);
        arrow.SendMsg(nullptr, AM_ARROW_AT_POINT, reinterpret_cast<intptr_t>(&from),
                      reinterpret_cast<intptr_t>(&to), 0);
        EXPECT_FALSE(arrow.m_isVisible);
        EXPECT_FLOAT_EQ(arrow.m_pos.y, -10.0f);
        EXPECT_TRUE(arrow.OnProcess());
        EXPECT_TRUE(arrow.m_isVisible);
        EXPECT_FLOAT_EQ(arrow.m_speedFactor, r.speedFactor) << r.distance;
        // No steps run between launch and this tick, yet the arrow is at its target: its position
        // follows the elapsed time, not the number of calls.
        m_clock.Set(100000 + r.lastTick * 24);
        EXPECT_TRUE(arrow.OnProcess()) << r.distance;
        EXPECT_NEAR(arrow.m_pos.x, r.distance, 0.001f);
        EXPECT_FLOAT_EQ(arrow.m_pos.y, -10.0f);
        // The arrow still lives at its exact last tick and ends 1 ms later.
        m_clock.Advance(1);
        EXPECT_FALSE(arrow.OnProcess()) << r.distance;
    }
}

TEST_F(EffectCarriersTest, AProjectileAtAnActorWaitsItsDelayAndAimsWhereTheActorIsThen) {
    m_player.m_pos = {0.0f, 0.0f, 0.0f};
    // Nothing is shot at nobody.
    m_mode->ShootProjectileEffect(Vector3d{50.0f, 0.0f, 0.0f}, 999, 5, 1500);
    EXPECT_TRUE(Made<CArrowEffect>().empty());
    m_mode->ShootProjectileEffect(Vector3d{50.0f, 0.0f, 0.0f}, kPlayerId, 5, 1500);
    auto arrows = Made<CArrowEffect>();
    ASSERT_EQ(arrows.size(), 1u);
    CArrowEffect* arrow = arrows[0];
    EXPECT_EQ(arrow->m_targetId, kPlayerId);
    EXPECT_FLOAT_EQ(arrow->m_delay, 5.0f);
    m_clock.Set(100000 + 4 * 24);
    EXPECT_TRUE(arrow->OnProcess());
    EXPECT_FALSE(arrow->m_isVisible);
    // The target moves during the delay, which tells an aim taken at launch from one taken when
    // the shot was ordered.
    m_player.m_pos = {100.0f, 0.0f, 0.0f}; // the target moved on
    m_clock.Set(100000 + 5 * 24);
    EXPECT_TRUE(arrow->OnProcess());
    EXPECT_TRUE(arrow->m_isVisible);
    EXPECT_FLOAT_EQ(arrow->m_target.x, 100.0f);
    EXPECT_FLOAT_EQ(arrow->m_target.y, -10.0f);
    // From x 50 to the new x 100 over eight ticks is 6.25 a tick. An aim at the old place, x 0,
    // would give -6.25.
    EXPECT_FLOAT_EQ(arrow->m_velocity.x, 50.0f / 8.0f);
}

TEST_F(EffectCarriersTest, AProjectilesFrameAdvancesAfterEightStepsUpToItsLast) {
    CArrowEffect arrow;
    const Vector3d from{0.0f, 0.0f, 0.0f}, to{500.0f, 0.0f, 0.0f};
    arrow.SendMsg(nullptr, AM_ARROW_AT_POINT, reinterpret_cast<intptr_t>(&from),
                  reinterpret_cast<intptr_t>(&to), 0);
    arrow.SetActRes(PutAction("arrow", Actions(1, 3)));
    // The clock is held, so the flight never runs out and only the calls count. Steps 1 to 8 show
    // frame 0, step 9 shows frame 1, and steps 10 to 12 stay on frame 2, the last of three.
    for (int step = 1; step <= 12; ++step) {
        arrow.OnProcess();
        EXPECT_EQ(arrow.m_curMotion, step <= 8 ? 0 : std::min(step - 8, 2)) << step;
    }
}

TEST_F(EffectCarriersTest, TargetCirclesTakeTheSkillsScopeAndTurn) {
    // The last two rows are skills that give 0. Skill 2451 lies between 2449 and 2453, which do
    // have a scope, so the numbers cannot be treated as a range.
    const std::pair<int, int> scopes[] = {{11, 3},    {2261, 3}, {17, 5},   {2044, 5}, {79, 7},
                                          {2453, 7},  {83, 9},   {2447, 9}, {85, 11},  {2449, 11},
                                          {2213, 18}, {1, 0},    {2451, 0}};
    for (auto [skill, scope] : scopes)
        EXPECT_EQ(CGroundScope::ScopeOfSkill(skill), scope) << skill;
    CGroundScope circle;
    circle.SendMsg(nullptr, AM_CARRIER_START, 30, 40, 0);
    circle.SendMsg(nullptr, AM_SCOPE_UNIT, 77, 0, 0);
    circle.SendMsg(nullptr, AM_SCOPE_SKILL, 2213, 0, 0);
    // The end time is a moment on the clock, not a length of time.
    circle.SendMsg(nullptr, AM_SCOPE_END_TIME, 100000 + 500, 0, 0);
    EXPECT_EQ(circle.m_cellX, 30);
    EXPECT_EQ(circle.m_cellY, 40);
    EXPECT_EQ(circle.m_unitId, 77u);
    EXPECT_EQ(circle.m_size, 20);
    EXPECT_FLOAT_EQ(circle.m_turn, 0.025f);
    // About 251 drawn frames with world steps make one full turn; frames without steps hold.
    const Matrix view;
    g_frameSteps = 0;
    circle.Render(view);
    EXPECT_FLOAT_EQ(circle.m_angle, 0.0f);
    g_frameSteps = 1;
    int frames = 0;
    // The loop ends only because Render adds m_turn while g_frameSteps is not 0 and lets the angle
    // reach a full turn without wrapping it earlier.
    while (circle.m_angle < 2.0f * float(M_PI)) {
        circle.Render(view);
        ++frames;
    }
    // This is a global, so it goes back to 0 before other tests can see it.
    g_frameSteps = 0;
    // A full turn divided by 0.025 is about 251.3, so the 252nd frame is the first to reach it.
    EXPECT_EQ(frames, 252);
    // It stays until its end time has passed.
    m_clock.Set(100000 + 500);
    EXPECT_TRUE(circle.OnProcess());
    m_clock.Advance(1);
    EXPECT_FALSE(circle.OnProcess());
}

} // namespace
