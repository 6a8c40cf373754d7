// The screen streak, the texture stepper and the halo steps over many steps, and the streak's
// quad.
#include <gtest/gtest.h>

#include "support/prim_quad_test.h"

namespace {

using ScreenStreakTest = PrimQuadTest;

// With five textures the index stops at 4, reached after 12 steps at one texture per three steps.
// After that alpha loses 15 over three steps, so 200 becomes 185 and then 170.
TEST_F(ScreenStreakTest, TextureStepAdvancesHoldsAndFades) {
    CEffectPrim* prim = Make(140);
    prim->m_frameCount = 5;
    PrimElement& e = prim->m_elements[0];
    struct Step {
        int frame, texture, alpha;
    } steps[] = {{3, 1, 200}, {6, 2, 200}, {9, 3, 200}, {12, 4, 200}, {15, 4, 185}, {18, 4, 170}};
    // The counter carries over from row to row, so the rows must stay in ascending order of frame.
    int frame = 0;
    for (const Step& s : steps) {
        while (frame < s.frame) {
            prim->UpdateTextureStep();
            ++frame;
        }
        EXPECT_EQ(e.modes[0], s.texture) << s.frame;
        EXPECT_EQ(e.alpha, s.alpha) << s.frame;
    }
    CEffectPrim* bright = Make(140);
    bright->m_elements[0].alpha = 300;
    bright->UpdateTextureStep();
    // An alpha above the byte range is brought down to 255 within a single step.
    EXPECT_EQ(bright->m_elements[0].alpha, 255);
    // It draws as the facing rectangles do.
    EXPECT_EQ(Draw(bright), 2u);
}

TEST_F(ScreenStreakTest, StreakShootsAcrossThenFades) {
    CEffectPrim* prim = Make(141);
    PrimElement& e = prim->m_elements[0];
    e.vel.y = -7.0f;
    for (int i = 0; i < 20; ++i)
        prim->UpdateScreenStreak();
    // Heading serves as the progress in percent. Twenty steps bring it to 100 with alpha still at
    // 200, and the fade of 2 per step starts only on the step after that.
    EXPECT_EQ(e.heading, 100);
    EXPECT_EQ(e.alpha, 200);
    prim->UpdateScreenStreak();
    EXPECT_EQ(e.heading, 100);
    EXPECT_EQ(e.alpha, 198);
    // The streak takes x and z from its owner but its height from vel.y.
    const Vector3d& owner = m_world.m_owner->m_pos;
    EXPECT_FLOAT_EQ(e.pos.x, owner.x);
    EXPECT_FLOAT_EQ(e.pos.y, -7.0f);
    EXPECT_FLOAT_EQ(e.pos.z, owner.z);
}

TEST_F(ScreenStreakTest, StreakBandFromHeadToTailOnTop) {
    struct Case {
        int progress;
        float head;
    } cases[] = {{0, 10}, {50, 0}, {100, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        CEffectPrim* prim = Make(141);
        PrimElement& e = prim->m_elements[0];
        // Progress and position are set by hand because no update runs here. The head lies at 10 -
        // progress / 5, so at 0 it coincides with the tail and at 100 the band spans the full 20
        // units.
        e.heading = int16_t(c.progress);
        e.angle = 0;
        e.pos = {0, 0, 100};
        ASSERT_EQ(Draw(prim), 2u);
        const PrimPoly& p = prim->m_polys[0];
        // The head edge across the band, 5 either side; the tail at distance R.
        EXPECT_NEAR(p.vertices[0].x, At({c.head, 0, 95}).x, 1e-3);
        EXPECT_NEAR(p.vertices[1].x, At({c.head, 0, 105}).x, 1e-3);
        EXPECT_NEAR(p.vertices[2].x, At({10, 0, 105}).x, 1e-3);
        EXPECT_EQ(p.vertices[0].diffuse & 0xFFFFFF, 0x6464FFu);
        EXPECT_EQ(p.vertices[0].rhw, 1.0f); // drawn over the world
        EXPECT_EQ(p.destBlend, 2);
    }
}

TEST_F(ScreenStreakTest, HaloStepsBuildAStaircaseThenFadeFromInside) {
    CEffectPrim* prim = Make(147);
    PrimElement& e = prim->m_elements[0];
    e.radius = 20;
    for (int i = 0; i < 19; ++i)
        prim->UpdateHaloSteps();
    // After 19 steps the outer layer has gained 10 per step, while the radius has shrunk by 19 *
    // 0.2 = 3.8 to 16.2. The twentieth step takes 4 off the inner layer and leaves the outer one
    // at 190, which is the fade from inside.
    EXPECT_FLOAT_EQ(e.values[1], 70.0f);
    EXPECT_FLOAT_EQ(e.values[10], 190.0f);
    EXPECT_NEAR(e.radius, 20 - 19 * 0.2f, 1e-4);
    prim->UpdateHaloSteps();
    EXPECT_FLOAT_EQ(e.values[1], 66.0f);
    EXPECT_FLOAT_EQ(e.values[10], 190.0f);
    // Variants 6 and 7 let the outer layer fade after frame 90 while the stack grows.
    for (int variant : {0, 6}) {
        SCOPED_TRACE(variant);
        CEffectPrim* late = Make(147);
        PrimElement& l = late->m_elements[0];
        l.modes[4] = uint8_t(variant);
        l.frame = 90;
        l.values[10] = 3.0f;
        l.radius = 10.0f;
        late->UpdateHaloSteps();
        // A remainder of 3 is used up in one step and stops at 0, and the radius does not grow in
        // that step. With 100 left, the same variant widens the radius by 0.1, whereas variant 0
        // changes neither.
        EXPECT_FLOAT_EQ(l.values[10], variant ? 0.0f : 3.0f);
        EXPECT_FLOAT_EQ(l.radius, 10.0f);
        l.values[10] = 100.0f;
        late->UpdateHaloSteps();
        EXPECT_FLOAT_EQ(l.radius, variant ? 10.1f : 10.0f);
    }
}

} // namespace
