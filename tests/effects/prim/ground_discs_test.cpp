// Ground discs and waterfall panels: texture steps over frames and the panels they file.
#include <gtest/gtest.h>

#include "support/prim_quad_test.h"
#include "support/prim_texture_table.h"

namespace {

class GroundDiscsTest : public PrimQuadTest {
protected:
    void Textures(CEffectPrim* prim, int n) { m_table.Fill(prim, n); }
    int TextureOf(const CEffectPrim* prim, int record) const {
        return m_table.IndexOf(prim->m_polys[record].texture);
    }
    PrimTextureTable m_table;
};

uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

TEST_F(GroundDiscsTest, SpinningDiscLoopsItsTexturesEveryFourthFrame) {
    CEffectPrim* prim = Make(143);
    Textures(prim, 8);
    PrimElement& e = prim->m_elements[0];
    e.values[1] = 7.0f;
    e.frame = 2;
    e.heading = 357;
    prim->UpdateSpinningDisc();
    EXPECT_FLOAT_EQ(e.values[1], 7.0f);
    EXPECT_EQ(e.heading, 3);
    EXPECT_EQ(e.angle2, 93);
    prim->UpdateSpinningDisc();
    EXPECT_FLOAT_EQ(e.values[1], 0.0f);
    // Still discs neither spin nor pulse.
    for (float still : {1.0f, 2.0f}) {
        e.values[2] = still;
        prim->UpdateSpinningDisc();
        EXPECT_EQ(e.heading, 9);
        EXPECT_EQ(e.angle2, 96);
    }
    EXPECT_EQ(prim->m_pos.z, m_world.m_owner->m_pos.z);
}

TEST_F(GroundDiscsTest, GroundDiscSquareBlendAndTexture) {
    struct Case {
        float mode;
        int dest;
    } cases[] = {{0.0f, 2}, {1.0f, 6}, {2.0f, 2}};
    for (const Case& c : cases) {
        CEffectPrim* prim = Make(143);
        Textures(prim, 4);
        PrimElement& e = prim->m_elements[0];
        e.values[0] = -3.0f;
        e.values[1] = 2.9f;
        e.values[2] = c.mode;
        e.angle2 = 270; // the smallest swing: 0.8 R
        e.heading = 90;
        ASSERT_EQ(Draw(prim), 2u);
        ExpectAt(prim->m_polys[0].vertices[0], {0, -3, 108});
        EXPECT_EQ(prim->m_polys[0].destBlend, c.dest);
        EXPECT_EQ(TextureOf(prim, 0), 2);
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0xFFFFFFu);
        // The corners are kept in the element.
        EXPECT_NEAR(e.pos.x, -8.0f, 1e-5);
    }
}

TEST_F(GroundDiscsTest, CrossfadeDiscTriangleWave) {
    struct Case {
        int frame;
        uint32_t first, second;
    } cases[] = {{64, 128, 127}, {128, 255, 0}, {200, 111, 144}, {256, 0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        CEffectPrim* prim = Make(148);
        Textures(prim, 2);
        prim->m_elements[0].frame = c.frame - 1;
        prim->UpdateCrossfadeDisc();
        ASSERT_EQ(Draw(prim), 4u);
        EXPECT_EQ(Alpha(prim->m_polys[0]), c.first);
        EXPECT_EQ(Alpha(prim->m_polys[2]), c.second);
        EXPECT_EQ(TextureOf(prim, 0), 0);
        EXPECT_EQ(TextureOf(prim, 2), 1);
    }
}

TEST_F(GroundDiscsTest, WaterfallPanelsPlayTheirOwnSequences) {
    CEffectPrim* prim = Make(142);
    Textures(prim, 117);
    PrimElement& e = prim->m_elements[0];
    e.radius = 10;
    e.frame = 99;
    prim->m_elements[1].state = 0x80; // negative: not counted
    prim->UpdateWaterfall();
    EXPECT_EQ(prim->m_elements[1].frame, 0);
    ASSERT_EQ(Draw(prim), 8u);
    EXPECT_EQ(TextureOf(prim, 0), 97);
    EXPECT_EQ(TextureOf(prim, 2), 10);
    EXPECT_EQ(TextureOf(prim, 4), 40);
    EXPECT_EQ(TextureOf(prim, 6), 79);
    // 10 wide and 20 tall, its top 10 deep.
    ExpectAt(prim->m_polys[0].vertices[0], {5, -20, 100});
    ExpectAt(prim->m_polys[0].vertices[2], {-5, -20, 110});
    ExpectAt(prim->m_polys[2].vertices[2], {-5, -10, 100});
    ExpectAt(prim->m_polys[6].vertices[2], {-4.7f, -6, 99});
    EXPECT_EQ(prim->m_polys[0].destBlend, 6);
    // Turned a quarter about the vertical axis.
    e.heading = 90;
    Draw(prim);
    ExpectAt(prim->m_polys[2].vertices[0], {0, 0, 105});
    // A table shorter than the launcher's takes the blank texture.
    Textures(prim, 2);
    Draw(prim);
    EXPECT_EQ(prim->m_polys[0].texture, &g_blankTexture);
}

} // namespace
