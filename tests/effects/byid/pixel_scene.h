#pragma once
// The effect scene drawn for real on a small offscreen device: every texture loads as opaque
// white, fog is off and the frame clears to black, so whatever an effect inks reads back lit.

#include <algorithm>
#include <vector>

#include "byid_scene.h"
#include "files/sprite_seams.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "support/test_device.h"

class PixelScene : public ByIdScene {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    PixelScene() { m_useListRenderer = false; }
    void SetUp() override {
        ByIdScene::SetUp();
        TestDeviceSetup setup;
        setup.width = kWidth;
        setup.height = kHeight;
        if (!StartTestDevice(setup))
            GTEST_SKIP() << "no OpenGL context";
        g_textureCache.Clear();
        g_textureCache.SetLoader(WhiteTexture);
        if (m_spriteSeams)
            InstallSpriteResourceSeams();
        g_renderer->ResetLists();
        g_renderer->SetFog(false);
        g_renderer->m_clearColor = 0xFF000000u;
    }
    void TearDown() override {
        // The animations' textures go with the world, before the cache forgets them.
        m_mode->m_world.reset();
        if (g_renderer)
            g_renderer->ResetLists();
        GetResMgr().UnloadAll();
        if (m_spriteSeams)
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
    // What a frame inks: how many pixels, and the rows and columns it reaches.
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
    static bool Lit(uint32_t rgb) { return (rgb & 0xFFFFFF) != 0; }

    // Off for the scenes that load no sprites.
    bool m_spriteSeams = true;

private:
    // Every texture is 8 x 8 opaque white.
    static CTexture* WhiteTexture(const char*, bool) {
        std::vector<uint32_t> pixels(64, 0xFFFFFFFFu);
        return CTexMgr::CreateTextureFromPixels(8, 8, pixels.data(), 0, false);
    }
};
