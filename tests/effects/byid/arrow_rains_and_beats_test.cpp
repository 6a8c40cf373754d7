// The arrows from the sky: the frames of a level's arrows, where each starts from its draws, the
// sparks along the last one, the one ring a landing asks for; and the beat's glows and its count
// of rings, which every beat shares.

#include "launch_scene.h"

#include <cmath>

#include "effects/byid/orbits_sprays_and_stones.h"
#include "platform/code_page_convert.h"

namespace {

using arrow_rains::g_blitzBeatRingCount;
using effect_rows::OwnRoutine;

// Tests here run an effect's own routine over a span of frames and read back launch records, where
// a record pairs a primitive with the frame that launched it. Scripted draws stand in for the
// random ones, so a run can be compared number by number.
class ArrowRainsTest : public LaunchScene {
protected:
    // Keeps launch order and repeats a frame when two primitives of the kind start on it, so
    // comparing the result with a plain list checks timing and count together.
    static std::vector<int> FramesOfKind(const std::vector<LaunchRecord>& launched, int kind) {
        std::vector<int> frames;
        for (const LaunchRecord& r : launched)
            if (r.prim->m_kind == kind)
                frames.push_back(r.frame);
        return frames;
    }
};

TEST_F(ArrowRainsTest, ArrowsEveryTenFramesForTheLevel) {
    struct Row {
        int id;
        int level;
        std::vector<int> arrows;
        const char* wave;
    };
    // Level 3 gives arrows at 12, 22 and 32, that is 12 + 10 x i for i below the level. A level of
    // zero or less gives no arrow but still plays the wave.
    const Row rows[] = {
        {31, 3, {12, 22, 32}, "effect\\EF_FireArrow3.wav"},
        {31, 0, {}, "effect\\EF_FireArrow3.wav"},
        {26, 2, {12, 22}, "effect\\EF_IceArrow3.wav"},
        {26, -4, {}, "effect\\EF_IceArrow3.wav"},
    };
    for (const Row& r : rows) {
        // The heard waves sit in one static list, so without this the second row would also see
        // the first row's wave and the comparison with a single name would fail.
        Heard().clear();
        CVelEffect* e = StartWith(r.id, 100);
        e->m_level = r.level;
        Script({}, 2); // every draw 2: the sound's number is 3
        const auto launched = RunOwn(r.id, *e, 0, 60);
        EXPECT_EQ(FramesOfKind(launched, 16), r.arrows) << r.id << " level " << r.level;
        EXPECT_EQ(Waves(), std::vector<std::string>{r.wave}) << r.id << " level " << r.level;
        // The run rewrites the effect's level: 3 ends as 30, while 0 and -4 both end as 0.
        // Afterwards the effect no longer holds the level it was given, so a test that needs the
        // level again must set it or start a new effect.
        EXPECT_EQ(e->m_level, r.level > 0 ? r.level * 10 : 0) << r.id;
    }
}

TEST_F(ArrowRainsTest, FireArrowFromItsDraws) {
    CVelEffect* e = StartWith(31, 100);
    e->m_level = 1;
    // The sound's draw, then p 0, q 9, u and w 2: the arrow aims at the effect itself.
    Script({0, 0, 9, 2, 2});
    // Frame 12 alone is run because the first arrow and a spark fall together there, 12 being a
    // multiple of four. The arrow comes first in the records, so index 0 is the one examined
    // below.
    const auto launched = RunOwn(31, *e, 12, 12);
    ASSERT_EQ(launched.size(), 2u) << "the arrow, then frame 12's spark";
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 16);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_FireArrow1.wav"});
    EXPECT_FLOAT_EQ(p.m_ownerOffset.x, 34.0f);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.y, -60.0f);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.z, 15.0f);
    EXPECT_EQ(p.m_lifetime, 70);
    EXPECT_EQ(p.m_flags, 0x14u);
    EXPECT_FLOAT_EQ(p.m_angleY, -GetDirectionAngle(34.0f, 15.0f, 0.0f, 0.0f));
    // The tilt is measured against the horizontal distance to the effect, not against x or z
    // alone: sqrt(34 x 34 + 15 x 15) is about 37.16, set against the height of -60.
    const float d = std::sqrt(34.0f * 34.0f + 15.0f * 15.0f);
    EXPECT_FLOAT_EQ(p.m_angleX, GetDirectionAngle(-60.0f, d, 0.0f, 0.0f));
    // The effect takes over the arrow's two angles. The sparks launched later by the same routine
    // start from these, so an arrow that did not store them would leave its sparks pointing the
    // wrong way.
    EXPECT_FLOAT_EQ(e->m_angleY, p.m_angleY);
    EXPECT_FLOAT_EQ(e->m_angleX, p.m_angleX);
    EXPECT_FLOAT_EQ(p.m_speed, -2.75f);
    EXPECT_FLOAT_EQ(p.m_width, 14.0f);
    EXPECT_FLOAT_EQ(p.m_height, 3.5f);
    EXPECT_EQ(p.m_fadeStartFrame, 50);
    EXPECT_EQ(p.m_animInterval, 1);
    ASSERT_EQ(p.m_frameCount, 6);
    EXPECT_EQ(Tex(p, 0), CodePageLiteral("effect\\불화살1.tga", 949));
    EXPECT_EQ(Tex(p, 5), CodePageLiteral("effect\\불화살6.tga", 949));
    EXPECT_EQ(p.m_elements[0].state, 0);
}

TEST_F(ArrowRainsTest, IceArrowKeepsItsOneTextureAndNoSparks) {
    CVelEffect* e = StartWith(26, 100);
    e->m_level = 1;
    const auto launched = RunOwn(26, *e, 0, 40);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_FLOAT_EQ(p.m_width, 11.5f);
    EXPECT_FLOAT_EQ(p.m_height, 3.8f);
    EXPECT_EQ(p.m_frameCount, 1);
    // Compared with a freshly built primitive rather than a number: the ice arrow has one texture,
    // so its routine leaves the animation interval at the default, where the fire arrow sets 1.
    EXPECT_EQ(p.m_animInterval, CEffectPrim().m_animInterval);
    EXPECT_EQ(Tex(p), "effect\\icearrow.tga");
}

TEST_F(ArrowRainsTest, FireSparksEveryFourthFrameFromTheTargetPoint) {
    CVelEffect* e = StartWith(31, 100);
    // With level 0 no arrow is launched, so the target point and the angles set by hand below stay
    // as the sparks' starting values. Frame 0 gives no spark; the first two come at 4 and 8.
    e->m_level = 0;
    e->m_targetPos = {3.0f, -4.0f, 5.0f};
    e->m_angleY = 100.0f;
    e->m_angleX = 30.0f;
    Script({23, 39, 19, 89, 29});
    const auto launched = RunOwn(31, *e, 0, 9);
    EXPECT_EQ(FramesOfKind(launched, 5), (std::vector<int>{4, 8}));
    const CEffectPrim& s = *launched[0].prim;
    EXPECT_EQ(s.m_lifetime, 29);
    // The spark's angles are spread around the effect's own: 100 becomes 119 and 30 becomes 39
    // under these draws.
    EXPECT_FLOAT_EQ(s.m_angleY, 119.0f);
    EXPECT_FLOAT_EQ(s.m_angleX, 39.0f);
    EXPECT_FLOAT_EQ(s.m_ownerOffset.z, 5.0f);
    EXPECT_FLOAT_EQ(s.m_speed, 1.49f);
    EXPECT_FLOAT_EQ(s.m_speedAccel, 1.49f / 29.0f / -1.5f);
    EXPECT_FLOAT_EQ(s.m_scale, 0.49f);
    // Over the spark's 29 frames this adds up to -0.49, which cancels the starting scale exactly.
    // The speed change above takes away two thirds of the speed in the same time, 1.49 / 1.5 being
    // about 0.99.
    EXPECT_FLOAT_EQ(s.m_scaleSpeed, -0.49f / 29.0f);
    EXPECT_EQ(s.m_fadeStartFrame, 0);
}

TEST_F(ArrowRainsTest, LandingsInOneStepMakeOneRing) {
    struct Row {
        int id;
        const char* ring;
    };
    for (const Row r : {Row{31, "effect\\ring_yellow.tga"}, Row{26, "effect\\ring_blue.tga"}}) {
        CVelEffect* e = StartWith(r.id, 100);
        // Two arrows landing set the flag twice.
        e->m_phaseFlag = 1;
        e->m_phaseFlag = 1;
        // The landing mark is a flag and not a counter, so two landings before the routine runs
        // collapse into one ring. The routine clears it when it launches the ring, which is why
        // frames 2 and 3 add nothing.
        const auto launched = RunOwn(r.id, *e, 1, 3);
        ASSERT_EQ(launched.size(), 1u) << r.id;
        EXPECT_EQ(e->m_phaseFlag, 0);
        const CEffectPrim& ring = *launched[0].prim;
        EXPECT_EQ(ring.m_kind, 12);
        EXPECT_EQ(ring.m_lifetime, 30);
        EXPECT_FLOAT_EQ(ring.m_radiusAccel, 1.2f / 70.0f * -2.0f);
        EXPECT_FLOAT_EQ(ring.m_bottomRadius, 10.0f);
        EXPECT_FLOAT_EQ(ring.m_alpha, 0.0f);
        EXPECT_EQ(ring.m_fadeStartFrame, 20);
        EXPECT_EQ(Tex(ring), r.ring) << r.id;
    }
}

// Here the world moves the arrows and their landings raise the flag, unlike the test above that
// sets it by hand. Three rings for level 3 also show that no two of these landings were merged in
// one step.
TEST_F(ArrowRainsTest, EachArrowThatLandsInTheWorldRingsOnce) {
    CVelEffect* e = StartWith(26, 200);
    e->m_level = 3;
    size_t rings = 0;
    for (int f = 0; f < 150 && Alive(e); ++f) {
        // The list's length before the step marks where new primitives begin, so a ring that stays
        // in the list for many steps is counted once.
        const size_t before = e->m_primList.size();
        Step();
        for (size_t i = before; i < e->m_primList.size(); ++i)
            rings += e->m_primList[i]->m_kind == 12;
    }
    EXPECT_EQ(rings, 3u);
}

class BlitzBeatTest : public LaunchScene {};

TEST_F(BlitzBeatTest, TenGlowsThenARingEveryThirdFrameForTheLevel) {
    m_owner->m_roty = 90.0f;
    CVelEffect* e = StartWith(115, 100);
    e->m_level = 4;
    // A leftover count from an earlier beat. Frame 0 has to reset it: with 7 already counted
    // against level 4, no ring would be due. After the run it stands at 4, one for each ring
    // launched.
    g_blitzBeatRingCount = 7;
    const auto launched = RunOwn(115, *e, 0, 60);
    ASSERT_EQ(launched.size(), 14u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(launched[i].frame, 0);
        EXPECT_EQ(launched[i].prim->m_kind, 16);
    }
    std::vector<int> ringFrames;
    for (size_t i = 10; i < launched.size(); ++i) {
        EXPECT_EQ(launched[i].prim->m_kind, 13);
        ringFrames.push_back(launched[i].frame);
    }
    EXPECT_EQ(ringFrames, (std::vector<int>{36, 39, 42, 45}));
    EXPECT_EQ(g_blitzBeatRingCount, 4);
    EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\hunter_blitzbeat_1st.wav",
                                                 "effect\\hunter_blitzbeat.wav"}));
}

TEST_F(BlitzBeatTest, GlowAndRingFromTheirDraws) {
    // The fraction separates two uses of the facing: the glow keeps 90.7, while the ring further
    // down gets 90.
    m_owner->m_roty = 90.7f;
    CVelEffect* e = StartWith(115, 100);
    e->m_level = 1;
    Script({90, 39});
    const auto glows = RunOwn(115, *e, 0, 0);
    ASSERT_EQ(glows.size(), 10u);
    const CEffectPrim& g = *glows[0].prim;
    EXPECT_FLOAT_EQ(g.m_angleY, 90.7f);
    EXPECT_NEAR(g.m_velocity.x, 15.0f, 1e-3f);
    EXPECT_NEAR(g.m_offset.x, 15.0f, 1e-3f);
    EXPECT_NEAR(g.m_ownerOffset.x, 3.5f, 1e-4f);
    EXPECT_FLOAT_EQ(g.m_ownerOffset.y, -7.0f);
    EXPECT_FLOAT_EQ(g.m_width, 5.9f);
    EXPECT_FLOAT_EQ(g.m_alphaMax, 250.0f);
    // At 125 a step the glow reaches its maximum of 250 in two steps.
    EXPECT_FLOAT_EQ(g.m_alphaSpeed, 125.0f);
    EXPECT_EQ(g.m_fadeStartFrame, 18);
    EXPECT_EQ(g.m_renderFlags & 0x200, 0x200);
    EXPECT_EQ(Tex(g), "effect\\ac_center2.tga");

    Script({9, 19, 5});
    // Depends on the run of frame 0 above, which set the shared ring count back to zero; with
    // level 1 there is room for exactly one ring, at frame 36.
    const auto rings = RunOwn(115, *e, 36, 36);
    ASSERT_EQ(rings.size(), 1u);
    const CEffectPrim& r = *rings[0].prim;
    EXPECT_FLOAT_EQ(r.m_angleY, 90.0f) << "the facing in whole degrees";
    EXPECT_FLOAT_EQ(r.m_angleX, -90.0f);
    EXPECT_FLOAT_EQ(r.m_ownerOffset.x, 2.0f);
    EXPECT_FLOAT_EQ(r.m_ownerOffset.y, -2.0f);
    EXPECT_EQ(r.m_lifetime, 12);
    EXPECT_EQ(r.m_fadeStartFrame, 6);
    EXPECT_EQ(Tex(r), "effect\\magic_green.tga");
    EXPECT_EQ(Drawn(), 3u) << "two draws and one more";
}

TEST_F(BlitzBeatTest, TwoBeatsShareOneCount) {
    CVelEffect* first = StartWith(115, 100);
    first->m_level = 4;
    CVelEffect* second = StartWith(115, 100);
    second->m_level = 4;
    const auto early = RunOwn(115, *first, 0, 40);
    // The second beat begins while the first is launching its rings.
    RunOwn(115, *second, 0, 0);
    const auto late = RunOwn(115, *first, 41, 80);
    size_t rings = 0;
    for (const auto* part : {&early, &late})
        for (const LaunchRecord& r : *part)
            rings += r.prim->m_kind == 13;
    EXPECT_EQ(rings, 6u) << "two before the second's start, four after";
}

} // namespace
