// Multi-step updates of the wandering cloud kinds with a scripted generator.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/prim_step_test.h"

namespace {

class WanderingCloudsTest : public PrimStepTest {};

TEST_F(WanderingCloudsTest, FallingDriftRestartsAtTheTop) {
    CEffectPrim* prim = Prim(29);
    PrimElement& e = prim->m_elements[0];
    e.modes[0] = 14;
    e.limit = 1;
    e.vel = {0, -40, 0};
    Run(prim, 41);
    EXPECT_FLOAT_EQ(e.vel.y, 1.0f);
    Run(prim, 1);
    EXPECT_FLOAT_EQ(e.vel.y, -39.0f);
    EXPECT_FLOAT_EQ(e.vel.x, 0.0f);
}

TEST_F(WanderingCloudsTest, HoveringPointJumpsBackAfterTwentyFourStepsOut) {
    CEffectPrim* prim = Prim(29);
    PrimElement& e = prim->m_elements[0];
    e.modes[0] = 15;
    e.vel = {20, -5, 0};
    e.pos = {5, -5, 5};
    Run(prim, 23);
    EXPECT_GT(e.vel.x, 15.0f);
    Run(prim, 1);
    EXPECT_FLOAT_EQ(e.vel.x, 0.0f);
    EXPECT_EQ(e.modes[1], 0);
    // Within 10 it never does.
    Run(prim, 100);
    EXPECT_NEAR(e.pos.x, 5.0f, 5.0f);
    EXPECT_EQ(e.modes[2], 0);
}

TEST_F(WanderingCloudsTest, RisingSparksRespawnAlongZWhenAsked) {
    CEffectPrim* prim = Prim(80);
    PrimElement& e = prim->m_elements[0];
    e.modes[11] = 1;
    e.limit = 1;
    e.vel = {0, -9, 0};
    e.pos = e.vel2 = e.pos2 = {0, 5, 0};
    // The wander step draws nothing here; the respawn draws x, y, z.
    Script({40, 7, 9});
    Run(prim, 1);
    EXPECT_FLOAT_EQ(e.vel.x, 4.0f);
    EXPECT_FLOAT_EQ(e.vel.z, 18.0f);
    EXPECT_FLOAT_EQ(e.vel.y, 6.0f);
}

TEST_F(WanderingCloudsTest, SingleFireflyHoldsTheOtherElementsAndBlinksFor119Steps) {
    CEffectPrim* prim = Prim(130);
    PrimElement& e = prim->m_elements[0];
    e.modes[0] = 1;
    e.modes[11] = 119;
    PrimElement& other = prim->m_elements[1];
    other.state = 1;
    // Alpha 120 and a zero draw: the blink starts in the first step and counts at once.
    Run(prim, 1);
    EXPECT_EQ(other.frame, 0);
    EXPECT_EQ(e.frame, 1);
    EXPECT_EQ(e.modes[7], 2);
    EXPECT_EQ(e.modes[11], 114);
    Script({}, 1); // no new blink
    int steps = 1;
    int low = 255;
    while (e.modes[7] != 0 && steps < 500) {
        Run(prim, 1);
        ++steps;
        low = std::min<int>(low, e.modes[11]);
    }
    EXPECT_EQ(steps, 119);
    EXPECT_EQ(low, 0);
}

TEST_F(WanderingCloudsTest, CrittersRespawnFarOnTheWideWorld) {
    m_world.SetWorldName("ecl_fild01.rsw");
    CEffectPrim* prim = Prim(33);
    PrimElement& e = prim->m_elements[0];
    e.values[7] = 1;
    e.heading = 0;
    // Fade-in +3, then -1 down to 0: the critter respawns in its first step.
    e.alpha = -2;
    Script({399, 399, 1, 1});
    Run(prim, 1);
    EXPECT_EQ(e.frame, 0);
    EXPECT_NEAR(e.pos.x - prim->m_pos.x, 424.0f, 0.1f);
    EXPECT_NEAR(e.pos.z - prim->m_pos.z, 424.0f, 0.1f);
    m_world.SetWorldName("");
}

TEST_F(WanderingCloudsTest, OrbitingGlowKeepsThePrimitiveWithoutItsElement) {
    CEffectPrim* prim = Prim(32);
    prim->m_elements[0].state = 0;
    Run(prim, 5);
    prim->m_elements[0].state = 1;
    Run(prim, 3);
    EXPECT_EQ(prim->m_elements[0].alpha, 3);
    EXPECT_NEAR(prim->m_elements[0].pos.z, 7.0f * g_cosTable[3], 1.0f);
}

} // namespace
