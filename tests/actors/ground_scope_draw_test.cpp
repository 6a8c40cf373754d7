// The target circle of an area skill filed over a flat fixture ground on the offscreen device:
// its block of cells, its turned texture coordinates, its breathing alpha.

#include "actor_scene.h"

#include <cmath>

#include "actors/effect_carriers.h"
#include "files/ground.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/world/ground.h"
#include "support/bitmap_writer.h"
#include "support/flat_ground.h"
#include "support/test_device.h"

namespace {

class GroundScopeDrawTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        g_renderer->ResetLists();
        // A white circle picture.
        std::vector<uint8_t> tga = MakeTgaHeader(2, 1, 1, 32);
        tga.insert(tga.end(), {0xFF, 0xFF, 0xFF, 0xFF});
        PutFile("data/texture/effect/magic_target.tga", tga);
        C3dGround15* ground = MakeFlatGround(m_gnd, m_attr);
        ASSERT_TRUE(ground);
        m_world.m_ground = ground;
        m_world.m_attr = &m_attr;
    }
    void TearDown() override {
        if (g_renderer)
            g_renderer->ResetLists();
        g_textureCache.PurgeUnused();
        delete m_world.m_ground;
        m_world.m_ground = nullptr;
        m_world.m_attr = nullptr;
        g_frameSteps = 0;
        ActorSceneTest::TearDown();
    }
    const std::vector<DepthEntry>& Filed(CGroundScope& scope) {
        g_renderer->ResetLists();
        scope.Render(m_viewMatrix);
        return g_renderer->m_alphaList;
    }

    CGndRes m_gnd;
    C3dAttr m_attr;
    Matrix m_viewMatrix;
};

TEST_F(GroundScopeDrawTest, ACircleCoversItsBlockOfCellsAndTurnsItsTexture) {
    CGroundScope scope;
    scope.SendMsg(nullptr, AM_CARRIER_START, 10, 10, 0);
    scope.SendMsg(nullptr, AM_SCOPE_SKILL, 11, 0, 0); // scope 3: 5 x 5
    const auto& filed = Filed(scope);
    ASSERT_EQ(filed.size(), 25u);
    // Unturned: the first cell's first corner at (0, 0), the last cell's far corner at (1, 1),
    // half-transparent white.
    const TLVertex& first = filed.front().poly->vertices[0];
    EXPECT_NEAR(first.u, 0.0f, 1e-5);
    EXPECT_NEAR(first.v, 0.0f, 1e-5);
    EXPECT_EQ(first.diffuse, 0x80FFFFFFu);
    const TLVertex& last = filed.back().poly->vertices[3];
    EXPECT_NEAR(last.u, 1.0f, 1e-5);
    EXPECT_NEAR(last.v, 1.0f, 1e-5);

    // A quarter turn: the first corner's coordinate turns to (0, 1) and the alpha breathes to
    // 128 + 40.
    scope.m_angle = float(M_PI) / 2.0f;
    const auto& turned = Filed(scope);
    ASSERT_EQ(turned.size(), 25u);
    const TLVertex& t = turned.front().poly->vertices[0];
    EXPECT_NEAR(t.u, 0.0f, 1e-5);
    EXPECT_NEAR(t.v, 1.0f, 1e-5);
    EXPECT_EQ(t.diffuse, 0xA8FFFFFFu);
    // Three quarters: 128 - 40, the integer part taken towards zero.
    scope.m_angle = 3.0f * float(M_PI) / 2.0f;
    EXPECT_EQ(Filed(scope).front().poly->vertices[0].diffuse, 0x58FFFFFFu);
}

TEST_F(GroundScopeDrawTest, AnUnlistedSkillDrawsTwoByTwoAndNothingIsDrawnWithoutAGround) {
    CGroundScope scope;
    scope.SendMsg(nullptr, AM_CARRIER_START, 10, 10, 0);
    scope.SendMsg(nullptr, AM_SCOPE_SKILL, 1, 0, 0);
    EXPECT_EQ(Filed(scope).size(), 4u);
    C3dGround15* ground = m_world.m_ground;
    m_world.m_ground = nullptr;
    EXPECT_TRUE(Filed(scope).empty());
    m_world.m_ground = ground;
}

} // namespace
