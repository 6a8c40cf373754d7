// Spark pairs steering after random targets and falling glows: multi-step runs with a scripted
// generator and their facing squares.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/prim_scripted_test.h"

namespace {

// Steps and draws spark pairs (kinds 155 and 170) and falling glows (kind 157). In a pair,
// values[0] to values[4] hold the first spark's base, heading target, heading, pitch target and
// pitch; the next five hold the second's, and values[12] and values[13] are the two alphas. A step
// steers the angles, then moves the sparks in vel and pos. Scripted draws make the new targets
// predictable.
class SparkPairsTest : public PrimScriptedTest {
protected:
};

uint32_t Rgb(const PrimPoly& p) {
    return p.vertices[0].diffuse & 0xFFFFFF;
}
uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

// Heading moves 2 degrees per step. From 10 to 200 is 190 upwards but 170 downwards, so it falls
// to 8; from 0 it wraps to 358. From 41 it passes the target 40, and a new target is drawn.
TEST_F(SparkPairsTest, HeadingsSteerTheShortWayRound) {
    struct Case {
        float heading, target;
        float after;
        bool redrawn;
    } cases[] = {{10, 200, 8, false}, {0, 200, 358, false}, {200, 10, 202, true},
                 {50, 40, 48, false}, {41, 40, 39, true},   {40, 50, 42, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading * 1000 + c.target);
        CEffectPrim* prim = Make(155);
        PrimElement& e = prim->m_elements[0];
        e.values[0] = 100.0f;
        e.values[1] = c.target;
        e.values[2] = c.heading;
        e.values[3] = e.values[4] = 180.0f;
        e.values[8] = e.values[9] = 180.0f;
        // A redrawn target is the base plus the draw less 45: 100 + 90 - 45 = 145.
        Script({90});
        prim->UpdateWanderingSparkPair();
        EXPECT_FLOAT_EQ(e.values[2], c.after);
        // A new target within 45 degrees of the base.
        EXPECT_FLOAT_EQ(e.values[1], c.redrawn ? 145.0f : c.target);
    }
    // The roaming pair draws its targets all round the base; pitch targets are 175 to 185.
    CEffectPrim* prim = Make(170);
    PrimElement& e = prim->m_elements[0];
    e.values[0] = 100.0f;
    e.values[1] = 10.0f;
    e.values[2] = 200.0f;
    e.values[3] = 180.0f;
    e.values[4] = 180.0f;
    // The heading target takes the first draw and the pitch target the second: 100 + 300 wraps to
    // 40, and 175 + 7 gives 182.
    Script({300, 7});
    prim->UpdateRoamingSparkPair();
    EXPECT_FLOAT_EQ(e.values[1], 400.0f - 360.0f);
    EXPECT_FLOAT_EQ(e.values[3], 182.0f);
}

TEST_F(SparkPairsTest, SparksFadeInHoldFadeOutAndEnd) {
    struct Case {
        int kind;
        bool (CEffectPrim::*update)();
        int holdFrom, fadeFrom;
    } cases[] = {{155, &CEffectPrim::UpdateWanderingSparkPair, 10, 21},
                 {170, &CEffectPrim::UpdateRoamingSparkPair, 50, 61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CEffectPrim* prim = Make(c.kind);
        PrimElement& e = prim->m_elements[0];
        e.values[12] = 0.0f;
        e.values[13] = 100.0f;
        for (int f = 1; f < c.holdFrom; ++f)
            (prim->*c.update)();
        // Nine steps of 25 bring the first spark of kind 155 to 225, whereas the second starts at
        // 100 and is capped at 255. Kind 170 has 49 steps, so both reach the cap.
        EXPECT_FLOAT_EQ(e.values[12], std::min(25.0f * float(c.holdFrom - 1), 255.0f));
        EXPECT_FLOAT_EQ(e.values[13], 255.0f);
        const float held = e.values[12];
        // Stopping one frame short makes the next call the first that fades.
        while (e.frame < c.fadeFrom - 1)
            (prim->*c.update)();
        EXPECT_FLOAT_EQ(e.values[12], held);
        (prim->*c.update)();
        EXPECT_FLOAT_EQ(e.values[12], held - 3.0f);
        // With 2 left, a loss of 3 would go below zero; alpha stops at 0 and the element ends in
        // that same step.
        e.values[12] = 2.0f;
        (prim->*c.update)();
        EXPECT_EQ(e.state, 0);
        EXPECT_FLOAT_EQ(e.values[12], 0.0f);
    }
}

TEST_F(SparkPairsTest, SparksMoveAlongHeadingAndPitchInOppositeSenses) {
    CEffectPrim* prim = Make(155);
    PrimElement& e = prim->m_elements[0];
    e.limit = 2.0f;
    // Heading 90 (target 91 pulls it up to 92), pitch 270 (target 271 pulls it to 271).
    e.values[1] = e.values[6] = 91.0f;
    e.values[2] = e.values[7] = 90.0f;
    e.values[3] = e.values[8] = 272.0f;
    e.values[4] = e.values[9] = 270.0f;
    prim->UpdateWanderingSparkPair();
    // The expected values use the angles after steering. The horizontal stride is the full 2 and
    // is not shortened by the pitch; only the vertical part has opposite signs for the two sparks.
    EXPECT_NEAR(e.vel.x, 2.0f * g_cosTable[92], 1e-5);
    EXPECT_NEAR(e.vel.z, 2.0f * g_sinTable[92], 1e-5);
    EXPECT_NEAR(e.vel.y, -2.0f * g_sinTable[271], 1e-5);
    EXPECT_NEAR(e.pos.y, 2.0f * g_sinTable[271], 1e-5);
}

TEST_F(SparkPairsTest, SparkSquaresByColourType) {
    for (int type : {0, 1}) {
        CEffectPrim* prim = Make(155);
        PrimElement& e = prim->m_elements[0];
        e.modes[0] = uint8_t(type);
        e.radius = 2;
        e.values[12] = 90.9f;
        e.values[13] = -5.0f;
        e.vel = {1, 0, 0};
        e.alpha = 0; // not tested
        // Two sparks file two squares each, a white one at a third of the alpha (90.9 / 3 gives
        // 30) and a coloured one at the full alpha. The second spark's -5 is drawn as 0 rather
        // than wrapping round to a large byte.
        ASSERT_EQ(Draw(prim), 8u);
        EXPECT_EQ(Alpha(prim->m_polys[0]), 30u);
        EXPECT_EQ(Rgb(prim->m_polys[0]), 0xFFFFFFu);
        EXPECT_EQ(prim->m_polys[0].destBlend, 6);
        EXPECT_EQ(Alpha(prim->m_polys[2]), 90u);
        EXPECT_EQ(Rgb(prim->m_polys[2]), type ? 0xFF3232u : 0x3232FFu);
        EXPECT_EQ(Alpha(prim->m_polys[6]), 0u);
        EXPECT_EQ(prim->m_polys[0].vertices[0].rhw, 1.0f);
    }
}

TEST_F(SparkPairsTest, FallingGlowFallsThenFadesOnTheGround) {
    CEffectPrim* prim = Make(157);
    PrimElement& e = prim->m_elements[0];
    e.alpha = 0;
    e.limit = 1.0f;
    e.pos.y = -30.0f;
    e.angle = 450;
    e.values[0] = 5.0f;
    for (int i = 0; i < 9; ++i)
        prim->UpdateFallingGlows();
    // Nine steps add 25 alpha each and lower the glow by 1 each, from -30 to -21. The angle 450
    // wraps to 90, which puts the offset of 5 wholly on z.
    EXPECT_EQ(e.alpha, 225);
    EXPECT_EQ(e.angle, 90);
    EXPECT_NEAR(e.pos.z, 5.0f, 1e-5);
    EXPECT_FLOAT_EQ(e.pos.y, -21.0f);
    e.pos.y = 0.0f;
    for (int i = 0; i < 15; ++i)
        prim->UpdateFallingGlows();
    // Fifteen steps on the ground use up the 225. The element is still alive at alpha 0 and ends
    // one step later.
    EXPECT_EQ(e.alpha, 0);
    EXPECT_EQ(e.state, 1);
    prim->UpdateFallingGlows();
    EXPECT_EQ(e.state, 0);
}

TEST_F(SparkPairsTest, GlowSquareAndItsRedHalo) {
    struct Case {
        int type;
        size_t records;
        uint32_t rgb;
    } cases[] = {{0, 4, 0xFFFFFF}, {1, 4, 0xFFA0A0}, {2, 4, 0xFF5A5A}, {3, 2, 0xFF0101}};
    for (const Case& c : cases) {
        CEffectPrim* prim = Make(157);
        PrimElement& e = prim->m_elements[0];
        e.modes[0] = uint8_t(c.type);
        e.radius = 10;
        ASSERT_EQ(Draw(prim), c.records) << c.type;
        EXPECT_EQ(Rgb(prim->m_polys[0]), c.rgb);
        // The halo is the last quad filed. Type 3 has no square of its own, so there the halo is
        // also the first.
        const PrimPoly& halo = prim->m_polys[c.records - 2];
        EXPECT_EQ(Rgb(halo), 0xFF0101u);
        ExpectAt(halo.vertices[0], {11 * g_cosTable[45], 0, 100 + 11 * g_sinTable[45]});
    }
}

} // namespace
