// A casting circle and a lightning bolt started on an actor, stepped and drawn for real on the
// offscreen device, and read back.

#include "byid_scene.h"

#include <algorithm>
#include <cmath>

#include "files/sprite_seams.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "support/test_device.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;

// Every texture is 8 x 8 opaque white.
CTexture* WhiteTexture(const char*, bool) {
    std::vector<uint32_t> pixels(64, 0xFFFFFFFFu);
    return CTexMgr::CreateTextureFromPixels(8, 8, pixels.data(), 0, false);
}

class CircleAndBoltPixelsTest : public ByIdScene {
protected:
    CircleAndBoltPixelsTest() { m_useListRenderer = false; }
    void SetUp() override {
        ByIdScene::SetUp();
        TestDeviceSetup setup;
        setup.width = kWidth;
        setup.height = kHeight;
        if (!StartTestDevice(setup))
            GTEST_SKIP() << "no OpenGL context";
        g_textureCache.Clear();
        g_textureCache.SetLoader(WhiteTexture);
        InstallSpriteResourceSeams();
        g_renderer->ResetLists();
        g_renderer->SetFog(false);
        g_renderer->m_clearColor = 0xFF000000u;
    }
    void TearDown() override {
        m_mode->m_world.reset();
        if (g_renderer)
            g_renderer->ResetLists();
        GetResMgr().UnloadAll();
        SetSpriteResourceSeams(SpriteResourceSeams{});
        g_textureCache.Clear();
        g_textureCache.SetLoader(nullptr);
        ByIdScene::TearDown();
    }

    // Every object of the world drawn into a cleared frame.
    void DrawWorld() {
        g_renderer->BeginFrame();
        for (CGameObject* o : m_mode->m_world->m_objects)
            o->Render(m_mode->m_view->m_viewMatrix);
        ASSERT_TRUE(g_renderer->DrawScene());
    }
    struct Ink {
        int lit = 0;
        int left = kWidth, right = -1, top = kHeight, bottom = -1;
    };
    static Ink ReadInk() {
        Ink ink;
        const std::vector<uint32_t> picture = ReadTestPicture();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if ((picture[size_t(y * kWidth + x)] & 0xFFFFFF) == 0)
                    continue;
                ++ink.lit;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        return ink;
    }
    void Project(const Vector3d& p, float& x, float& y) {
        float rhw = 0;
        g_renderer->ProjectPoint(p, m_mode->m_view->m_viewMatrix, x, y, rhw);
    }
};

TEST_F(CircleAndBoltPixelsTest, TheCastingCircleStandsRoundTheActor) {
    CVelEffect* e = Start(342);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 12; ++i)
        Step();
    ASSERT_EQ(e->m_primList.size(), 2u);
    DrawWorld();
    const Ink ink = ReadInk();
    float ox = 0, oy = 0;
    Project(m_owner->m_pos, ox, oy);
    // Rings round the actor, as wide on its left as on its right, rising from its feet.
    EXPECT_GT(ink.lit, 2000);
    EXPECT_NEAR(0.5f * float(ink.left + ink.right), ox, 2.0f);
    EXPECT_GT(ox - float(ink.left), 40.0f);
    EXPECT_LE(float(ink.bottom), oy + 1.0f);
    EXPECT_LT(float(ink.top), oy - 40.0f);
    EXPECT_EQ(ReadTestPixel(kWidth - 2, kHeight - 2) & 0xFFFFFF, 0u);
}

TEST_F(CircleAndBoltPixelsTest, TheBoltLeavesTheActorTowardsItsTarget) {
    for (float side : {1.0f, -1.0f}) {
        CVelEffect* e = m_owner->StartEffectById(433, 60.0f * side, 0.0f, 0.0f, 0.0f);
        ASSERT_NE(e, nullptr);
        for (int i = 0; i < 6; ++i)
            Step();
        ASSERT_EQ(e->m_primList.size(), 2u);
        DrawWorld();
        const Ink ink = ReadInk();
        float ox = 0, oy = 0;
        Project(m_owner->m_pos, ox, oy);
        EXPECT_GT(ink.lit, 50) << side;
        // Every bit of the bolt on the target's side of the actor, above its feet.
        if (side > 0)
            EXPECT_GT(float(ink.left), ox) << side;
        else
            EXPECT_LT(float(ink.right), ox) << side;
        EXPECT_LT(float(ink.bottom), oy) << side;
        // The bolts go with their effect at their next step.
        m_mode->m_world->DeleteObject(e);
        Step();
    }
}

} // namespace
