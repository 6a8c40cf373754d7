// What the orbiting sprite draws file: mirroring by ring angle, ring points, colours, alphas.
#include <gtest/gtest.h>

#include "effects/prim/prim_world.h"
#include "support/prim_quad_test.h"

namespace {

using OrbitSpritesTest = PrimQuadTest;

// Sprite k of element e: alpha, texture, angle.
void Sprite(PrimElement& e, int k, float alpha, float texture, float angle) {
    e.values[1 + 4 * k] = alpha;
    e.values[2 + 4 * k] = texture;
    e.values[3 + 4 * k] = angle;
}

TEST_F(OrbitSpritesTest, MirroringByTheRingAngleAgainstTheCameraTurn) {
    struct Case {
        float angle, texture;
        bool mirrored;
    } cases[] = {{100, 1, true},  {100, 2, false}, {80, 1, true}, {-70, 1, true},
                 {281, 1, false}, {-261, 0, true}, {50, 0, true}, {50, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle * 10 + c.texture);
        CEffectPrim* prim = Make(35);
        PrimElement& e = prim->m_elements[0];
        e.alpha = 0; // each sprite has its own alpha
        e.radius = 2;
        for (int k = 0; k < 4; ++k)
            Sprite(e, k, 150, c.texture, c.angle);
        // The camera's turn angle; a turn on element 0 alone tilts nothing at yaw 0.
        prim->m_elements[0].faceAngle = 10;
        ASSERT_EQ(Draw(prim), 8u);
        // Mirrored starts at V45 (its x positive), plain at V135.
        const float x0 = prim->m_polys[0].vertices[0].x, x1 = prim->m_polys[0].vertices[1].x;
        EXPECT_EQ(x0 > x1, c.mirrored);
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse >> 24, 150u);
        EXPECT_FLOAT_EQ(e.vel.x, 4.0f * g_cosTable[WrapDegree(int(c.angle))]);
        EXPECT_FLOAT_EQ(e.pos2.z, 4.0f * g_sinTable[WrapDegree(int(c.angle))]);
    }
}

TEST_F(OrbitSpritesTest, ColoursPerElementAndTheGlowPasses) {
    CEffectPrim* prim = Make(35);
    prim->m_elements[1] = prim->m_elements[0];
    prim->m_elements[0].modes[4] = 1;
    ASSERT_EQ(Draw(prim), 16u);
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0xFF1414u);
    EXPECT_EQ(prim->m_polys[8].vertices[0].diffuse & 0xFFFFFF, 0x6464FFu);

    CEffectPrim* glow = Make(99);
    PrimElement& e = glow->m_elements[0];
    e.frame = 50;
    e.modes[4] = 1;
    for (int k = 0; k < 4; ++k)
        Sprite(e, k, 200, 0, 0);
    ASSERT_EQ(Draw(glow), 24u);
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(glow->m_polys[8 * pass].vertices[0].diffuse >> 24, 50u);
    EXPECT_EQ(glow->m_polys[8].vertices[0].diffuse & 0xFFFFFF, 0x3C3C32u);
}

} // namespace
