// The streaks, bursts, notes and sparkles as launch records with scripted draws: the droplets'
// colour code and tilt, the star sphere's points, the bursts' directions, the debris' frames, the
// notes' wrapped turns, the sparkles, and the rows that call them forty or eight times a frame.

#include "launch_scene.h"

#include <cmath>

namespace {

using effect_rows::CallArgs;

// Adds nothing but an argument builder to LaunchScene. Each test picks the random draws with
// Script, sets the effect's inputs, and then either runs a routine directly with RunFrames or
// steps the effect through its own row with StepFrames.
class StreaksBurstsAndNotesTest : public LaunchScene {
protected:
    // The integer arguments default to 0, so a test that names just a texture runs variant 0. The
    // texture is stored as a bare pointer and may be null: the sparkle routines are called that
    // way and still have to set a texture of their own.
    static CallArgs Args(const char* texture, int i0 = 0, int i1 = 0) {
        CallArgs a;
        a.texture = texture;
        a.i[0] = i0;
        a.i[1] = i1;
        return a;
    }
};

TEST_F(StreaksBurstsAndNotesTest, DropletColourCodeIsSixDecimalDigitsInThreePairs) {
    // The code travels as a float, so the cases stay below 2^24 = 16777216, where a float holds
    // every whole number exactly. 255128 splits into 25, 51 and 28. 1255128 must give the same
    // three, since its seventh digit is dropped.
    struct Case {
        float code;
        int high, middle, low;
    };
    // -5 is 4294967291 as an unsigned value: 967291 of its last six digits.
    const Case cases[] = {
        {255128.0f, 25, 51, 28}, {1255128.0f, 25, 51, 28}, {-5.0f, 96, 72, 91}, {0.0f, 0, 0, 0}};
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(846, 60);
        e->m_auxParams[2] = c.code;
        // Frames 0 and 1 are both run and one record is expected, so this also pins that the
        // second frame adds none.
        const auto launched = RunFrames(effect_rows::ProcessWaterDroplets, *e, 0, 1);
        ASSERT_EQ(launched.size(), 1u) << c.code;
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(p.m_kind, 150);
        EXPECT_FLOAT_EQ(p.m_scale, 4.0f);
        // The three parts must be on each element of the primitive, not just on the first.
        for (const PrimElement& s : p.m_elements) {
            EXPECT_EQ(s.modes[10], c.high) << c.code;
            EXPECT_EQ(s.modes[11], c.middle) << c.code;
            EXPECT_EQ(s.modes[12], c.low) << c.code;
            EXPECT_EQ(s.modes[0], 2);
        }
    }
}

TEST_F(StreaksBurstsAndNotesTest, DropletSpreadIsRaisedToTenAndANegativeTiltWraps) {
    struct Case {
        int firstDraw;
        const char* texture;
        float speed;
    };
    // The first draw picks the texture, and the speed goes with the texture: 7 for the water
    // picture, 4.5 for the freeze picture.
    const Case cases[] = {{0, "effect\\waterp1.tga", 7.0f},
                          {3, "effect\\freeze_a_small.bmp", 4.5f}};
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(846, 60);
        // 4 lies below the lowest spread of 10. The routine writes the raised value back to
        // m_auxParams[0], so later calls on the same effect see 10 as well. The tilt of -30 is
        // brought into the circle as -30 + 360 = 330.
        e->m_auxParams[0] = 4.0f;
        e->m_auxParams[1] = -30.0f;
        Script({c.firstDraw});
        const auto launched = RunFrames(effect_rows::ProcessWaterDroplets, *e, 0, 0);
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_FLOAT_EQ(e->m_auxParams[0], 10.0f) << "raised on the effect";
        EXPECT_EQ(Tex(p), c.texture);
        EXPECT_EQ(p.m_elements[0].angle2, 10);
        EXPECT_FLOAT_EQ(p.m_elements[0].radius, c.speed);
        EXPECT_EQ(p.m_elements[0].angle, 330);
    }
    // The draws of one record: vec's y, its four angles, its x and z; then target x, y, z.
    CVelEffect* e = StartWith(846, 60);
    e->m_auxParams[0] = 20.0f;
    // The leading 1 is the draw that picks the texture; the ten after it are the ones listed
    // above. The routine must keep taking them in this order, because one draw more or less shifts
    // every value checked below.
    Script({1, 10, 11, 12, 13, 14, 30, 7, 44, 29, 10});
    const auto launched = RunFrames(effect_rows::ProcessWaterDroplets, *e, 0, 0);
    const PrimElement& s = launched[0].prim->m_elements[0];
    EXPECT_FLOAT_EQ(s.vel.y, 20.0f) << "10 x s 2";
    EXPECT_FLOAT_EQ(s.values[0], 11.0f);
    EXPECT_FLOAT_EQ(s.values[3], 14.0f);
    EXPECT_NEAR(s.vel.x, 16.0f, 1e-4f) << "(30 - 22) x 2, no tilt";
    EXPECT_NEAR(s.vel.z, 4.0f, 1e-4f) << "(7 - 5) x 2";
    // The place fits the same sums as the vector: (44 - 22) x 2 = 44, 29 x 2 = 58 and (10 - 5) x 2
    // = 10.
    EXPECT_NEAR(s.pos.x, 44.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.pos.y, 58.0f);
    EXPECT_NEAR(s.pos.z, 10.0f, 1e-4f);
    // Forty calls a frame through the row: forty groups on frame 0 alone.
    CVelEffect* row = StartWith(846, 60);
    const auto byFrame = StepFrames(*row, 3);
    EXPECT_EQ(FramesOf(byFrame), (std::vector<int>{0}));
    EXPECT_EQ(CountOf(byFrame, 150), 40u);
}

TEST_F(StreaksBurstsAndNotesTest, StarSpherePointAtDirectionNinetyIsAboveWhateverTheAngle) {
    for (int angle : {0, 45, 200}) {
        CVelEffect* e = StartWith(908, 60);
        // The draws come out as the start frame, stored negated (30 gives -30), then the
        // direction, then the angle around. At direction 90 the part of the radius that the angle
        // would turn is 0, so all three angles must give the same point. The positions are
        // compared with a tolerance because that cosine need not come out as exactly 0.
        Script({30, 90, angle});
        const auto launched = RunFrames(effect_rows::ProcessStarSphere, *e, 0, 1,
                                        Args("effect\\alpha_center.tga", 1));
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& p = *launched[0].prim;
        const PrimElement& s = p.m_elements[0];
        EXPECT_EQ(p.m_kind, 159);
        EXPECT_EQ(s.frame, -30);
        EXPECT_EQ(s.angle2, 90);
        EXPECT_EQ(s.heading, angle);
        EXPECT_NEAR(s.pos.x, 0.0f, 1e-3f) << angle;
        EXPECT_NEAR(s.pos.y, -5.0f, 1e-3f) << angle;
        EXPECT_NEAR(s.pos.z, 70.0f, 1e-3f) << angle;
        EXPECT_EQ(s.modes[2], 1);
    }
    // Forty points through the row on the first frame.
    CVelEffect* e = StartWith(908, 60);
    const auto byFrame = StepFrames(*e, 2);
    EXPECT_EQ(CountOf(byFrame, 159), 40u);
    EXPECT_EQ(FramesOf(byFrame), (std::vector<int>{0}));
}

TEST_F(StreaksBurstsAndNotesTest, BurstsTurnThirtyDegreesFurtherOnEachFrame) {
    CVelEffect* e = StartWith(895, 60);
    const auto launched =
        RunFrames(effect_rows::ProcessRayBurst, *e, 0, 5, Args("effect\\alpha_center.tga"));
    // Six frames are run and launches are expected on the first three. The assertion also guards
    // launched[2] further down.
    ASSERT_EQ(Frames(launched), (std::vector<int>{0, 1, 2}));
    for (size_t f = 0; f < launched.size(); ++f) {
        const CEffectPrim& p = *launched[f].prim;
        EXPECT_EQ(p.m_kind, 162);
        for (int k = 0; k < 4; ++k) {
            // The count runs on over the frames: 0, 30, 60, 90 on frame 0, then 120 to 210, then
            // 240 to 330. Twelve steps of 30 fill the circle once with no direction used twice.
            // The cast comes before the multiplication so that both sides compare as int.
            EXPECT_EQ(p.m_elements[k].angle2, int(4 * f + size_t(k)) * 30);
            EXPECT_FLOAT_EQ(p.m_elements[k].radius, 100.0f);
            EXPECT_EQ(p.m_elements[k].alpha, 255);
            EXPECT_FLOAT_EQ(p.m_elements[k].values[0], -5.0f);
        }
    }
    EXPECT_EQ(launched[2].prim->m_elements[3].angle2, 330);
    // The double shockwave: two primitives a frame for two frames, 45 degrees apart.
    CVelEffect* wave = StartWith(900, 60);
    const auto pairs = RunFrames(effect_rows::ProcessDoubleShockwave, *wave, 0, 3,
                                 Args("effect\\shockwave_c.bmp"));
    // Both primitives of a pair carry the same frame, hence the doubled numbers. It has to be an
    // assertion, since pairs[3] is read next.
    ASSERT_EQ(Frames(pairs), (std::vector<int>{0, 0, 1, 1}));
    // 315 is 7 x 45, the last of the eight steps that make up a full circle.
    EXPECT_EQ(pairs[3].prim->m_elements[3].angle2, 315);
    EXPECT_FLOAT_EQ(pairs[0].prim->m_elements[0].radius, 6.0f);
    EXPECT_FLOAT_EQ(pairs[1].prim->m_elements[0].radius, 10.5f);
    EXPECT_FLOAT_EQ(pairs[1].prim->m_elements[0].values[3], 1.0f);
    EXPECT_EQ(pairs[0].prim->m_elements[0].alpha, 205);
    // The discs have a ring radius and no alpha.
    CVelEffect* discs = StartWith(898, 60);
    // The vector of records is a temporary and is gone after this statement. The reference is to
    // the primitive that the record points at, so it depends on the primitive outliving the
    // record.
    const CEffectPrim& disc = *RunFrames(effect_rows::ProcessShockwaveDiscs, *discs, 0, 0,
                                         Args("effect\\shockwave_c.bmp"))[0]
                                   .prim;
    EXPECT_EQ(disc.m_kind, 165);
    EXPECT_FLOAT_EQ(disc.m_elements[1].limit, 15.0f);
    EXPECT_EQ(disc.m_elements[1].alpha, 0);
}

TEST_F(StreaksBurstsAndNotesTest, DebrisFallsEveryTenthFrameUpTo990) {
    // The lifetime of 5000 is far beyond the frames run, so the end of the shower at 990 comes
    // from the routine and not from the effect running out.
    CVelEffect* e = StartWith(944, 5000);
    const auto launched =
        RunFrames(effect_rows::ProcessDebrisShower, *e, 0, 1200, Args("effect\\stone_part.bmp"));
    // Frames 0, 10, ... 990 make 990 / 10 + 1 = 100 launches. The run goes on to 1200, so the tens
    // from 1000 on are covered too and must launch nothing.
    ASSERT_EQ(launched.size(), 100u);
    EXPECT_EQ(launched.front().frame, 0);
    EXPECT_EQ(launched.back().frame, 990);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 157);
    EXPECT_FLOAT_EQ(p.m_elements[0].pos.y, -80.0f) << "a height, not relative";
}

TEST_F(StreaksBurstsAndNotesTest, NoteSprayTurnsPastAFullCircleComeBackInside) {
    // The target at 300 degrees from the owner.
    CVelEffect* e = StartWith(969, 60);
    // The extra half degree keeps the angle clear of a whole-degree boundary, where a small
    // rounding error in the cosine and sine could turn 300 into 299.
    const float half = 300.5f * 3.14159265f / 180.0f;
    e->m_targetPos = {10.0f * std::cos(half), 0.0f, 10.0f * std::sin(half)};
    // Taken from the same helper that the streak test below uses for its expected direction. The
    // assertion further down pins it to 300, because the sums in the messages hold for that value
    // alone.
    const int dir = effect_frame::TargetDirection(*e);
    // 100, 5 and 359 are each added to the direction of 300. The first and last pass 360 and must
    // come back inside, while 305 stays as it is.
    Script({0, 0, 100, 5, 359, 0});
    // Remembered before the run, because the check is that the launch leaves the effect's m_prim
    // pointing where it did.
    CEffectPrim* before = e->m_prim;
    const auto launched =
        RunFrames(effect_rows::ProcessMelodyNoteSpray, *e, 0, 0, Args("effect\\melody_a.bmp", 1));
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 170);
    EXPECT_EQ(e->m_prim, before) << "the spray is not kept as the last";
    const PrimElement& s = p.m_elements[0];
    EXPECT_EQ(s.angle2, dir);
    ASSERT_EQ(dir, 300);
    EXPECT_FLOAT_EQ(s.values[1], 40.0f) << "300 + 100 = 400, brought to 40";
    EXPECT_FLOAT_EQ(s.values[2], 305.0f);
    EXPECT_FLOAT_EQ(s.values[6], 299.0f) << "659 less 360";
    EXPECT_FLOAT_EQ(s.values[3], 180.0f);
    EXPECT_EQ(s.modes[0], 1);
    // The spray uses all elements of its primitive, unlike the notes below, where element 1 stays
    // unused with state 0.
    for (const PrimElement& each : p.m_elements)
        EXPECT_EQ(each.state, 1);
    // The notes: frames 0, 10 and 20, one record each, turned within 45 of the target.
    CVelEffect* notes = StartWith(854, 60);
    notes->m_targetPos = e->m_targetPos;
    // The run goes to 40, so it also shows that nothing follows on frames 30 and 40.
    const auto three =
        RunFrames(effect_rows::ProcessMelodyNotes, *notes, 0, 40, Args("effect\\melody_b.bmp"));
    EXPECT_EQ(Frames(three), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(three[0].prim->m_kind, 155);
    EXPECT_EQ(three[0].prim->m_elements[1].state, 0);
    EXPECT_FLOAT_EQ(three[0].prim->m_elements[0].values[1], 255.0f) << "300 - 45 + 0";
}

TEST_F(StreaksBurstsAndNotesTest, SparklesRiseEveryOtherFrameFromTheOwner) {
    struct Case {
        // A pointer to the routine's entry, so that one loop can drive both sparkle routines. They
        // take different numbers of draws, which is why each case brings its own list.
        effect_rows::RoutineEntry* routine;
        int variant;
        std::vector<int> draws;
        int red, green, blue;
        float lift, widthSpeed;
    };
    const Case cases[] = {
        {&effect_rows::ProcessSparkleRise, 0, {0, 4, 30, 0, 1, 0}, 255, 140, 255, -20.0f, 0.015f},
        {&effect_rows::ProcessTintedSparkleRise, 2, {0, 4, 30, 77}, 77, 77, 255, -5.0f, -0.015f},
        {&effect_rows::ProcessTintedSparkleRise, 1, {0, 4, 30, 77}, 255, 77, 77, -5.0f, -0.015f},
    };
    // The tinted sparkle puts one draw into two colour channels and leaves the third at 255. With
    // a draw of 77, variant 2 gives 77, 77, 255 and variant 1 gives 255, 77, 77.
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(847, 200);
        Script(c.draws);
        const auto launched = RunFrames(*c.routine, *e, 0, 5, Args(nullptr, c.variant));
        // Six frames give launches on 0, 2 and 4. The detailed checks look at the first record
        // alone, because the scripted draws are laid out for that one.
        ASSERT_EQ(Frames(launched), (std::vector<int>{0, 2, 4}));
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(p.m_kind, 16);
        EXPECT_EQ(p.m_renderFlags, 1);
        EXPECT_EQ(p.m_lifetime, 50);
        EXPECT_EQ(p.m_fadeStartFrame, 30);
        EXPECT_FLOAT_EQ(p.m_alphaSpeed, 10.0f);
        EXPECT_FLOAT_EQ(p.m_alphaMax, 200.0f);
        EXPECT_FLOAT_EQ(p.m_width, 6.0f);
        EXPECT_FLOAT_EQ(p.m_height, 0.18f);
        EXPECT_FLOAT_EQ(p.m_speedAccel, c.widthSpeed);
        // The first draw, 0, is the turn and the second, 4, is added to a base distance of 3. At
        // turn 0 the whole distance of 7 lies along z.
        EXPECT_NEAR(p.m_ownerOffset.z, 7.0f, 1e-4f) << "3 + 4 along the first turn";
        EXPECT_FLOAT_EQ(p.m_ownerOffset.y, c.lift);
        EXPECT_EQ(p.m_red, c.red);
        EXPECT_EQ(p.m_green, c.green);
        EXPECT_EQ(p.m_blue, c.blue);
        // This kind is described by the primitive's own fields, such as width, height and colour,
        // and leaves its first element unused.
        EXPECT_EQ(p.m_elements[0].state, 0);
        EXPECT_EQ(Tex(p), "effect\\ac_center2.tga");
    }
}

TEST_F(StreaksBurstsAndNotesTest, StreakRowsThrowEightStreaksToTheTarget) {
    struct Case {
        int id;
        int kind, renderFlags;
        const char* texture;
        float side0; // the first record's side offset with draws of 0
    };
    const Case cases[] = {{836, 56, 513, "effect\\throw.bmp", -15.0f},
                          {893, 56, 5, "effect\\line3.tga", -15.0f}};
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(c.id, 60);
        // The target has to be set before stepping, since all eight streaks are launched on frame
        // 0 and take their direction there.
        e->m_targetPos = {0.0f, 0.0f, 50.0f};
        const auto byFrame = StepFrames(*e, 3);
        EXPECT_EQ(FramesOf(byFrame), (std::vector<int>{0}));
        // Counts by kind, so other things the row may start do not disturb the eight. It is an
        // assertion because the first two records are read by index below.
        ASSERT_EQ(CountOf(byFrame, c.kind), 8u) << c.id;
        const CEffectPrim& first = *byFrame.at(0)[0];
        const CEffectPrim& second = *byFrame.at(0)[1];
        EXPECT_EQ(first.m_renderFlags, c.renderFlags);
        EXPECT_EQ(Tex(first), c.texture);
        EXPECT_FLOAT_EQ(first.m_elements[0].values[0], c.side0);
        // With the side draw at 0, the first two streaks start 15 to either side of the line to
        // the target: -15, then 15.
        EXPECT_FLOAT_EQ(second.m_elements[0].values[0], 15.0f) << "the other side";
        EXPECT_EQ(first.m_elements[2].angle2, effect_frame::TargetDirection(*e)) << "towards +z";
    }
}

// Three unrelated routines share one test, each with an effect of its own. The sound check comes
// right after the dust cloud, before the halo and the orb have run.
TEST_F(StreaksBurstsAndNotesTest, DustCloudAndHaloAndLightOrb) {
    CVelEffect* dust = StartWith(892, 60);
    dust->m_targetPos = {5.0f, 1.0f, 2.0f};
    const auto clouds = RunFrames(effect_rows::ProcessDustCloud, *dust, 0, 25);
    // One cloud on each of the first two frames and none on the other frames up to 25.
    EXPECT_EQ(Frames(clouds), (std::vector<int>{0, 1}));
    EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\EF_hit2.wav", "effect\\EF_hit4.wav"}));
    EXPECT_FLOAT_EQ(clouds[0].prim->m_offset.x, 5.0f);
    EXPECT_FLOAT_EQ(clouds[0].prim->m_elements[0].values[4], 4.0f);
    CVelEffect* halo = StartWith(884, 60);
    const CEffectPrim& h =
        *RunFrames(effect_rows::ProcessWhiteHalo, *halo, 0, 0, Args("effect\\white02.bmp"))[0].prim;
    EXPECT_FLOAT_EQ(h.m_scale, 16.0f);
    EXPECT_FLOAT_EQ(h.m_elements[2].limit, 80.0f);
    EXPECT_EQ(h.m_elements[1].faceAngle, 3080);
    EXPECT_EQ(h.m_elements[3].state, 0);
    CVelEffect* orb = StartWith(931, 60);
    orb->m_targetPos = {0.0f, -33.0f, 0.0f};
    const CEffectPrim& o =
        *RunFrames(effect_rows::ProcessLightOrb, *orb, 0, 0, Args("effect\\whitelight.tga", 2))[0]
             .prim;
    EXPECT_EQ(o.m_kind, 151);
    EXPECT_EQ(o.m_renderFlags, 5);
    // The target's height goes into this value as it stands: -33 in, -33 out.
    EXPECT_FLOAT_EQ(o.m_elements[0].values[10], -33.0f);
    EXPECT_NEAR(o.m_elements[0].vel.x, -30.0f, 1e-4f);
    EXPECT_NEAR(o.m_elements[0].vel.y, -40.0f, 1e-4f);
    // The integer argument 2 given to the orb is expected here as its look.
    EXPECT_EQ(o.m_elements[0].modes[0], 2);
}

} // namespace
