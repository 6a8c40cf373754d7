// The particle sprays and the snow: on which frames each launches, what it writes with scripted
// draws, its sounds, the coin shower's own end, and the snow's quiet last frames.

#include "launch_scene.h"

#include <cmath>

#include "effects/byid/common_frame.h"
#include "files/altitude.h"

namespace {

using effect_rows::OwnRoutine;

// Adds nothing to the scene; it gives these tests a suite of their own and the coin shower fixture
// a base.
class ParticleSpraysTest : public LaunchScene {};

class CoinShowerTest : public ParticleSpraysTest {
protected:
    // Steps until the effect reports its end and returns the number of steps, including the one
    // that ended it. The launches over all steps go to the out parameter, which must not be null.
    int StepsToEnd(CVelEffect& e, size_t* launched) {
        int steps = 0;
        // The previous table row left this false, and without the reset the loop would not run at
        // all for the next one.
        m_lastResult = true;
        *launched = 0;
        // The cap makes an effect that never ends fail on its step count instead of hanging the
        // test.
        while (m_lastResult && steps < 1000) {
            *launched += StepLaunches(e).size();
            ++steps;
        }
        return steps;
    }
};

// Two things can end the shower, its lifetime and the routine's own false, and the step count
// tells which came first. Lifetime 100 covers frames 0 to 99 in 100 steps; lifetime 150 needs one
// more step, the one that returns false.
TEST_F(CoinShowerTest, EndsAfterFrame99WhateverItsLifetime) {
    struct Row {
        int lifetime;
        bool lite;
        int steps;
        size_t coins;
        // 100 in both cases: one run advances to it after its last step, while the other stops on
        // it without advancing.
        int frameAtEnd;
    };
    const Row rows[] = {
        // Both limits at once: the step at 99 reaches the lifetime.
        {100, false, 100, 5, 100},
        // The routine's own false at frame 100 ends it before the frame advances.
        {150, false, 101, 5, 100},
        // Lite: no coins, the same end.
        {100, true, 100, 0, 100},
        {150, true, 101, 0, 100},
    };
    for (const Row& r : rows) {
        // Set before the effect is started, so that the start and every step run under the same
        // setting.
        g_session.m_minEffect = r.lite ? 1 : 0;
        CVelEffect* e = StartWith(10, r.lifetime);
        size_t launched = 0;
        EXPECT_EQ(StepsToEnd(*e, &launched), r.steps) << r.lifetime << " lite " << r.lite;
        EXPECT_EQ(launched, r.coins) << r.lifetime << " lite " << r.lite;
        EXPECT_EQ(e->m_frame, r.frameAtEnd) << r.lifetime << " lite " << r.lite;
    }
}

TEST_F(CoinShowerTest, CoinsFromTheirDraws) {
    CVelEffect* e = StartWith(10, 100);
    // Lifetime 69, direction 3 (90 degrees), radius 3, speed 0.99, upward 5.96.
    Script({29, 3, 1, 49, 99});
    // Running one frame on each side of 20 shows that all five coins come on that frame and none
    // next to it.
    const auto launched = RunOwn(10, *e, 19, 21);
    ASSERT_EQ(launched.size(), 5u);
    for (const LaunchRecord& r : launched) {
        EXPECT_EQ(r.frame, 20);
        EXPECT_EQ(r.prim->m_kind, 6);
    }
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_lifetime, 69);
    EXPECT_FLOAT_EQ(p.m_angleY, 90.0f);
    // At 90 degrees the whole radius of 3 lies along x, and z is 0 up to rounding; hence the NEAR
    // checks.
    EXPECT_NEAR(p.m_ownerOffset.x, 3.0f, 1e-4f);
    EXPECT_NEAR(p.m_ownerOffset.y, -10.0f, 1e-4f);
    EXPECT_NEAR(p.m_ownerOffset.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.m_speed, 0.99f);
    EXPECT_FLOAT_EQ(p.m_speedAccel, 0.99f / 69.0f / -3.5f);
    EXPECT_FLOAT_EQ(p.m_vertSpeed, -149.0f / 25.0f);
    // Opposite in sign to the launch speed, so the coin slows and falls back. At 4 / 69 of the
    // speed per frame, the rise is used up after about 17 of the 69 frames.
    EXPECT_FLOAT_EQ(p.m_vertAccel, -(-149.0f / 25.0f / 69.0f * 4.0f));
    EXPECT_FLOAT_EQ(p.m_scale, 2.0f);
    // The last third of the life, 69 / 3 = 23, is the fade, so it starts at 46.
    EXPECT_EQ(p.m_fadeStartFrame, 69 - 23);
    EXPECT_EQ(p.m_bounceSound, 1);
    EXPECT_EQ(p.m_animInterval, 1);
    EXPECT_EQ(p.m_copyCount, 2);
}

TEST_F(ParticleSpraysTest, StealSparksAllAtFrameZeroWithTheEffectsLife) {
    CVelEffect* e = StartWith(18, 60);
    // Direction 0, tilt 0, radius 7, speed 0.99, upward 1.49, scale 1.99.
    Script({0, 50, 3, 49, 89, 99});
    const auto launched = RunOwn(18, *e, 0, 5);
    ASSERT_EQ(launched.size(), 10u);
    EXPECT_EQ(Sounds("effect\\EF_Steal.wav"), 1);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 6);
    // Frames 0 to 5 were run, so a last launch on 0 means that all ten came at once.
    EXPECT_EQ(launched.back().frame, 0);
    EXPECT_EQ(p.m_lifetime, 60);
    EXPECT_FLOAT_EQ(p.m_angleX, 0.0f);
    // Direction 0 puts the radius on z, and the drift has the same length as the offset below.
    EXPECT_NEAR(p.m_drift.z, 7.0f, 1e-4f);
    EXPECT_NEAR(p.m_ownerOffset.y, -10.0f, 1e-4f);
    EXPECT_NEAR(p.m_ownerOffset.z, 7.0f, 1e-4f);
    // Takes off half of the speed over the 60 frames of life.
    EXPECT_FLOAT_EQ(p.m_speedAccel, 0.99f / 60.0f * -0.5f);
    EXPECT_FLOAT_EQ(p.m_vertSpeed, -1.49f);
    // Positive against a negative speed: the spark stops rising halfway, at frame 30, and is
    // falling at 1.49 by frame 60.
    EXPECT_FLOAT_EQ(p.m_vertAccel, -1.49f / 60.0f * -2.0f);
    EXPECT_FLOAT_EQ(p.m_scale, 1.99f);
    // Shrinks by a sixtieth of the scale each frame, so it reaches 0 just as the life ends.
    EXPECT_FLOAT_EQ(p.m_scaleSpeed, -1.99f / 60.0f);
    EXPECT_EQ(p.m_fadeStartFrame, 40);
}

TEST_F(ParticleSpraysTest, DetoxicationSparksEveryFifthFrameOrFifteenthLite) {
    struct Row {
        bool lite;
        std::vector<int> frames;
    };
    const Row rows[] = {
        {false, {0, 5, 10, 15, 20, 25, 30}},
        {true, {0, 15, 30}},
    };
    for (const Row& r : rows) {
        g_session.m_minEffect = r.lite ? 1 : 0;
        // Heard sounds pile up across rows, so without this the second row would count the first
        // row's sound as well.
        Heard().clear();
        CVelEffect* e = StartWith(21, 100);
        const auto launched = RunOwn(21, *e, 0, 30);
        EXPECT_EQ(Frames(launched), r.frames) << r.lite;
        EXPECT_EQ(Sounds("effect\\EF_Detoxication.wav"), 1) << r.lite;
    }
    // The last row left the lite setting on, and it would otherwise still apply to the launch
    // below.
    g_session.m_minEffect = 0;
    CVelEffect* e = StartWith(21, 100);
    Script({0, 5, 29, 49});
    const auto launched = RunOwn(21, *e, 0, 0);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_NEAR(p.m_ownerOffset.z, 7.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.m_speed, 0.59f);
    EXPECT_FLOAT_EQ(p.m_scale, 0.89f);
    EXPECT_FLOAT_EQ(p.m_alpha, 0.0f);
    // From an alpha of 0 the full value is reached in 10 frames.
    EXPECT_FLOAT_EQ(p.m_alphaSpeed, p.m_alphaMax / 10.0f);
    EXPECT_EQ(p.m_fadeStartFrame, 32);
}

TEST_F(ParticleSpraysTest, PoisonSparksByVariant) {
    struct Row {
        int variant;
        std::vector<int> frames;
        int sounds;
        // The fourth draw sets the scale as 40 plus the draw over a divisor: 49 gives 89, over 100
        // for variant 0 and over 170 for variant 1.
        float largest; // the scale of the largest draw
    };
    const Row rows[] = {
        {0, {0, 5, 10, 15, 20}, 2, 89.0f / 100.0f},
        {1, {0, 9, 18}, 0, 89.0f / 170.0f},
    };
    for (const Row& r : rows) {
        Heard().clear();
        CVelEffect* e = StartWith(20, 100);
        Script({0, 0, 0, 49}, 0);
        // Calls the routine directly with a variant instead of stepping the effect's own row; the
        // next test covers the rows.
        const auto launched = RunFrames(effect_rows::ProcEnchantPoisonSparks, *e, 0, 20,
                                        {nullptr, nullptr, {r.variant}});
        EXPECT_EQ(Frames(launched), r.frames) << r.variant;
        EXPECT_EQ(int(Heard().size()), r.sounds) << r.variant;
        ASSERT_FALSE(launched.empty());
        EXPECT_FLOAT_EQ(launched[0].prim->m_scale, r.largest) << r.variant;
        // The second launch draws 0, the smallest scale: 40 / 100 = 0.4, or 40 / 170 for variant
        // 1.
        EXPECT_FLOAT_EQ(launched[1].prim->m_scale, 40.0f / (r.variant ? 170.0f : 100.0f));
        EXPECT_FLOAT_EQ(launched[0].prim->m_alpha, 0.0f);
        EXPECT_FLOAT_EQ(launched[0].prim->m_angleZSpeed, 3.0f);
    }
}

TEST_F(ParticleSpraysTest, PoisonSparkRowsPickTheirVariant) {
    struct Row {
        int id;
        int sounds;
        size_t sparks; // over frames 0 to 9
    };
    for (const Row r : {Row{20, 2, 2}, Row{125, 2, 2}, Row{772, 0, 2}, Row{924, 0, 2}}) {
        Heard().clear();
        CVelEffect* e = StartWith(r.id, 100);
        const auto byFrame = StepFrames(*e, 10);
        EXPECT_EQ(int(Heard().size()), r.sounds) << r.id;
        EXPECT_EQ(CountOf(byFrame, 5), r.sparks) << r.id;
        const std::vector<int> frames = FramesOf(byFrame);
        // Both variants launch twice in these ten frames, so the count cannot tell them apart. The
        // last frame can: 0 and 5 for the one with sounds, 0 and 9 for the silent one.
        EXPECT_EQ(frames.back(), r.sounds ? 5 : 9) << r.id;
    }
}

// With a lifetime of 400, snow falls on frames 0 to 239: 240 frames of two flakes make 480.
TEST_F(ParticleSpraysTest, SnowfallTwoFlakesAStepUntilItsLast160Frames) {
    CVelEffect* e = StartWith(162, 400);
    const auto byFrame = StepFrames(*e, 400);
    EXPECT_EQ(CountOf(byFrame, 21), 480u);
    EXPECT_EQ(FramesOf(byFrame).back(), 239);
    for (const auto& [f, prims] : byFrame)
        EXPECT_EQ(prims.size(), 2u) << f;
}

TEST_F(ParticleSpraysTest, SnowfallFollowsThePlayerAtTheGroundUnderIt) {
    C3dAttr attr;
    attr.SetSize(20, 20);
    // Every corner of every cell gets the same height, so the ground is at -3 wherever the player
    // stands.
    for (AttrCell& cell : attr.m_cells)
        for (float& h : cell.height)
            h = -3.0f;
    m_mode->m_world->m_attr = &attr;
    m_mode->m_world->m_player->m_pos = {4.0f, -3.0f, 6.0f};
    CVelEffect* e = StartWith(162, effect_frame::kEndlessLifetime);
    // Direction 90, radius 200 (100 in from the edge), scale 0.78.
    Script({90, 200, 14});
    const auto launched = RunOwn(162, *e, 5000, 5000);
    // The world holds a pointer to a local object, so it is cleared before the assertion below,
    // which can leave the test early.
    m_mode->m_world->m_attr = nullptr;
    ASSERT_EQ(launched.size(), 2u) << "an endless snowfall keeps falling";
    EXPECT_FLOAT_EQ(e->m_pos.x, 4.0f);
    EXPECT_FLOAT_EQ(e->m_pos.z, 6.0f);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 21);
    EXPECT_EQ(p.m_lifetime, 320);
    EXPECT_FLOAT_EQ(p.m_origin.x, 4.0f);
    EXPECT_NEAR(p.m_ownerOffset.x, -100.0f, 1e-3f);
    // A hundred above the ground in numbers: -3 - 100 = -103.
    EXPECT_NEAR(p.m_ownerOffset.y, -103.0f, 1e-3f);
    EXPECT_NEAR(p.m_ownerOffset.z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(p.m_speed, -0.5f);
    // The draw of 14 gives (25 + 14) / 50 = 0.78.
    EXPECT_FLOAT_EQ(p.m_scale, 39.0f / 50.0f);
    EXPECT_FLOAT_EQ(p.m_alpha, 0.0f);
    // Four fifths of the 320 frames.
    EXPECT_EQ(p.m_fadeStartFrame, 256);
}

TEST_F(ParticleSpraysTest, SpiralParticleSetsItsLifeTo200AndLaunchesAt0And130) {
    CVelEffect* e = StartWith(71, 1000);
    // Asks for as many steps as the lifetime given at the start, so the earlier end must come from
    // the 200 the routine sets itself.
    const auto byFrame = StepFrames(*e, 1000);
    EXPECT_EQ(FramesOf(byFrame), (std::vector<int>{0, 130}));
    EXPECT_EQ(e->m_lifetime, 200);
    EXPECT_FALSE(m_lastResult) << "it ended at its own lifetime";
    const CEffectPrim& p = *byFrame.at(0)[0];
    EXPECT_EQ(p.m_kind, 7);
    // Longer than the effect's own 200, so the primitive's life is not taken from the effect.
    EXPECT_EQ(p.m_lifetime, 300);
    EXPECT_FLOAT_EQ(p.m_angleYSpeed, 15.0f);
    EXPECT_NEAR(p.m_ownerOffset.y, -30.0f, 1e-4f);
    // The direction is not scripted here, so just the distance from the centre can be checked.
    EXPECT_NEAR(std::hypot(p.m_ownerOffset.x, p.m_ownerOffset.z), 0.1f, 1e-5f);
}

TEST_F(ParticleSpraysTest, RemoveTrapSparksTwelveAtFrames0And7) {
    CVelEffect* e = StartWith(100, 60);
    // The unused draw, then the pull's 9 and the direction 45.
    Script({123, 9, 45});
    // The first scripted value reaches none of the fields checked below, but it must still be
    // drawn: without that draw the pull would get 123 and the direction 9.
    const auto launched = RunOwn(100, *e, 0, 10);
    ASSERT_EQ(launched.size(), 24u);
    // Twelve launches fill indexes 0 to 11, so these two entries are the last of the first batch
    // and the first of the second.
    EXPECT_EQ(launched[11].frame, 0);
    EXPECT_EQ(launched[12].frame, 7);
    EXPECT_EQ(Sounds("effect\\hunter_removetrap.wav"), 1);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 7);
    EXPECT_EQ(p.m_lifetime, 50);
    EXPECT_FLOAT_EQ(p.m_vertAccel, 0.089f);
    EXPECT_FLOAT_EQ(p.m_angleY, 45.0f);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.z, 0.0f);
    EXPECT_EQ(p.m_fadeStartFrame, 35);
    EXPECT_EQ(Drawn(), 3u);
}

} // namespace
