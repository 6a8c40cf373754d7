// The screen-anchored bursts: what each launches on which frames, the fields its draws give,
// the textures, sounds and the owner's place on the screen; the endure glow with a lifetime cut
// to 35 or less shrinks without dividing by nothing.

#include <cmath>

#include "launch_scene.h"

namespace {

class ScreenBurstsTest : public LaunchScene {
protected:
    void SetUp() override {
        LaunchScene::SetUp();
        // The owner stands off the origin with different x and z, so a field that copies its place
        // can be told from one left at zero, and x from z. The bash rays rely on this with their
        // expected 4 and 6.
        m_owner->m_pos = {4.0f, 0.0f, 6.0f};
    }
    // Every primitive's screen anchor: the owner's projected point.
    void ExpectAnchoredOnOwner(const CVelEffect& e) {
        TLVertex v;
        // The point is projected afresh with the current view matrix, so the comparison holds only
        // while the owner and the view stay as they were during the run.
        m_renderer->ProjectVertex(m_owner->m_pos, m_mode->m_view->m_viewMatrix, v);
        EXPECT_FLOAT_EQ(e.m_strScreenPos.x, v.x);
        EXPECT_FLOAT_EQ(e.m_strScreenPos.y, v.y);
    }
};

TEST_F(ScreenBurstsTest, LaunchCountsAndFrames) {
    const struct {
        // Here last is the final frame run. It is 99 in each row, past the last expected launch at
        // 98 or earlier, so the counts also show where launching stops.
        int id, lifetime, last;
        size_t count;
        int firstFrame, lastFrame;
    } cases[] = {
        {11, 80, 99, 51, 0, 49},  // the glow and 50 rays
        {46, 180, 99, 30, 0, 58}, // a grain every other frame below 60
        {32, 60, 99, 15, 0, 14},  // one blast a frame
        {37, 100, 99, 51, 0, 98}, // the icon and 50 glows
        {38, 100, 99, 51, 0, 98}, {50, 60, 99, 1, 0, 0},
        {82, 80, 99, 7, 0, 50}, // flash and five rays, the ring at 50
        {98, 80, 99, 24, 0, 0}, // twenty rays and four particles
        {121, 80, 99, 1, 0, 0},
    };
    for (const auto& c : cases) {
        CVelEffect* e = StartWith(c.id, c.lifetime);
        ASSERT_NE(e, nullptr);
        Heard().clear();
        const auto launched = RunOwn(c.id, *e, 0, c.last);
        ASSERT_EQ(launched.size(), c.count) << c.id;
        EXPECT_EQ(launched.front().frame, c.firstFrame) << c.id;
        EXPECT_EQ(launched.back().frame, c.lastFrame) << c.id;
        ExpectAnchoredOnOwner(*e);
    }
}

// The glow slows over its life less 35: 80 - 35 = 45 is both the event period and the divisor of
// the two accelerations. The fade takes the last third of the life, 80 / 3 = 26 in whole numbers,
// and so starts at frame 54.
TEST_F(ScreenBurstsTest, EndureGlowSlowsOverItsLifeLessThirtyFive) {
    CVelEffect* e = StartWith(11, 80);
    const auto launched = RunOwn(11, *e, 0, 0);
    ASSERT_EQ(launched.size(), 2u);
    const CEffectPrim& glow = *launched[0].prim;
    EXPECT_EQ(glow.m_kind, 0);
    EXPECT_EQ(glow.m_lifetime, 80);
    EXPECT_EQ(glow.m_eventPeriod, 45);
    EXPECT_FLOAT_EQ(glow.m_widthAccel, 5.0f / 45.0f);
    EXPECT_FLOAT_EQ(glow.m_heightAccel, 5.0f / 45.0f);
    EXPECT_TRUE(glow.m_flags & 0x2);
    EXPECT_FLOAT_EQ(glow.m_alphaSpeed, glow.m_alphaMax / 20.0f);
    EXPECT_EQ(glow.m_fadeStartFrame, 80 - 26);
    EXPECT_EQ(Tex(glow), "effect\\endure.tga");
    EXPECT_EQ(Sounds("effect\\EF_Endure.wav"), 1);

    // A life of 35 leaves a span of 0, and 20 leaves -15. A plain division would give an infinite
    // acceleration for the first and one of the wrong sign for the second, so both must come out
    // as exactly 0.
    for (int lifetime : {35, 20}) {
        CVelEffect* cut = StartWith(11, lifetime);
        const auto again = RunOwn(11, *cut, 0, 0);
        ASSERT_FALSE(again.empty());
        const CEffectPrim& g = *again[0].prim;
        EXPECT_EQ(g.m_widthAccel, 0.0f) << lifetime;
        EXPECT_EQ(g.m_heightAccel, 0.0f) << lifetime;
        EXPECT_TRUE(std::isfinite(g.m_widthSpeed));
    }
}

TEST_F(ScreenBurstsTest, EndureRaysStartOutsideTheAnchorInTheirDirection) {
    CVelEffect* e = StartWith(11, 80);
    RunOwn(11, *e, 0, 0); // the glow and the first ray
    // a = 90, width 99 + 60, height 19 + 30, distance 39 + 100.
    Script({90, 99, 19, 39});
    const auto launched = RunOwn(11, *e, 1, 1);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& ray = *launched[0].prim;
    EXPECT_FLOAT_EQ(ray.m_angleZ, 90.0f);
    EXPECT_FLOAT_EQ(ray.m_angleY, 90.0f);
    EXPECT_FLOAT_EQ(ray.m_speed, -4.0f);
    EXPECT_FLOAT_EQ(ray.m_speedAccel, 0.1f);
    // The drawn width is in hundredths, so 159 becomes 1.59, while the height of 49 is taken as it
    // is.
    EXPECT_FLOAT_EQ(ray.m_width, 1.59f);
    EXPECT_FLOAT_EQ(ray.m_height, 49.0f);
    // At 90 degrees the whole distance of 139 falls on x, and y keeps just a fixed shift of -20.
    // The tolerance covers a cosine that is not exactly zero.
    EXPECT_NEAR(ray.m_ownerOffset.x, 139.0f, 1e-3f);
    EXPECT_NEAR(ray.m_ownerOffset.y, -20.0f, 1e-3f);
    EXPECT_EQ(Tex(ray), "effect\\alpha_down.tga");
    EXPECT_EQ(ray.m_elements[0].state, 0);
}

TEST_F(ScreenBurstsTest, SandGrainsFromTheirDraws) {
    CVelEffect* e = StartWith(46, 180);
    Script({99, 299, 14, 639, 49, 9});
    const auto launched = RunOwn(46, *e, 0, 0);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& g = *launched[0].prim;
    // The whole flag word is compared, so a second bit set beside this one fails too; the endure
    // glow tests a single bit instead.
    EXPECT_EQ(g.m_flags, 0x8u);
    EXPECT_EQ(g.m_lifetime, 81);
    EXPECT_FLOAT_EQ(g.m_speed, 5.59f);
    EXPECT_FLOAT_EQ(g.m_angleY, 144.0f);
    EXPECT_FLOAT_EQ(g.m_ownerOffset.x, 139.0f);
    EXPECT_FLOAT_EQ(g.m_ownerOffset.y, -191.0f);
    EXPECT_EQ(g.m_eventPeriod, 19);
    EXPECT_FLOAT_EQ(g.m_alpha, 128.0f);
    // The fade again takes a third of the primitive's own life, 81 / 3 = 27, and not of the
    // effect's 180.
    EXPECT_EQ(g.m_fadeStartFrame, 81 - 27);
    EXPECT_EQ(Tex(g), "effect\\sand1.bmp");
}

TEST_F(ScreenBurstsTest, NapalmBlastsPlayTheirEightTexturesOnce) {
    CVelEffect* e = StartWith(32, 60);
    const auto launched = RunOwn(32, *e, 0, 40);
    ASSERT_EQ(launched.size(), 15u);
    EXPECT_EQ(Sounds("effect\\EF_NapalmBeat.wav"), 1);
    const CEffectPrim& b = *launched[3].prim;
    EXPECT_EQ(b.m_lifetime, 30);
    EXPECT_EQ(b.m_loopAnim, 0);
    EXPECT_EQ(b.m_animInterval, 2);
    ASSERT_EQ(b.m_frameCount, 8);
    // The picture files are numbered from 1 and the entries from 0, so entry 7 is the file ending
    // in 8.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Tex(b, i), Res("effect\\폭발") + std::to_string(i + 1) + ".TGA") << i;
    // The draws are not scripted in this test, so the size is unknown; comparing the two sides
    // still shows that the blast is square.
    EXPECT_FLOAT_EQ(b.m_width, b.m_height);
}

TEST_F(ScreenBurstsTest, AgilityIconsAndTheirGlows) {
    const struct {
        int id;
        const char* texture;
        const char* wave;
        float angleY, speed, height, offsetY;
        // The expected state of the first record, the same for an icon and its glow: 99 for id 37
        // and 0 for id 38.
        int state;
    } cases[] = {
        {37, "effect\\agi_up.bmp", "effect\\EF_IncAgility.wav", 0.0f, 1.5f, 20.0f, 0.0f, 99},
        {38, "effect\\slow.bmp", "effect\\EF_DecAgility.wav", 180.0f, 1.0f, 10.0f, -80.0f, 0},
    };
    for (const auto& c : cases) {
        CVelEffect* e = StartWith(c.id, 100);
        Heard().clear();
        const auto launched = RunOwn(c.id, *e, 0, 0);
        ASSERT_EQ(launched.size(), 2u) << c.id;
        const CEffectPrim& icon = *launched[0].prim;
        EXPECT_EQ(icon.m_kind, 0);
        EXPECT_EQ(Tex(icon), c.texture);
        EXPECT_EQ(Sounds(c.wave), 1);
        EXPECT_FLOAT_EQ(icon.m_angleY, c.angleY);
        EXPECT_FLOAT_EQ(icon.m_speed, c.speed);
        EXPECT_FLOAT_EQ(icon.m_height, c.height);
        EXPECT_FLOAT_EQ(icon.m_ownerOffset.y, c.offsetY);
        // The icon takes 15 frames at either end: its alpha rises by 200 / 15 a frame, and its
        // fade starts at 100 - 15 = 85.
        EXPECT_FLOAT_EQ(icon.m_alphaSpeed, 200.0f / 15.0f);
        EXPECT_EQ(icon.m_fadeStartFrame, 85);
        EXPECT_EQ(icon.m_elements[0].state, c.state);
        const CEffectPrim& glow = *launched[1].prim;
        EXPECT_EQ(glow.m_kind, 16);
        EXPECT_EQ(glow.m_lifetime, 50);
        EXPECT_FLOAT_EQ(glow.m_height, 0.18f);
        EXPECT_EQ(glow.m_fadeStartFrame, 30);
        EXPECT_EQ(Tex(glow), "effect\\ac_center2.tga");
        EXPECT_EQ(glow.m_elements[0].state, c.state);
    }
    // The glow's draws: angle 0, distance 6 + 2, speed 49 + 20, width 59 + 30.
    CVelEffect* e = StartWith(37, 100);
    // Frame 0 is run before the script is set, so that the icon and the first glow do not use up
    // the draws meant for the glow at frame 2.
    RunOwn(37, *e, 0, 0);
    Script({0, 6, 49, 59});
    const auto launched = RunOwn(37, *e, 2, 2);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& glow = *launched[0].prim;
    // An angle of 0 puts the whole distance of 6 + 2 on z. Below, the speed is in hundredths, 69
    // giving 0.69, and the width in tenths, 89 giving 8.9.
    EXPECT_NEAR(glow.m_ownerOffset.z, 8.0f, 1e-4f);
    EXPECT_FLOAT_EQ(glow.m_speed, 0.69f);
    EXPECT_FLOAT_EQ(glow.m_width, 8.9f);
}

TEST_F(ScreenBurstsTest, FireRingFlashDrawsOnEveryStep) {
    CVelEffect* e = StartWith(50, 60);
    const auto launched = RunOwn(50, *e, 0, 9);
    EXPECT_EQ(Drawn(), 0u);
    // Ten values serve frames 10 to 19, one a step. The routine must keep taking its draw although
    // nothing uses it, because dropping it would shift the draws that come after.
    Script({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    RunOwn(50, *e, 10, 19);
    EXPECT_EQ(Drawn(), 10u) << "one unused draw a step";
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& ring = *launched[0].prim;
    EXPECT_FLOAT_EQ(ring.m_widthSpeed, 5.7f);
    EXPECT_FLOAT_EQ(ring.m_angleZAccel, -18.0f / 30.0f / -2.5f);
    EXPECT_EQ(ring.m_fadeStartFrame, 15);
    EXPECT_EQ(Tex(ring), "effect\\FireRing.tga");
}

TEST_F(ScreenBurstsTest, BashKeepsTheOwnersGroundPointInItsRays) {
    CVelEffect* e = StartWith(82, 80);
    const auto launched = RunOwn(82, *e, 0, 60);
    // The order of launches matters below: the flash is at index 0, the rays at 1 to 5 and the
    // ring, launched at frame 50, at 6.
    ASSERT_EQ(launched.size(), 7u);
    const CEffectPrim& flash = *launched[0].prim;
    EXPECT_EQ(flash.m_kind, 4);
    EXPECT_FLOAT_EQ(flash.m_radiusSpeed, -18.5f);
    EXPECT_FLOAT_EQ(flash.m_alphaSpeed, 130.0f / 6.0f);
    for (int i = 1; i <= 5; ++i) {
        const CEffectPrim& ray = *launched[size_t(i)].prim;
        EXPECT_EQ(ray.m_kind, 3);
        EXPECT_EQ(ray.m_eventPeriod, -1);
        // For these rays m_velocity holds the owner's ground point and not a speed: x carries the
        // owner's x of 4, and y carries its z of 6.
        EXPECT_FLOAT_EQ(ray.m_velocity.x, 4.0f);
        EXPECT_FLOAT_EQ(ray.m_velocity.y, 6.0f);
        EXPECT_EQ(Tex(ray), "EFFECT\\alpha_center.tga");
    }
    const CEffectPrim& ring = *launched[6].prim;
    EXPECT_EQ(launched[6].frame, 50);
    EXPECT_EQ(ring.m_kind, 15);
    EXPECT_FLOAT_EQ(ring.m_nextWidthAccel, -0.033333335f);
    EXPECT_EQ(Tex(ring), "effect\\ring_liner.tga");
    EXPECT_EQ(Sounds("effect\\EF_Bash.wav"), 1);
    EXPECT_FLOAT_EQ(e->m_pos.x, 4.0f) << "the effect follows its owner";
}

TEST_F(ScreenBurstsTest, AdrenalineRushLastsThreeHundredWithTwoSounds) {
    // The life of 80 given here is overwritten by the routine, which sets the effect to 300.
    CVelEffect* e = StartWith(98, 80);
    const auto launched = RunOwn(98, *e, 0, 40);
    EXPECT_EQ(e->m_lifetime, 300);
    EXPECT_EQ(CountKind(launched, 3), 20);
    EXPECT_EQ(CountKind(launched, 7), 4);
    EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\black_adrenalinerush_a.wav",
                                                 "effect\\black_adrenalinerush_b.wav"}));
    // The twenty rays come first, so index 21 is the second of the four particles, a quarter turn
    // round at 90 degrees.
    const CEffectPrim& particle = *launched[21].prim;
    EXPECT_FLOAT_EQ(particle.m_angleY, 90.0f);
    EXPECT_FLOAT_EQ(particle.m_angleYSpeed, 0.3f);
    EXPECT_EQ(particle.m_fadeStartFrame, 90);
    EXPECT_EQ(launched[0].prim->m_changeFrame, 40);
}

TEST_F(ScreenBurstsTest, StoneCurseGlowWidensOverItsLifePlusForty) {
    CVelEffect* e = StartWith(121, 60);
    const auto launched = RunOwn(121, *e, 0, 5);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 4);
    EXPECT_EQ(p.m_lifetime, 60);
    EXPECT_EQ(p.m_fadeStartFrame, 0);
    // The divisor is the life plus forty, 60 + 40 = 100, so the result is 0.07 * -2 = -0.14. With
    // forty added, a life of 0 still gives a divisor above zero.
    EXPECT_FLOAT_EQ(p.m_radiusAccel, 7.0f / 100.0f * -2.0f);
    EXPECT_EQ(Tex(p), "effect\\alpha_center.tga");
    EXPECT_EQ(Sounds("effect\\EF_StoneCurse.wav"), 1);
}

TEST_F(ScreenBurstsTest, TheRowsRunTheBursts) {
    // The effect goes through its rows here and not through a direct call. Twenty steps pass the
    // last blast at frame 14, and the count takes no kind, so an extra primitive from the rows
    // would show.
    CVelEffect* e = Start(32);
    ASSERT_NE(e, nullptr);
    const auto byFrame = StepFrames(*e, 20);
    EXPECT_EQ(CountOf(byFrame), 15u);
}

} // namespace
