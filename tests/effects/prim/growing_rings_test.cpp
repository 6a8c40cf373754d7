// Multi-step runs of the ring kinds whose elements grow, keep, breathe or restart a profile.
#include <gtest/gtest.h>

#include "common/random.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"
#include "support/prim_test_world.h"

namespace {

// Runs ring effects for up to thousands of steps and compares their radius, alpha, angles and size
// profiles with worked values. Zero replaces the random source during a test, which makes random
// choices repeatable, and TearDown takes it out again. Ring launches a kind and gives its first
// elements a common limit of 10 and a full circle; a test then changes single fields and calls
// Run. Most size profiles are a limit times a sine that advances with the step.
int Zero() {
    return 0;
}

class GrowingRingsTest : public ::testing::Test {
protected:
    // The expected sizes read g_sinTable directly, so the tables must be filled before a test body
    // runs.
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override { SetRandSource(Zero); }
    void TearDown() override { SetRandSource(nullptr); }

    // The lifetime of 100000 lies far beyond the longest run here, 2505 steps, so the effect does
    // not expire unless a test shortens it.
    CEffectPrim* Ring(int kind, int elements = 4) {
        CEffectPrim* prim = m_world.Launch(kind);
        prim->m_lifetime = 100000;
        for (int i = 0; i < elements; ++i) {
            PrimElement& e = prim->m_elements[i];
            e.state = 1;
            e.limit = 10;
            e.angle = 360;
        }
        return prim;
    }
    // A fatal assertion in here returns from Run alone; the calling test goes on to its own
    // checks.
    void Run(CEffectPrim* prim, int steps) {
        for (int i = 0; i < steps; ++i)
            ASSERT_TRUE(prim->OnProcess());
    }

    PrimTestWorld m_world;
};

TEST_F(GrowingRingsTest, DomeScaleThreeUpdatesOnlyTheLastRing) {
    CEffectPrim* prim = Ring(23);
    prim->m_scale = 3.0f;
    Run(prim, 10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(prim->m_elements[i].frame, 0);
        EXPECT_EQ(prim->m_elements[i].alpha, 0);
        EXPECT_FLOAT_EQ(prim->m_elements[i].values[10], 0.0f);
    }
    EXPECT_EQ(prim->m_elements[3].frame, 10);
    EXPECT_EQ(prim->m_elements[3].alpha, 60);
    EXPECT_EQ(prim->m_elements[3].heading, 0);
}

TEST_F(GrowingRingsTest, DomeFadesInSpinsAndFadesOut) {
    CEffectPrim* prim = Ring(23);
    prim->m_elements[1].faceAngle = 1;
    prim->m_lifetime = 100;
    Run(prim, 19);
    EXPECT_EQ(prim->m_elements[0].alpha, 180);
    EXPECT_EQ(prim->m_elements[1].alpha, 0); // never fades in
    // 19 steps of 3 degrees make 57, and of 5 degrees 95, so the rings spin at different rates.
    EXPECT_EQ(prim->m_elements[0].heading, 19 * 3 % 360);
    EXPECT_EQ(prim->m_elements[2].heading, 19 * 5 % 360);
    Run(prim, 41);
    EXPECT_EQ(prim->m_elements[0].alpha, 175);
    EXPECT_NEAR(prim->m_elements[0].values[10], 10 * g_sinTable[60], 1e-4);
}

TEST_F(GrowingRingsTest, DelayedRingRisesAfterTwoHundredSteps) {
    CEffectPrim* prim = Ring(41, 1);
    Run(prim, 199);
    EXPECT_FLOAT_EQ(prim->m_elements[0].values[5], 0.0f);
    // 199 + 46 = 245 steps put the profile at 45 degrees, one for each step past 200: 10 x sin 45
    // = 7.07. After 46 more it has passed 90 degrees and holds at the limit.
    Run(prim, 46);
    EXPECT_NEAR(prim->m_elements[0].values[5], 10 * g_sinTable[45], 1e-4);
    Run(prim, 46);
    EXPECT_FLOAT_EQ(prim->m_elements[0].values[5], 10.0f);
}

TEST_F(GrowingRingsTest, RecurringRingShrinksFadesAndRestarts) {
    CEffectPrim* prim = Ring(63, 1);
    PrimElement& e = prim->m_elements[0];
    prim->m_elements[3].faceAngle = 3;
    e.radius = 14;
    e.alpha = 0;
    // The radius loses 0.25 a step: 14 - 27 x 0.25 = 7.25, then 7.0 on step 28, half the start. On
    // the step after that alpha drops by 7.
    Run(prim, 27);
    EXPECT_FLOAT_EQ(e.radius, 14 - 27 * 0.25f);
    Run(prim, 1);
    EXPECT_FLOAT_EQ(e.radius, 7.0f);
    const int alpha = e.alpha;
    Run(prim, 1);
    EXPECT_EQ(e.alpha, alpha - 7);
    int steps = 0;
    // The cap of 200 steps turns a ring that does not restart into a failed check instead of an
    // endless loop.
    while (e.radius < 14.0f && steps < 200) {
        Run(prim, 1);
        ++steps;
    }
    EXPECT_FLOAT_EQ(e.radius, 14.0f);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.state, 1);
    // Past the shared count the ring ends instead.
    prim->m_elements[3].frame = 1500;
    // With alpha at 3 and a fade of 7 a step, a single step runs it out and brings up the choice
    // between restart and end.
    e.radius = 6;
    e.alpha = 3;
    Run(prim, 1);
    EXPECT_EQ(e.state, 0);
}

TEST_F(GrowingRingsTest, ShrinkingRingBlinksOutAndRegrows) {
    CEffectPrim* prim = Ring(65, 1);
    PrimElement& e = prim->m_elements[0];
    e.radius = 10;
    // The radius loses 0.05 a step: 10 - 199 x 0.05 = 0.05. Step 200 uses up the rest and jumps
    // back to 10, and step 201 takes 0.05 off again.
    Run(prim, 199);
    EXPECT_NEAR(e.radius, 0.05f, 1e-3);
    EXPECT_EQ(e.alpha, 70);
    Run(prim, 2);
    EXPECT_NEAR(e.radius, 10.0f - 0.05f, 1e-3);
    EXPECT_EQ(e.alpha, 2); // back to 0 at the jump, then fading in again
    EXPECT_NEAR(e.values[3], e.limit, 1e-5);
}

TEST_F(GrowingRingsTest, RipplesEndAtTheirFirstRestartAfterFiftySteps) {
    CEffectPrim* prim = Ring(107, 1);
    PrimElement& e = prim->m_elements[0];
    e.radius = 3;
    int steps = 0;
    while (e.state == 1 && steps < 500) {
        Run(prim, 1);
        ++steps;
    }
    EXPECT_GT(steps, 50);
    EXPECT_LT(steps, 201);
}

TEST_F(GrowingRingsTest, SwirlProfileFollowsItsGrowingLimit) {
    CEffectPrim* prim = Ring(118, 1);
    PrimElement& e = prim->m_elements[0];
    Run(prim, 60);
    // The sine is scaled by the limit as it stands now, not by the 10 it started from.
    EXPECT_NEAR(e.values[10], e.limit * g_sinTable[60], 1e-3);
    EXPECT_GT(e.limit, 10.0f);
}

TEST_F(GrowingRingsTest, SkewedRingEndsOnceItsAlphaRunsOut) {
    CEffectPrim* prim = Ring(34, 1);
    PrimElement& e = prim->m_elements[0];
    Run(prim, 9);
    EXPECT_EQ(e.alpha, 90);
    // Run still requires OnProcess to return true, so the effect outlives its finished ring.
    Run(prim, 90);
    EXPECT_EQ(e.alpha, 0);
    EXPECT_EQ(e.state, 0);
    EXPECT_FLOAT_EQ(e.radius, 20.0f);
}

TEST_F(GrowingRingsTest, ElementFlashesStayWithinTheirAlpha) {
    CEffectPrim* prim = Ring(73, 2);
    prim->m_elements[1].faceAngle = 1;
    Run(prim, 8);
    EXPECT_EQ(prim->m_elements[0].alpha, 80);
    EXPECT_EQ(prim->m_elements[1].alpha, 40);
    Run(prim, 3);
    EXPECT_EQ(prim->m_elements[0].alpha, 0);
    EXPECT_EQ(prim->m_elements[0].state, 0);
}

// Mode 20 waits for the owner to move after step 200, then shrinks over 18 steps; mode 0 shrinks
// over its fixed frames 2415-2505; mode 10 over the 90 steps after its fade start.
TEST_F(GrowingRingsTest, FenceShrinksByItsMode) {
    // The size is a sine of degrees, first growing one degree a step: 30 steps give sin 30 = 0.5.
    // Mode 10 with its fade start at 100 is 45 steps into the shrink at step 145, so sin(90 - 45).
    // Mode 20 covers the 90 degrees in 18 steps, 5 a step, and is halfway after 9.
    struct Case {
        float mode;
        int16_t fadeStart;
        bool ownerMoves;
        int steps;  // run before the check
        float size; // values[2] / limit then
    } cases[] = {
        {20, 3000, false, 400, 1.0f},         {20, 3000, true, 201 + 9, g_sinTable[45]},
        {20, 3000, true, 201 + 18, 0.0f},     {0, 0, false, 2415, 1.0f},
        {0, 0, false, 2460, g_sinTable[45]},  {0, 0, false, 2505, 0.0f},
        {5, 0, false, 2430, g_sinTable[45]},  {10, 100, false, 145, g_sinTable[45]},
        {10, 100, false, 30, g_sinTable[30]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " steps " << c.steps);
        CEffectPrim* prim = Ring(90, 1);
        PrimElement& e = prim->m_elements[0];
        e.values[4] = c.mode;
        e.faceAngle = c.fadeStart;
        m_world.m_owner->m_pos.Set(0, 0, 0);
        for (int i = 1; i <= c.steps; ++i) {
            // Moves the owner just before step 201, the first that may react; that step number is
            // then found in faceAngle as the fade start.
            if (c.ownerMoves && i == 201)
                m_world.m_owner->m_pos.x += 1.0f;
            ASSERT_TRUE(prim->OnProcess());
        }
        EXPECT_NEAR(e.values[2] / e.limit, c.size, 1e-5);
        if (c.ownerMoves) {
            EXPECT_EQ(e.faceAngle, 201);
        }
        EXPECT_FLOAT_EQ(prim->m_pos.x, m_world.m_owner->m_pos.x);
    }
}

TEST_F(GrowingRingsTest, FenceRunnerLapsItsFence) {
    CEffectPrim* prim = Ring(90);
    for (PrimElement& e : prim->m_elements) {
        e.values[0] = 2; // lap of 16
        e.faceAngle = 30000;
        e.values[4] = 0;
    }
    prim->m_elements[3].frame = -3; // starts late
    Run(prim, 33);
    EXPECT_FLOAT_EQ(prim->m_elements[0].radius, 0.0f); // fences do not run
    // Half a unit a step: 33 x 0.5 = 16.5, less one lap of 16, leaves 0.5. The late runner has
    // moved for 30 steps and stands at 15.
    EXPECT_FLOAT_EQ(prim->m_elements[2].radius, 33 * 0.5f - 16.0f);
    EXPECT_FLOAT_EQ(prim->m_elements[3].radius, 30 * 0.5f);
    // The frame counter holds at 29000.
    prim->m_elements[0].frame = 29000;
    Run(prim, 1);
    EXPECT_EQ(prim->m_elements[0].frame, 29000);
}

} // namespace
