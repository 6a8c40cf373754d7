// The widening rings, cylinders and blasts: what each id launches through its row, on which
// frames, with which values and textures, and what it sounds.

#include "launch_scene.h"

#include <vector>

namespace {

// Starts effects by id and checks the primitives, textures and sounds that come out of stepping
// them. StartWith makes the effect, StepFrames groups its launches by frame, and StepLaunches
// steps it once and hands back that step's launches. Values that would be random are fixed
// beforehand with Script, whose numbers are used up in the order the effect draws them. The list
// behind Heard() and Waves() keeps growing within a test, so a loop that compares the whole list
// has to clear it before starting the next effect.
class RingBlastsTest : public LaunchScene {};

TEST_F(RingBlastsTest, MagnumBreakTakesTheEffectLifetimeForItsFirstRingAndBlast) {
    struct Case {
        int lifetime;
        int firstFade, secondFade;
    };
    // The first two primitives fade 15 frames before the effect's own end, 30 - 15 = 15 and 20 -
    // 15 = 5. The third keeps a fixed life of 30 and fade at 15, so it outlives the 20-frame
    // effect.
    for (const Case c : {Case{30, 15, 15}, Case{20, 5, 15}}) {
        // The wave list is compared whole at the end of the pass, so the sound of the previous
        // lifetime must go first.
        Heard().clear();
        CVelEffect* e = StartWith(17, c.lifetime);
        ASSERT_NE(e, nullptr);
        const auto byFrame = StepFrames(*e, c.lifetime);
        ASSERT_EQ(FramesOf(byFrame), std::vector<int>{0}) << c.lifetime;
        const std::vector<CEffectPrim*>& p = byFrame.at(0);
        ASSERT_EQ(p.size(), 3u);
        EXPECT_EQ(p[0]->m_kind, 12);
        EXPECT_EQ(p[1]->m_kind, 14);
        EXPECT_EQ(p[2]->m_kind, 12);
        EXPECT_EQ(p[0]->m_lifetime, c.lifetime);
        EXPECT_EQ(p[1]->m_lifetime, c.lifetime);
        EXPECT_EQ(p[2]->m_lifetime, 30);
        EXPECT_EQ(p[0]->m_fadeStartFrame, c.firstFade);
        EXPECT_EQ(p[1]->m_fadeStartFrame, c.firstFade);
        EXPECT_EQ(p[2]->m_fadeStartFrame, c.secondFade);
        // Masked, because other render flags may be set beside this bit.
        EXPECT_EQ(p[0]->m_renderFlags & 0x200, 0x200);
        EXPECT_FLOAT_EQ(p[0]->m_angleX, 90.0f);
        EXPECT_FLOAT_EQ(p[0]->m_bottomRadius, 12.0f);
        // Scaled by the lifetime, so acceleration times life comes to -0.875 for 30 frames and for
        // 20 alike.
        EXPECT_FLOAT_EQ(p[0]->m_radiusAccel, 1.75f / float(c.lifetime) * -0.5f);
        EXPECT_FLOAT_EQ(p[0]->m_alpha, 0.0f);
        // From alpha 0, fifteen steps of this size reach 254.
        EXPECT_FLOAT_EQ(p[0]->m_alphaSpeed, 254.0f / 15.0f);
        EXPECT_FLOAT_EQ(p[1]->m_radiusSpeed, 1.15f);
        EXPECT_FLOAT_EQ(p[1]->m_angleYSpeed, 3.0f);
        EXPECT_EQ(Tex(*p[0]), "effect\\ring_yellow.tga");
        EXPECT_EQ(Tex(*p[1]), Res("effect\\대폭발.tga"));
        ASSERT_EQ(Waves(), std::vector<std::string>{"effect\\EF_MagnumBreak.wav"});
    }
}

TEST_F(RingBlastsTest, BlueBurstIsHeardAtTheListenerWithItsOwnLifetimes) {
    // Well away from the origin, so the zero x and z of the sound below cannot be the owner's
    // position.
    m_owner->m_pos = {30.0f, 0.0f, 40.0f};
    CVelEffect* e = StartWith(942, 50);
    ASSERT_NE(e, nullptr);
    const std::vector<CEffectPrim*> p = StepLaunches(*e);
    ASSERT_EQ(p.size(), 3u);
    // The effect was started with 50 frames; none of its primitives takes that number.
    EXPECT_EQ(p[0]->m_lifetime, 30);
    EXPECT_EQ(p[1]->m_lifetime, 30);
    EXPECT_EQ(p[2]->m_lifetime, 20);
    for (const CEffectPrim* prim : p)
        EXPECT_EQ(prim->m_fadeStartFrame, 10);
    EXPECT_EQ(Tex(*p[0]), "effect\\ring_blue.tga");
    EXPECT_EQ(Tex(*p[1]), "effect\\ice.tga");
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "effect\\wizard_waterball_chulung.wav");
    EXPECT_FLOAT_EQ(Heard()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(Heard()[0].z, 0.0f);
}

TEST_F(RingBlastsTest, RepeatRingSparksRepeatByTheEffectsCount) {
    struct Case {
        int repeats;
        std::vector<int> frames;
        std::vector<float> inner;
        size_t sparks;
    };
    // One repeat gives the bare ring at frame 0. Three repeats come 20 frames apart with the inner
    // radius growing by 2, and the second and third bring 8 sparks apiece, hence 16.
    for (const Case& c : {Case{1, {0}, {6.0f}, 0}, Case{3, {0, 20, 40}, {6.0f, 8.0f, 10.0f}, 16}}) {
        CVelEffect* e = StartWith(81, 100);
        ASSERT_NE(e, nullptr);
        // Set after the start and before the first step, so the rows run with this count.
        e->m_repeatCount = c.repeats;
        const auto byFrame = StepFrames(*e, 100);
        EXPECT_EQ(FramesOf(byFrame), c.frames);
        std::vector<float> inner;
        for (const auto& [f, prims] : byFrame) {
            ASSERT_EQ(prims[0]->m_kind, 13);
            inner.push_back(prims[0]->m_bottomRadius);
            EXPECT_FLOAT_EQ(prims[0]->m_topRadius, prims[0]->m_bottomRadius + 5.0f);
            EXPECT_EQ(prims.size(), f == 0 ? 1u : 9u) << f;
        }
        EXPECT_EQ(inner, c.inner);
        EXPECT_EQ(CountOf(byFrame, 5) + CountOf(byFrame, 6), c.sparks);
        // The sparks split evenly between kinds 5 and 6, four of each per sparking ring.
        EXPECT_EQ(CountOf(byFrame, 6), c.sparks / 2);
    }
}

TEST_F(RingBlastsTest, RepeatRingSparkFliesFromItsDrawnAngles) {
    m_owner->m_roty = 0.0f; // facing 180
    CVelEffect* e = StartWith(81, 100);
    ASSERT_NE(e, nullptr);
    // Two repeats are needed for a launch at frame 20, since a single one ends with the ring of
    // frame 0.
    e->m_repeatCount = 2;
    // Jumps straight to the second ring, because the ring at frame 0 carries no sparks.
    e->m_frame = 20;
    // First spark: y turn 50 (180 + 50 - 40 = 190), x turn 50 (0), distance 3 (7), speed 30,
    // lifetime 14, scale 40.
    Script({50, 50, 3, 30, 14, 40});
    const std::vector<CEffectPrim*> p = StepLaunches(*e);
    ASSERT_EQ(p.size(), 9u);
    const CEffectPrim& s = *p[1];
    EXPECT_EQ(s.m_kind, 5);
    EXPECT_FLOAT_EQ(s.m_angleY, 190.0f);
    EXPECT_FLOAT_EQ(s.m_angleX, 0.0f);
    // The drawn distance of 7 is the length of the horizontal drift, so x and z squared add up to
    // 49 whatever the direction.
    EXPECT_NEAR(s.m_drift.x * s.m_drift.x + s.m_drift.z * s.m_drift.z, 49.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.m_ownerOffset.y, s.m_drift.y - 10.0f);
    EXPECT_FLOAT_EQ(s.m_speed, 0.9f);
    EXPECT_EQ(s.m_lifetime, 20);
    EXPECT_FLOAT_EQ(s.m_speedAccel, 0.9f / 20.0f * -0.5f);
    EXPECT_FLOAT_EQ(s.m_scale, 1.0f);
    // The scale starts at 1 and loses a twentieth per frame, which brings it to nothing at the end
    // of the 20-frame life.
    EXPECT_FLOAT_EQ(s.m_scaleSpeed, -1.0f / 20.0f);
    EXPECT_EQ(s.m_copyCount, 3);
    // Index 0 is the ring and the kind 5 sparks come before the kind 6 ones. The script covers
    // just the first spark's six draws, so here the sign of the speed is checked and not its
    // value.
    EXPECT_EQ(p[5]->m_kind, 6);
    EXPECT_LT(p[5]->m_vertSpeed, 0.0f);
}

TEST_F(RingBlastsTest, FacingRingsTurnFromTheOwnersFacing) {
    m_owner->m_roty = 90.0f;
    CVelEffect* e = StartWith(73, 60);
    ASSERT_NE(e, nullptr);
    const auto byFrame = StepFrames(*e, 60);
    ASSERT_EQ(FramesOf(byFrame), (std::vector<int>{0, 5}));
    const std::vector<CEffectPrim*>& first = byFrame.at(0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->m_kind, 13);
    EXPECT_FLOAT_EQ(first[0]->m_angleY, 90.0f);
    EXPECT_EQ(first[0]->m_lifetime, 20);
    EXPECT_FLOAT_EQ(first[0]->m_alpha, 240.0f);
    EXPECT_EQ(first[0]->m_fadeStartFrame, 10);
    EXPECT_EQ(first[1]->m_kind, 12);
    EXPECT_EQ(first[1]->m_lifetime, 50);
    // The divisor is 30 although this primitive lives 50 frames, so the acceleration does not
    // follow its lifetime.
    EXPECT_FLOAT_EQ(first[1]->m_radiusAccel, -0.7f / 30.0f);
    EXPECT_FLOAT_EQ(first[1]->m_nextSpeed, 0.08f);
    EXPECT_EQ(first[1]->m_changeFrame, 20);
    ASSERT_EQ(byFrame.at(5).size(), 1u);
    const CEffectPrim& late = *byFrame.at(5)[0];
    // Turned 100 degrees on from the ring of frame 0: 90 + 100 = 190.
    EXPECT_FLOAT_EQ(late.m_angleY, 190.0f);
    EXPECT_EQ(late.m_lifetime, 15);
    EXPECT_FLOAT_EQ(late.m_alpha, 205.0f);
}

TEST_F(RingBlastsTest, PortalRingsLaunchTwoCylindersAndARingEveryFourteenFrames) {
    CVelEffect* e = StartWith(36, 100);
    ASSERT_NE(e, nullptr);
    const auto byFrame = StepFrames(*e, 100);
    // The multiples of 14 below the lifetime of 100. Frame 0 launches three primitives and the
    // seven later frames one each, ten in all.
    EXPECT_EQ(FramesOf(byFrame), (std::vector<int>{0, 14, 28, 42, 56, 70, 84, 98}));
    EXPECT_EQ(CountOf(byFrame, 12), 8u);
    EXPECT_EQ(CountOf(byFrame, 13), 2u);
    const std::vector<CEffectPrim*>& first = byFrame.at(0);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_FLOAT_EQ(first[0]->m_topRadius, 3.5f);
    EXPECT_FLOAT_EQ(first[1]->m_height, 50.0f);
    EXPECT_FLOAT_EQ(first[1]->m_angleYSpeed, 5.0f);
    EXPECT_FLOAT_EQ(first[0]->m_alphaSpeed, 128.0f / 6.0f);
    // Fades over the last 6 of the 100 frames, mirroring the 6-step rise to 128 above.
    EXPECT_EQ(first[0]->m_fadeStartFrame, 94);
    EXPECT_EQ(first[2]->m_fadeStartFrame, 15);
    EXPECT_TRUE(Heard().empty()) << "the portal's rings are silent";
}

TEST_F(RingBlastsTest, ReadyPortalSoundsWithEachRing) {
    CVelEffect* e = StartWith(35, 30);
    ASSERT_NE(e, nullptr);
    const auto byFrame = StepFrames(*e, 30);
    EXPECT_EQ(FramesOf(byFrame), (std::vector<int>{0, 14, 28}));
    EXPECT_EQ(Heard().size(), 3u);
}

TEST_F(RingBlastsTest, YellowRingColumnThinsItsGlowsWhenLiteAndNeverDividesByNoLife) {
    for (const int lite : {0, 1}) {
        // A global setting that outlives the loop pass, which is why it is put back to 0 before
        // the last case.
        g_session.m_minEffect = lite;
        CVelEffect* e = StartWith(9, 31);
        ASSERT_NE(e, nullptr);
        const auto byFrame = StepFrames(*e, 31);
        EXPECT_EQ(CountOf(byFrame, 16), lite ? 3u : 7u);
        EXPECT_EQ(CountOf(byFrame, 12) + CountOf(byFrame, 13), 2u);
        // Derived from the effect's lifetime, which makes a lifetime of 0 a special case. The fade
        // below also counts from it, 31 - 10 = 21.
        EXPECT_FLOAT_EQ(byFrame.at(0)[1]->m_heightAccel, 2.0f / 31.0f / -1.5f);
        EXPECT_EQ(byFrame.at(0)[0]->m_fadeStartFrame, 21);
    }
    g_session.m_minEffect = 0;
    CVelEffect* e = StartWith(9, 0);
    ASSERT_NE(e, nullptr);
    const std::vector<CEffectPrim*> p = StepLaunches(*e);
    ASSERT_GE(p.size(), 2u);
    // Dividing by a zero lifetime would give an infinite acceleration; exactly 0 is expected
    // instead.
    EXPECT_EQ(p[1]->m_heightAccel, 0.0f);
}

TEST_F(RingBlastsTest, SonicBlowRingDrawsItsOffsetAndOneUnusedValue) {
    Script({7, 9, 123});
    CVelEffect* e = StartWith(122, 20);
    ASSERT_NE(e, nullptr);
    const std::vector<CEffectPrim*> p = StepLaunches(*e);
    ASSERT_EQ(p.size(), 1u);
    // The third number changes no checked value but must still be drawn. Dropping that draw would
    // shift every later one in the sequence.
    EXPECT_EQ(Drawn(), 3u);
    EXPECT_FLOAT_EQ(p[0]->m_ownerOffset.x, 2.0f);
    EXPECT_FLOAT_EQ(p[0]->m_ownerOffset.y, -6.0f);
    EXPECT_EQ(p[0]->m_lifetime, 12);
    EXPECT_FLOAT_EQ(p[0]->m_speedAccel, 0.4f / 12.0f * -0.5f);
    EXPECT_EQ(Tex(*p[0]), "effect\\magic_red.tga");
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\assasin_sonicblow.wav"});
}

TEST_F(RingBlastsTest, TeleportAndBigBlastLaunchOnceAtTheirFirstFrame) {
    CVelEffect* t = StartWith(34, 30);
    CVelEffect* b = StartWith(63, 30);
    ASSERT_TRUE(t && b);
    const auto tp = StepFrames(*t, 1);
    // Carries on from where the single step above stopped, so it holds launches after frame 0 and
    // should be empty.
    const auto later = StepFrames(*t, 20);
    ASSERT_EQ(CountOf(tp), 1u);
    EXPECT_EQ(CountOf(later), 0u);
    EXPECT_EQ(tp.at(0)[0]->m_flags & 1u, 1u);
    EXPECT_FLOAT_EQ(tp.at(0)[0]->m_heightAccel, 0.25f);
    (void)StepFrames(*b, 20);
    // The effect's own list is read after all 20 steps, so a second launch at a later frame would
    // show up here.
    ASSERT_EQ(b->m_primList.size(), 1u);
    EXPECT_EQ(b->m_primList[0]->m_kind, 14);
    EXPECT_EQ(b->m_primList[0]->m_lifetime, 250);
    EXPECT_FLOAT_EQ(b->m_primList[0]->m_radius, 13.5f);
}

} // namespace
