// The target decal over a small ground made with the map writers: the 7 x 7 block of altitude
// cells, its turned texture coordinates, its two layers; and the patch corner placing.
#include <gtest/gtest.h>

#include "files/altitude.h"
#include "files/ground.h"
#include "render/world/ground.h"
#include "support/flat_ground.h"
#include "support/prim_quad_test.h"
#include "world/world.h"

namespace {

class GroundDecalTest : public PrimQuadTest {
protected:
    // A flat 10 x 10 ground of 10-unit cubes with its 20 x 20 altitude grid, on the world.
    void SetUp() override {
        PrimQuadTest::SetUp();
        if (!g_renderer)
            return;
        C3dGround15* ground = MakeFlatGround(m_gnd, m_attr);
        ASSERT_TRUE(ground);
        m_world.World().m_ground = ground;
        m_world.World().m_attr = &m_attr;
    }
    void TearDown() override {
        m_world.World().m_attr = nullptr;
        PrimQuadTest::TearDown();
    }
    CGndRes m_gnd;
    C3dAttr m_attr;
};

TEST_F(GroundDecalTest, DecalCoversASevenBySevenBlockInTwoLayers) {
    CEffectPrim* prim = Make(112);
    prim->m_pos = {0, 0, 0};
    PrimElement& e = prim->m_elements[0];
    e.heading = 0;
    e.limit = 1;
    ASSERT_EQ(Draw(prim), 98u);
    const CRenderer& r = *g_renderer;
    ASSERT_FALSE(r.m_alphaList.empty());
    // The first cell's first corner at (0, 0) of the texture, the last cell's far corner (1, 1).
    const RenderPoly* first = r.m_alphaList.front().poly;
    EXPECT_NEAR(first->vertices[0].u, 0.0f, 1e-5);
    EXPECT_NEAR(first->vertices[0].v, 0.0f, 1e-5);
    EXPECT_EQ(first->vertices[0].diffuse, 0xAA9999FFu);
    bool farCorner = false;
    for (const auto& entry : r.m_alphaList) {
        const TLVertex& v = entry.poly->vertices[3];
        if (entry.poly->vertices[0].diffuse == 0xAA9999FFu && std::abs(v.u - 1.0f) < 1e-5 &&
            std::abs(v.v - 1.0f) < 1e-5)
            farCorner = true;
    }
    EXPECT_TRUE(farCorner);
    EXPECT_EQ(r.m_alphaList.back().poly->vertices[0].diffuse, 0x559999FFu);
    // Without a ground nothing is drawn.
    m_world.World().m_attr = nullptr;
    C3dGround15* ground = m_world.World().m_ground;
    m_world.World().m_ground = nullptr;
    EXPECT_EQ(Draw(prim), 0u);
    m_world.World().m_ground = ground;
}

TEST_F(GroundDecalTest, DecalTurnsAndBreathes) {
    CEffectPrim* prim = Make(112);
    PrimElement& e = prim->m_elements[0];
    e.heading = 89;
    g_frameSteps = 1;
    ASSERT_TRUE(prim->OnProcess());
    EXPECT_EQ(e.heading, 90);
    EXPECT_FLOAT_EQ(e.limit, 2.0f);
    e.heading = 359;
    ASSERT_TRUE(prim->OnProcess());
    EXPECT_EQ(e.heading, 0);
    EXPECT_FLOAT_EQ(e.limit, 1.5f);
}

TEST(PlaceQuadCorner, StandsTurnsAndMoves) {
    const float centre[3] = {10, 0, 10};
    float out[3];
    CEffectPrim::PlaceQuadCorner(2, 3, 1, 0, 0, 1, out, centre);
    EXPECT_FLOAT_EQ(out[0], 12.0f);
    EXPECT_FLOAT_EQ(out[1], 3.0f);
    EXPECT_FLOAT_EQ(out[2], 10.0f);
}

} // namespace
