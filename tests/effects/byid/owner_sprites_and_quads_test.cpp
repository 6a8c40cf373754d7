// The sprites put on the owner and the textured quads: what each id launches through its row,
// the values it clamps and draws, its textures and sounds.

#include "launch_scene.h"

#include <vector>

namespace {

// Starts effects by id on the scene's owner, steps them, and reads back the primitives they launch
// with their timing, colours, textures and sounds. Order matters in these cases: source values and
// scripted draws are set after the start but before the first step, because the launch reads them.
// StepLaunches gives what one step put out, while StepFrames groups launches by frame, and
// FramesOf then shows on which frames something came out.
class OwnerSpritesTest : public LaunchScene {};

TEST_F(OwnerSpritesTest, ChristmasSpriteClampsItsSourceValuesAndPicksAnAction) {
    struct Case {
        int draw;
        int action;
        float scale;
    };
    // The one draw gives the action as its half, rounded down: 7 gives 3, 9 gives 4 and 4 gives 2.
    // Of these three draws only 9 comes with the full scale of 1; the other two shrink the sprite
    // to 0.01.
    for (const Case c : {Case{7, 3, 0.01f}, Case{9, 4, 1.0f}, Case{4, 2, 0.01f}}) {
        CVelEffect* e = StartWith(165, 1000);
        ASSERT_NE(e, nullptr);
        // Both values lie below 1. The launch raises them to 1 in the effect itself, which is why
        // they are read back from the effect after the steps.
        e->m_auxParams[0] = -3.0f;
        e->m_auxParams[1] = 0.5f;
        Script({c.draw});
        const auto byFrame = StepFrames(*e, 5);
        ASSERT_EQ(FramesOf(byFrame), std::vector<int>{0});
        const CEffectPrim& p = *byFrame.at(0)[0];
        EXPECT_EQ(p.m_kind, 5);
        EXPECT_EQ(p.m_lifetime, 125);
        EXPECT_EQ(p.m_flags & 0x200u, 0x200u);
        EXPECT_FLOAT_EQ(p.m_ownerOffset.y, -10.0f);
        EXPECT_FLOAT_EQ(e->m_auxParams[0], 1.0f);
        EXPECT_FLOAT_EQ(e->m_auxParams[1], 1.0f);
        EXPECT_EQ(p.m_animInterval, 1);
        EXPECT_EQ(p.m_curAction, c.action) << c.draw;
        EXPECT_FLOAT_EQ(p.m_scale, c.scale) << c.draw;
        // Five steps use up a single draw, so nothing is drawn again after the launch on frame 0.
        EXPECT_EQ(Drawn(), 1u);
    }
}

TEST_F(OwnerSpritesTest, TorchTakesItsScaleAndIntervalFromTheSourceValues) {
    CVelEffect* e = StartWith(47, 80);
    ASSERT_NE(e, nullptr);
    e->m_auxParams[0] = 2.5f;
    // The interval is a whole number, so 3.9 is cut to 3 and not rounded to 4. The effect keeps
    // its own 3.9, unlike the values below 1 in the case above, which are overwritten.
    e->m_auxParams[1] = 3.9f;
    const std::vector<CEffectPrim*> p = StepLaunches(*e);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_FLOAT_EQ(p[0]->m_scale, 2.5f);
    EXPECT_EQ(p[0]->m_animInterval, 3);
    EXPECT_EQ(p[0]->m_lifetime, 80);
    EXPECT_FLOAT_EQ(e->m_auxParams[1], 3.9f);
}

TEST_F(OwnerSpritesTest, ChimneyPuffsAreDrawnOnceInCountAngleAngleSpeedOrder) {
    m_owner->m_pos = {5.0f, 0.0f, 6.0f};
    CVelEffect* e = StartWith(44, 90);
    ASSERT_NE(e, nullptr);
    // The first draw, 2, gives three puffs, and the other nine are read in threes as angle, angle,
    // speed. Each step of a speed draw adds a tenth to 0.3, so 1 gives 0.4, 0 gives 0.3 and 2
    // gives 0.5. A change in the drawing order would hand these numbers to the wrong fields.
    Script({2, 10, 20, 1, 0, 0, 0, 5, 5, 2});
    const auto byFrame = StepFrames(*e, 30);
    EXPECT_EQ(FramesOf(byFrame), std::vector<int>{0});
    const std::vector<CEffectPrim*>& p = byFrame.at(0);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(Drawn(), 10u);
    EXPECT_FLOAT_EQ(p[0]->m_speed, 0.4f);
    EXPECT_FLOAT_EQ(p[1]->m_speed, 0.3f);
    EXPECT_FLOAT_EQ(p[2]->m_speed, 0.5f);
    EXPECT_EQ(p[0]->m_fadeStartFrame, 60);
    EXPECT_FLOAT_EQ(p[0]->m_angleZSpeed, 0.75f);
    // Each puff turns about x by its first angle, then about y by its second.
    const int angles[3][2] = {{10, 20}, {0, 0}, {5, 5}};
    for (size_t i = 0; i < p.size(); ++i) {
        Matrix want;
        // The first angle is offset by 75 degrees, so a draw of 10 turns the puff by 85. Rotations
        // about different axes do not commute in general, so the two calls must stay in this
        // order.
        want.MakeRotationX(GetRadian(angles[i][0] + 75));
        want.RotateY(GetRadian(angles[i][1]));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_FLOAT_EQ(p[i]->m_orientation.m[r][c], want.m[r][c]) << i;
    }
    // Thirty steps are well inside the life of 90, so the effect is still running when the owner
    // moves.
    m_owner->m_pos = {9.0f, 0.0f, 1.0f};
    EXPECT_TRUE(StepLaunches(*e).empty());
    EXPECT_FLOAT_EQ(e->m_pos.x, 9.0f) << "later steps only follow the owner";
}

TEST_F(OwnerSpritesTest, PuffCountRunsFromOneToFour) {
    for (int draw = 0; draw < 4; ++draw) {
        CVelEffect* e = StartWith(44, 90);
        ASSERT_NE(e, nullptr);
        // Only the count is scripted. The draws 0 to 3 cover both ends: 0 still gives one puff,
        // and 3 gives four.
        Script({draw});
        EXPECT_EQ(StepLaunches(*e).size(), size_t(draw + 1));
    }
}

TEST_F(OwnerSpritesTest, SpritesOnTheOwnerSoundAndFollowAsTheirIdsSay) {
    struct Case {
        int id;
        const char* wave;
        bool follows;
        uint8_t loop;
        float offsetY;
    };
    const Case cases[] = {
        {622, "effect\\EF_ThunderStorm.wav", true, 1, -4.5f},
        {39, "effect\\EF_Aqua.wav", true, 0, -20.0f},
        {53, nullptr, false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        // Without this, the silent id 53 would be compared against the waves left by the two ids
        // before it.
        Heard().clear();
        m_owner->m_pos = {0.0f, 0.0f, 0.0f};
        CVelEffect* e = StartWith(c.id, 60);
        ASSERT_NE(e, nullptr);
        // The owner moves between the start and the first step. An effect that follows ends at x
        // 12, and one that does not stays at 0 where it was started.
        m_owner->m_pos = {12.0f, 0.0f, 0.0f};
        const std::vector<CEffectPrim*> p = StepLaunches(*e);
        ASSERT_EQ(p.size(), 1u) << c.id;
        EXPECT_EQ(p[0]->m_kind, 5);
        EXPECT_EQ(p[0]->m_lifetime, 60);
        EXPECT_EQ(p[0]->m_loopAnim, c.loop) << c.id;
        EXPECT_FLOAT_EQ(p[0]->m_ownerOffset.y, c.offsetY) << c.id;
        EXPECT_EQ(p[0]->m_animInterval, 2);
        // A null wave stands for an empty list. Comparing whole lists also fails if a wave sounds
        // twice or a second one joins it.
        EXPECT_EQ(Waves(), c.wave ? std::vector<std::string>{c.wave} : std::vector<std::string>{});
        EXPECT_FLOAT_EQ(e->m_pos.x, c.follows ? 12.0f : 0.0f) << c.id;
    }
}

class TexturedQuadsTest : public LaunchScene {};

TEST_F(TexturedQuadsTest, FashashaMarkVariantsByTheirRows) {
    struct Case {
        int id;
        const char* wave;
        int red, green, blue;
        int changeFrame, fadeStart;
    };
    // Each id launches the same mark, with the same texture, growth and drift; colour, sound and
    // timing vary. The timings come in two pairs: a change on frame 10 with a fade from 30, or a
    // change on frame 17 with a fade from 40.
    const Case cases[] = {
        {119, "effect\\hunter_detecting.wav", 255, 255, 255, 17, 40},
        {812, nullptr, 10, 10, 10, 10, 30},
        {778, nullptr, 255, 255, 255, 10, 30},
        {722, nullptr, 250, 210, 140, 17, 40},
        {780, "effect\\cru_grand cross.wav", 255, 140, 140, 17, 40},
        {725, "effect\\priest_benedictio.wav", 255, 255, 255, 17, 40},
        {786, "effect\\ANALYZE.wav", 210, 250, 210, 17, 40},
        // The row of 724 sounds a wave of its own; the mark plays none.
        {724, "effect\\wl_siennaexecrate.wav", 140, 255, 140, 17, 40},
    };
    for (const Case& c : cases) {
        Heard().clear();
        CVelEffect* e = StartWith(c.id, 60);
        ASSERT_NE(e, nullptr);
        const auto byFrame = StepFrames(*e, 20);
        ASSERT_EQ(FramesOf(byFrame), std::vector<int>{0}) << c.id;
        const CEffectPrim& p = *byFrame.at(0)[0];
        EXPECT_EQ(p.m_kind, 15);
        // The mark's life is 57, not the 60 the effect was started with.
        EXPECT_EQ(p.m_lifetime, 57);
        EXPECT_EQ(std::vector<int>({p.m_red, p.m_green, p.m_blue}),
                  std::vector<int>({c.red, c.green, c.blue}))
            << c.id;
        EXPECT_EQ(p.m_changeFrame, c.changeFrame) << c.id;
        EXPECT_EQ(p.m_fadeStartFrame, c.fadeStart) << c.id;
        EXPECT_FLOAT_EQ(p.m_widthAccel, 1.5f / 14.0f);
        EXPECT_FLOAT_EQ(p.m_nextHeightAccel, 0.1f / 30.0f);
        EXPECT_FLOAT_EQ(p.m_velocity.y, -0.5f);
        EXPECT_FLOAT_EQ(p.m_ownerOffset.y, -5.0f);
        EXPECT_EQ(Tex(p), "effect\\fashasha.tga");
        EXPECT_EQ(Waves(), c.wave ? std::vector<std::string>{c.wave} : std::vector<std::string>{})
            << c.id;
    }
}

TEST_F(TexturedQuadsTest, PondWaterLaysItsSurfacesOnceAndGlowsAndRingsOnItsPeriods) {
    CVelEffect* e = StartWith(48, 130);
    ASSERT_NE(e, nullptr);
    const auto byFrame = StepFrames(*e, 130);
    size_t surfaces = 0, glows = 0, rings = 0;
    for (const auto& [f, prims] : byFrame)
        for (const CEffectPrim* p : prims) {
            // Surfaces and glows are told apart by their lifetimes alone, 130 against 30, and
            // rings by their kind. If the two lifetimes ever became equal, one primitive would be
            // counted as both.
            surfaces += p->m_lifetime == 130;
            glows += p->m_lifetime == 30;
            rings += p->m_kind == 12;
        }
    EXPECT_EQ(surfaces, 8u);
    EXPECT_EQ(glows, 104u);
    EXPECT_EQ(rings, 7u);
    const CEffectPrim& first = *byFrame.at(0)[0];
    EXPECT_EQ(first.m_flags, 0x2u);
    // The sum of squares is the squared distance from the owner along the ground, so the surface
    // lies 12.2 away whichever angle it was placed at.
    EXPECT_NEAR(first.m_ownerOffset.x * first.m_ownerOffset.x +
                    first.m_ownerOffset.z * first.m_ownerOffset.z,
                12.2f * 12.2f, 1e-2f);
    EXPECT_FLOAT_EQ(first.m_ownerOffset.y, -2.0f);
    EXPECT_EQ(Tex(first), "effect\\pond_water.bmp");
    // Reading the last primitive of frame 0 relies on the ring being launched after that frame's
    // other primitives.
    const CEffectPrim& ring = *byFrame.at(0).back();
    EXPECT_EQ(ring.m_kind, 12);
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, -0.25f / 25.0f);
}

TEST_F(TexturedQuadsTest, VioletSquareStandsItsWallsOnTheOwnersFacing) {
    // With a facing of 270 the walls alternate between the facing plus a quarter turn, 360, and
    // the facing itself. The sum is not wrapped, so 360 is expected and not 0.
    m_owner->m_roty = 270.0f;
    CVelEffect* e = StartWith(114, 100);
    ASSERT_NE(e, nullptr);
    const std::vector<CEffectPrim*> p = StepLaunches(*e);
    ASSERT_EQ(p.size(), 4u);
    // The 100 given at the start is replaced by 9999. The walls begin to fade 35 frames before
    // that end: 9999 - 35 = 9964.
    EXPECT_EQ(e->m_lifetime, 9999);
    std::vector<float> angles;
    for (const CEffectPrim* w : p) {
        angles.push_back(w->m_angleY);
        EXPECT_EQ(w->m_lifetime, 9999);
        EXPECT_EQ(w->m_fadeStartFrame, 9964);
        EXPECT_FLOAT_EQ(w->m_alphaSpeed, 30.0f);
        EXPECT_EQ(w->m_flags, 0x28u);
        // The facing is a multiple of 90, so each wall lies out along one axis and the two sizes
        // add up to its distance of 5. At a slanted facing the same distance would give a larger
        // sum.
        EXPECT_NEAR(std::abs(w->m_ownerOffset.x) + std::abs(w->m_ownerOffset.z), 5.0f, 1e-4f);
    }
    EXPECT_EQ(angles, (std::vector<float>{360.0f, 270.0f, 360.0f, 270.0f}));
    EXPECT_TRUE(StepLaunches(*e).empty());
}

TEST_F(TexturedQuadsTest, GreenSquareShowsAtOnce) {
    CVelEffect* e = StartWith(137, 100);
    ASSERT_NE(e, nullptr);
    const std::vector<CEffectPrim*> p = StepLaunches(*e);
    ASSERT_EQ(p.size(), 4u);
    // The alpha begins at 180 with no speed, where the violet walls have a speed of 30.
    EXPECT_FLOAT_EQ(p[0]->m_alpha, 180.0f);
    EXPECT_FLOAT_EQ(p[0]->m_alphaSpeed, 0.0f);
    EXPECT_FLOAT_EQ(p[0]->m_width, 2.5f);
    EXPECT_EQ(Tex(*p[0]), "effect\\magic_green.tga");
}

TEST_F(TexturedQuadsTest, LockOnPairFollowsTheOwnerOnTheGround) {
    // The odd height of -30 tells a copied height from one taken off the ground. The effect takes
    // x from the owner, but its y becomes the ground's 0 less 2; smaller y is higher up.
    m_owner->m_pos = {4.0f, -30.0f, 7.0f};
    CVelEffect* e = StartWith(60, 50);
    ASSERT_NE(e, nullptr);
    const std::vector<CEffectPrim*> p = StepLaunches(*e);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_FLOAT_EQ(p[0]->m_angleY, 0.0f);
    EXPECT_FLOAT_EQ(p[1]->m_angleY, 45.0f);
    EXPECT_EQ(p[0]->m_lifetime, 50);
    EXPECT_EQ(p[0]->m_flags & 0x800u, 0x800u);
    EXPECT_EQ(p[1]->m_greenSpeed, -15);
    EXPECT_EQ(Tex(*p[0]), "effect\\LockOn128.tga");
    EXPECT_FLOAT_EQ(e->m_pos.x, 4.0f);
    EXPECT_FLOAT_EQ(e->m_pos.y, -2.0f) << "snapped to the flat ground, 2 above it";
}

TEST_F(TexturedQuadsTest, ThunderPangFlashesEveryTwentyFramesAndLaunchesItsBallOnce) {
    CVelEffect* e = StartWith(452, 61);
    ASSERT_NE(e, nullptr);
    // The flashes fall on 0, 20, 40 and 60, with the ball alone on frame 10. It takes 61 steps to
    // reach frame 60.
    const auto byFrame = StepFrames(*e, 61);
    EXPECT_EQ(FramesOf(byFrame), (std::vector<int>{0, 10, 20, 40, 60}));
    EXPECT_EQ(Tex(*byFrame.at(0)[0]), "effect\\pokjuk_d.bmp");
    const CEffectPrim& ball = *byFrame.at(10)[0];
    EXPECT_EQ(ball.m_lifetime, 300);
    // Asserted, so that entry 3 is known to exist before it is read below.
    ASSERT_EQ(ball.m_frameCount, 5);
    EXPECT_EQ(Tex(ball, 0), "effect\\twirl_soft.bmp");
    EXPECT_EQ(Tex(ball, 3), "effect\\thunder_ball_c.bmp");
    EXPECT_EQ(ball.m_renderFlags & 0x202, 0x202);
}

TEST_F(TexturedQuadsTest, RisingMarksRiseOverTheirLifeAndStayStillWithoutOne) {
    struct Case {
        int id;
        int lifetime;
        float rise;
        int frames;
    };
    // A speed of -0.5 held for 50 frames lifts the mark by 25. Zero and negative lives are both
    // tried, since a rise spread over the life has no meaning for either; the frame count does not
    // depend on the life.
    for (const Case c : {Case{116, 50, -0.5f, 3}, Case{118, 50, -0.5f, 1}, Case{116, 0, 0.0f, 3},
                         Case{118, -4, 0.0f, 1}}) {
        CVelEffect* e = StartWith(c.id, c.lifetime);
        ASSERT_NE(e, nullptr);
        const std::vector<CEffectPrim*> p = StepLaunches(*e);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_FLOAT_EQ(p[0]->m_velocity.y, c.rise) << c.id << " " << c.lifetime;
        EXPECT_EQ(p[0]->m_frameCount, c.frames);
        EXPECT_EQ(p[0]->m_flags, 0x140u);
    }
}

} // namespace
