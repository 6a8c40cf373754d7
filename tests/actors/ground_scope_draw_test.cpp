// The target circle of an area skill over a flat fixture ground on the offscreen device: its
// block of cells, its turned texture coordinates, its breathing alpha, and the pixels read back.

#include "actor_scene.h"

#include <cmath>

#include "actors/effect_carriers.h"
#include "files/ground.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "render/world/ground.h"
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
        C3dGround15* ground = MakeFlatGround(m_gnd, m_attr);
        ASSERT_TRUE(ground);
        m_world.m_ground = ground;
        m_world.m_attr = &m_attr;
    }
    void TearDown() override {
        if (g_renderer)
            g_renderer->ResetLists();
        g_textureCache.SetLoader(nullptr);
        g_textureCache.UnloadTexture(g_textureCache.GetTexture(CGroundScope::kTexture, false));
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

TEST_F(GroundScopeDrawTest, TheCircleIsSeenOnTheScreen) {
    // A white circle picture.
    g_textureCache.UnloadTexture(g_textureCache.GetTexture(CGroundScope::kTexture, false));
    g_textureCache.SetLoader([](const char*, bool flag) {
        static const std::vector<uint32_t> white(64, 0xFFFFFFFF);
        return CTexMgr::CreateTextureFromPixels(8, 8, white.data(), 0, flag);
    });
    CGroundScope scope;
    scope.SendMsg(nullptr, AM_CARRIER_START, 10, 10, 0);
    scope.SendMsg(nullptr, AM_SCOPE_SKILL, 11, 0, 0); // 5 x 5 cells: -10 to 15
    // Looking down on the ground from above (heights grow downwards).
    m_viewMatrix.MakeLookAt(Vector3d{0.0f, -300.0f, 0.0f}, Vector3d{0.0f, 0.0f, 0.0f},
                            Vector3d{0.0f, 0.0f, 1.0f});
    g_renderer->m_clearColor = 0xFF000000u;
    g_renderer->SetFog(false);
    g_renderer->ResetLists();
    g_renderer->ClearFrame(true);
    scope.Render(m_viewMatrix);
    ASSERT_TRUE(g_renderer->DrawScene());
    auto at = [&](float x, float z) {
        float sx = 0, sy = 0, rhw = 0;
        g_renderer->ProjectPoint(Vector3d{x, 0.0f, z}, m_viewMatrix, sx, sy, rhw);
        return ReadTestPixel(int(sx), int(sy)) & 0xFFFFFF;
    };
    // Half-transparent white over black inside, nothing outside.
    const uint32_t grey = at(2.5f, 2.5f);
    EXPECT_NEAR(double(grey & 0xFF), 128.0, 3.0) << std::hex << grey;
    EXPECT_EQ(grey, (grey & 0xFF) * 0x010101u) << std::hex << grey;
    EXPECT_EQ(at(25.0f, 25.0f), 0u);
}

} // namespace
