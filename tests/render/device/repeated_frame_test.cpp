// A frame equal to the last presented one is left out: the target keeps the last frame's pixels
// and nothing is presented. Every case reads the target back and compares it with the same
// frames drawn with repeats turned off.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "support/screen_quad.h"
#include "support/test_device.h"

namespace {

class RepeatedFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartTestDevice());
        g_renderer->ResetLists();
        g_renderer->SetFog(false);
        g_renderer->m_clearColor = 0xFF102030;
        g_renderer->SetRepeatsSkipped(true);
        // A presented frame that no later frame repeats.
        Frame(
            [] { g_renderer->AddPoly(ScreenQuad(0, 0, 64, 64, 0xFF123456, nullptr), PF_BLENDED); });
    }
    void TearDown() override {
        if (g_renderer)
            g_renderer->SetRepeatsSkipped(true);
    }

    // One frame as the program draws it: clear, lists, scene, present. True when it was drawn.
    bool Frame(const std::function<void()>& fill, uint64_t key = 0,
               const std::function<void()>& postScene = nullptr) {
        g_renderer->BeginFrame();
        fill();
        if (!g_renderer->DrawScene(key))
            return false;
        if (postScene)
            postScene();
        g_renderer->Flip(false);
        return true;
    }
    static void TwoQuads(uint32_t colour) {
        g_renderer->AddPoly(ScreenQuad(4, 4, 20, 20, colour, nullptr), PF_BLENDED);
        g_renderer->AddPoly(ScreenQuad(30, 8, 16, 30, 0x80FFFFFF, nullptr), PF_BLENDED);
    }
    // The last frame of `frames` drawn with repeats off, read back.
    std::vector<uint32_t> Plain(const std::vector<std::function<void()>>& frames) {
        g_renderer->SetRepeatsSkipped(false);
        for (const auto& f : frames)
            EXPECT_TRUE(Frame(f));
        g_renderer->SetRepeatsSkipped(true);
        return ReadTestPicture();
    }
};

TEST_F(RepeatedFrame, AnEqualFrameIsLeftOutAndTheTargetKeepsItsPixels) {
    const uint64_t before = g_renderer->RepeatedFrames();
    EXPECT_TRUE(Frame([] { TwoQuads(0xFF00FF00); }));
    const std::vector<uint32_t> shown = ReadTestPicture();
    EXPECT_FALSE(Frame([] { TwoQuads(0xFF00FF00); }));
    EXPECT_FALSE(Frame([] { TwoQuads(0xFF00FF00); }));
    EXPECT_EQ(g_renderer->RepeatedFrames() - before, 2u);
    EXPECT_EQ(ReadTestPicture(), shown);
    EXPECT_EQ(ReadTestPicture(), Plain({[] { TwoQuads(0xFF00FF00); }}));
}

TEST_F(RepeatedFrame, WhatChangesAFrameDrawsItAgain) {
    CTexture texture(4, 4, 4);
    std::vector<uint32_t> texels(16, 0xFFFF0000);
    texture.Update(0, 0, 4, 4, texels.data(), false, 0);
    auto textured = [&] {
        g_renderer->AddPoly(ScreenQuad(8, 8, 16, 16, 0xFFFFFFFF, &texture), PF_BLENDED);
    };
    struct Case {
        const char* what;
        std::function<void()> change; // between the frames
        std::function<void()> second;
    };
    const Case cases[] = {
        {"a vertex", [] {},
         [&] { g_renderer->AddPoly(ScreenQuad(9, 8, 16, 16, 0xFFFFFFFF, &texture), PF_BLENDED); }},
        {"the clear colour", [] { g_renderer->m_clearColor = 0xFF000080; }, textured},
        {"the texels of the same texture",
         [&] {
             std::vector<uint32_t> blue(16, 0xFF0000FF);
             texture.Update(0, 0, 4, 4, blue.data(), false, 0);
         },
         textured},
        {"an entry more", [] {},
         [&] {
             textured();
             g_renderer->AddPoly(ScreenQuad(40, 40, 4, 4, 0xFFFFFFFF, nullptr), PF_BLENDED);
         }},
        {"the window losing its picture", [] { g_renderer->ForgetLastFrame(); }, textured},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_renderer->m_clearColor = 0xFF102030;
        std::vector<uint32_t> red(16, 0xFFFF0000);
        texture.Update(0, 0, 4, 4, red.data(), false, 0);
        Frame(textured);
        ASSERT_FALSE(Frame(textured)); // the frame before the change is a repeat
        c.change();
        EXPECT_TRUE(Frame(c.second));
        const std::vector<uint32_t> shown = ReadTestPicture();
        EXPECT_EQ(shown, Plain({c.second}));
    }
}

TEST_F(RepeatedFrame, DrawingOutsideTheListsIsNeverTakenForARepeat) {
    EXPECT_TRUE(Frame([] { TwoQuads(0xFF00FF00); }));
    // A copy onto the target between frames: the next frame must clear it away.
    gpu::Surface patch(8, 8, gpu::kFormatX8R8G8B8);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            patch.SetPixel(x, y, 0xFFFFFF);
    const gpu::Rect all{0, 0, 8, 8};
    ASSERT_TRUE(g_device.Gpu()->BltToTarget(patch, all, all, false));
    EXPECT_TRUE(Frame([] { TwoQuads(0xFF00FF00); }));
    EXPECT_NE(ReadTestPixel(2, 2), 0xFFFFFFu);

    // Drawing after the scene that no key names: the frame after it is drawn again.
    auto stamp = [&] { g_device.Gpu()->BltToTarget(patch, all, all, false); };
    EXPECT_TRUE(Frame([] { TwoQuads(0xFF00FF00); }, 0, stamp));
    EXPECT_EQ(ReadTestPixel(2, 2), 0xFFFFFFu);
    EXPECT_TRUE(Frame([] { TwoQuads(0xFF00FF00); }, 0, stamp));
    EXPECT_EQ(ReadTestPixel(2, 2), 0xFFFFFFu);
}

TEST_F(RepeatedFrame, APostSceneKeyNamesTheDrawingAfterTheLists) {
    gpu::Surface patch(8, 8, gpu::kFormatX8R8G8B8);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            patch.SetPixel(x, y, 0xFFFFFF);
    const gpu::Rect all{0, 0, 8, 8};
    auto stamp = [&] { g_device.Gpu()->BltToTarget(patch, all, all, false); };
    EXPECT_TRUE(Frame([] { TwoQuads(0xFF00FF00); }, 7, stamp));
    EXPECT_FALSE(Frame([] { TwoQuads(0xFF00FF00); }, 7, stamp));
    EXPECT_EQ(ReadTestPixel(2, 2), 0xFFFFFFu);
    // Another key (here: no drawing after the lists) is another frame.
    EXPECT_TRUE(Frame([] { TwoQuads(0xFF00FF00); }));
    EXPECT_NE(ReadTestPixel(2, 2), 0xFFFFFFu);
}

// A frame that differs from the last presented one in some of its draws, and in nothing else,
// is drawn again only where those draws lie, now and in the last frame; the picture is the one
// the whole frame gives.
TEST_F(RepeatedFrame, AFrameThatDiffersInAFewDrawsIsDrawnAgainOnlyWhereTheyLie) {
    CTexture texture(4, 4, 4);
    const auto texels = [&](uint32_t colour) {
        std::vector<uint32_t> all(16, colour);
        texture.Update(0, 0, 4, 4, all.data(), false, 0);
    };
    struct Case {
        const char* what;
        bool partly; // false: the frames cannot be told apart draw by draw
        std::function<void()> first, change, second;
    };
    const auto scene = [&](float x, uint32_t colour, uint32_t flags) {
        return [&, x, colour, flags] {
            TwoQuads(0xFF00FF00);
            g_renderer->AddPoly(ScreenQuad(8, 30, 40, 20, 0xFFFFFFFF, &texture), PF_BLENDED);
            g_renderer->AddPoly(ScreenQuad(x, 20, 12, 12, colour, nullptr), flags);
        };
    };
    const Case cases[] = {
        {"a translucent quad moved over others", true, scene(10, 0x80FF00FF, PF_BLENDED), [] {},
         scene(26, 0x80FF00FF, PF_BLENDED)},
        {"a quad's colour", true, scene(10, 0x80FF00FF, PF_BLENDED), [] {},
         scene(10, 0xC00000FF, PF_BLENDED)},
        {"a quad drawn added instead of blended", true, scene(10, 0x80FF00FF, PF_BLENDED), [] {},
         scene(10, 0x80FF00FF, PF_ADDITIVE)},
        {"the texels of a texture", true, scene(10, 0x80FF00FF, PF_BLENDED),
         [&] { texels(0xFF0000FF); }, scene(10, 0x80FF00FF, PF_BLENDED)},
        {"a quad more", false, scene(10, 0x80FF00FF, PF_BLENDED), [] {},
         [&] {
             scene(10, 0x80FF00FF, PF_BLENDED)();
             g_renderer->AddPoly(ScreenQuad(50, 4, 6, 6, 0xFFFFFFFF, nullptr), PF_BLENDED);
         }},
        {"the clear colour", false, scene(10, 0x80FF00FF, PF_BLENDED),
         [] { g_renderer->m_clearColor = 0xFF000080; }, scene(26, 0x80FF00FF, PF_BLENDED)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_renderer->m_clearColor = 0xFF102030;
        texels(0xFFFF0000);
        Frame(c.first);
        ASSERT_FALSE(Frame(c.first));
        c.change();
        const uint64_t before = g_renderer->PartlyRedrawnFrames();
        EXPECT_TRUE(Frame(c.second));
        EXPECT_EQ(g_renderer->PartlyRedrawnFrames() - before, c.partly ? 1u : 0u);
        const std::vector<uint32_t> shown = ReadTestPicture();
        EXPECT_EQ(shown, Plain({c.second}));
        // And the frame after it, back as it was, again only where they differ.
        g_renderer->m_clearColor = 0xFF102030;
        texels(0xFFFF0000);
        Frame(c.first);
        EXPECT_EQ(ReadTestPicture(), Plain({c.first}));
    }
}

// Drawing after the lists of a frame drawn within an area: what a key names is drawn again
// within the area only, the rest of the target holding the last frame's (the same key, the
// same drawing); drawing that no key names comes only after frames that drew none there (else
// they are drawn whole), and reaches the whole target, which by then holds the whole frame.
TEST_F(RepeatedFrame, DrawingAfterTheListsOfAFrameDrawnWithinAnArea) {
    gpu::Surface patch(16, 16, gpu::kFormatX8R8G8B8);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            patch.SetPixel(x, y, (x + y) % 3 ? 0xFFFFFF : 0x000080);
    const auto at = [](float x) {
        return [x] {
            TwoQuads(0xFF00FF00);
            g_renderer->AddPoly(ScreenQuad(x, 10, 10, 10, 0x80FF00FF, nullptr), PF_BLENDED);
        };
    };
    struct Case {
        const char* what;
        uint64_t key;
        gpu::Rect to; // where the patch goes
    };
    const Case cases[] = {{"named by a key, across the area", 7, {6, 6, 22, 22}},
                          {"named by no key, outside the area", 0, {40, 40, 56, 56}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const gpu::Rect from{0, 0, 16, 16};
        const std::function<void()> stamp = [&] {
            g_device.Gpu()->BltToTarget(patch, from, c.to, false);
        };
        EXPECT_TRUE(Frame(at(2), c.key, c.key ? stamp : nullptr));
        const uint64_t before = g_renderer->PartlyRedrawnFrames();
        EXPECT_TRUE(Frame(at(12), c.key, stamp));
        EXPECT_EQ(g_renderer->PartlyRedrawnFrames() - before, 1u);
        const std::vector<uint32_t> shown = ReadTestPicture();
        g_renderer->SetRepeatsSkipped(false);
        EXPECT_TRUE(Frame(at(12), c.key, stamp));
        g_renderer->SetRepeatsSkipped(true);
        EXPECT_EQ(shown, ReadTestPicture());
    }
}

// Within an area the device changes no pixel outside it: clears, draws and copies alike.
TEST_F(RepeatedFrame, TheDeviceDrawsOnlyWithinItsArea) {
    gpu::Device& d = *g_device.Gpu();
    gpu::Surface patch(32, 32, gpu::kFormatX8R8G8B8);
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 32; ++x)
            patch.SetPixel(x, y, 0x00FF00);
    const gpu::Rect all{0, 0, 32, 32};
    struct Case {
        const char* what;
        gpu::Rect area;
    };
    const Case cases[] = {{"an area", {10, 12, 20, 16}}, {"an empty area", {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFFFF0000, 1.0f);
        d.SetDrawArea(&c.area);
        d.Clear(gpu::CLEAR_TARGET, 0xFF0000FF, 1.0f); // held until the copy, then within
        ASSERT_TRUE(d.BltToTarget(patch, all, all, false));
        d.SetDrawArea(nullptr);
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x) {
                const bool inside =
                    x >= c.area.left && x < c.area.right && y >= c.area.top && y < c.area.bottom;
                ASSERT_EQ(ReadTestPixel(x, y), inside ? 0x00FF00u : 0xFF0000u) << x << "," << y;
            }
        // Without an area the whole target is drawn again.
        ASSERT_TRUE(d.BltToTarget(patch, all, all, false));
        EXPECT_EQ(ReadTestPixel(2, 2), 0x00FF00u);
    }
}

TEST_F(RepeatedFrame, WithRepeatsOffEveryFrameIsDrawn) {
    g_renderer->SetRepeatsSkipped(false);
    const uint64_t before = g_renderer->RepeatedFrames();
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Frame([] { TwoQuads(0xFF00FF00); }));
    EXPECT_EQ(g_renderer->RepeatedFrames(), before);
}

// The device holds a clear back until something else reaches the target; each later use sees
// it as if it had been carried out at once.
TEST_F(RepeatedFrame, AHeldClearIsCarriedOutBeforeAnythingElse) {
    gpu::Device& d = *g_device.Gpu();
    d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF00FF00, 1.0f);
    EXPECT_EQ(ReadTestPixel(5, 5), 0x00FF00u);

    d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF0000FF, 1.0f);
    d.Clear(gpu::CLEAR_TARGET, 0xFFFF0000, 1.0f); // the later colour wins
    gpu::Surface patch(4, 4, gpu::kFormatX8R8G8B8);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            patch.SetPixel(x, y, 0x0000FF);
    const gpu::Rect all{0, 0, 4, 4};
    ASSERT_TRUE(d.BltToTarget(patch, all, all, false));
    EXPECT_EQ(ReadTestPixel(1, 1), 0x0000FFu);
    EXPECT_EQ(ReadTestPixel(10, 10), 0xFF0000u);

    // A depth clear after a full one keeps the full one's colour.
    d.Clear(gpu::CLEAR_TARGET | gpu::CLEAR_ZBUFFER, 0xFF00FFFF, 1.0f);
    d.Clear(gpu::CLEAR_ZBUFFER, 0, 1.0f);
    EXPECT_EQ(ReadTestPixel(1, 1), 0x00FFFFu);
}

} // namespace
