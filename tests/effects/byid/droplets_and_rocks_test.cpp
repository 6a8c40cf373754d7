// Droplet and light bursts, target and falling lights, the mote column, the heart's rings, the
// slow ring stack and the falling rocks with their camera shake: what each writes into the
// primitives it launches, and when.

#include "routine_scene.h"

#include "app/mode_messages.h"
#include "effects/byid/common_frame.h"
#include "named_textures.h"

namespace {

using effect_rows::CallArgs;
using effect_rows::RoutineEntry;

// Runs the routines on hand-made effects, and some ids through the normal start, then compares the
// launched primitives with values worked out from scripted draws. The order of the draws is part
// of what is checked: a routine that drew its numbers in another order would put them in other
// fields. Element state tells which of a primitive's four elements take part. Checks on a later
// frame show which routines launch once and which start again.
class DropletsAndRocksTest : public RoutineScene {
protected:
    // Turns the texture pointer held by the primitive back into its file name, so that tests
    // compare names instead of addresses.
    static std::string Tex(const CEffectPrim* p, int i = 0) {
        return NamedTextures::Name(p->TextureAt(i));
    }
    // As a fixture member it is built before each test body and destroyed after it, so it is in
    // place before any texture is asked for there.
    NamedTextures m_textures;
    // The points in the order the droplets draw them: .vec, .target, .pos2, .pos.
    static const Vector3d& Point(const PrimElement& e, int n) {
        // Maps the drawing order to the fields: 0 is vel, 1 is pos, 2 is vel2 and 3 is pos2. n
        // must stay within 0 to 3.
        const Vector3d* points[4] = {&e.vel, &e.pos, &e.vel2, &e.pos2};
        return *points[n];
    }
};

TEST_F(DropletsAndRocksTest, DropletBurstGhostsActivateOnlyTheFirst) {
    // Each point draws x, z and y, then its four angles.
    std::vector<int> draws;
    // Four elements of four points with seven draws each make 112 numbers. They vary with k and n,
    // so a value that lands in the wrong element or point shows up.
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 4; ++n)
            draws.insert(draws.end(), {3 + n, 10 + k, 50 + n, 1, 2, 3, 4});
    Script(draws);
    CVelEffect* e = Effect();
    m_owner->m_pos = {5.0f, -3.0f, 7.0f};
    CEffectPrim* p = Run(effect_rows::ProcessDropletBurst, *e, 0, Args(nullptr, 3));
    ASSERT_NE(p, nullptr);
    // All 112 draws are used, so the elements that stay inactive draw their numbers too.
    EXPECT_EQ(Drawn(), draws.size());
    EXPECT_EQ(p->m_kind, 29);
    EXPECT_EQ(p->m_renderFlags, 5);
    EXPECT_FLOAT_EQ(p->m_pos.x, 5.0f);
    EXPECT_EQ(Tex(p), "effect\\ghost.bmp");
    for (int k = 0; k < 4; ++k) {
        const PrimElement& s = p->m_elements[k];
        // Variant 3 fills in all four elements but switches on only the first.
        EXPECT_EQ(s.state, k == 0 ? 1 : 0) << k;
        EXPECT_FLOAT_EQ(s.limit, 0.6f);
        EXPECT_FLOAT_EQ(s.radius, 3.2f);
        EXPECT_EQ(s.modes[0], 11);
        for (int n = 0; n < 4; ++n) {
            // The draw is shifted by 8 to spread round the centre: 3 becomes -5 for the first
            // point and 6 becomes -2 for the last. The height below is taken unshifted.
            EXPECT_FLOAT_EQ(Point(s, n).x, float(3 + n - 8)) << k << n;
            EXPECT_FLOAT_EQ(Point(s, n).z, float(10 + k - 8)) << k << n;
            EXPECT_FLOAT_EQ(Point(s, n).y, float(50 + n)) << k << n;
            // Each point owns four angles in a row, so the last of each, drawn as 4, sits at 3, 7,
            // 11 and 15.
            EXPECT_FLOAT_EQ(s.values[4 * n + 3], 4.0f);
        }
    }
}

TEST_F(DropletsAndRocksTest, DropletBurstVariantsByTable) {
    struct Row {
        int variant;
        const char* texture;
        float scale, speed;
        int active;
        uint8_t mode0, mode5;
        float y[4]; // the y of the points with every draw 0
    };
    // Variants 4 and 6 move three times as fast, 2.4 against 0.8, and start above the rest: 4
    // climbs by 10 per point, 6 keeps all its points at -40. Variant 7 alone runs two elements.
    const Row rows[] = {
        {0, "effect\\freezing_circle.bmp", 0.0f, 0.8f, 4, 0, 0, {0, 0, 0, 0}},
        {2, "effect\\whitelight.tga", 7.0f, 0.8f, 4, 0, 0, {0, 0, 0, 0}},
        {4, "effect\\whitelight.tga", 0.0f, 2.4f, 4, 14, 0, {-40, -50, -60, -70}},
        {6, "effect\\whitelight.tga", 0.0f, 2.4f, 4, 16, 0, {-40, -40, -40, -40}},
        {7, "effect\\whitelight.tga", 0.0f, 0.8f, 2, 15, 7, {0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        // With every draw 0 only the fixed part of each height is left, which is what the table
        // lists.
        Script({}, 0);
        CEffectPrim* p =
            Run(effect_rows::ProcessDropletBurst, *Effect(), 0, Args(nullptr, r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Tex(p), r.texture) << r.variant;
        EXPECT_FLOAT_EQ(p->m_scale, r.scale) << r.variant;
        for (int k = 0; k < 4; ++k) {
            const PrimElement& s = p->m_elements[k];
            EXPECT_EQ(s.state, k < r.active ? 1 : 0) << r.variant << k;
            EXPECT_FLOAT_EQ(s.radius, r.speed) << r.variant;
            EXPECT_EQ(s.modes[0], r.mode0) << r.variant;
            EXPECT_EQ(s.modes[5], r.mode5) << r.variant;
            for (int n = 0; n < 4; ++n)
                EXPECT_FLOAT_EQ(Point(s, n).y, r.y[n]) << r.variant << n;
        }
    }
}

TEST_F(DropletsAndRocksTest, DropletsRestartEndlessly) {
    for (RoutineEntry* routine :
         {&effect_rows::ProcessDropletBurst, &effect_rows::ProcessLightDroplets}) {
        CVelEffect* e = Effect();
        // Frame 1 launches nothing, so the launch in the next line comes from the restart and not
        // from a routine that launches in every frame.
        EXPECT_EQ(Run(*routine, *e, 1, Args(nullptr, 1)), nullptr);
        // One frame before the endless lifetime the routine launches again and puts the frame back
        // to 0, so the effect does not run out.
        EXPECT_NE(Run(*routine, *e, effect_frame::kEndlessLifetime - 1, Args(nullptr, 1)), nullptr);
        EXPECT_EQ(e->m_frame, 0);
        EXPECT_EQ(e->m_lifetime, effect_frame::kEndlessLifetime);
    }
}

TEST_F(DropletsAndRocksTest, LightDropletsSpreadAroundTheOwner) {
    // Every draw is the same, so differences between the points come from the variant and not from
    // chance.
    Script({}, 30);
    CEffectPrim* p = Run(effect_rows::ProcessLightDroplets, *Effect(), 0, Args(nullptr, 1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 130);
    const PrimElement& s = p->m_elements[0];
    EXPECT_EQ(s.state, 1);
    EXPECT_EQ(p->m_elements[1].state, 0);
    EXPECT_FLOAT_EQ(s.vel.x, 0.0f); // variant 1 keeps its first point on the owner
    EXPECT_FLOAT_EQ(s.pos.x, 10.0f);
    EXPECT_FLOAT_EQ(s.pos2.z, 10.0f);
    EXPECT_FLOAT_EQ(s.vel2.y, 0.0f);
    EXPECT_EQ(s.modes[0], 1);
    EXPECT_EQ(s.modes[5], 8);
    p = Run(effect_rows::ProcessLightDroplets, *Effect(), 0, Args(nullptr, 2));
    ASSERT_NE(p, nullptr);
    // Variant 2 spreads its first point as well, giving 10 where variant 1 had 0, and has its last
    // element switched on.
    EXPECT_FLOAT_EQ(p->m_elements[3].vel.x, 10.0f);
    EXPECT_EQ(p->m_elements[3].state, 1);
    EXPECT_EQ(p->m_elements[3].modes[5], 10);
}

TEST_F(DropletsAndRocksTest, TargetLightsGatherAtTheTarget) {
    struct Row {
        int variant;
        float seg15;
    };
    for (const Row r : {Row{0, 0.0f}, Row{2, 4.0f}, Row{3, 3.0f}}) {
        Script({}, 2);
        CVelEffect* e = Effect();
        // Three different coordinates, each read from another point below, so a swapped axis or a
        // point left unset would be noticed.
        e->m_targetPos = {40.0f, -5.0f, 60.0f};
        CEffectPrim* p =
            Run(effect_rows::ProcessTargetLights, *e, 0, Args("effect\\whitelight.tga", r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 111);
        // Only the first two elements take part; the last two are left off and are checked after
        // the loop.
        for (int k = 0; k < 2; ++k) {
            const PrimElement& s = p->m_elements[k];
            EXPECT_EQ(s.state, 1);
            EXPECT_FLOAT_EQ(s.radius, 1.2f);
            EXPECT_FLOAT_EQ(s.vel.z, 60.0f);
            EXPECT_FLOAT_EQ(s.pos.x, 40.0f);
            EXPECT_FLOAT_EQ(s.vel2.y, -5.0f);
            EXPECT_FLOAT_EQ(s.values[15], r.seg15) << r.variant;
        }
        EXPECT_EQ(p->m_elements[2].state, 0);
        EXPECT_EQ(p->m_elements[3].state, 0);
    }
}

TEST_F(DropletsAndRocksTest, TargetLightIdsByTheirVariants) {
    struct Row {
        int id;
        float seg15;
    };
    Script({}, 1);
    // Every draw is now 1 and not 2 as in the test before. The 4 is the same as there, while the
    // other value above 0 reads 2 instead of 3.
    for (const Row r : {Row{506, 0.0f}, Row{850, 4.0f}, Row{932, 2.0f}}) {
        CVelEffect* e = m_owner->StartEffectById(r.id, 7.0f, -20.0f, 9.0f, 0.0f);
        ASSERT_NE(e, nullptr);
        // Starting an effect launches nothing by itself; its primitive appears with the first
        // step.
        Step();
        ASSERT_EQ(e->m_primList.size(), 1u) << r.id;
        const CEffectPrim* p = e->m_primList[0];
        EXPECT_EQ(p->m_kind, 111);
        EXPECT_EQ(Tex(p), "effect\\whitelight.tga");
        EXPECT_FLOAT_EQ(p->m_elements[1].values[15], r.seg15) << r.id;
        EXPECT_EQ(p->m_elements[2].state, 0);
    }
}

TEST_F(DropletsAndRocksTest, FallingLightAndTheMoteColumn) {
    CVelEffect* e = Effect();
    e->m_targetPos = {0.0f, -33.0f, 0.0f};
    CEffectPrim* p = Run(effect_rows::ProcessFallingLight, *e, 0, Args("effect\\whitelight.tga"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 109);
    // Only the target's height is looked up here, and it is kept among the element's values.
    EXPECT_FLOAT_EQ(p->m_elements[0].values[10], -33.0f);
    EXPECT_NEAR(p->m_elements[0].vel.x, -30.0f, 1e-4f);
    EXPECT_NEAR(p->m_elements[0].vel.y, -40.0f, 1e-4f);
    EXPECT_EQ(p->m_elements[1].state, 0);

    // The last argument ends up in modes[1]: 2 here, and 0 in the second call below. The heights
    // checked in the loop are the same for all four elements.
    p = Run(effect_rows::ProcessRisingMoteColumn, *Effect(), 0, Args("effect\\mpa3.tga", 6, 2));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 27);
    for (const PrimElement& s : p->m_elements) {
        EXPECT_EQ(s.state, 1);
        EXPECT_FLOAT_EQ(s.vel.y, -12.0f);
        EXPECT_FLOAT_EQ(s.pos2.y, -12.0f);
        EXPECT_EQ(s.modes[0], 1);
        EXPECT_EQ(s.modes[1], 2);
    }
    p = Run(effect_rows::ProcessRisingMoteColumn, *Effect(), 0, Args("effect\\mpa3.tga", 2, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_elements[0].modes[1], 0);
}

TEST_F(DropletsAndRocksTest, MoteColumnRowsLaunchTenColumns) {
    for (int id : {651, 695}) {
        CVelEffect* e = Start(id);
        ASSERT_NE(e, nullptr);
        Step();
        // Counted by kind, so whatever else these ids launch does not disturb the total.
        int columns = 0;
        for (const CEffectPrim* p : e->m_primList)
            columns += p->m_kind == 27;
        EXPECT_EQ(columns, 10) << id;
    }
}

TEST_F(DropletsAndRocksTest, RingCircleHoldsForTheEffectLessTwentyFive) {
    // One draw per ring: 100 becomes the heading of the first and 200 that of the second.
    Script({100, 200});
    CVelEffect* e = Effect(1000);
    CallArgs a = Args("effect\\ring_red.tga");
    // The two numbers give the place on the ground, f[0] as x and f[1] as z. The height in pos.y
    // comes from neither.
    a.f[0] = 12.0f;
    a.f[1] = -8.0f;
    CEffectPrim* p = Run(effect_rows::ProcessRingCircle, *e, 0, a);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 110);
    EXPECT_FLOAT_EQ(p->m_scale, 10.0f);
    const float radii[2] = {12.0f, 25.0f}, speeds[2] = {2.3f, 2.0f};
    const int16_t dirs[2] = {86, 90}, headings[2] = {100, 200};
    for (int k = 0; k < 2; ++k) {
        const PrimElement& s = p->m_elements[k];
        // The hold follows the effect's lifetime: 1000 - 25 = 975. A change of the lifetime must
        // therefore come before the launch.
        EXPECT_EQ(s.faceAngle, 975);
        EXPECT_FLOAT_EQ(s.limit, radii[k]);
        EXPECT_FLOAT_EQ(s.radius, speeds[k]);
        EXPECT_EQ(s.angle2, dirs[k]);
        EXPECT_EQ(s.heading, headings[k]);
        EXPECT_FLOAT_EQ(s.pos.x, 12.0f);
        EXPECT_FLOAT_EQ(s.pos.y, 1234.5f);
        EXPECT_FLOAT_EQ(s.pos.z, -8.0f);
        EXPECT_EQ(s.modes[20], 33);
    }
    EXPECT_EQ(p->m_elements[2].state, 0);
}

TEST_F(DropletsAndRocksTest, HeartLaysTwentyRingCircles) {
    CVelEffect* e = Start(343);
    ASSERT_NE(e, nullptr);
    Step();
    EXPECT_EQ(e->m_primList.size(), 20u);
    // Checked before the first entry is read, since indexing an empty list would be undefined.
    ASSERT_FALSE(Heard().empty());
    EXPECT_EQ(Heard()[0].name, "effect\\EF_BeginSpell.wav");
}

TEST_F(DropletsAndRocksTest, SlowRingStackCarriesItsHold) {
    CEffectPrim* p = Run(effect_rows::ProcessRingStackSlow, *Effect(), 0, Args("y.tga", 7));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 31);
    EXPECT_FLOAT_EQ(p->m_speedAccel, 99.0f);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(p->m_elements[k].limit, 25.0f);
        EXPECT_EQ(p->m_elements[k].angle2, 80);
        // The number argument is stored as the hold in each ring, while the radius and direction
        // stay the same for all four.
        EXPECT_EQ(p->m_elements[k].faceAngle, 7);
        EXPECT_EQ(p->m_elements[k].heading, 90 * k);
    }
}

TEST_F(DropletsAndRocksTest, FallingRocksShakeTheCameraAndStayPut) {
    // Per rock: its size, its turn about the vertical, its tilt.
    Script({1, 100, 2, 3, 200, 4, 5, 300, 6, 7, 359, 8});
    // The lifetime of 90 is handed to each rock, whose fade starts 10 frames earlier, at 80.
    CVelEffect* e = Effect(90);
    // The owner is moved away before the first frame, so a rock effect that followed it would no
    // longer be at 0.
    m_owner->m_pos = {50.0f, 0.0f, 50.0f};
    Run(effect_rows::ProcessFallingRocks, *e, 0, {});
    EXPECT_FLOAT_EQ(e->m_pos.x, 0.0f); // the rocks do not follow the owner
    ASSERT_EQ(e->m_primList.size(), 4u);
    // The shake goes out before the view message, and the three amplitudes are read from the view
    // afterwards.
    ASSERT_EQ(m_mode->m_sent.size(), 2u);
    EXPECT_EQ(m_mode->m_sent[0].message, MM_SHAKE_VIEW);
    EXPECT_EQ(m_mode->m_sent[0].a, 1);
    EXPECT_EQ(m_mode->m_sent[1].message, MM_SET_VIEW);
    EXPECT_FLOAT_EQ(m_mode->m_view->m_shakeAmplitude[0], 1.0f);
    EXPECT_FLOAT_EQ(m_mode->m_view->m_shakeAmplitude[1], 0.24f);
    EXPECT_FLOAT_EQ(m_mode->m_view->m_shakeAmplitude[2], 0.2f);
    // The first two rocks are stone and the last two ice.
    const char* textures[4] = {"effect\\stone.bmp", "effect\\stone.bmp", "effect\\ice.tga",
                               "effect\\ice.tga"};
    for (int i = 0; i < 4; ++i) {
        const CEffectPrim* p = e->m_primList[size_t(i)];
        EXPECT_EQ(p->m_kind, 117);
        EXPECT_EQ(p->m_renderFlags, 1);
        EXPECT_EQ(p->m_lifetime, 90);
        EXPECT_EQ(p->m_fadeStartFrame, 80);
        const float turns[4] = {100.0f, 200.0f, 300.0f, 359.0f};
        // The size draws are 1, 3, 5 and 7, added to 300 and divided by 100: 3.01, 3.03, 3.05 and
        // 3.07.
        EXPECT_FLOAT_EQ(p->m_scale, float(300 + 2 * i + 1) / 100.0f);
        EXPECT_FLOAT_EQ(p->m_angleY, turns[i]);
        // The tilt is 60 plus the third draw of each rock: 62, 64, 66 and 68.
        EXPECT_FLOAT_EQ(p->m_angleX, float(60 + 2 * i + 2));
        EXPECT_FLOAT_EQ(p->m_ownerOffset.y, 10.0f);
        EXPECT_EQ(p->m_changeFrame, 12);
        EXPECT_EQ(p->m_eventPeriod, 15);
        EXPECT_FLOAT_EQ(p->m_nextSpeed, -1.2f);
        EXPECT_EQ(Tex(p), textures[i]);
        Matrix expected;
        // Tilt first, then the turn about the vertical. Rotations do not commute, so the other
        // order would give a different matrix. The angles are cut to whole degrees before the
        // conversion to radians.
        expected.MakeRotationX(GetRadian(int32_t(p->m_angleX)));
        expected.RotateY(GetRadian(int32_t(p->m_angleY)));
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                // Both matrices start out equal; a rock with only one of them set would fail here.
                EXPECT_FLOAT_EQ(p->m_orientation.m[r][c], expected.m[r][c]);
                EXPECT_FLOAT_EQ(p->m_drawOrientation.m[r][c], expected.m[r][c]);
            }
    }
    // The next frame launches no rocks and sends no further message, so the camera is shaken once
    // per effect.
    EXPECT_EQ(Run(effect_rows::ProcessFallingRocks, *e, 1, {}), nullptr);
    EXPECT_EQ(m_mode->m_sent.size(), 2u);
}

} // namespace
