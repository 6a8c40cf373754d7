// What the halo and orbiting-square draws file (camera angles 0: no turn).
#include <gtest/gtest.h>

#include "support/prim_quad_test.h"

namespace {

using HaloLayersTest = PrimQuadTest;

// Draws halos and orbiting squares once from hand-set elements and checks the number, corners,
// colours and blends of the filed records. Halo turns a fresh prim into a halo of a given type
// with ten equally strong layers, and Draw then files two records per quad, largest layer first.
// The checks therefore find a given quad at twice its place in the filing order.
uint32_t Rgb(const PrimPoly& p) {
    return p.vertices[0].diffuse & 0xFFFFFF;
}
uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

// Entries 1 to 10 of values are the alphas of the ten layers, here 100 each; the type goes into
// modes[4].
CEffectPrim* Halo(CEffectPrim* prim, int type) {
    PrimElement& e = prim->m_elements[0];
    e.modes[4] = uint8_t(type);
    for (int n = 1; n <= 10; ++n)
        e.values[n] = 100;
    return prim;
}

TEST_F(HaloLayersTest, LayerSizesLiftsAndQuadsByType) {
    // Ten layers of one quad make 20 records. Type 3 adds a single quad, hence 22, and types 5 and
    // 7 file two quads per layer, hence 40.
    struct Case {
        int type;
        size_t records;
        float firstSize, lift;
        uint32_t rgb;
        int dest;
    } cases[] = {{1, 20, 10, 30, 0xFFFFFF, 6}, {2, 20, 10, 40, 0xFFFFFF, 6},
                 {3, 22, 10, 30, 0x0A0A0A, 6}, {0, 20, 10, 30, 0x000000, 6},
                 {7, 40, 10, 40, 0xFFFFFF, 2}, {5, 40, 10, 30, 0xFFFFFF, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEffectPrim* prim = Halo(Make(68), c.type);
        ASSERT_EQ(Draw(prim), c.records);
        // Layer 10 first, of the element's own size.
        const float big = c.firstSize;
        const int a = c.type == 7 ? 145 : 135;
        ExpectAt(prim->m_polys[0].vertices[0],
                 {big * g_cosTable[a], -c.lift, 100 + big * g_sinTable[a]});
        // Type 3's extra quad comes first, so the colour to check starts at record 2.
        const int layer = c.type == 3 ? 2 : 0;
        EXPECT_EQ(Rgb(prim->m_polys[layer]), c.rgb);
        EXPECT_EQ(prim->m_polys[layer].destBlend, c.dest);
    }
    // Type 3's first layer quad has half the alpha; type 7's glow is red and 1.1 times larger.
    CEffectPrim* dark = Halo(Make(68), 3);
    Draw(dark);
    EXPECT_EQ(Alpha(dark->m_polys[0]), 50u);
    CEffectPrim* red = Halo(Make(68), 7);
    Draw(red);
    EXPECT_EQ(Rgb(red->m_polys[2]), 0xFF0505u);
    ExpectAt(red->m_polys[2].vertices[0],
             {10 * g_cosTable[145] * 1.1f, -40, 100 + 10 * g_sinTable[145] * 1.1f});
    // A layer of alpha 0.9 is skipped.
    CEffectPrim* faint = Halo(Make(68), 1);
    faint->m_elements[0].values[10] = 0.9f;
    // Nine layers remain, two records each.
    EXPECT_EQ(Draw(faint), 18u);
}

TEST_F(HaloLayersTest, BlueHaloBrightensItsLargestLayer) {
    CEffectPrim* prim = Halo(Make(131), 0);
    ASSERT_EQ(Draw(prim), 20u);
    // The first quad has 0x37 where the next layer has 0x05.
    EXPECT_EQ(Rgb(prim->m_polys[0]), 0x3737FFu);
    EXPECT_EQ(Rgb(prim->m_polys[2]), 0x0505FFu);
    EXPECT_EQ(prim->m_polys[0].destBlend, 2);
}

TEST_F(HaloLayersTest, OrbitQuadStandsOrFacesByType) {
    struct Case {
        int type;
        size_t records;
        uint32_t rgb;
    } cases[] = {{0, 2, 0x6496FF}, {2, 2, 0xFA6464}, {7, 2, 0x0505FF}, {8, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEffectPrim* prim = Make(43);
        PrimElement& e = prim->m_elements[0];
        e.modes[0] = uint8_t(c.type);
        e.radius = 10;
        e.angle = 0;
        // An angle of 90 puts the quad's centre at z = 100 + 10 = 110; values[1] is its half size.
        e.angle2 = 90;
        e.heading = 0;
        e.values[1] = 3;
        e.values[2] = 0;
        e.pos = {0, 0, 100};
        ASSERT_EQ(Draw(prim), c.records);
        if (!c.records)
            continue;
        EXPECT_EQ(Rgb(prim->m_polys[0]), c.rgb);
        // On the orbit 10 along +z, the first corner 3 along x; the second 3 up when standing.
        ExpectAt(prim->m_polys[0].vertices[0], {3, 0, 110});
        // Type 2 has its second corner along z, at 110 + 3 = 113, while types 0 and 7 have it 3
        // along y.
        ExpectAt(prim->m_polys[0].vertices[1],
                 c.type == 2 ? Vector3d{0, 0, 113} : Vector3d{0, 3, 110});
    }
}

} // namespace
