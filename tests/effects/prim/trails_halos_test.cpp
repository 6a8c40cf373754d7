// Multi-step updates of the trail and halo kinds with a scripted generator.
#include <gtest/gtest.h>

#include "support/prim_step_test.h"

namespace {

class TrailsHalosTest : public PrimStepTest {};

// The move from 176 to 4 fits a step of 8 that wraps at 180: 176 + 8 - 180 = 4. The wrap leaves
// modes[0] at 1, and point 1 then holds the same phase and count as the head.
TEST_F(TrailsHalosTest, BounceTubeStartsANewHopAndShiftsItsCount) {
    CEffectPrim* prim = Prim(70);
    PrimElement& e = prim->m_elements[0];
    e.values[0] = 176;
    e.alpha = 100;
    Run(prim, 1);
    EXPECT_FLOAT_EQ(e.values[0], 4.0f);
    EXPECT_EQ(e.modes[0], 1);
    EXPECT_FLOAT_EQ(e.values[1], 4.0f);
    EXPECT_EQ(e.modes[1], 1);
    // The alpha holds for 35 frames, then falls by 5 a step.
    Run(prim, 35);
    // One step ran before these 35, so this is step 36 and includes exactly one fall: 100 - 5 =
    // 95.
    EXPECT_EQ(e.alpha, 95);
}

TEST_F(TrailsHalosTest, ArcTubeMovesOnlyItsCountedPoints) {
    CEffectPrim* prim = Prim(100);
    PrimElement& e = prim->m_elements[0];
    e.pos2.y = 5;
    // Entries start at -1 so that a point that has not moved stays recognisable. Three steps of 6
    // take the head to -1 + 18 = 17, point 3 has had one step (5) and point 5 none yet; point 6
    // lies beyond the count in pos2.y.
    for (int k = 0; k <= 20; ++k)
        e.values[k] = -1;
    m_world.m_owner->m_pos = {3, 4, 5};
    Run(prim, 3);
    EXPECT_FLOAT_EQ(e.values[0], 17.0f);
    EXPECT_FLOAT_EQ(e.values[1], 17.0f);
    EXPECT_FLOAT_EQ(e.values[3], 5.0f);
    EXPECT_FLOAT_EQ(e.values[5], -1.0f);
    EXPECT_FLOAT_EQ(e.values[6], -1.0f);
    EXPECT_FLOAT_EQ(e.pos.z, 5.0f);
    // Capped at 180.
    Run(prim, 40);
    // Without the cap, 43 steps of 6 would reach 257.
    EXPECT_FLOAT_EQ(e.values[0], 180.0f);
}

TEST_F(TrailsHalosTest, JitterTubesLayOutTheirTrailAtOnceAndTravel) {
    CEffectPrim* arc = Prim(101);
    PrimElement& a = arc->m_elements[0];
    a.pos2.y = 20;
    Run(arc, 1);
    EXPECT_FLOAT_EQ(a.values[0], 180.0f);
    EXPECT_FLOAT_EQ(a.values[1], 180.0f);
    EXPECT_FLOAT_EQ(a.values[2], 171.0f);
    EXPECT_FLOAT_EQ(a.values[3], 162.0f);
    EXPECT_FLOAT_EQ(a.values[20], 9.0f);
    EXPECT_EQ(a.alpha, 5);

    CEffectPrim* wave = Prim(102);
    PrimElement& w = wave->m_elements[0];
    w.pos2.y = 20;
    Run(wave, 1);
    // The wave's start values are not fixed here, so the test measures one step of 8 from them and
    // wraps at 360 by hand.
    const float before = w.values[3], head = w.values[0];
    Run(wave, 1);
    EXPECT_FLOAT_EQ(w.values[3], before + 8.0f >= 360.0f ? before + 8.0f - 360.0f : before + 8.0f);
    EXPECT_FLOAT_EQ(w.values[0], head + 8.0f >= 360.0f ? head + 8.0f - 360.0f : head + 8.0f);
    for (int k = 0; k <= 20; ++k) {
        EXPECT_GE(w.values[k], 0.0f);
        EXPECT_LT(w.values[k], 360.0f);
    }
}

TEST_F(TrailsHalosTest, HaloLayersRiseToTheirStaircaseAndDieAway) {
    CEffectPrim* prim = Prim(68);
    PrimElement& e = prim->m_elements[0];
    e.modes[4] = 2;
    e.radius = 10;
    Run(prim, 19);
    const float want[10] = {33, 56, 79, 102, 125, 148, 171, 194, 217, 240};
    for (int k = 1; k <= 10; ++k)
        EXPECT_FLOAT_EQ(e.values[k], want[k - 1]) << k;
    Run(prim, 1);
    EXPECT_FLOAT_EQ(e.values[1], 31.0f);
    EXPECT_FLOAT_EQ(e.values[10], 240.0f);

    // Other schemes rise to 50 + 20 k and shrink while young.
    CEffectPrim* other = Prim(131);
    PrimElement& o = other->m_elements[0];
    o.radius = 10;
    Run(other, 19);
    EXPECT_FLOAT_EQ(o.values[1], 70.0f);
    // Layer 10 aims for 250, but 19 steps of 13 make 247, so it is still rising.
    EXPECT_FLOAT_EQ(o.values[10], 247.0f);
    EXPECT_GT(o.radius, 10.0f);
}

} // namespace
