// A hit flash and a lock-on mark started on an actor, stepped and drawn for real on the
// offscreen device, and read back.

#include "pixel_scene.h"

namespace {

class HitAndMarkPixelsTest : public PixelScene {};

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
