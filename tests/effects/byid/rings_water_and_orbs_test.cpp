// The rings, water and orbs as launch records with scripted draws: the orb count from the
// target, the four-ring family's lifetimes and looks, the vortex's sounds, the pulses, the
// sparks, the spout's angle and the snow's last flake, and a few rows stepped whole.

#include "launch_scene.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using effect_rows::CallArgs;

// The fixture adds one argument builder; starting an effect, scripting its draws, running frames
// and listing sounds come in through launch_scene.h. A frame range given to RunFrames takes in
// both ends, since a run from 0 to 0 still launches.
class RingsWaterAndOrbsTest : public LaunchScene {
protected:
    static CallArgs Args(const char* texture, int i0 = 0, int i1 = 0) {
        CallArgs a;
        a.texture = texture;
        a.i[0] = i0;
        a.i[1] = i1;
        return a;
    }
};

TEST_F(RingsWaterAndOrbsTest, ThunderOrbCountComesFromTheTargetsFirstCoordinate) {
    struct Case {
        float count;
        std::vector<float> phases;
    };
    // A NaN compares false with every number, so a check such as count <= 0 does not stop it; its
    // row holds the routine to launching nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0.0f, {}},
        {-3.0f, {}},
        {nan, {}},
        {3.0f, {0.0f, 120.0f, 240.0f}},
        {7.9f, {0.0f, 360.0f / 7.9f, 720.0f / 7.9f, 1080.0f / 7.9f, 1440.0f / 7.9f}},
    };
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(833, 300);
        e->m_targetPos = {c.count, 0.0f, 0.0f};
        const auto launched = RunFrames(effect_rows::ProcessThunderOrbs, *e, 0, 2, Args("", 3));
        ASSERT_EQ(launched.size(), c.phases.size()) << c.count;
        for (size_t i = 0; i < launched.size(); ++i) {
            const CEffectPrim& p = *launched[i].prim;
            EXPECT_EQ(launched[i].frame, 0);
            EXPECT_EQ(p.m_kind, 145);
            EXPECT_EQ(p.m_lifetime, 300);
            EXPECT_FLOAT_EQ(p.m_elements[0].values[6], c.phases[i]) << c.count << " #" << i;
            EXPECT_FLOAT_EQ(p.m_elements[0].values[7], -15.0f);
            EXPECT_EQ(p.m_elements[0].modes[0], 1);
            EXPECT_EQ(Tex(p, 0), "effect\\thunder_center.bmp");
            EXPECT_EQ(Tex(p, 1), "effect\\freeze_a.bmp");
            // The orb shows through its first record alone. The other three are filled in all the
            // same, with frames of -20, -40 and -60, but their state stays 0.
            for (int k = 1; k < 4; ++k) {
                EXPECT_EQ(p.m_elements[k].state, 0) << "written but not shown";
                EXPECT_EQ(p.m_elements[k].frame, -20 * k);
                EXPECT_EQ(p.m_elements[k].angle2, 200);
                EXPECT_FLOAT_EQ(p.m_elements[k].limit, 3.0f);
            }
        }
    }
}

// A life of 40 is raised to 56 and written back to the effect as well as to the primitive, while
// 80 is kept.
TEST_F(RingsWaterAndOrbsTest, RisingRingsRaiseAShortLifeAndThenStartUnseen) {
    struct Case {
        int lifetime;
        int raised;
        // One value per record k. At 80 the alpha is 160 - 45k, which gives 160, 115, 70 and 25,
        // and the frames are 0; at 40 the alphas are 0 and the frames are -5k.
        std::vector<int> alphas;
        std::vector<int> frames;
    };
    const Case cases[] = {
        {40, 56, {0, 0, 0, 0}, {0, -5, -10, -15}},
        {80, 80, {160, 115, 70, 25}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(805, c.lifetime);
        const auto launched = RunFrames(effect_rows::ProcessRisingRings, *e, 0, 1,
                                        Args("effect\\ring_white.tga", 25, 0));
        ASSERT_EQ(launched.size(), 1u) << c.lifetime;
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(e->m_lifetime, c.raised);
        EXPECT_EQ(p.m_lifetime, c.raised);
        EXPECT_EQ(p.m_kind, 139);
        EXPECT_FLOAT_EQ(p.m_scale, 4.0f);
        EXPECT_EQ(Tex(p), "effect\\ring_white.tga");
        for (int k = 0; k < 4; ++k) {
            const PrimElement& s = p.m_elements[k];
            EXPECT_EQ(s.alpha, c.alphas[size_t(k)]) << c.lifetime << " #" << k;
            EXPECT_EQ(s.frame, c.frames[size_t(k)]) << c.lifetime << " #" << k;
            EXPECT_FLOAT_EQ(s.limit, float(20 - k));
            EXPECT_EQ(s.angle2, 80);
            EXPECT_FLOAT_EQ(s.radius, 4.1f);
        }
        EXPECT_EQ(p.m_elements[0].heading, 180);
        EXPECT_EQ(p.m_elements[3].heading, 90);
    }
}

TEST_F(RingsWaterAndOrbsTest, TheFourRingTableByRoutine) {
    struct Case {
        effect_rows::RoutineEntry* routine;
        int variant;
        // The field textures is the expected number of pictures, and textures - 1 the index of the
        // last: 27 ends at W_bubble27.tga and 4 at YBfire_04.bmp.
        int lifetime, kind, textures;
        float scale, radius0, speed;
        int dir3, alpha0;
        const char* texture0;
    };
    const Case cases[] = {
        {&effect_rows::ProcessBubbleRings, 1, 100, 144, 27, 4.0f, 30, 4.1f, 80, 180,
         "effect\\W_bubble01.tga"},
        {&effect_rows::ProcessBubbleRings, 0, 100, 144, 27, 0.0f, 30, 4.1f, 80, 180,
         "effect\\W_bubble01.tga"},
        {&effect_rows::ProcessSlowBubbleRings, 1, 100, 158, 27, 4.0f, 30, 3.5f, 80, 180,
         "effect\\W_bubble01.tga"},
        {&effect_rows::ProcessSpellRings, 3, 120, 149, 27, 0.0f, 23, 4.3f, 40, 0,
         "effect\\W_bubble01.tga"},
        {&effect_rows::ProcessSpellRings, 10, 120, 149, 4, 0.0f, 23, 4.3f, 40, 0,
         "effect\\YBfire_01.bmp"},
    };
    for (const Case& c : cases) {
        // Sounds are counted per row. Two spell rows follow each other and each expects exactly
        // one, so what the row before left must be gone.
        Heard().clear();
        // The life of 20 is below both expected lives, so reading 100 or 120 afterwards shows that
        // the routine wrote the effect's life.
        CVelEffect* e = StartWith(840, 20);
        const auto launched = RunFrames(*c.routine, *e, 0, 1, Args("", 45, c.variant));
        ASSERT_EQ(launched.size(), 1u) << c.routine->name;
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(e->m_lifetime, c.lifetime) << c.routine->name;
        EXPECT_EQ(p.m_kind, c.kind);
        EXPECT_EQ(p.m_frameCount, c.textures) << c.routine->name;
        EXPECT_EQ(Tex(p, 0), c.texture0);
        EXPECT_EQ(Tex(p, c.textures - 1),
                  c.textures == 4 ? "effect\\YBfire_04.bmp" : "effect\\W_bubble27.tga");
        EXPECT_FLOAT_EQ(p.m_scale, c.scale) << c.routine->name << " v" << c.variant;
        EXPECT_FLOAT_EQ(p.m_elements[0].limit, c.radius0);
        EXPECT_FLOAT_EQ(p.m_elements[2].radius, c.speed);
        EXPECT_EQ(p.m_elements[3].angle2, c.dir3);
        EXPECT_EQ(p.m_elements[0].alpha, c.alpha0);
        EXPECT_EQ(p.m_elements[1].faceAngle, c.variant);
        const bool spell = c.routine == &effect_rows::ProcessSpellRings;
        ASSERT_EQ(Heard().size(), spell ? 1u : 0u);
        if (spell) {
            EXPECT_EQ(Heard()[0].name, "effect\\EF_BeginSpell.wav");
            EXPECT_FLOAT_EQ(Heard()[0].y, -100.0f);
        }
    }
}

// Four launches come 25 frames apart, matched by four plays of wl_tetravortex.wav after the two
// opening sounds. The run to 120 passes frame 100, where a fifth launch would fall.
TEST_F(RingsWaterAndOrbsTest, TetraVortexSoundsAndItsFourLaunches) {
    CVelEffect* e = StartWith(971, 200);
    e->m_targetPos = {10.0f, -5.0f, 20.0f};
    const auto launched = RunFrames(effect_rows::ProcessTetraVortex, *e, 0, 120, Args("", 4));
    EXPECT_EQ(Frames(launched), (std::vector<int>{0, 25, 50, 75}));
    EXPECT_EQ(Waves(), (std::vector<std::string>{
                           "effect\\wizard_meteo.wav", "effect\\hunter_blastmine.wav",
                           "effect\\wl_tetravortex.wav", "effect\\wl_tetravortex.wav",
                           "effect\\wl_tetravortex.wav", "effect\\wl_tetravortex.wav"}));
    ASSERT_FALSE(launched.empty());
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 140);
    EXPECT_EQ(p.m_frameCount, 8);
    EXPECT_EQ(Tex(p, 7), "effect\\tv-8.bmp");
    const PrimElement& s = p.m_elements[0];
    EXPECT_FLOAT_EQ(s.radius, 30.0f) << "no speed given";
    EXPECT_EQ(s.modes[2], 18);
    EXPECT_EQ(s.modes[4], 4);
    EXPECT_FLOAT_EQ(s.pos.y, -40.0f);
    EXPECT_EQ(p.m_elements[1].state, 0);
    // A speed that a message gave is kept; the first id keeps its colour byte.
    CVelEffect* given = StartWith(804, 200);
    given->m_auxParams[0] = 12.0f;
    // Frame 0 is enough, since the first launch falls there. The 12 in m_auxParams[0] replaces the
    // 30 that was used when the effect had none.
    const auto own = RunFrames(effect_rows::ProcessTetraVortex, *given, 0, 0, Args("", 4));
    ASSERT_EQ(own.size(), 1u);
    EXPECT_FLOAT_EQ(own[0].prim->m_elements[0].radius, 12.0f);
    EXPECT_EQ(own[0].prim->m_elements[0].modes[2], 0);
}

TEST_F(RingsWaterAndOrbsTest, RingPulsesLaunchEveryHundredFrames) {
    CVelEffect* e = StartWith(827, 1000);
    const auto launched = RunFrames(effect_rows::ProcessRingPulses, *e, 0, 350, Args("", 1));
    EXPECT_EQ(Frames(launched), (std::vector<int>{0, 100, 200, 300}));
    const CEffectPrim& p = *launched[1].prim;
    EXPECT_EQ(p.m_kind, 63);
    EXPECT_FLOAT_EQ(p.m_scale, 8.0f);
    // The three shown rings are spread by k: frames 0, -10, -20, headings 0, 25, 50 and angle2 2,
    // 3, 4. The fourth record stays off and has its own faceAngle of 4 against their 100.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(p.m_elements[k].state, 1);
        EXPECT_EQ(p.m_elements[k].frame, -10 * k);
        EXPECT_EQ(p.m_elements[k].heading, 25 * k);
        EXPECT_EQ(p.m_elements[k].angle2, 2 + k);
        EXPECT_EQ(p.m_elements[k].faceAngle, 100);
        EXPECT_EQ(p.m_elements[k].modes[20], 1);
    }
    EXPECT_EQ(p.m_elements[3].state, 0);
    EXPECT_EQ(p.m_elements[3].faceAngle, 4);
}

TEST_F(RingsWaterAndOrbsTest, SpannerSparksLeaveTheirLastTwoRecordsOff) {
    m_owner->m_pos = {5.0f, -2.0f, 7.0f};
    CVelEffect* e = StartWith(785, 60);
    Script({4, 9, 18}, 0);
    // Frame 24 lies inside the run and is a multiple of 4, yet the last launch is at 20, so this
    // checks where the sparks end as well as their spacing.
    const auto launched = RunFrames(effect_rows::ProcessPokSparks, *e, 0, 24,
                                    Args("유저인터페이스\\item\\스패너.bmp", 2));
    EXPECT_EQ(Frames(launched), (std::vector<int>{0, 4, 8, 12, 16, 20}));
    EXPECT_TRUE(Heard().empty()) << "the spanner is silent";
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 59);
    EXPECT_EQ(Tex(p, 0), Res("유저인터페이스\\item\\스패너.bmp"));
    EXPECT_EQ(Tex(p, 1), Res("유저인터페이스\\item\\스패너.bmp"));
    const PrimElement& first = p.m_elements[0];
    EXPECT_FLOAT_EQ(first.radius, 2.4f);
    // The start is worked out from the owner at (5, -2, 7): x is unchanged, z moves by 9 to 16 and
    // y by -6 to -8.
    EXPECT_FLOAT_EQ(first.pos.x, 5.0f);
    EXPECT_FLOAT_EQ(first.pos.z, 16.0f);
    EXPECT_FLOAT_EQ(first.pos.y, -8.0f);
    EXPECT_EQ(first.modes[2], 11);
    EXPECT_EQ(p.m_elements[1].state, 1);
    EXPECT_EQ(p.m_elements[2].state, 0);
    EXPECT_EQ(p.m_elements[3].state, 0);
    EXPECT_FLOAT_EQ(p.m_elements[3].radius, 0.0f) << "no speed";
    // The other variants sound at their first frame.
    CVelEffect* heal = StartWith(331, 60);
    RunFrames(effect_rows::ProcessPokSparks, *heal, 0, 0, Args("effect\\white02.bmp", 0));
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "_heal_effect.wav");
    EXPECT_FLOAT_EQ(Heard()[0].y, -40.0f);
}

// Speed and angle are filtered separately. Speeds of 0, 19 and NaN fall back to 40 and 25 is kept,
// so the lower bound lies between 19 and 25. An angle of 400 becomes 0 and is not wrapped to 40,
// while 359.9 and 90.5 just lose their fraction.
TEST_F(RingsWaterAndOrbsTest, WaterSpoutAngleAndSpeedFromItsParameters) {
    struct Case {
        float speed, angle;
        float wantSpeed;
        int wantAngle;
    };
    // The heading is an int, and converting a NaN to int is undefined in C++, so the routine has
    // to sort it out before the conversion.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {{0.0f, 400.0f, 40.0f, 0},
                          {25.0f, 359.9f, 25.0f, 359},
                          {19.0f, 90.5f, 40.0f, 90},
                          {nan, nan, 40.0f, 0}};
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(821, 90);
        e->m_auxParams[0] = c.speed;
        e->m_auxParams[1] = c.angle;
        const auto launched = RunFrames(effect_rows::ProcessWaterSpout, *e, 0, 1, Args("", 0));
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(p.m_elements[0].heading, c.wantAngle) << c.angle;
        EXPECT_FLOAT_EQ(p.m_elements[0].radius, c.wantSpeed) << c.speed;
        EXPECT_EQ(p.m_elements[0].alpha, 230);
        EXPECT_EQ(p.m_elements[1].state, 0);
    }
    CVelEffect* e = StartWith(821, 90);
    const CEffectPrim& p = *RunFrames(effect_rows::ProcessWaterSpout, *e, 0, 0)[0].prim;
    EXPECT_EQ(p.m_kind, 142);
    // The names below reach index 116, so a shorter list must end the test here. The 117 pictures
    // are 30 + 30 + 27 + 30.
    ASSERT_EQ(p.m_frameCount, 117);
    // The entries checked sit around the seams between the picture runs: 0 to 29, 30 to 59, 60 to
    // 86 and 87 to 116. Bubbles are numbered from 01 and water pictures from 00, so entry 86 is
    // bubble 27 while entry 116 is water 29.
    const std::pair<int, const char*> names[] = {
        {0, "effect\\W_C_water_00.tga"},  {29, "effect\\W_C_water_29.tga"},
        {30, "effect\\W_B_water_00.tga"}, {60, "effect\\W_bubble01.tga"},
        {86, "effect\\W_bubble27.tga"},   {87, "effect\\W_A_water_00.tga"},
        {116, "effect\\W_A_water_29.tga"}};
    for (const auto& [entry, name] : names)
        EXPECT_EQ(Tex(p, entry), name) << entry;
}

TEST_F(RingsWaterAndOrbsTest, SnowFallsEveryEighthFrameUpToNinetySix) {
    CVelEffect* e = StartWith(726, 200);
    // Launches at 0, 8 and so on to 96 make 96 / 8 + 1 = 13. The run goes on to 130, so a launch
    // at 104 or later would spoil the count.
    const auto launched = RunFrames(effect_rows::ProcessSnowFall, *e, 0, 130, Args("", 1));
    ASSERT_EQ(launched.size(), 13u);
    EXPECT_EQ(launched.back().frame, 96);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 59);
    EXPECT_EQ(Tex(p, 0), "effect\\E9_snow03.tga");
    EXPECT_EQ(Tex(p, 1), "effect\\E9_snow02.tga");
    EXPECT_FLOAT_EQ(p.m_scale, 0.0f);
    // A flake 40 units out at 90 degrees, 30 units above the drop height.
    e->m_frame = 0;
    Script({5, 40, 90, 30, 19});
    const auto one = RunFrames(effect_rows::ProcessSnowFall, *e, 0, 0, Args("", 1));
    const PrimElement& s = one[0].prim->m_elements[0];
    EXPECT_FLOAT_EQ(s.radius, 2.0f);
    // The place is 40 * cos 90 in x and 40 * sin 90 in z. That cosine is not exactly zero in
    // floating point, hence the tolerance.
    EXPECT_NEAR(s.pos.x, 0.0f, 1e-4f);
    EXPECT_NEAR(s.pos.z, 40.0f, 1e-4f);
    // Up is towards negative y: a drop height of -6 raised by the drawn 30 gives -36.
    EXPECT_FLOAT_EQ(s.pos.y, -36.0f);
    EXPECT_FLOAT_EQ(s.values[2], 0.29f);
}

TEST_F(RingsWaterAndOrbsTest, RingBurstsByVariantAndTowardsTheTarget) {
    struct Case {
        int variant;
        // The rows for variants 3 and 11 script no draws. For variant 12 the draw shows in the
        // scale: 1 gives 40 and 2 gives 41, which is 39 plus the draw.
        std::vector<int> draws;
        float scale;
        int alpha;
        float radius1;
        int frame0;
    };
    const Case cases[] = {
        {3, {}, 6.0f, 150, 120.0f, 60},   {10, {2}, 6.0f, 150, 120.0f, 0},
        {11, {}, 5.0f, 50, 80.0f, 60},    {12, {1}, 40.0f, 130, 60.0f, 50},
        {12, {2}, 41.0f, 130, 60.0f, 50},
    };
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(800, 60);
        Script(c.draws);
        const auto launched = RunFrames(effect_rows::ProcessRingBurst, *e, 0, 2,
                                        Args("effect\\ring_red.tga", c.variant));
        ASSERT_EQ(launched.size(), 1u) << c.variant;
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(p.m_kind, 137);
        EXPECT_FLOAT_EQ(p.m_scale, c.scale) << c.variant;
        EXPECT_EQ(p.m_elements[1].alpha, c.alpha);
        EXPECT_FLOAT_EQ(p.m_elements[1].limit, c.radius1) << c.variant;
        EXPECT_EQ(p.m_elements[0].frame, c.frame0) << c.variant;
        EXPECT_EQ(p.m_elements[2].heading, 180);
        EXPECT_EQ(p.m_elements[2].angle, 360);
        EXPECT_EQ(p.m_elements[2].angle2, 90);
        EXPECT_FLOAT_EQ(p.m_elements[0].vel2.x, 0.0f);
    }
    // The vortex row: seven bursts that carry the way to the target, and the vortex itself.
    m_owner->m_pos = {10.0f, 0.0f, 0.0f};
    CVelEffect* e = StartWith(804, 100);
    // The way is target minus owner: (40, -5, 20) - (10, 0, 0) = (30, -5, 20). Both places must be
    // set before stepping, since the burst examined is launched on frame 0.
    e->m_targetPos = {40.0f, -5.0f, 20.0f};
    const auto byFrame = StepFrames(*e, 1);
    ASSERT_EQ(byFrame.count(0), 1u);
    EXPECT_EQ(CountOf(byFrame, 137), 7u);
    EXPECT_EQ(CountOf(byFrame, 140), 1u);
    const CEffectPrim* burst = byFrame.at(0).back();
    EXPECT_EQ(burst->m_kind, 137);
    EXPECT_FLOAT_EQ(burst->m_elements[3].vel2.x, 30.0f);
    EXPECT_FLOAT_EQ(burst->m_elements[3].vel2.y, -5.0f);
    EXPECT_FLOAT_EQ(burst->m_elements[3].vel2.z, 20.0f);
}

TEST_F(RingsWaterAndOrbsTest, ElectricWavesFaceAQuarterTurnFromTheOwner) {
    // The expected angle2 is this angle less a quarter turn, brought back into one turn: 30 - 90 =
    // -60, stored as 300.
    m_owner->m_roty = 30.0f;
    CVelEffect* e = StartWith(794, 60);
    // No texture name is passed, and the routine is expected to fall back to elec1.tga.
    const auto launched =
        RunFrames(effect_rows::ProcessElectricWaves, *e, 0, 1, Args(nullptr, 0, 1));
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 135);
    EXPECT_EQ(Tex(p), "effect\\elec1.tga");
    const int alphas[4] = {250, 110, 80, 50};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(p.m_elements[k].angle2, 300);
        EXPECT_EQ(p.m_elements[k].alpha, alphas[k]);
        EXPECT_EQ(p.m_elements[k].faceAngle, 1) << "the variant";
        EXPECT_FLOAT_EQ(p.m_elements[k].pos2.y, 20.0f);
        EXPECT_FLOAT_EQ(p.m_elements[k].pos.y, -10.0f);
    }
}

// Angles count from 0 up to but not including 360: -5 and 360 both give the fallback of 45, and
// 12.7 is cut to 12. Speeds of 0 and 3 give 20, while 7 and 9 are kept.
TEST_F(RingsWaterAndOrbsTest, PillarAndSplashTakeOnlyATurnForTheirAngle) {
    struct Case {
        effect_rows::RoutineEntry* routine;
        float speed, angle;
        float wantSpeed;
        int wantAngle;
    };
    const Case cases[] = {
        {&effect_rows::ProcessAnimatedPillar, 3.0f, -5.0f, 20.0f, 45},
        {&effect_rows::ProcessAnimatedPillar, 7.0f, 300.0f, 7.0f, 300},
        {&effect_rows::ProcessWaterSplash, 0.0f, 360.0f, 20.0f, 45},
        {&effect_rows::ProcessWaterSplash, 9.0f, 12.7f, 9.0f, 12},
    };
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(838, 60);
        e->m_auxParams[0] = c.speed;
        e->m_auxParams[1] = c.angle;
        CallArgs a = Args("effect\\W_Comp_00.tga", 2);
        a.texture2 = "effect\\W_Comp_24.tga";
        const auto launched = RunFrames(*c.routine, *e, 0, 0, a);
        ASSERT_EQ(launched.size(), 1u);
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(p.m_elements[0].heading, c.wantAngle) << c.routine->name << " " << c.angle;
        EXPECT_FLOAT_EQ(p.m_elements[0].radius, c.wantSpeed);
        EXPECT_FLOAT_EQ(p.m_elements[0].values[0], -2.0f);
    }
    // With neither parameter set, the heading is the call's second integer, 120, and this torch
    // call gets a speed of 18 in place of 20.
    CVelEffect* e = StartWith(829, 60);
    const CEffectPrim& torch =
        *RunFrames(effect_rows::ProcessAnimatedPillar, *e, 0, 0, Args("", 1, 120))[0].prim;
    EXPECT_EQ(torch.m_frameCount, 13);
    EXPECT_EQ(Tex(torch, 12), "effect\\torch_red13.bmp");
    EXPECT_EQ(torch.m_elements[0].heading, 120);
    EXPECT_FLOAT_EQ(torch.m_elements[0].radius, 18.0f);
}

TEST_F(RingsWaterAndOrbsTest, CounterIconsRiseWithTheirNumberedPicture) {
    struct Case {
        int id;
        const char* texture;
        float speed;
        int look;
    };
    // The number in a counter's picture is the id less 757: 760 shows 3 and 767 shows 10. Id 862
    // has a picture, speed and look of its own.
    const Case cases[] = {{760, "effect\\회전카운터3.tga", 13.0f, 5},
                          {767, "effect\\회전카운터10.tga", 13.0f, 5},
                          {862, "effect\\priest_spell.bmp", 21.0f, 7}};
    for (const Case& c : cases) {
        CVelEffect* e = StartWith(c.id, 60);
        // The effect is stepped here, so the texture and speed come from the id's row and not from
        // the test. Three steps must still give a single icon.
        const auto byFrame = StepFrames(*e, 3);
        ASSERT_EQ(CountOf(byFrame, 147), 1u) << c.id;
        const CEffectPrim& p = *byFrame.at(0)[0];
        EXPECT_EQ(Tex(p), Res(c.texture)) << c.id;
        EXPECT_FLOAT_EQ(p.m_elements[0].radius, c.speed);
        EXPECT_EQ(p.m_elements[0].modes[4], c.look);
        EXPECT_EQ(p.m_elements[1].state, 0);
    }
}

} // namespace

namespace {

// With these two families in, no entry the rows call is left without its behaviour.
TEST(EffectRoutineEntries, EveryEntryHasItsBehaviour) {
    // The routine table is shared by the whole test program, and RowScene puts spies in it.
    // Resetting first keeps the result independent of the order in which tests run.
    effect_rows::ResetRoutines();
    size_t count = 0;
    effect_rows::RoutineEntry* const* all = effect_rows::AllRoutines(count);
    // A failed EXPECT lets the loop go on, so one run names each entry that has no function.
    for (size_t i = 0; i < count; ++i)
        EXPECT_NE(all[i]->fn, nullptr) << all[i]->name;
}

} // namespace
