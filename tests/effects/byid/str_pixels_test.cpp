// An effect's animation drawn for real above its owner on the offscreen device and read back.

#include "pixel_scene.h"

#include <cmath>

#include "effects/particles/effect_scene.h"

namespace {

class StrPixelsTest : public PixelScene {};

TEST_F(StrPixelsTest, TheAnimationInksItsQuadAboveTheOwnerAndNothingElse) {
    EffectAnimFixture f = Layers(3, 30);
    // Layer 1 red and layer 2 green, side by side; layer 0 is never drawn.
    for (int l : {1, 2})
        for (EffectKeyFixture& k : f.layers[size_t(l)].keys) {
            k.color = l == 1 ? std::array<float, 4>{255, 0, 0, 255}
                             : std::array<float, 4>{0, 255, 0, 255};
            k.state[0] = l == 1 ? 300.0f : 340.0f;
        }
    for (EffectKeyFixture& k : f.layers[0].keys)
        k.color = {0, 0, 255, 255};
    PutStr("Cure.str", f);
    CVelEffect* e = Start(66);
    ASSERT_NE(e->m_strRes, nullptr);
    Step();
    g_renderer->BeginFrame();
    e->Render(m_mode->m_view->m_viewMatrix);
    ASSERT_TRUE(g_renderer->DrawScene());

    float ox = 0, oy = 0, rhw = 0;
    g_renderer->ProjectPoint(m_owner->m_pos, m_mode->m_view->m_viewMatrix, ox, oy, rhw);
    const float scale = g_renderer->GetScreenScale(rhw);
    const float ay = oy - 80.0f;
    const int redX = int(std::lround(ox - 20.0f * scale)),
              greenX = int(std::lround(ox + 20.0f * scale));
    const int y = int(std::lround(ay));
    ASSERT_GT(8.0f * scale, 2.0f) << "the quads are big enough to probe";
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    EXPECT_EQ(LockedBackBufferPixel(redX, y) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(LockedBackBufferPixel(greenX, y) & 0xFFFFFF, 0x00FF00u);
    // Between the quads, at the owner's feet and far off: no ink; layer 0's blue nowhere.
    EXPECT_FALSE(Lit(LockedBackBufferPixel(int(ox), y)));
    EXPECT_FALSE(Lit(LockedBackBufferPixel(int(ox), int(oy))));
    EXPECT_FALSE(Lit(LockedBackBufferPixel(2, kHeight - 3)));
    int lit = 0, blue = 0;
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px) {
            const uint32_t c = LockedBackBufferPixel(px, py) & 0xFFFFFF;
            blue += (c & 0xFF) != 0;
            lit += Lit(c);
        }
    g_renderer->UnlockBackBuffer(false);
    EXPECT_EQ(blue, 0);
    // Two squares of 16 units at the owner's depth.
    const float side = 16.0f * scale;
    EXPECT_NEAR(lit, 2.0f * side * side, 4.0f * side + 8.0f);
}

} // namespace
