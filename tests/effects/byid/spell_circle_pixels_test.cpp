// A spell circle drawn for real round its owner on the offscreen device and read back.

#include "byid_scene.h"

#include <algorithm>
#include <cmath>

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

class SpellCirclePixelsTest : public ByIdScene {
protected:
    SpellCirclePixelsTest() { m_useListRenderer = false; }
    void SetUp() override {
        ByIdScene::SetUp();
        TestDeviceSetup setup;
        setup.width = kWidth;
        setup.height = kHeight;
        if (!StartTestDevice(setup))
            GTEST_SKIP() << "no OpenGL context";
        g_textureCache.Clear();
        g_textureCache.SetLoader(WhiteTexture);
        g_renderer->ResetLists();
        g_renderer->SetFog(false);
        g_renderer->m_clearColor = 0xFF000000u;
    }
    void TearDown() override {
        m_mode->m_world.reset();
        if (g_renderer)
            g_renderer->ResetLists();
        GetResMgr().UnloadAll();
        g_textureCache.Clear();
        g_textureCache.SetLoader(nullptr);
        ByIdScene::TearDown();
    }
    static bool Lit(uint32_t rgb) { return (rgb & 0xFFFFFF) != 0; }
};

// What one frame of the effect's primitives inks: the rows and columns it reaches.
struct Ink {
    int count = 0;
    int top = kHeight, bottom = -1, left = kWidth, right = -1;
};

TEST_F(SpellCirclePixelsTest, TheOuterRingRisesAsAColumnOverTheOwner) {
    // Variant 3 turns only the outer ring: a steep wall round the owner that grows upward.
    CVelEffect* e = Start(174);
    ASSERT_NE(e, nullptr);
    float ox = 0, oy = 0, rhw = 0;
    g_renderer->ProjectPoint(m_owner->m_pos, m_mode->m_view->m_viewMatrix, ox, oy, rhw);
    const auto draw = [&] {
        g_renderer->BeginFrame();
        for (CEffectPrim* p : e->m_primList)
            p->Render(m_mode->m_view->m_viewMatrix);
        EXPECT_TRUE(g_renderer->DrawScene());
        Ink ink;
        EXPECT_TRUE(g_renderer->LockBackBuffer());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (Lit(LockedBackBufferPixel(x, y))) {
                    ++ink.count;
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                }
        g_renderer->UnlockBackBuffer(false);
        return ink;
    };
    Step();
    ASSERT_EQ(e->m_primList.size(), 1u);
    const Ink early = draw();
    Step();
    Step();
    const Ink later = draw();
    for (const Ink& ink : {early, later}) {
        ASSERT_GT(ink.count, 0);
        // Nothing below the owner's feet, and the column stands centred on the owner.
        EXPECT_LE(ink.bottom, int(std::lround(oy)) + 1);
        EXPECT_NEAR(float(ink.left + ink.right) / 2.0f, ox, 2.0f);
        EXPECT_LT(ink.right - ink.left, kWidth / 2);
    }
    EXPECT_LT(later.top, early.top) << "the wall grows upward";
    EXPECT_GT(later.count, early.count);
}

} // namespace
