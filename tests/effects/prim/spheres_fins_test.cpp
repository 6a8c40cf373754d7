// What the sphere, shell, ray-fan and fin draws file: quads per element, points, alphas, colours.
#include <gtest/gtest.h>

#include "support/prim_quad_test.h"

namespace {

using SpheresFinsTest = PrimQuadTest;

uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

TEST_F(SpheresFinsTest, SphereBandsOverTheSpan) {
    struct Case {
        int span, elements;
        size_t records;
    } cases[] = {{360, 1, 200}, {180, 1, 200}, {9, 1, 0}, {-10, 1, 0}, {360, 4, 510}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span * 10 + c.elements);
        CEffectPrim* prim = Make(104);
        PrimElement& e = prim->m_elements[0];
        e.angle = int16_t(c.span);
        e.heading = 0;
        e.limit = 2;
        e.pos2 = {1, 0, -1};
        for (int i = 1; i < c.elements; ++i)
            prim->m_elements[i] = e;
        ASSERT_EQ(Draw(prim), c.records);
        if (c.records == 0)
            continue;
        // Latitude 0 is the lowest point, below the centre by the radius less the offset.
        ExpectAt(prim->m_polys[0].vertices[0], {1, 8, 99});
        const int step = c.span / 10;
        ExpectAt(prim->m_polys[0].vertices[2],
                 {1 + g_cosTable[step] * 10 * g_sinTable[18], 10 * g_cosTable[18] - 2,
                  99 + g_sinTable[step] * 10 * g_sinTable[18]});
        EXPECT_EQ(prim->m_polys[0].destBlend, 6);
    }
}

TEST_F(SpheresFinsTest, TangentShellLayersAndOrange) {
    for (int type : {0, 2}) {
        SCOPED_TRACE(type);
        CEffectPrim* prim = Make(61);
        PrimElement& e = prim->m_elements[0];
        e.limit = 10;
        e.modes[0] = uint8_t(type);
        ASSERT_EQ(Draw(prim), 90u);
        const uint32_t want[3] = {0xCDFFCD, 0x9BFF9B, 0xE1FFE1};
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(prim->m_polys[2 * l].vertices[0].diffuse & 0xFFFFFF,
                      type == 2 ? 0xFF9B00u : want[l]);
        EXPECT_EQ(prim->m_polys[4].destBlend, 6);
    }
    // The middle plate of the middle row faces the heading: its inner layer centred at
    // (r, -(r + 2), 0), a half size of 3, its first corner at M + 3 U + 3 V.
    CEffectPrim* prim = Make(61);
    PrimElement& e = prim->m_elements[0];
    e.limit = 10;
    e.heading = 0;
    Draw(prim);
    ExpectAt(prim->m_polys[2 * (3 * 7)].vertices[0], {10, -12 + 3, 100 - 3});
}

TEST_F(SpheresFinsTest, RayFanFadesTowardsTheBrightRay) {
    CEffectPrim* prim = Make(76);
    for (int i = 0; i < 4; ++i) {
        PrimElement& e = prim->m_elements[i];
        e = prim->m_elements[0];
        e.alpha = 200;
        e.limit = 10;
        e.heading = 90;
    }
    // Elements 2 and 3 never draw.
    ASSERT_EQ(Draw(prim), 40u);
    const uint32_t alphas[5] = {46, 67, 97, 139, 200};
    for (int f = 0; f < 5; ++f) {
        EXPECT_EQ(Alpha(prim->m_polys[2 * f]), alphas[f]);
        EXPECT_EQ(Alpha(prim->m_polys[2 * (f + 5)]), alphas[f]);
    }
    EXPECT_EQ(prim->m_polys[8].vertices[0].diffuse & 0xFFFFFF, 0xCDCDFFu);
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0x6969FFu);
    // Element 0 in reverse order: its quad starts at B2, element 1's at B1.
    const int h2 = 90 + 65, h1 = 90 - 65;
    ExpectAt(prim->m_polys[0].vertices[0], {10 * g_cosTable[h2], 0, 100 + 10 * g_sinTable[h2]});
    ExpectAt(prim->m_polys[20].vertices[0], {10 * g_cosTable[h1], 0, 100 + 10 * g_sinTable[h1]});
}

TEST_F(SpheresFinsTest, FinSidesAreLowerAndFainter) {
    CEffectPrim* prim = Make(75);
    PrimElement& e = prim->m_elements[0];
    e.alpha = 100;
    e.heading = 0;
    e.limit = 10;
    e.values[0] = 5;
    ASSERT_EQ(Draw(prim), 6u);
    EXPECT_EQ(Alpha(prim->m_polys[0]), 33u);
    EXPECT_EQ(Alpha(prim->m_polys[2]), 100u);
    EXPECT_EQ(Alpha(prim->m_polys[4]), 33u);
    // The middle fin from 5 to 15 out, its outer edge H high and its inner 0.2 H.
    ExpectAt(prim->m_polys[2].vertices[2], {15, -10, 100});
    ExpectAt(prim->m_polys[3].vertices[0], {5, -2, 100});
    e.alpha = 0;
    EXPECT_EQ(Draw(prim), 0u);
}

} // namespace
