// A hit flash and a lock-on mark started on an actor, stepped and drawn for real on the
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

class HitAndMarkPixelsTest : public ByIdScene {
protected:
    HitAndMarkPixelsTest() { m_useListRenderer = false; }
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

TEST_F(HitAndMarkPixelsTest, TheHitFlashBurstsAtTheActorAndGoes) {
    CVelEffect* e = Start(2);
    ASSERT_NE(e, nullptr);
    Step();
    Step();
    DrawWorld();
    Ink ink = ReadInk();
    float ox = 0, oy = 0;
    Project(m_owner->m_pos, ox, oy);
    // Rings round the struck point, 10 units over the actor's feet.
    EXPECT_GT(ink.lit, 1000);
    EXPECT_NEAR(0.5f * float(ink.left + ink.right), ox, 2.0f);
    EXPECT_GT(float(ink.right - ink.left), 40.0f);
    EXPECT_LT(float(ink.bottom), oy);
    for (int i = 0; i < 35; ++i)
        Step();
    DrawWorld();
    ink = ReadInk();
    EXPECT_EQ(ink.lit, 0) << "every part of the flash has ended";
}

TEST_F(HitAndMarkPixelsTest, TheLockOnMarkLiesUnderTheActorAndFollowsIt) {
    // Looking down on the ground from above and before the actor.
    m_mode->m_view->m_viewMatrix.MakeLookAt({0.0f, -70.0f, -70.0f}, {0.0f, 0.0f, 0.0f},
                                            {0.0f, -1.0f, 0.0f});
    CVelEffect* e = Start(159);
    ASSERT_NE(e, nullptr);
    e->m_level = 11;
    for (float x : {5.0f, -12.0f}) {
        m_owner->m_pos = {x, 0.0f, 0.0f};
        Step();
        Step();
        DrawWorld();
        const Ink ink = ReadInk();
        float ox = 0, oy = 0;
        Project(m_owner->m_pos, ox, oy);
        EXPECT_GT(ink.lit, 1000) << x;
        EXPECT_NEAR(0.5f * float(ink.left + ink.right), ox, 2.0f) << x;
        EXPECT_LT(float(ink.top), oy) << x;
        EXPECT_GT(float(ink.bottom), oy) << x;
        // The friend level's green.
        const uint32_t centre = ReadTestPixel(int(ox), int(oy));
        EXPECT_EQ(centre & 0xFF0000u, 0u) << x;
        EXPECT_GT((centre >> 8) & 0xFFu, 0u) << x;
    }
}

} // namespace
