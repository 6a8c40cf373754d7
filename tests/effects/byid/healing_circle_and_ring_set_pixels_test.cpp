// A healing circle with its twinkles and a set of rings started on an actor, stepped and drawn
// for real on the offscreen device, and read back.

#include "pixel_scene.h"

#include <cmath>

namespace {

class HealingCircleAndRingSetPixelsTest : public PixelScene {
protected:
    HealingCircleAndRingSetPixelsTest() { m_spriteSeams = false; }
    void SetUp() override {
        PixelScene::SetUp();
        // Looking down on the ground from above and before the actor.
        m_mode->m_view->m_viewMatrix.MakeLookAt({0.0f, -90.0f, -90.0f}, {0.0f, 0.0f, 0.0f},
                                                {0.0f, -1.0f, 0.0f});
    }
    // The effect's primitives of one kind (or all) drawn into a cleared frame.
    Ink DrawKind(const CVelEffect& e, int kind) {
        g_renderer->BeginFrame();
        for (CEffectPrim* p : e.m_primList)
            if (kind < 0 || p->m_kind == kind)
                p->Render(m_mode->m_view->m_viewMatrix);
        EXPECT_TRUE(g_renderer->DrawScene());
        return ReadInk();
    }
    int Count(const CVelEffect& e, int kind) const {
        int n = 0;
        for (const CEffectPrim* p : e.m_primList)
            n += p->m_kind == kind;
        return n;
    }
};

TEST_F(HealingCircleAndRingSetPixelsTest, TheHealingCircleTwinklesRoundTheActor) {
    // Every draw the middle one: the twinkles rise over the actor's own point.
    Script({}, 6);
    CVelEffect* e = Start(312);
    ASSERT_NE(e, nullptr);
    for (int i = 0; i < 20; ++i)
        Step();
    ASSERT_EQ(Count(*e, 60), 1);
    ASSERT_EQ(Count(*e, 59), 3) << "twinkles on frames 6, 12 and 18";
    float ox = 0, oy = 0;
    Project(m_owner->m_pos, ox, oy);
    const Ink circle = DrawKind(*e, 60);
    const Ink twinkles = DrawKind(*e, 59);
    // The circle stands round the actor; the twinkles rise within it, over the actor's feet.
    ASSERT_GT(circle.lit, 1000);
    EXPECT_NEAR(0.5f * float(circle.left + circle.right), ox, 3.0f);
    ASSERT_GT(twinkles.lit, 0);
    EXPECT_NEAR(0.5f * float(twinkles.left + twinkles.right), ox, 6.0f);
    EXPECT_GT(twinkles.left, circle.left);
    EXPECT_LT(twinkles.right, circle.right);
    EXPECT_LT(float(twinkles.top), oy);
}

TEST_F(HealingCircleAndRingSetPixelsTest, PortalRingsStandRoundTheActorAndFollowIt) {
    CVelEffect* e = Start(344);
    ASSERT_NE(e, nullptr);
    Ink first;
    for (float x : {0.0f, 15.0f}) {
        m_owner->m_pos = {x, 0.0f, 0.0f};
        for (int i = 0; i < 10; ++i)
            Step();
        ASSERT_EQ(Count(*e, 60), 1);
        float ox = 0, oy = 0;
        Project(m_owner->m_pos, ox, oy);
        const Ink ink = DrawKind(*e, -1);
        ASSERT_GT(ink.lit, 1000) << x;
        EXPECT_NEAR(0.5f * float(ink.left + ink.right), ox, 4.0f) << x;
        EXPECT_LT(float(ink.top), oy) << x;
        if (x == 0.0f)
            first = ink;
        else
            EXPECT_NE(ink.left, first.left) << "the rings moved with the actor";
    }
}

} // namespace
