// Slivers, blades, tile rays, bent tile streams and curved bands: their steps and the tiles and
// quads they file.
#include <gtest/gtest.h>

#include "support/prim_quad_test.h"

namespace {

using TilePathsTest = PrimQuadTest;

uint32_t Rgb(const PrimPoly& p) {
    return p.vertices[0].diffuse & 0xFFFFFF;
}

TEST_F(TilePathsTest, TileRayTilesAlongTheRayUpToItsEnd) {
    struct Case {
        float radius, limit;
        size_t tiles;
    } cases[] = {{0, 30, 3}, {5, 30, 4}, {10, 30, 4}, {0, 20, 5}, {100.01f, 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius * 100 + c.limit);
        CEffectPrim* prim = Make(164);
        PrimElement& e = prim->m_elements[0];
        e.radius = c.radius;
        e.limit = c.limit;
        e.angle2 = 0;
        EXPECT_EQ(Draw(prim), 2 * c.tiles);
    }
    // Tile 1 of radius 0 and size 30 sits at distance 30, its corners tilted about it.
    CEffectPrim* prim = Make(164);
    PrimElement& e = prim->m_elements[0];
    e.radius = 0;
    e.limit = 30;
    e.angle2 = 0;
    Draw(prim);
    ExpectAt(prim->m_polys[0].vertices[0],
             {30 + 30 * g_cosTable[200], 0, 100 + 30 * g_sinTable[200]});
    EXPECT_EQ(Rgb(prim->m_polys[0]), 0x6969FFu);
    // A tile exactly at 100 is drawn.
    e.radius = 100;
    EXPECT_EQ(Draw(prim), 2u);
}

TEST_F(TilePathsTest, TileRayAndStreamsFlowInwardsAndWrap) {
    CEffectPrim* ray = Make(164);
    PrimElement& e = ray->m_elements[0];
    ray->m_frameCount = 3;
    e.radius = 0.5f;
    e.limit = 30;
    e.values[1] = 2.0f;
    ray->UpdateTileRay();
    EXPECT_FLOAT_EQ(e.radius, 29.5f);
    EXPECT_FLOAT_EQ(e.values[1], 0.0f);
    EXPECT_EQ(e.alpha, 200);
    CEffectPrim* streams = Make(165);
    PrimElement& s = streams->m_elements[0];
    s.alpha = 254;
    s.radius = 0.5f;
    s.values[10] = 2.0f;
    s.limit = 20;
    streams->UpdateBentTileStreams();
    EXPECT_NEAR(s.radius, 19.84f, 1e-5);
    EXPECT_FLOAT_EQ(s.values[10], 1.0f);
    EXPECT_EQ(s.alpha, 255);
}

TEST_F(TilePathsTest, BentPathTurnsAtItsLegEnds) {
    struct Case {
        float d;
        int turn;
        float x, z;
    } cases[] = {
        {20, 0, 20, 0},
        {33, 5, 20 + 13 * g_cosTable[5], 13 * g_sinTable[5]},
        {34, 10, 20 + 13 * g_cosTable[5] + g_cosTable[10], 13 * g_sinTable[5] + g_sinTable[10]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        CEffectPrim* prim = Make(165);
        PrimElement& e = prim->m_elements[0];
        e.limit = 10;
        e.angle2 = 0;
        e.radius = c.d;
        e.values[10] = 200; // no stream B
        ASSERT_GE(Draw(prim), 2u);
        // Corner 0 is the tile centre plus the tilted point at the turn - 165.
        const int a = (c.turn + 360 - 165) % 360;
        ExpectAt(prim->m_polys[0].vertices[0],
                 {c.x + 10 * g_cosTable[a], 0, 100 + c.z + 10 * g_sinTable[a]});
        EXPECT_EQ(Rgb(prim->m_polys[0]), 0x4141FFu);
    }
    // Stream B alone, in its own colour.
    CEffectPrim* prim = Make(165);
    PrimElement& e = prim->m_elements[0];
    e.limit = 10;
    e.radius = 200;
    e.values[10] = 5;
    ASSERT_EQ(Draw(prim), 14u);
    EXPECT_EQ(Rgb(prim->m_polys[0]), 0x2323FFu);
}

TEST_F(TilePathsTest, SliverAndBladeLieFlatOrStandByTheirTilt) {
    for (int tilt : {0, 90}) {
        SCOPED_TRACE(tilt);
        CEffectPrim* sliver = Make(162);
        PrimElement& e = sliver->m_elements[0];
        e.heading = int16_t(tilt);
        e.angle2 = 0;
        e.values[0] = -4;
        e.radius = 20;
        ASSERT_EQ(Draw(sliver), 2u);
        const float c5 = 20 * g_cosTable[5], s5 = 20 * g_sinTable[5];
        ExpectAt(sliver->m_polys[0].vertices[0],
                 tilt ? Vector3d{0, c5 - 4, 100 - s5} : Vector3d{c5, -4, 100 - s5});
        ExpectAt(sliver->m_polys[0].vertices[2], {0, -4, 100});
        EXPECT_EQ(Rgb(sliver->m_polys[0]), 0x0000FFu);
        EXPECT_EQ(sliver->m_polys[0].vertices[0].rhw, 1.0f);
        CEffectPrim* blade = Make(163);
        blade->m_elements[0] = e;
        ASSERT_EQ(Draw(blade), 2u);
        ExpectAt(blade->m_polys[0].vertices[0], {0, -4, 93});
        EXPECT_EQ(Rgb(blade->m_polys[0]), 0x6969FFu);
        // Blade corner 1 lies on the circle at a - 7.
        const float c7 = 20 * g_cosTable[7], s7 = 20 * g_sinTable[7];
        ExpectAt(blade->m_polys[0].vertices[1],
                 tilt ? Vector3d{0, c7 - 4, 100 - s7} : Vector3d{c7, -4, 100 - s7});
        // Nothing for an element of alpha 0 or state 2.
        e.alpha = 0;
        EXPECT_EQ(Draw(sliver), 0u);
        e.alpha = 200;
        e.state = 2;
        EXPECT_EQ(Draw(sliver), 0u);
    }
}

TEST_F(TilePathsTest, CurvedBandScrollsAlongItsSegments) {
    CEffectPrim* prim = Make(166);
    PrimElement& e = prim->m_elements[0];
    e.values[9] = 0.9f;
    e.values[2] = 0.25f;
    prim->UpdateScrollingBand();
    EXPECT_NEAR(e.values[9], 0.15f, 1e-6);
    prim->m_pos = {0, 0, 100}; // the step put it on its owner
    struct Case {
        float s;
        float u0, uSplit;
    } cases[] = {{0.0f, 0.0f, 1.0f}, {0.25f, 0.25f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        e.values[9] = c.s;
        e.radius = 5;
        e.angle2 = 0;
        e.values[3] = 1.0f;
        ASSERT_EQ(Draw(prim), 12u);
        const PrimPoly& q1 = prim->m_polys[0];
        // Out along a + 90 from the cross-line through the centre.
        ExpectAt(q1.vertices[0], {5, 0, 100});
        ExpectAt(q1.vertices[1], {5, 0, 100 + 24 * (1 - c.s)});
        EXPECT_FLOAT_EQ(q1.vertices[0].u, c.u0);
        EXPECT_FLOAT_EQ(q1.vertices[1].u, c.uSplit);
        EXPECT_FLOAT_EQ(q1.vertices[0].v, 1.0f);
        EXPECT_FLOAT_EQ(q1.vertices[2].v, 0.0f);
        EXPECT_EQ(Rgb(q1), 0x1E1EFFu);
        // The second quad runs on from the split to the segment's end.
        const PrimPoly& q2 = prim->m_polys[2];
        ExpectAt(q2.vertices[1], {5, 0, 124});
        EXPECT_FLOAT_EQ(q2.vertices[1].u, c.s);
    }
    // Segment 2 bends by 20 degrees, its outer edge 32 long and its inner 40.
    e.values[9] = 0.0f;
    Draw(prim);
    ExpectAt(prim->m_polys[4].vertices[1], {5 + 32 * g_cosTable[70], 0, 124 + 32 * g_sinTable[70]});
}

} // namespace
