// A casting circle and a lightning bolt started on an actor, stepped and drawn for real on the
// offscreen device, and read back.

#include "pixel_scene.h"

namespace {

class CircleAndBoltPixelsTest : public PixelScene {};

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
