// What the framed square, mosaic and needle draws file (camera angles 0: no turn).
#include <gtest/gtest.h>

#include "support/prim_quad_test.h"

namespace {

using CompositeShapesTest = PrimQuadTest;

uint32_t Rgb(const PrimPoly& p) {
    return p.vertices[0].diffuse & 0xFFFFFF;
}

// Two elements are drawn with 16 records each, so record 16 is the start of the second. Their
// greys differ by modes[0]: 0x1E with 1 and 0x0A with 0.
TEST_F(CompositeShapesTest, FramedSquareGreysPerElement) {
    CEffectPrim* prim = Make(71);
    prim->m_elements[0].modes[0] = 1;
    // Copied before the radius is changed below, so only element 0 gets the radius of 4 that the
    // corner checks rely on.
    prim->m_elements[2] = prim->m_elements[0];
    prim->m_elements[2].modes[0] = 0;
    prim->m_elements[0].radius = 4;
    ASSERT_EQ(Draw(prim), 32u);
    EXPECT_EQ(Rgb(prim->m_polys[0]), 0x1E1E1Eu);
    // The element after the brighter one keeps its own grey.
    EXPECT_EQ(Rgb(prim->m_polys[16]), 0x0A0A0Au);
    // The centre carries texture corner (0, 1); the fifth quad is a border strip 50 wide.
    EXPECT_FLOAT_EQ(prim->m_polys[0].vertices[0].u, 0.0f);
    EXPECT_FLOAT_EQ(prim->m_polys[0].vertices[0].v, 1.0f);
    ExpectAt(prim->m_polys[0].vertices[2], {4, 0, 104});
    // The strip begins at the centre's edge: 4 + 50 = 54 in x, and 100 - 4 = 96 in z.
    ExpectAt(prim->m_polys[8].vertices[1], {54, 0, 96});
    EXPECT_EQ(prim->m_polys[0].destBlend, 6);
}

TEST_F(CompositeShapesTest, GridMosaicCellsBySchemes) {
    struct Case {
        int scheme;
        uint32_t rgb;
    } cases[] = {{0, 0xFFFFFF}, {3, 0xFFFFFF}, {1, 0xFF0000}, {2, 0x0000FF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        CEffectPrim* prim = Make(72);
        for (int i = 0; i < 4; ++i) {
            PrimElement& e = prim->m_elements[i];
            // Copying the whole element gives all four the same state before the fields under test
            // are set.
            e = prim->m_elements[0];
            e.limit = 5;
            e.radius = 20;
            e.modes[10] = uint8_t(c.scheme);
        }
        // 168 cells of two triangles each.
        ASSERT_EQ(Draw(prim), 336u);
        EXPECT_EQ(Rgb(prim->m_polys[0]), c.rgb);
        // The first cell at column -120, row -90, 10 up.
        ExpectAt(prim->m_polys[0].vertices[0], {-115, -10, 15});
        ExpectAt(prim->m_polys[0].vertices[2], {-95, -10, 35});
    }
}

// The narrow needle opens 3 degrees to either side of angle2 and the wide one 5. From 1 degree
// this gives -2, wrapped to 358, then 4, and -4, wrapped to 356. The odd alpha shows the rounding:
// 201 / 2 = 100.
TEST_F(CompositeShapesTest, NeedleAnglesWrapAndHalveTheNarrowAlpha) {
    CEffectPrim* prim = Make(54);
    PrimElement& e = prim->m_elements[0];
    e.angle2 = 1;
    e.radius = 30;
    e.alpha = 201;
    ASSERT_EQ(Draw(prim), 4u);
    ExpectAt(prim->m_polys[0].vertices[1], {30 * g_cosTable[358], 0, 100 + 30 * g_sinTable[358]});
    ExpectAt(prim->m_polys[0].vertices[2], {30 * g_cosTable[4], 0, 100 + 30 * g_sinTable[4]});
    ExpectAt(prim->m_polys[2].vertices[1], {30 * g_cosTable[356], 0, 100 + 30 * g_sinTable[356]});
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse >> 24, 100u);
    EXPECT_EQ(prim->m_polys[2].vertices[0].diffuse >> 24, 201u);
    EXPECT_EQ(Rgb(prim->m_polys[2]), 0x8282FFu);
}

} // namespace
