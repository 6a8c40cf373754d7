// What the wall, strip, ray, crossed-spike and ribbon draws file.
#include <gtest/gtest.h>

#include <memory>

#include "support/prim_quad_test.h"

namespace {

using WallsStripsTest = PrimQuadTest;

uint32_t Rgb(const PrimPoly& p) {
    return p.vertices[0].diffuse & 0xFFFFFF;
}

TEST_F(WallsStripsTest, WallStandsBetweenItsTwoPointsByType) {
    struct Case {
        float type;
        uint32_t rgb;
        int dest;
    } cases[] = {
        {1, 0xFF9B9B, 6}, {2, 0x9BFF9B, 6}, {3, 0xFFFF64, 2}, {4, 0xFF9696, 2}, {9, 0xFFFFFF, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEffectPrim* prim = Make(48);
        PrimElement& e = prim->m_elements[0];
        e.limit = 6;
        e.values[0] = c.type;
        // The heights of 99 must not show up in the result: the wall's foot comes out at the
        // primitive's own y of 0 and its top is limit = 6 above that, at -6. Only x and z of the
        // two points count, as offsets from the primitive at z = 100.
        e.pos = {-5, 99, 0};
        e.vel = {5, 99, 3};
        ASSERT_EQ(Draw(prim), 2u);
        EXPECT_EQ(Rgb(prim->m_polys[0]), c.rgb);
        EXPECT_EQ(prim->m_polys[0].destBlend, c.dest);
        ExpectAt(prim->m_polys[0].vertices[0], {-5, 0, 100});
        ExpectAt(prim->m_polys[0].vertices[2], {5, -6, 103});
    }
}

TEST_F(WallsStripsTest, GroundStripsBesideTheHeading) {
    // Heading 90: u = +z, n = dir(0) = +x.
    CEffectPrim* prim = Make(55);
    PrimElement& e = prim->m_elements[0];
    e.angle2 = 90;
    e.limit = 2;
    e.radius = 8;
    // values[0] moves the strip's middle sideways by 2 and limit is half its width, so x runs from
    // 2 - 2 = 0 to 2 + 2 = 4. radius is half its length, which gives z from 108 to 92.
    e.values[0] = 2;
    ASSERT_EQ(Draw(prim), 2u);
    // With the side offset equal to the half-width, the strip touches the heading's line.
    ExpectAt(prim->m_polys[0].vertices[0], {0, 0, 108});
    ExpectAt(prim->m_polys[0].vertices[2], {4, 0, 92});
    EXPECT_EQ(prim->m_polys[0].destBlend, 6);

    struct Case {
        int scheme;
        size_t records;
        uint32_t rgb;
        bool onTop;
    } cases[] = {{31, 2, 0x4141FF, true},
                 {0, 2, 0xE1E1FF, false},
                 {22, 2, 0xB9FFB9, false},
                 {3, 0, 0, false},
                 {23, 0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        CEffectPrim* slide = Make(56);
        PrimElement& s = slide->m_elements[0];
        s.angle2 = 90;
        s.limit = 2;
        s.radius = 60;
        s.values[1] = 50;
        s.values[2] = 10;
        s.modes[0] = uint8_t(c.scheme);
        ASSERT_EQ(Draw(slide), c.records);
        // Schemes 3 and 23 file no records, so there is no m_polys[0] to look at.
        if (!c.records)
            continue;
        EXPECT_EQ(Rgb(slide->m_polys[0]), c.rgb);
        // From -10 to 0 along the heading, ending at the primitive, 6 up.
        if (!c.onTop) {
            ExpectAt(slide->m_polys[0].vertices[0], {-2, -6, 100});
            ExpectAt(slide->m_polys[0].vertices[1], {-2, -6, 90});
        } else {
            EXPECT_EQ(slide->m_polys[0].destBlend, 2);
        }
    }
}

TEST_F(WallsStripsTest, DoubleRayWidthsAndLooksByType) {
    struct Case {
        float type;
        int narrow, wide;
        uint32_t rgbNarrow, rgbWide;
        bool flat;
    } cases[] = {{2, 1, 2, 0x0000FA, 0xFAFA00, false},
                 {0, 2, 5, 0x00FAFA, 0xFA0000, false},
                 {6, 2, 5, 0x0000FF, 0x3232FF, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEffectPrim* prim = Make(89);
        PrimElement& e = prim->m_elements[0];
        e.values[4] = c.type;
        e.values[0] = -3;
        e.heading = 0;
        e.angle2 = 10;
        e.radius = 20;
        ASSERT_EQ(Draw(prim), 4u);
        EXPECT_EQ(Rgb(prim->m_polys[0]), c.rgbNarrow);
        EXPECT_EQ(Rgb(prim->m_polys[2]), c.rgbWide);
        // narrow and wide are half-widths in degrees around angle2 = 10: type 2 puts the first
        // corners of its two rays at 10 - 1 = 9 and 10 - 2 = 8 degrees, on a circle of radius 20.
        const int x = 10 - c.narrow, y = 10 - c.wide;
        if (c.flat) {
            EXPECT_FLOAT_EQ(prim->m_polys[0].vertices[0].rhw, 1.0f);
            EXPECT_FLOAT_EQ(prim->m_polys[2].vertices[0].rhw, 1.0f);
            continue;
        }
        ExpectAt(prim->m_polys[0].vertices[0], {20 * g_cosTable[x], -3, 100 + 20 * g_sinTable[x]});
        ExpectAt(prim->m_polys[2].vertices[0], {20 * g_cosTable[y], -3, 100 + 20 * g_sinTable[y]});
        ExpectAt(prim->m_polys[0].vertices[2], {0, -3, 100});
    }
}

TEST_F(WallsStripsTest, CrossedSpikeRisesToItsTip) {
    CEffectPrim* prim = Make(81);
    PrimElement& e = prim->m_elements[0];
    e.radius = 4;
    // The spike's size fits radius * (1 + sin(angle)): 4 * (1 + 1) = 8 here, and 4 * (1 - 1) = 0
    // at the 270 used further down.
    e.angle = 90;
    e.angle2 = 270;
    // The colour value is cut to a whole number and then to a byte: 300.7 becomes 300, and 300 -
    // 256 = 44, the 0x2C in the red place of the expected colour.
    e.values[0] = 300.7f;
    e.values[1] = 20;
    e.values[2] = 30;
    e.values[3] = 2;
    ASSERT_EQ(Draw(prim), 4u);
    // Size 8 straight up from the point 2 above the primitive.
    ExpectAt(prim->m_polys[0].vertices[1], {0, -10, 100});
    ExpectAt(prim->m_polys[0].vertices[0], {0.5f, -2, 100});
    ExpectAt(prim->m_polys[2].vertices[0], {0, -2, 100.5f});
    EXPECT_EQ(Rgb(prim->m_polys[0]), 0x2C141Eu);
    // Pulse 270 collapses the tip onto the base's crossing.
    e.angle = 270;
    Draw(prim);
    ExpectAt(prim->m_polys[0].vertices[1], {0, -2, 100});
}

class ScrollRibbonTest : public PrimQuadTest {
protected:
    // Only their addresses are compared.
    ScrollRibbonTest() {
        for (auto& t : m_textures)
            t = std::make_unique<CTexture>(8, 8, 0);
    }
    // Builds a ribbon of five segments, which need the six edges 0, 40 and so on up to 200. limit
    // is the number of frames in a cycle. The primitive owns only the array of pointers; the
    // textures themselves belong to the fixture.
    CEffectPrim* Ribbon(float limit, int frame, int flow) {
        CEffectPrim* prim = Make(79);
        prim->m_frameCount = 3;
        prim->m_textures = std::make_unique<CTexture*[]>(3);
        for (int i = 0; i < 3; ++i)
            prim->m_textures[i] = m_textures[i].get();
        PrimElement& e = prim->m_elements[0];
        e.limit = limit;
        e.frame = frame;
        e.modes[1] = uint8_t(flow);
        e.radius = 4;
        for (int k = 0; k <= 5; ++k)
            e.values[k] = float(40 * k);
        return prim;
    }
    int TextureOf(const CEffectPrim* prim, int k) const {
        // A segment files two records, so segment k starts at record 2 * k. A texture outside the
        // set gives -1, which matches no expected index.
        for (int i = 0; i < 3; ++i) {
            if (prim->m_polys[2 * k].texture == m_textures[i].get())
                return i;
        }
        return -1;
    }
    std::unique_ptr<CTexture> m_textures[3];
};

TEST_F(ScrollRibbonTest, SegmentsSlideClipAndShiftTheirTextures) {
    struct Case {
        int flow;
        int textures[5];
    } cases[] = {{0, {1, 2, 0, 1, 2}}, {1, {2, 0, 1, 2, 0}}};
    // At frame 6 with a cycle of 4, one cycle is done and the slide is 2 / 4 of 40 = 20. The
    // finished cycle also shifts the textures: flow 0 picks (k + 1) % 3 and flow 1 picks (k + 2) %
    // 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flow);
        CEffectPrim* prim = Ribbon(4, 6, c.flow);
        ASSERT_EQ(Draw(prim), 10u);
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(TextureOf(prim, k), c.textures[k]) << k;
        // p = 20: segment 0 runs from y 20 - 40 = -20 to 20, clipped to half its height.
        const PrimPoly& first = prim->m_polys[0];
        ExpectAt(first.vertices[0], {-2, -20, 100});
        ExpectAt(first.vertices[2], {2, 0, 100});
        EXPECT_FLOAT_EQ(first.vertices[2].v, 0.5f);
        EXPECT_FLOAT_EQ(first.vertices[0].v, 1.0f);
        const PrimPoly& last = prim->m_polys[8];
        // The last segment is cut at its other end: whole, it would run from 20 - 200 = -180 to
        // -140, and v = 0.5 puts the cut halfway, at -160.
        EXPECT_FLOAT_EQ(last.vertices[0].v, 0.5f);
        EXPECT_FLOAT_EQ(last.vertices[2].v, 0.0f);
    }
    // No cycle length: one segment at phase 40, clipped to nothing.
    CEffectPrim* prim = Ribbon(0.5f, 7, 0);
    ASSERT_EQ(Draw(prim), 2u);
    const PrimPoly& only = prim->m_polys[0];
    EXPECT_NEAR(only.vertices[0].y, only.vertices[2].y, 1e-3);
    // A divisor above 10 shrinks the heights; a quarter turn swaps x and z.
    CEffectPrim* small = Ribbon(4, 6, 0);
    // A divisor of 20 scales the heights by 10 / 20, so -20 becomes -10. The quarter turn sends
    // the z offset of 3 to x and the half-width of -2 to z, where 100 - 2 = 98.
    small->m_elements[0].modes[2] = 20;
    small->m_elements[0].modes[0] = 1;
    small->m_elements[0].pos.z = 3;
    Draw(small);
    ExpectAt(small->m_polys[0].vertices[0], {3, -10, 98});
}

} // namespace
