// What the rectangle cone and trail draws file: layers, textures, centres, alphas, colours.
#include <gtest/gtest.h>

#include <memory>

#include "support/prim_quad_test.h"

namespace {

class RectConesTest : public PrimQuadTest {
protected:
    // The element's target 24 along +x on the ground; the camera at its default angles.
    CEffectPrim* Cone(int kind, int scheme) {
        CEffectPrim* prim = Make(kind);
        PrimElement& e = prim->m_elements[0];
        e.angle2 = 0;
        e.radius = 2;
        e.pos = {24, 0, 100};
        e.modes[2] = uint8_t(scheme);
        return prim;
    }
    // The centre of the quad's four corners.
    static Vector3d Centre(const CEffectPrim* prim, int quad) {
        TLVertex v[4] = {prim->m_polys[2 * quad].vertices[0], prim->m_polys[2 * quad].vertices[1],
                         prim->m_polys[2 * quad].vertices[2],
                         prim->m_polys[2 * quad + 1].vertices[0]};
        Vector3d c;
        for (const TLVertex& x : v) {
            c.x += x.x / 4;
            c.y += x.y / 4;
        }
        return c;
    }
};

TEST_F(RectConesTest, ConeLayersCycleTexturesUnderSchemeFour) {
    std::unique_ptr<CTexture> owned[4];
    CEffectPrim* prim = Cone(133, 4);
    prim->m_frameCount = 4;
    prim->m_textures = std::make_unique<CTexture*[]>(4);
    for (int i = 0; i < 4; ++i) {
        owned[i] = std::make_unique<CTexture>(8, 8, 0);
        prim->m_textures[i] = owned[i].get();
    }
    prim->m_elements[0].modes[0] = 1;
    ASSERT_EQ(Draw(prim), 28u);
    for (int layer = 0; layer < 14; ++layer)
        EXPECT_EQ(prim->m_polys[2 * layer].texture, owned[(1 + layer + 4) % 4].get()) << layer;
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0xFF9696u);
    // Layer i sits i / 12 of the distance along the heading, 12 up.
    const Vector3d first = Centre(prim, 0);
    const TLVertex want = At({24.0f / 12.0f * 4.0f, -12, 100});
    EXPECT_NEAR(first.x, want.x, 1e-2);
    EXPECT_NEAR(first.y, want.y, 1e-2);
    // Scheme 2 draws nothing; scheme 0 plain white, alpha-blended.
    EXPECT_EQ(Draw(Cone(133, 2)), 0u);
    CEffectPrim* white = Cone(133, 0);
    ASSERT_EQ(Draw(white), 28u);
    EXPECT_EQ(white->m_polys[0].destBlend, 6);
}

TEST_F(RectConesTest, TrailFadesBehindItsHead) {
    struct Case {
        int alpha;
        uint32_t alphas[5];
    } cases[] = {{255, {255, 135, 115, 95, 75}}, {100, {100, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        CEffectPrim* prim = Cone(134, 1);
        PrimElement& e = prim->m_elements[0];
        e.alpha = int16_t(c.alpha);
        e.modes[5] = 4;
        e.frame = 2;
        ASSERT_EQ(Draw(prim), 10u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(prim->m_polys[2 * i].vertices[0].diffuse >> 24, c.alphas[i]) << i;
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0x6969FFu);
        // The head 24 / 4 x 2 = 12 along, each copy 2 nearer.
        const Vector3d head = Centre(prim, 0), second = Centre(prim, 1);
        const TLVertex h = At({12, -12, 100}), s = At({10, -12, 100});
        EXPECT_NEAR(head.x, h.x, 1e-2);
        EXPECT_NEAR(second.x, s.x, 1e-2);
    }
    // Near the primitive the copies collapse onto its ground point.
    CEffectPrim* near = Cone(134, 0);
    near->m_elements[0].modes[5] = 24;
    near->m_elements[0].frame = 1;
    ASSERT_EQ(Draw(near), 10u);
    const Vector3d last = Centre(near, 4);
    const TLVertex origin = At({0, -12, 100});
    EXPECT_NEAR(last.x, origin.x, 1e-2);
    // A divisor of 0 or an unknown scheme draws nothing.
    near->m_elements[0].modes[5] = 0;
    EXPECT_EQ(Draw(near), 0u);
    EXPECT_EQ(Draw(Cone(134, 4)), 0u);
}

} // namespace
