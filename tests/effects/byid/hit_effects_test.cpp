// The hit flashes: what each launches on its first frame (and nothing later), the direction of
// its ring away from the owner's facing, its textures, sounds and the screen anchor.

#include "launch_scene.h"

#include <cmath>

#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "world/view.h"

namespace {

// The hit effects with ids 0 to 6 are run on an owner, and the numbers written into their
// primitives are compared with worked-out values. StartWith makes the effect, Script sets the
// random draws, and RunOwn runs the id's own routine over a span of frames and returns the
// launches in order. The tests pick a ring, spark or streak by its index in that order. Draws are
// used up in the order the routine makes them, so adding or moving one in a routine shifts the
// values expected here.
class HitEffectsTest : public LaunchScene {};

TEST_F(HitEffectsTest, DoubleRingLaunchesTenOnItsFirstFrameOnly) {
    CVelEffect* e = Start(2);
    ASSERT_NE(e, nullptr);
    Step();
    EXPECT_EQ(e->m_primList.size(), 10u);
    // The effect has already made its first frame through Step, so running frames 1 to 40 must
    // launch nothing more.
    const auto later = RunOwn(2, *e, 1, 40);
    EXPECT_TRUE(later.empty());
    EXPECT_EQ(Sounds("effect\\EF_hit3.wav"), 1);
    // A second effect is run from frame 0 to get launch records. The sound is counted before this,
    // while only one effect has had its first frame.
    const auto fresh = RunOwn(2, *StartWith(2, 100), 0, 0);
    ASSERT_EQ(fresh.size(), 10u);
    const CEffectPrim& ring2 = *fresh[1].prim;
    EXPECT_EQ(ring2.m_kind, 13);
    EXPECT_FLOAT_EQ(ring2.m_topRadius, 4.0f);
    EXPECT_FLOAT_EQ(ring2.m_heightSpeed, 0.25f);
    EXPECT_EQ(ring2.m_fadeStartFrame, 10);
    EXPECT_EQ(Tex(&ring2), "effect\\lens2.tga");
}

TEST_F(HitEffectsTest, ShockRingsOpenAwayFromTheOwnersFacing) {
    m_owner->m_roty = 200.0f;
    struct Row {
        int id;
        size_t count;
    };
    for (const Row r : {Row{0, 5}, Row{2, 10}, Row{3, 6}}) {
        CVelEffect* e = StartWith(r.id, 100);
        const auto launched = RunOwn(r.id, *e, 0, 0);
        ASSERT_EQ(launched.size(), r.count) << r.id;
        const CEffectPrim& ring = *launched[0].prim;
        EXPECT_EQ(ring.m_kind, 13) << r.id;
        // Facing 200 gives 340, which is 180 - 200 = -20 taken round the circle.
        EXPECT_FLOAT_EQ(ring.m_angleY, 340.0f) << r.id;
        EXPECT_FLOAT_EQ(ring.m_angleX, -90.0f) << r.id;
        EXPECT_FLOAT_EQ(ring.m_ownerOffset.y, -10.0f) << r.id;
        // Over the ring's whole lifetime this takes off 0.35, half of 0.7.
        EXPECT_FLOAT_EQ(ring.m_speedAccel, -0.5f * 0.7f / float(ring.m_lifetime)) << r.id;
    }
}

TEST_F(HitEffectsTest, LiteHitIsOnlyItsRing) {
    // With this setting at 1, id 0 launches its ring alone instead of five primitives. It has to
    // be set before the launch.
    g_session.m_minEffect = 1;
    CVelEffect* e = StartWith(0, 100);
    const auto launched = RunOwn(0, *e, 0, 0);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].prim->m_kind, 13);
    EXPECT_EQ(launched[0].prim->m_fadeStartFrame, 5);
    EXPECT_EQ(Tex(launched[0].prim), "effect\\ring_blue.tga");
}

TEST_F(HitEffectsTest, SparksOfTheDoubleRingShrinkOverTheirLife) {
    CVelEffect* e = StartWith(2, 100);
    // Ring draws none; the first spark: angle, tilt, drift, speed, lifetime, scale.
    Script({40, 50, 3, 119, 23, 99});
    const auto launched = RunOwn(2, *e, 0, 0);
    ASSERT_EQ(launched.size(), 10u);
    // The two rings come first and use no draws, so the script starts with the primitive at index
    // 2. Its speed draw of 119 becomes 1.99, its lifetime draw of 23 becomes 29 and its scale draw
    // of 99 becomes 1.59.
    const CEffectPrim& s = *launched[2].prim;
    EXPECT_EQ(s.m_kind, 5);
    EXPECT_FLOAT_EQ(s.m_angleY, 180.0f);
    EXPECT_FLOAT_EQ(s.m_angleX, 0.0f);
    EXPECT_NEAR(std::fabs(s.m_drift.z), 7.0f, 1e-4f) << "turned by 180 then 0: along z";
    EXPECT_FLOAT_EQ(s.m_speed, 1.99f);
    EXPECT_EQ(s.m_lifetime, 29);
    EXPECT_FLOAT_EQ(s.m_scale, 1.59f);
    // Taking 1.59 / 29 off on each of 29 frames brings the scale to 0 just as the life ends, while
    // the speed only falls by half.
    EXPECT_FLOAT_EQ(s.m_scaleSpeed, -1.59f / 29.0f);
    EXPECT_FLOAT_EQ(s.m_speedAccel, -0.5f * 1.99f / 29.0f);
    EXPECT_EQ(s.m_copyCount, 3);
    EXPECT_EQ(s.m_fadeStartFrame, 0);
}

TEST_F(HitEffectsTest, LensStreaksAlternateTheirTwoTextures) {
    CVelEffect* e = StartWith(1, 100);
    const auto launched = RunOwn(1, *e, 0, 5);
    ASSERT_EQ(launched.size(), 8u);
    EXPECT_EQ(Sounds("effect\\EF_hit2.wav"), 1);
    for (int i = 0; i < 8; ++i) {
        // Eight streaks 45 degrees apart fill the circle: with every draw 0 the angles run -15,
        // 30, 75 and so on up to 300.
        const CEffectPrim& p = *launched[size_t(i)].prim;
        EXPECT_EQ(p.m_kind, 0);
        EXPECT_EQ(p.m_flags, 1u);
        EXPECT_EQ(p.m_elements[0].state, 0);
        EXPECT_EQ(Tex(&p), i % 2 == 0 ? "effect\\lens1.tga" : "effect\\lens2.tga") << i;
        // Every draw 0: the streak at o - 15, no offset sideways.
        EXPECT_FLOAT_EQ(p.m_angleZ, float(45 * i - 15)) << i;
        EXPECT_FLOAT_EQ(p.m_ownerOffset.y, -20.0f) << i;
        EXPECT_EQ(p.m_red, 255);
    }
}

TEST_F(HitEffectsTest, LensStreakOffsetFollowsItsDirection) {
    CVelEffect* e = StartWith(1, 100);
    // The second streak (o = 45): lifetime, angle, speed, width, height, then k = 4.
    Script({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4});
    // A streak uses six draws, so the first six zeros go to the first streak and the twelfth draw,
    // 4, is the second one's offset. It moves that streak 4 units along 45 degrees: about 2.83 in
    // x, and -2.83 on top of the usual -20 in y.
    const auto launched = RunOwn(1, *e, 0, 0);
    ASSERT_EQ(launched.size(), 8u);
    const CEffectPrim& p = *launched[1].prim;
    EXPECT_FLOAT_EQ(p.m_ownerOffset.x, GetSin(45) * 4.0f);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.y, -GetCos(45) * 4.0f - 20.0f);
}

TEST_F(HitEffectsTest, CrossStreaksAreAQuarterTurnApart) {
    struct Row {
        int id;
        const char* wave;
        float width, height, heightSpeed;
    };
    for (const Row r : {Row{4, "effect\\EF_hit5.wav", 20.0f, 30.0f, 2.5f},
                        Row{5, "effect\\EF_hit6.wav", 10.0f, 15.0f, 1.7f}}) {
        CVelEffect* e = StartWith(r.id, 100);
        // The one scripted draw is the angle of the first streak. It is set again for each row,
        // since the run before has used it.
        Script({300});
        const auto launched = RunOwn(r.id, *e, 0, 3);
        ASSERT_EQ(launched.size(), 2u) << r.id;
        EXPECT_FLOAT_EQ(launched[0].prim->m_angleZ, 300.0f);
        // The quarter turn is added without wrapping, so 300 + 90 stays 390 and does not become
        // 30.
        EXPECT_FLOAT_EQ(launched[1].prim->m_angleZ, 390.0f);
        for (const LaunchRecord& l : launched) {
            const CEffectPrim& p = *l.prim;
            EXPECT_EQ(p.m_lifetime, 17);
            EXPECT_FLOAT_EQ(p.m_width, r.width) << r.id;
            EXPECT_FLOAT_EQ(p.m_height, r.height) << r.id;
            EXPECT_FLOAT_EQ(p.m_heightSpeed, r.heightSpeed) << r.id;
            // The two minus signs cancel, so the value is positive, about 0.196.
            EXPECT_FLOAT_EQ(p.m_angleZAccel, -5.0f / 17.0f / -1.5f);
            EXPECT_EQ(p.m_fadeStartFrame, 9);
            EXPECT_EQ(Tex(&p), "effect\\lens2.tga");
        }
        EXPECT_EQ(Sounds(r.wave), 1) << r.id;
    }
}

TEST_F(HitEffectsTest, AnchoredHitsFollowTheOwnerOnTheScreen) {
    for (int id : {1, 3, 4, 5}) {
        CVelEffect* e = StartWith(id, 100);
        RunOwn(id, *e, 0, 0);
        m_owner->m_pos = {float(id) * 3.0f, -4.0f, 10.0f};
        // Frame 5 is past the launch and the owner has moved since frame 0, so the anchor must be
        // worked out again as the effect runs, not just once at its start.
        RunOwn(id, *e, 5, 5);
        TLVertex v;
        g_renderer->ProjectVertex(m_owner->m_pos, m_mode->m_view->m_viewMatrix, v);
        EXPECT_FLOAT_EQ(e->m_strScreenPos.x, v.x) << id;
        EXPECT_FLOAT_EQ(e->m_strScreenPos.y, v.y) << id;
    }
}

TEST_F(HitEffectsTest, BlueRingsTurnOppositeWays) {
    CVelEffect* e = StartWith(6, 100);
    const auto launched = RunOwn(6, *e, 0, 10);
    ASSERT_EQ(launched.size(), 2u);
    const CEffectPrim& a = *launched[0].prim;
    const CEffectPrim& b = *launched[1].prim;
    EXPECT_FLOAT_EQ(a.m_angleYSpeed, -10.0f);
    EXPECT_FLOAT_EQ(b.m_angleYSpeed, 10.0f);
    EXPECT_EQ(a.m_fadeStartFrame, 44);
    EXPECT_EQ(b.m_fadeStartFrame, 37);
    // Over 55 frames this takes off 5, twice 2.5: a height speed of 2.5 would reach zero halfway
    // and end at -2.5, so the ring would rise and sink again.
    EXPECT_FLOAT_EQ(b.m_heightAccel, -2.0f * 2.5f / 55.0f);
    EXPECT_FLOAT_EQ(b.m_segmentAngle, 45.0f);
    EXPECT_FLOAT_EQ(a.m_alphaMax, 245.0f);
    EXPECT_EQ(Tex(&a), "effect\\ring_blue.tga");
}

} // namespace
