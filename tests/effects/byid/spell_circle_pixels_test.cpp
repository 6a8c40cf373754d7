// A spell circle drawn for real round its owner on the offscreen device and read back.

#include "pixel_scene.h"

#include <cmath>

namespace {

class SpellCirclePixelsTest : public PixelScene {
protected:
    SpellCirclePixelsTest() { m_spriteSeams = false; }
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
                    ++ink.lit;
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
        ASSERT_GT(ink.lit, 0);
        // Nothing below the owner's feet, and the column stands centred on the owner.
        EXPECT_LE(ink.bottom, int(std::lround(oy)) + 1);
        EXPECT_NEAR(float(ink.left + ink.right) / 2.0f, ox, 2.0f);
        EXPECT_LT(ink.right - ink.left, kWidth / 2);
    }
    EXPECT_LT(later.top, early.top) << "the wall grows upward";
    EXPECT_GT(later.lit, early.lit);
}

} // namespace
