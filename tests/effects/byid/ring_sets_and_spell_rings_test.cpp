// Portal rings, pulses, cloud rings, magic circle bursts, sparkling and dark rings, glass walls,
// the yellow ring wave and the spell rings: which ids launch what on which frames, and what
// each launch writes.

#include "launch_scene.h"

#include <utility>

#include "effects/byid/common_frame.h"
#include "render/device/texture.h"

namespace {

using effect_rows::CallArgs;

// Checks ring effects at two levels. Launches and StepFrames run an id through its rows, which
// proves which frames launch which kinds, while RunFrames calls one routine over an inclusive
// range of frames, which lets a test start late or choose the variant itself. Its records pair
// each primitive with its frame, in launch order, so tests index them directly. Effects keep their
// state between RunFrames calls, and the heard sounds pile up within a test until they are
// cleared.
class RingSetsAndSpellRingsTest : public LaunchScene {
protected:
    using Launched = std::vector<std::pair<int, int>>;
    // The launches of an id stepped through its rows, as (frame, kind) in order; kind -1 keeps
    // every kind.
    Launched Launches(int id, int lifetime, int frames, int kind = -1) {
        CVelEffect* e = StartWith(id, lifetime);
        Launched out;
        // An id that starts no effect yields an empty list, so the comparison fails with the id
        // printed instead of crashing on null.
        if (!e)
            return out;
        for (const auto& [frame, prims] : StepFrames(*e, frames))
            for (const CEffectPrim* p : prims)
                if (kind < 0 || p->m_kind == kind)
                    out.push_back({frame, p->m_kind});
        return out;
    }
    // Fills the texture and the first integer, which serves as the variant in the routines called
    // here; the remaining arguments keep their defaults.
    static CallArgs Args(const char* texture, int i0 = 0) {
        CallArgs a;
        a.texture = texture;
        a.i[0] = i0;
        return a;
    }
};

TEST_F(RingSetsAndSpellRingsTest, EachIdLaunchesOnItsFrames) {
    struct Row {
        int id, lifetime, frames, kind;
        Launched launches;
    };
    // The third number counts frames from 0, so 754 needs 201 of them to include frame 200. Its
    // kind 63 launches come every 100 frames and its kind 60 ones at 0, 30 and 60. Rows with kind
    // 62 ignore whatever else the id launches; -1 compares everything, including the order within
    // a frame.
    const Row rows[] = {
        {316, 200, 40, -1, {{0, 63}}},
        {754, 9999, 201, -1, {{0, 63}, {0, 60}, {30, 60}, {60, 60}, {100, 63}, {200, 63}}},
        {389, 200, 10, 62, {{0, 62}}},
        {402, 200, 10, 62, {{0, 62}}},
        {459, 100, 10, 62, {{0, 62}, {0, 62}}},
        {317, 9999, 10, -1, {{0, 60}, {1, 63}, {2, 62}}},
        {341, 9999, 10, -1, {{0, 60}, {1, 63}, {2, 62}}},
        {561, 2000, 10, -1, {{0, 60}, {2, 62}}},
        {344, 100, 10, -1, {{0, 60}}},
        {321, 9999, 31, -1, {{0, 12}, {0, 7}, {1, 65}, {2, 65}, {10, 7}, {20, 7}, {30, 7}}},
        {487, 200, 10, -1, {{1, 107}, {2, 107}}},
        {441, 60, 10, -1, {{0, 30}, {0, 30}}},
        {837, 60, 10, -1, {{0, 30}, {0, 30}}},
        {454, 60, 10, -1, {{0, 30}, {0, 30}}},
        {826, 60, 10, -1, {{0, 30}, {0, 30}}},
        {367, 60, 10, -1, {{0, 30}, {0, 30}}},
        {328, 1000, 30, -1, {{0, 30}, {0, 30}, {1, 68}, {21, 68}}},
        {510, 1000, 30, -1, {{0, 30}, {0, 30}, {1, 68}, {21, 68}}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Launches(r.id, r.lifetime, r.frames, r.kind), r.launches) << r.id;

    Launched waves;
    // Ten launches, from 27 to 54 in steps of 3, within the 100 frames stepped.
    for (int n = 27; n <= 54; n += 3)
        waves.push_back({n, 73});
    EXPECT_EQ(Launches(339, 100, 100), waves);
}

TEST_F(RingSetsAndSpellRingsTest, ALateFirstCallSkipsFrameZeroOnly) {
    CVelEffect* pulse = StartWith(754, 9999);
    auto launched = RunFrames(effect_rows::ProcessWhiteRingPulse, *pulse, 5, 205);
    // Starting at frame 5 loses the launch of frame 0 for good. It is not made up later, and the
    // following ones keep their frames.
    EXPECT_EQ(Frames(launched), (std::vector<int>{100, 200}));

    CVelEffect* sparkle = StartWith(321, 9999);
    launched =
        RunFrames(effect_rows::ProcessSparkleRings, *sparkle, 3, 25, Args("effect\\ring_blue.tga"));
    EXPECT_EQ(Frames(launched), (std::vector<int>{10, 20}));
    // Both launches are of kind 7, so the kind 12 glow that belongs to frame 0 is missing as well.
    EXPECT_EQ(CountKind(launched, 7), 2);

    CVelEffect* portal = StartWith(344, 100);
    // These rings launch at frame 0 alone, so a run from frame 1 has nothing to give.
    EXPECT_TRUE(RunFrames(effect_rows::ProcessPortalRings, *portal, 1, 50).empty());
}

TEST_F(RingSetsAndSpellRingsTest, PortalReadyRingsMoveAndSoundEvery14Frames) {
    CVelEffect* e = StartWith(316, 200);
    // Set after the effect was started, so the x of 3 seen below was copied by the call at frame
    // 0.
    m_owner->m_pos = {3.0f, 0.0f, 0.0f};
    auto launched = RunFrames(effect_rows::ProcessPortalReadyRings, *e, 0, 0);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(Tex(p), "effect\\ring_blue.tga");
    EXPECT_FLOAT_EQ(p.m_scale, 5.0f);
    const int32_t frames[3] = {0, -10, -20};
    // Three rings take turns, each starting 10 frames behind the one before: 0, -10, -20.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.m_elements[k].frame, frames[k]);
        EXPECT_FLOAT_EQ(p.m_elements[k].limit, 6.001f);
        EXPECT_EQ(p.m_elements[k].angle2, 2 + k);
        EXPECT_EQ(p.m_elements[k].faceAngle, 100);
        EXPECT_EQ(p.m_elements[k].modes[20], 1);
    }
    EXPECT_EQ(p.m_elements[3].state, 0);
    // The fourth sub-record is not a ring, its state being 0, but its faceAngle still carries a
    // value that must not be cleared.
    EXPECT_EQ(p.m_elements[3].faceAngle, 1);

    m_owner->m_pos = {9.0f, 0.0f, 0.0f};
    launched = RunFrames(effect_rows::ProcessPortalReadyRings, *e, 13, 13);
    EXPECT_FLOAT_EQ(e->m_pos.x, 3.0f) << "between multiples of 14 it stays";
    launched = RunFrames(effect_rows::ProcessPortalReadyRings, *e, 14, 14);
    // Frame 14 moves the effect and plays the sound without launching again; the primitive of
    // frame 0 is the only one. Frames 0 and 14 make the two sounds counted below.
    EXPECT_TRUE(launched.empty());
    EXPECT_FLOAT_EQ(e->m_pos.x, 9.0f);
    EXPECT_EQ(Sounds("effect\\EF_ReadyPortal.wav"), 2);
}

TEST_F(RingSetsAndSpellRingsTest, CloudRingsByVariant) {
    struct Row {
        int v;
        float scale;
        float radii[4], speeds[4];
        int16_t hold;
    };
    // Variants 3 and 2 shrink inward, by 5 in radius per sub-record, at fixed speeds. Variants 1
    // and 0 grow outward by 2 and draw their speeds, the same draw of 50 giving 3 in one and 6 in
    // the other. Fixed speeds use up no draw, so the first two need four scripted numbers and the
    // last two need eight; a mismatch would feed directions in as speeds.
    const Row rows[] = {
        {3, 5.0f, {28, 23, 18, 13}, {6, 5, 4, 3}, 2},
        {2, 5.0f, {48, 43, 38, 33}, {14, 12, 10, 8}, 2},
        {1, 8.0f, {3, 5, 7, 9}, {3.0f, 3.0f, 3.0f, 3.0f}, 1},
        {0, 5.0f, {5, 7, 9, 11}, {6.0f, 6.0f, 6.0f, 6.0f}, 1},
    };
    for (const Row& r : rows) {
        // The id merely provides an effect to work on; the variant comes from the arguments passed
        // to the routine.
        CVelEffect* e = StartWith(389, 200);
        // Speeds draw 50 where they draw, dirs 10.
        Script(r.v >= 2 ? std::vector<int>{10, 10, 10, 10}
                        : std::vector<int>{50, 10, 50, 10, 50, 10, 50, 10});
        const auto launched =
            RunFrames(effect_rows::ProcessCloudRing, *e, 0, 0, Args(nullptr, r.v));
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(Tex(p), "effect\\cloud11.tga");
        EXPECT_FLOAT_EQ(p.m_scale, r.scale) << r.v;
        for (int k = 0; k < 4; ++k) {
            const PrimElement& s = p.m_elements[k];
            EXPECT_FLOAT_EQ(s.limit, r.radii[k]) << r.v << " " << k;
            EXPECT_FLOAT_EQ(s.radius, r.speeds[k]) << r.v << " " << k;
            EXPECT_EQ(s.angle2, 90) << r.v;
            // Spreads the four sub-records evenly round the circle, at 0, 90, 180 and 270.
            EXPECT_EQ(s.heading, 90 * k);
            EXPECT_EQ(s.faceAngle, r.hold);
            EXPECT_EQ(s.angle, 30);
            EXPECT_FLOAT_EQ(s.values[20], 1.0f);
        }
    }
}

TEST_F(RingSetsAndSpellRingsTest, MagicCircleBurstHoldsItsVariant) {
    struct Row {
        int id, v;
        const char* first;
        const char* second;
        float scale;
        int32_t lastFrame;
    };
    for (const Row r : {Row{317, 0, "effect\\magic_violet.tga", "effect\\ring_blue.tga", 4.0f, -20},
                        Row{341, 3, "effect\\ring_red.tga", "effect\\ring_red.tga", 10.0f, -40}}) {
        CVelEffect* e = StartWith(r.id, 9999);
        const auto launched =
            RunFrames(effect_rows::ProcessMagicCircleBurst, *e, 0, 5, Args(nullptr, r.v));
        // One launch on each of frames 0, 1 and 2, in the order circle, rings, clouds. The indexes
        // below rely on it.
        ASSERT_EQ(launched.size(), 3u) << r.id;
        EXPECT_EQ(Tex(launched[0].prim), r.first);
        EXPECT_EQ(Tex(launched[1].prim), r.second);
        EXPECT_EQ(Tex(launched[2].prim), "effect\\cloud11.tga");
        for (const LaunchRecord& l : launched)
            EXPECT_FLOAT_EQ(l.prim->m_scale, r.scale);
        const CEffectPrim& rings = *launched[1].prim;
        // The variant travels in the faceAngle of the fourth sub-record, which draws no ring of
        // its own. Reusing that slot would lose the variant.
        EXPECT_EQ(rings.m_elements[3].faceAngle, r.v) << r.id;
        EXPECT_EQ(rings.m_elements[3].state, 0);
        // The delay of the third ring doubles with variant 3, from 20 frames to 40.
        EXPECT_EQ(rings.m_elements[2].frame, r.lastFrame);
        EXPECT_EQ(rings.m_elements[0].faceAngle, 3111);
        EXPECT_EQ(launched[0].prim->m_elements[3].state, 0);
        EXPECT_FLOAT_EQ(launched[0].prim->m_elements[1].radius, 3.0f);
        const CEffectPrim& clouds = *launched[2].prim;
        EXPECT_FLOAT_EQ(clouds.m_elements[3].limit, 7.5f);
        EXPECT_FLOAT_EQ(clouds.m_elements[3].values[0], 1.5f);
    }
}

TEST_F(RingSetsAndSpellRingsTest, ExpandingGlassRingsByVariant) {
    struct Row {
        int v;
        std::vector<int> frames;
        float lastRadius;
    };
    // Variant 1 stops after two launches and variant 0 goes on to a third, which ends with the
    // larger radius of 74.
    for (const Row& r : {Row{1, {0, 30}, 24.0f}, Row{0, {0, 30, 60}, 74.0f}}) {
        // Sounds counts over the whole list, so the first variant's glass sound would make the
        // second count 2.
        Heard().clear();
        CVelEffect* e = StartWith(754, 9999);
        const auto launched = RunFrames(effect_rows::ProcessExpandingGlassRings, *e, 0, 100,
                                        Args("effect\\alpha_down.tga", r.v));
        EXPECT_EQ(Frames(launched), r.frames) << r.v;
        ASSERT_FALSE(launched.empty());
        const CEffectPrim& last = *launched.back().prim;
        EXPECT_FLOAT_EQ(last.m_elements[0].limit, r.lastRadius) << r.v;
        EXPECT_EQ(last.m_elements[0].faceAngle, 3080);
        EXPECT_FLOAT_EQ(last.m_scale, 16.0f);
        EXPECT_EQ(launched[0].prim->m_elements[2].angle2, 25);
        // One sound for the whole run, not one per launch.
        EXPECT_EQ(Sounds("effect\\EF_GlassWall.wav"), 1) << r.v;
    }
}

TEST_F(RingSetsAndSpellRingsTest, GlassWallReportsItsAnimationStep) {
    // Without an animation to play the wall's step reports the end at once, after its rings.
    CVelEffect* e = StartWith(315, 9999);
    // Starts at -1 because 0 is a real answer: it tells a routine that ended on its first frame
    // from one that never reported an end.
    int falseAt = -1;
    const auto launched = RunFrames(effect_rows::ProcessGlassWallRings, *e, 0, 5,
                                    Args("effect\\alpha_down.tga"), &falseAt);
    EXPECT_EQ(falseAt, 0);
    // The rings are launched in the same call that reports the end, so a false result does not
    // mean that nothing was launched.
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 60);
    EXPECT_FLOAT_EQ(p.m_scale, 10.0f);
    EXPECT_EQ(p.m_elements[0].faceAngle, 5500);
    EXPECT_EQ(p.m_elements[1].faceAngle, 3080);
    EXPECT_EQ(p.m_elements[3].state, 0);
    EXPECT_EQ(Sounds("effect\\EF_GlassWall.wav"), 1);
}

TEST_F(RingSetsAndSpellRingsTest, YellowWaveCountsItsTenWaves) {
    CVelEffect* e = StartWith(339, 100);
    const auto launched =
        RunFrames(effect_rows::ProcessYellowRingWave, *e, 0, 99, Args("effect\\ring_yellow.tga"));
    ASSERT_EQ(launched.size(), 10u);
    // The effect's repeat count doubles as the counter of waves launched so far, and ten is where
    // it stops.
    EXPECT_EQ(e->m_repeatCount, 10);
    const PrimElement& first = launched[0].prim->m_elements[1];
    // The second sub-record of the first wave: radius 20 - 1.4 = 18.6, heading 12 + 9 = 21, and an
    // angle of 70 - 4 - 8 = 58.
    EXPECT_FLOAT_EQ(first.limit, 20.0f - 0.7f * 2.0f);
    EXPECT_EQ(first.heading, 12 + 9);
    EXPECT_FLOAT_EQ(first.radius, 5.4f);
    EXPECT_EQ(first.angle2, 70 - 4 - 8);
    EXPECT_EQ(first.faceAngle, 1);
    EXPECT_EQ(launched[0].prim->m_elements[2].state, 0);
    // Compares the full list, so each sound is heard once in this order and the ten waves add
    // none.
    EXPECT_EQ(Waves(),
              (std::vector<std::string>{"permeter_attack.wav", "effect\\EF_MagnumBreak.wav"}));

    // Started late, the count was never reset: the waves are spent.
    CVelEffect* late = StartWith(339, 100);
    late->m_repeatCount = 10;
    EXPECT_TRUE(
        RunFrames(effect_rows::ProcessYellowRingWave, *late, 1, 99, Args("effect\\ring_yellow.tga"))
            .empty());
}

TEST_F(RingSetsAndSpellRingsTest, AsuraRingsLengthenTheirEffect) {
    // A lifetime of 100 is raised to 350 while 500 stays as it was, so the routine sets a minimum
    // and does not add to the lifetime.
    for (const auto& [before, after] : {std::pair{500, 500}, std::pair{100, 350}}) {
        CVelEffect* e = StartWith(328, before);
        RunFrames(effect_rows::ProcessAsuraRings, *e, 0, 0, Args(nullptr, 0));
        EXPECT_EQ(e->m_lifetime, after) << before;
    }
    Heard().clear();
    CVelEffect* e = StartWith(510, 1000);
    const auto launched = RunFrames(effect_rows::ProcessAsuraRings, *e, 0, 25, Args(nullptr, 1));
    // Two casting circles at frame 0, then a letter primitive at frame 1 and another at frame 21,
    // which is why the letters sit at index 2 and 3.
    ASSERT_EQ(launched.size(), 4u);
    EXPECT_EQ(Tex(launched[0].prim), "effect\\ring_white.tga");
    const CEffectPrim& first = *launched[2].prim;
    const CEffectPrim& second = *launched[3].prim;
    EXPECT_EQ(Tex(first, 0), "effect\\asura13.tga");
    EXPECT_EQ(Tex(second, 2), "effect\\asura16.tga");
    for (int k = 0; k < 4; ++k) {
        // The two halves mirror each other. The first counts up, -40, -20, 0, 20, with offsets -8,
        // -24, -40, -56; the second counts down, -40, -60, -80, -100, with offsets 8, 24, 40, 56.
        EXPECT_EQ(first.m_elements[k].frame, -40 + 20 * k);
        EXPECT_EQ(second.m_elements[k].frame, -40 - 20 * k);
        EXPECT_FLOAT_EQ(first.m_elements[k].values[0], -8.0f - 16.0f * float(k));
        EXPECT_FLOAT_EQ(second.m_elements[k].values[0], 8.0f + 16.0f * float(k));
        EXPECT_FLOAT_EQ(first.m_elements[k].radius, 24.0f);
        // The texture each sub-record draws, as an index into the primitive's own texture list.
        EXPECT_EQ(first.m_elements[k].modes[0], k);
        EXPECT_EQ(first.m_elements[k].modes[4], 3);
    }
    EXPECT_EQ(Sounds("effect\\EF_BeginSpell.wav"), 1);
}

TEST_F(RingSetsAndSpellRingsTest, TheFourthAsuraLetterDrawsBlank) {
    // Its last sub-record picks a fourth texture from a table of three.
    CVelEffect* e = StartWith(328, 1000);
    const auto launched = RunFrames(effect_rows::ProcessAsuraRings, *e, 1, 1, Args(nullptr, 0));
    ASSERT_EQ(launched.size(), 1u);
    CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_frameCount, 3);
    // The list has indexes 0 to 2 and the last sub-record asks for 3. TextureAt answers with the
    // shared blank texture, while index 2 still gives a named one.
    EXPECT_EQ(p.TextureAt(p.m_elements[3].modes[0]), &g_blankTexture);
    EXPECT_EQ(NamedTextures::Name(p.TextureAt(2)), "effect\\asura1.tga");
    // Steps and draws the primitive until it ends or 80 frames have passed, so the out-of-range
    // index also goes through the real drawing path. The check after it makes sure that something
    // was actually filed for drawing.
    for (int i = 0; i < 80 && p.OnProcess(); ++i)
        p.Render(m_mode->m_view->m_viewMatrix);
    EXPECT_GT(Filed(), 0u);
}

TEST_F(RingSetsAndSpellRingsTest, SparkleHeightsAndTheirFade) {
    struct Row {
        int draw;
        float height;
    };
    // The height steps up between draws of 99 and 100 and then holds to 199, so it changes per
    // hundred, by 0.75, and not gradually.
    for (const Row r : {Row{99, 4.5f}, Row{100, 5.25f}, Row{199, 5.25f}}) {
        CVelEffect* e = StartWith(321, 9999);
        // The height, the angle, the turn's side and its size.
        Script({r.draw, 30, 1, 4});
        const auto launched =
            RunFrames(effect_rows::ProcessSparkleRings, *e, 10, 10, Args("effect\\ring_blue.tga"));
        // Frame 10 launches the sparkle alone, which keeps the four scripted draws for it.
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& s = *launched[0].prim;
        EXPECT_EQ(s.m_kind, 7);
        EXPECT_FLOAT_EQ(s.m_radius, r.height) << r.draw;
        EXPECT_EQ(s.m_lifetime, 70);
        EXPECT_EQ(s.m_fadeStartFrame, 47);
        EXPECT_FLOAT_EQ(s.m_angleY, 30.0f);
        // The drawn size of 4 becomes 0.4, and the drawn side takes 2.5 off it, leaving a turn of
        // -2.1.
        EXPECT_FLOAT_EQ(s.m_angleYSpeed, 0.4f - 2.5f);
        EXPECT_FLOAT_EQ(s.m_scale, 0.7f);
    }
    // The glow lives as long as the effect could.
    CVelEffect* e = StartWith(321, 9999);
    const auto launched =
        RunFrames(effect_rows::ProcessSparkleRings, *e, 0, 0, Args("effect\\ring_blue.tga"));
    // Frame 0 launches the glow first and a sparkle after it.
    ASSERT_EQ(launched.size(), 2u);
    const CEffectPrim& glow = *launched[0].prim;
    EXPECT_EQ(glow.m_kind, 12);
    EXPECT_EQ(glow.m_lifetime, effect_frame::kEndlessLifetime);
    EXPECT_EQ(glow.m_fadeStartFrame, effect_frame::kEndlessLifetime - 10);
    EXPECT_FLOAT_EQ(glow.m_alphaSpeed, 12.8f);
    EXPECT_EQ(Tex(glow), "effect\\alpha_down.tga");

    // Placed on the last frame before the endless lifetime runs out. The glow belongs to frame 0,
    // so seeing it here shows that the wrap happens before the launch frames are tested, within
    // the same call.
    CVelEffect* wrap = StartWith(321, effect_frame::kEndlessLifetime);
    const auto again =
        RunFrames(effect_rows::ProcessSparkleRings, *wrap, effect_frame::kEndlessLifetime - 1,
                  effect_frame::kEndlessLifetime - 1, Args("effect\\ring_blue.tga"));
    EXPECT_EQ(CountKind(again, 12), 1) << "the frame wraps to 0 first";
}

TEST_F(RingSetsAndSpellRingsTest, SpellRingsLayTwoCastingCircles) {
    struct Row {
        int id;
        const char* outer;
        const char* inner;
        int16_t variant;
        int sounds;
        float dy;
    };
    // Ids 454 and 826 differ only in the sound, and 367 is the one whose two circles have
    // different textures. Only 441 plays its sound at a height of its own, 100 below zero on y.
    const Row rows[] = {
        {441, "effect\\ring_blue.tga", "effect\\ring_blue.tga", 5, 1, -100.0f},
        {454, "effect\\ring_black.tga", "effect\\ring_black.tga", 6, 1, 0.0f},
        {826, "effect\\ring_black.tga", "effect\\ring_black.tga", 6, 0, 0.0f},
        {367, "effect\\ring_white.tga", "effect\\ring_yellow.tga", 22, 0, 0.0f},
    };
    for (const Row& r : rows) {
        // Both the sound count and the first entry read below must belong to this id alone.
        Heard().clear();
        // Long enough that the circles' rings do not come one after another.
        CVelEffect* e = StartWith(r.id, 100);
        const auto launched = StepFrames(*e, 2);
        ASSERT_EQ(CountOf(launched, 30), 2u) << r.id;
        // Both circles come at frame 0, the outer one first.
        const std::vector<CEffectPrim*>& circles = launched.at(0);
        EXPECT_EQ(Tex(circles[0]), r.outer) << r.id;
        EXPECT_EQ(Tex(circles[1]), r.inner) << r.id;
        EXPECT_EQ(circles[0]->m_elements[0].faceAngle, r.variant) << r.id;
        EXPECT_EQ(circles[0]->m_elements[3].alpha, 45) << "the outer circle starts at 45";
        EXPECT_EQ(circles[1]->m_elements[3].alpha, 25);
        EXPECT_EQ(Sounds("effect\\EF_BeginSpell.wav"), r.sounds) << r.id;
        // Silent ids leave the list empty, so there is no first entry to read.
        if (r.sounds) {
            EXPECT_FLOAT_EQ(Heard()[0].y, r.dy) << r.id;
        }
    }
}

} // namespace
