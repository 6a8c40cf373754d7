// Ring columns standing round an actor and coins bursting round their target, stepped and drawn
// for real on the offscreen device, and read back.

#include "pixel_scene.h"

namespace {

class ColumnsAndSparklesPixelsTest : public PixelScene {};

TEST_F(ColumnsAndSparklesPixelsTest, RingColumnsStandRoundTheActor) {
    CVelEffect* e = Start(374);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 20; ++i)
        Step();
    DrawWorld();
    const Ink ink = ReadInk();
    float ox = 0, oy = 0;
    Project(m_owner->m_pos, ox, oy);
    EXPECT_GT(ink.lit, 500);
    EXPECT_NEAR(0.5f * float(ink.left + ink.right), ox, 4.0f);
    EXPECT_LT(float(ink.top), oy) << "the columns rise above the actor's feet";
}

TEST_F(ColumnsAndSparklesPixelsTest, CoinsBurstRoundTheTargetAndFade) {
    // Each coin waits 18 frames, then flies out straight down from the target point.
    std::vector<int> draws;
    for (int n = 0; n < 30 * 4; ++n)
        draws.insert(draws.end(), {0, 0, 90, 0, 0});
    Script(draws);
    // Far enough back for the whole burst to stay in the picture.
    m_mode->m_view->m_viewMatrix.MakeTranslation(0.0f, 0.0f, 400.0f);
    CVelEffect* e = m_owner->StartEffectById(274, 25.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(e, nullptr);
    float ox = 0, oy = 0, tx = 0, ty = 0;
    Project(m_owner->m_pos, ox, oy);
    Project({25.0f, 0.0f, 0.0f}, tx, ty);
    ASSERT_GT(tx, ox + 20.0f);
    for (int i = 0; i < 40; ++i)
        Step();
    DrawWorld();
    Ink ink = ReadInk();
    EXPECT_GT(ink.lit, 50);
    EXPECT_NEAR(0.5f * float(ink.left + ink.right), tx, 8.0f);
    EXPECT_GT(float(ink.top), ty) << "below the target point";
    for (int i = 0; i < 110; ++i)
        Step();
    DrawWorld();
    ink = ReadInk();
    EXPECT_EQ(ink.lit, 0) << "every coin has faded while the effect lives on";
    EXPECT_TRUE(Alive(e));
}

} // namespace
