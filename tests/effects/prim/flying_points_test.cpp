// Multi-step updates of the flying-point kinds with a scripted generator, and the effects the
// spawner starts per drawn frame.
#include <gtest/gtest.h>

#include <vector>

#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/prim_spawns.h"
#include "support/prim_step_test.h"
#include "world/world.h"

namespace {

// Adds nothing to its base; it only gives these tests a suite name of their own.
class FlyingPointsTest : public PrimStepTest {};

TEST_F(FlyingPointsTest, RocketBurstsAtStep155AndFlashesInItsWindow) {
    CEffectPrim* prim = Prim(52);
    PrimElement& e = prim->m_elements[0];
    e.radius = 1;
    Run(prim, 154);
    EXPECT_EQ(e.modes[1], 0);
    // The rocket climbs 0.25 a step, and up is negative y: 154 steps bring it to -38.5.
    EXPECT_FLOAT_EQ(e.pos.y, -0.25f * 154);
    Run(prim, 1);
    EXPECT_EQ(e.modes[1], 1);
    EXPECT_EQ(e.alpha, 250);
    std::vector<int> flashes;
    // One entry per step, so step f is at index f - 156; the flash of step 177 is entry 21.
    // Before, between and after the three flash steps, modes[3] has to be back at 0.
    for (int f = 156; f <= 185; ++f) {
        Run(prim, 1);
        flashes.push_back(e.modes[3]);
    }
    for (int f = 156; f <= 185; ++f) {
        const int want = f == 175 || f == 179 ? 1 : f == 177 ? 2 : 0;
        EXPECT_EQ(flashes[size_t(f - 156)], want) << f;
    }
}

TEST_F(FlyingPointsTest, ArcingQuadReachesTheEndOfItsArch) {
    CEffectPrim* prim = Prim(109);
    PrimElement& e = prim->m_elements[0];
    // Step 147 is the first at which pos2.x reaches 359, and it holds there afterwards. The x
    // offset follows as pos2.x / 6 - 30, which ends at about 29.83.
    Run(prim, 146);
    EXPECT_LT(e.pos2.x, 359.0f);
    Run(prim, 1);
    EXPECT_FLOAT_EQ(e.pos2.x, 359.0f);
    EXPECT_FLOAT_EQ(e.vel.x, 359.0f / 6.0f - 30.0f);
    Run(prim, 5);
    EXPECT_FLOAT_EQ(e.pos2.x, 359.0f);
}

TEST_F(FlyingPointsTest, HopIsHighestHalfwayAndEndsAtNinety) {
    CEffectPrim* prim = Prim(94);
    PrimElement& e = prim->m_elements[0];
    e.limit = 1;
    e.angle2 = 0;
    e.pos.y = 0;
    // The hop lasts 90 steps, with its top, y -50, after 45. The three further steps must leave x
    // alone, which shows that the movement has ended.
    Run(prim, 45);
    EXPECT_FLOAT_EQ(e.vel.y, -50.0f);
    Run(prim, 45);
    EXPECT_NEAR(e.vel.y, 0.0f, 1e-4);
    const float x = e.vel.x;
    Run(prim, 3);
    EXPECT_FLOAT_EQ(e.vel.x, x);
}

TEST_F(FlyingPointsTest, FallingDropFadesNearTheGroundAndRespawnsHigh) {
    CEffectPrim* prim = Prim(78);
    PrimElement& e = prim->m_elements[0];
    e.radius = 5;
    e.pos.y = -12;
    e.alpha = 15;
    // Just within 10 of the primitive: -10 a step, below 0 it respawns 110 up.
    Run(prim, 1);
    EXPECT_EQ(e.alpha, 10);
    // The values fit a loss of 10 and a gain of 5 in each step. Alpha goes from 15 to 10, then to
    // 5, as 10 - 10 = 0 is not yet below 0. The third step reaches 5 - 10 = -5, respawns the drop
    // from 0 and adds 5. The respawn also raises angle by one.
    Run(prim, 1);
    EXPECT_EQ(e.angle, 0);
    Run(prim, 1);
    EXPECT_EQ(e.angle, 1);
    EXPECT_FLOAT_EQ(e.pos.y, -110.0f);
    EXPECT_EQ(e.alpha, 5);
}

TEST_F(FlyingPointsTest, InvisibleRisingSpriteStillAdvancesItsFrames) {
    CEffectPrim* prim = Prim(85);
    prim->m_elements[0].modes[0] = 11;
    prim->m_alpha = 100;
    // Alpha has already run out by step 31, and the motion frame still moves on at step 32.
    // Seventeen steps later alpha must be exactly 0, neither negative nor rising again.
    Run(prim, 31);
    EXPECT_FLOAT_EQ(prim->m_alpha, 0.0f);
    EXPECT_EQ(prim->m_curMotion, 0);
    Run(prim, 1);
    EXPECT_EQ(prim->m_curMotion, 1);
    Run(prim, 17);
    EXPECT_FLOAT_EQ(prim->m_alpha, 0.0f);
}

struct Start {
    int id;
    Vector3d target, second;
};
std::vector<Start> g_starts;
CVelEffect g_started;
CVelEffect* Record(CAbleToMakeEffect*, int id, int, int, int, int) {
    // The positions are filled in on the returned effect only after this call, so they cannot be
    // stored here. The test reads them from g_started, which holds those of the latest start.
    g_starts.push_back({id, {}, {}});
    return &g_started;
}

TEST_F(FlyingPointsTest, SpawnerStartsItsEffectsPerDrawnFrameAfterThePass) {
    CAbleToMakeEffect::SetStarter(Record);
    CPlayer player;
    // The player's own mark is no start of the primitive's.
    g_starts.clear();
    m_world.World().m_player = &player;
    CEffectPrim* prim = Prim(120);
    PrimElement& e = prim->m_elements[0];
    e.modes[0] = 1;
    e.pos = {1, 2, 3};
    // Three drawn frames in one world step: three starts, all after the draw pass.
    for (int i = 0; i < 3; ++i)
        prim->Render(g_identityMatrix);
    EXPECT_TRUE(g_starts.empty());
    // Each Render only queues its start; this call carries the queue out, so the three drawn
    // frames give three records at once.
    FlushEffectStarts();
    ASSERT_EQ(g_starts.size(), 3u);
    EXPECT_EQ(g_starts[0].id, 556);
    EXPECT_FLOAT_EQ(g_started.m_targetPos.z, 3.0f);
    // Mode 0: every eighth frame, with the frame as its end point.
    g_starts.clear();
    e.modes[0] = 0;
    // Of the two frames only 24 is a multiple of 8, so one start is expected, and its end point
    // carries 24 in x.
    e.frame = 24;
    prim->Render(g_identityMatrix);
    e.frame = 25;
    prim->Render(g_identityMatrix);
    FlushEffectStarts();
    ASSERT_EQ(g_starts.size(), 1u);
    EXPECT_EQ(g_starts[0].id, 552);
    EXPECT_FLOAT_EQ(g_started.m_endPos.x, 24.0f);
    EXPECT_FLOAT_EQ(g_started.m_endPos.z, 1.0f);
    // Both outlive this test body, while the player does not, so they are reset here.
    m_world.World().m_player = nullptr;
    CAbleToMakeEffect::SetStarter(nullptr);
}

} // namespace
