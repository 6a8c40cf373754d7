// The sprite effects as launch records with scripted draws: the two breezes of one frame, the
// look that waits for frame 30, the facing by the quarter the camera sees the sprite in, and
// the stop sprites.

#include "launch_scene.h"

#include <cmath>

namespace {

using effect_rows::CallArgs;

// Several effects share one routine and differ by a variant number in the first integer argument,
// so these tests pass the routine and its variant directly. The effect id given to StartWith does
// not choose the look in those runs.
class CameraFacingSpritesTest : public LaunchScene {
protected:
    static CallArgs Variant(int v) {
        CallArgs a;
        a.i[0] = v;
        return a;
    }
    // The target put so that the direction back from it to the effect is half a degree short
    // of `degrees`.
    static void AimFrom(CVelEffect& e, float degrees) {
        // The half degree keeps the angle off a quarter's edge and off whole degrees, where
        // rounding could tip it either way. For 200 the angle used is 199.5, and the target is
        // placed 50 units back along it, so the direction from target to effect is that angle.
        const double r = (double(degrees) - 0.5) * 3.14159265358979 / 180.0;
        e.m_targetPos = {e.m_pos.x - float(std::cos(r)) * 50.0f, 0.0f,
                         e.m_pos.z - float(std::sin(r)) * 50.0f};
    }
};

TEST_F(CameraFacingSpritesTest, TwoBreezesOnTheFirstFrame) {
    CVelEffect* e = StartWith(921, 80);
    const auto byFrame = StepFrames(*e, 5);
    ASSERT_EQ(FramesOf(byFrame), (std::vector<int>{0}));
    const std::vector<CEffectPrim*>& prims = byFrame.at(0);
    // The two breezes are launched in a fixed order and differ in interval and action, 3 and 0
    // against 2 and 4; the remaining values checked in the loop are common to both.
    ASSERT_EQ(prims.size(), 2u);
    EXPECT_EQ(prims[0]->m_animInterval, 3);
    EXPECT_EQ(prims[0]->m_curAction, 0);
    EXPECT_EQ(prims[1]->m_animInterval, 2);
    EXPECT_EQ(prims[1]->m_curAction, 4);
    for (const CEffectPrim* p : prims) {
        EXPECT_EQ(p->m_renderFlags, 5);
        EXPECT_EQ(p->m_flags, 0u);
        EXPECT_FLOAT_EQ(p->m_alpha, 205.0f);
        EXPECT_FLOAT_EQ(p->m_scale, 2.5f);
        EXPECT_EQ(p->m_red, 155);
        EXPECT_FLOAT_EQ(p->m_ownerOffset.y, -1.0f);
        EXPECT_EQ(p->m_loopAnim, 1);
    }
}

TEST_F(CameraFacingSpritesTest, TripleActionWaitsForFrameThirty) {
    CVelEffect* e = StartWith(648, 80);
    // The owner is moved after the effect has started, so the effect can have x = 3 only by
    // following it.
    m_owner->m_pos = {3.0f, 0.0f, 4.0f};
    const auto launched = RunFrames(effect_rows::ProcessSpriteEffect, *e, 0, 40, Variant(30));
    EXPECT_EQ(Frames(launched), (std::vector<int>{30}));
    EXPECT_FLOAT_EQ(e->m_pos.x, 3.0f) << "it follows the owner on every frame";
    EXPECT_EQ(launched[0].prim->m_animInterval, 2);
}

TEST_F(CameraFacingSpritesTest, FacingByTheQuarterTheCameraSeesTheSpriteIn) {
    struct Case {
        float camera, a;
        int thrown, slash;
    };
    // Camera and angle add up to 200, 359, -20 (that is 340) and 100. The second and third fall in
    // the same quarter and expect the same actions. In each row the slash action is two quarters
    // away from the thrown one: 0 and 2, 3 and 1, 1 and 3.
    const Case cases[] = {
        {0.0f, 200.0f, 0, 2}, {0.0f, 359.0f, 3, 1}, {-45.0f, 25.0f, 3, 1}, {90.0f, 10.0f, 1, 3}};
    for (const Case& c : cases) {
        // Set before the routine runs, since the action is chosen on frame 0 from the camera's
        // longitude at that moment.
        m_mode->m_view->m_longitude = c.camera;
        CVelEffect* thrown = StartWith(607, 80);
        AimFrom(*thrown, c.a);
        auto launched = RunFrames(effect_rows::ProcessThrownSprite, *thrown, 0, 0, Variant(1));
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0].prim->m_curAction, c.thrown) << c.camera << " " << c.a;
        EXPECT_EQ(launched[0].prim->m_kind, 46);
        EXPECT_EQ(launched[0].prim->m_flags, 0x200u);
        CVelEffect* slash = StartWith(584, 80);
        AimFrom(*slash, c.a);
        launched = RunFrames(effect_rows::ProcessSpriteEffect, *slash, 0, 0, Variant(8));
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0].prim->m_curAction, c.slash) << c.camera << " " << c.a;
        EXPECT_EQ(launched[0].prim->m_animInterval, 4);
    }
    m_mode->m_view->m_longitude = 0.0f;
}

TEST_F(CameraFacingSpritesTest, StopSpritesKeepOrLowerTheirHeight) {
    // The height is given to the owner before the effects start, so that they begin at -20.
    // Variant 2 passes it on unchanged, while variant 0 takes 7 off and gives -27.
    m_owner->m_pos = {0.0f, -20.0f, 0.0f};
    CVelEffect* confine = StartWith(604, 80);
    auto launched = RunFrames(effect_rows::ProcessStopSprite, *confine, 0, 3, Variant(2));
    ASSERT_EQ(launched.size(), 1u);
    // The height is read from the first element's velocity field, which this kind of sprite uses
    // to hold a position.
    EXPECT_FLOAT_EQ(launched[0].prim->m_elements[0].vel.y, -20.0f);
    EXPECT_EQ(launched[0].prim->m_flags, 0x800u);
    EXPECT_EQ(launched[0].prim->m_elements[0].modes[4], 1);
    CVelEffect* stop = StartWith(453, 80);
    launched = RunFrames(effect_rows::ProcessStopSprite, *stop, 0, 3, Variant(0));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_FLOAT_EQ(launched[0].prim->m_elements[0].vel.y, -27.0f);
    EXPECT_EQ(launched[0].prim->m_renderFlags, 0x201);
    EXPECT_EQ(launched[0].prim->m_elements[1].state, 0);
}

TEST_F(CameraFacingSpritesTest, DrawnLooksAndTheirSounds) {
    // The shadow slash picks action 0 when its draw is 1.
    CVelEffect* e = StartWith(630, 80);
    // One scripted draw decides the action here, so the script must be set after the effect is
    // started and just before the run that consumes it.
    Script({1});
    auto launched = RunFrames(effect_rows::ProcessSpriteEffect, *e, 0, 0, Variant(15));
    EXPECT_EQ(launched[0].prim->m_curAction, 0);
    // The ancient tree: texture mode 8 + 2, alpha 70 + 10, scale 0.4 + 0.04 x 5, action 6.
    CVelEffect* tree = StartWith(912, 80);
    Script({2, 10, 5, 6});
    launched = RunFrames(effect_rows::ProcessSpriteEffect, *tree, 0, 0, Variant(61));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].prim->m_animInterval, 10);
    EXPECT_FLOAT_EQ(launched[0].prim->m_alpha, 80.0f);
    EXPECT_FLOAT_EQ(launched[0].prim->m_scale, 0.6f);
    EXPECT_EQ(launched[0].prim->m_curAction, 6);
    EXPECT_EQ(launched[0].prim->m_green, 255);
    // Fireworks are heard at the listener, the blood lust where it is.
    CVelEffect* fireworks = StartWith(682, 80);
    // Far from the origin, so that the x of 0 checked below cannot have come from the effect's own
    // position.
    fireworks->m_pos = {900.0f, 0.0f, 900.0f};
    RunFrames(effect_rows::ProcessSpriteEffect, *fireworks, 0, 0, Variant(32));
    CVelEffect* lust = StartWith(571, 80);
    RunFrames(effect_rows::ProcessSpriteEffect, *lust, 0, 0, Variant(1));
    // Two entries, in the order of the runs, also show that the slash and the tree played no wave.
    ASSERT_EQ(Heard().size(), 2u);
    EXPECT_EQ(Heard()[0].name, "effect\\itempokjuk.wav");
    EXPECT_FLOAT_EQ(Heard()[0].x, 0.0f);
    EXPECT_EQ(Heard()[1].name, "effect\\h_blood_lust.wav");
}

TEST_F(CameraFacingSpritesTest, ValentineActionByVariant) {
    for (int v : {0, 1}) {
        // Id and variant move together, 363 with 0 and 364 with 1, and the variant becomes the
        // action. Three frames are run to show that the sprite is launched once.
        CVelEffect* e = StartWith(363 + v, 80);
        const auto launched = RunFrames(effect_rows::ProcessValentineSprite, *e, 0, 2, Variant(v));
        ASSERT_EQ(launched.size(), 1u);
        EXPECT_EQ(launched[0].prim->m_curAction, v);
        EXPECT_EQ(launched[0].prim->m_flags, 0x200u);
    }
}

} // namespace
