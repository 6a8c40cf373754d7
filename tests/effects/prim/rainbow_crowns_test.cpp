// What the rainbow and crown-ring draws file: quads per band and pass, points, texture rows.
#include <gtest/gtest.h>

#include "support/prim_quad_test.h"

namespace {

using RainbowCrownsTest = PrimQuadTest;

TEST_F(RainbowCrownsTest, RainbowBandsOverlapTheirStartAndStepDownInwards) {
    CEffectPrim* prim = Make(93);
    PrimElement& e = prim->m_elements[0];
    e.angle = 180;
    e.heading = 180;
    e.angle2 = 0;
    e.radius = 20;
    // Seven bands of 21 quads from 180 to 369 degrees.
    ASSERT_EQ(Draw(prim), 7u * 21u * 2u);
    const PrimPoly& first = prim->m_polys[0];
    // p0 = Point(189, R) in the plane of direction 0.
    ExpectAt(first.vertices[0], {20 * g_cosTable[189], 40 * g_sinTable[189], 100});
    EXPECT_FLOAT_EQ(first.vertices[0].v, 0.0f);
    EXPECT_FLOAT_EQ(first.vertices[1].v, 1.0f / 21.0f);
    EXPECT_EQ(first.vertices[0].diffuse & 0xFFFFFF, 0xFF0000u);
    // The last quad of band 0 wraps to 0-9 degrees: its next point is at 9.
    const PrimPoly& last = prim->m_polys[2 * 20];
    ExpectAt(last.vertices[0], {20 * g_cosTable[9], 40 * g_sinTable[9], 100});
    EXPECT_FLOAT_EQ(last.vertices[0].v, 20.0f / 21.0f);
    // Band 6 from 0.7 R to 0.65 R in violet.
    const PrimPoly& inner = prim->m_polys[2 * 21 * 6];
    ExpectAt(inner.vertices[1], {13 * g_cosTable[189], 26 * g_sinTable[189], 100});
    EXPECT_EQ(inner.vertices[0].diffuse & 0xFFFFFF, 0xFF00FFu);
}

TEST_F(RainbowCrownsTest, SpansWithoutAStepDrawNothing) {
    for (int kind : {93, 73, 74}) {
        SCOPED_TRACE(kind);
        CEffectPrim* prim = Make(kind);
        prim->m_elements[0].angle = kind == 74 ? 9 : 19;
        EXPECT_EQ(Draw(prim), 0u);
    }
}

TEST_F(RainbowCrownsTest, CrownRingClosesAtItsStartAndKeepsItsPoints) {
    CEffectPrim* prim = Make(73);
    PrimElement& e = prim->m_elements[0];
    e.angle = 360;
    e.heading = 30;
    e.angle2 = 90;
    e.limit = 5;
    ASSERT_EQ(Draw(prim), 40u);
    // The 21st point is exactly at the start; the outer edge stands 5 up, lowered by 3.
    EXPECT_FLOAT_EQ(e.pos.x, 10 * g_cosTable[30]);
    EXPECT_FLOAT_EQ(e.pos.y, -3.0f);
    EXPECT_FLOAT_EQ(e.pos2.y, -(5 * g_sinTable[90] + 3.0f));
    EXPECT_FLOAT_EQ(e.vel.x, e.pos.x);
    EXPECT_FLOAT_EQ(e.vel2.y, e.pos2.y);
    // Without alpha nothing is filed, but the points are still written.
    e.alpha = 0;
    e.pos = {};
    EXPECT_EQ(Draw(prim), 0u);
    EXPECT_FLOAT_EQ(e.pos.x, 10 * g_cosTable[30]);
}

TEST_F(RainbowCrownsTest, CrownRingFinishesEveryElementItBegan) {
    CEffectPrim* prim = Make(73);
    for (int i = 0; i < 4; ++i) {
        PrimElement& e = prim->m_elements[i];
        e = prim->m_elements[0];
        // Step 1: 40 points, 39 quads; the fourth element begins at 234 triangles.
        e.angle = 39;
        e.limit = 5;
    }
    EXPECT_EQ(Draw(prim), 4u * 78u);
}

TEST_F(RainbowCrownsTest, CrownRingsCarryTheirSegmentAcrossPasses) {
    CEffectPrim* prim = Make(74);
    PrimElement& e = prim->m_elements[0];
    e.angle = 360;
    e.heading = 0;
    e.angle2 = 90;
    for (int k = 0; k <= 20; ++k)
        e.values[k] = float(k);
    // 10 quads in the first pass and 11 in each later one.
    ASSERT_EQ(Draw(prim), 109u * 2u);
    // The last point uses the slant of the capped segment index.
    EXPECT_FLOAT_EQ(e.pos2.y, -20.0f);
    // A third active element is cut off at the record limit.
    for (int i = 1; i < 3; ++i)
        prim->m_elements[i] = e;
    EXPECT_EQ(Draw(prim), size_t(CEffectPrim::kPolyLimit));
    // A negative start is wrapped before the tables are read.
    CEffectPrim* negative = Make(74);
    negative->m_elements[0].angle = 360;
    negative->m_elements[0].heading = -90;
    ASSERT_EQ(Draw(negative), 218u);
    EXPECT_NEAR(negative->m_elements[0].pos.z, -10.0f, 1e-4);
}

} // namespace
