// The ring towers and crosses, sparkles, the cloud pillar, waterfalls and their spray: what
// each writes into the primitive it launches, on which frames, and where it follows its owner.

#include "routine_scene.h"

namespace {

using effect_rows::CallArgs;
using effect_rows::RoutineEntry;

// Calls single effect routines directly, without going through an id's rows, and checks what they
// write. Run hands a routine an effect, a frame number and its arguments, and returns the
// primitive launched by that call, or null when the frame launches none. Effect() supplies a fresh
// effect, so one case leaves nothing behind for the next. The four sub-records in m_elements hold
// most of the results, and many values step with the index k. The owner's position, the camera and
// the scripted draws are set before the call that reads them.
class RingCrossesAndWaterfallsTest : public RoutineScene {
protected:
    // Its effects live 60 frames.
    CVelEffect* Effect() { return RoutineScene::Effect(60); }
};

TEST_F(RingCrossesAndWaterfallsTest, FollowingOnTheActingFrameOnly) {
    for (RoutineEntry* r : {&effect_rows::ProcessRingTower, &effect_rows::ProcessCloudPillar,
                            &effect_rows::ProcessWaterfall, &effect_rows::ProcessWaterSpray}) {
        CVelEffect* e = Effect();
        // Placed before the call at frame 0, which copies it into the effect. The second move to
        // 50 must then leave the effect at 10, because frame 1 neither launches nor follows.
        m_owner->m_pos = {10.0f, 0.0f, 0.0f};
        ASSERT_NE(Run(*r, *e, 0, Args("t.tga")), nullptr) << r->name;
        m_owner->m_pos = {50.0f, 0.0f, 0.0f};
        EXPECT_EQ(Run(*r, *e, 1, Args("t.tga")), nullptr) << r->name;
        EXPECT_FLOAT_EQ(e->m_pos.x, 10.0f) << r->name;
    }
    // The others follow on every call.
    CVelEffect* e = Effect();
    m_owner->m_pos = {50.0f, 0.0f, 0.0f};
    // Frame 3 is no special frame, yet the effect still takes the owner's new position.
    Run(effect_rows::ProcessWeddingSparkles, *e, 3, Args("w.bmp"));
    EXPECT_FLOAT_EQ(e->m_pos.x, 50.0f);
}

TEST_F(RingCrossesAndWaterfallsTest, RingTowerVariants) {
    struct Row {
        int variant;
        float scale;
        int16_t alpha;
        float speeds[4];
    };
    // The speeds rise by half a unit per sub-record, 11 + 0.5k for variant 1 and 2 + 0.5k for
    // variant 3. They are read back from the radius field.
    const Row rows[] = {
        {1, 4.0f, 70, {11.0f, 11.5f, 12.0f, 12.5f}},
        {3, 6.0f, 50, {2.0f, 2.5f, 3.0f, 3.5f}},
    };
    for (const Row& r : rows) {
        CEffectPrim* p = Run(effect_rows::ProcessRingTower, *Effect(), 0, Args("r.tga", r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 41);
        EXPECT_FLOAT_EQ(p->m_scale, r.scale);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(p->m_elements[k].alpha, r.alpha);
            EXPECT_FLOAT_EQ(p->m_elements[k].radius, r.speeds[k]) << r.variant << " " << k;
            // Staggers the four sub-records 30 frames apart: 0, 30, 60 and 90.
            EXPECT_EQ(p->m_elements[k].frame, 30 * k);
            EXPECT_EQ(p->m_elements[k].angle2, 89);
        }
    }
}

TEST_F(RingCrossesAndWaterfallsTest, CloudPillarRadiiAndReach) {
    struct Row {
        int variant;
        float radii[4];
        float side, up;
    };
    // The fourth radius repeats the first. Variant 10 has the short reach, the other two the long
    // one.
    const Row rows[] = {
        {13, {1.0f, 1.5f, 2.0f, 1.0f}, 70.0f, 300.0f},
        {10, {2.0f, 3.0f, 4.0f, 2.0f}, 15.0f, 60.0f},
        {11, {4.0f, 6.0f, 8.0f, 4.0f}, 70.0f, 300.0f},
    };
    for (const Row& r : rows) {
        m_owner->m_pos = {100.0f, -5.0f, 200.0f};
        CVelEffect* e = Effect();
        CEffectPrim* p = Run(effect_rows::ProcessCloudPillar, *e, 0, Args("c.tga", r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 66);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(p->m_elements[k].limit, r.radii[k]) << r.variant << " " << k;
            // The radius is written twice, as the limit and as the first entry of values, and the
            // two must agree.
            EXPECT_FLOAT_EQ(p->m_elements[k].values[0], r.radii[k]);
            EXPECT_EQ(p->m_elements[k].modes[0], r.variant);
        }
        EXPECT_EQ(p->m_elements[3].frame, 180);
        // The reach is subtracted from the owner's position. For variant 13 the target is x 100 -
        // 70 = 30 and y -5 - 300 = -305, and the third sub-record holds z 200 - 70 = 130.
        EXPECT_FLOAT_EQ(e->m_targetPos.x, 100.0f - r.side);
        EXPECT_FLOAT_EQ(e->m_targetPos.y, -5.0f - r.up);
        EXPECT_FLOAT_EQ(p->m_elements[2].vel2.z, 200.0f - r.side);
    }
}

TEST_F(RingCrossesAndWaterfallsTest, WaterfallReadsTheParameterAndLeavesUnknownSpeeds) {
    CVelEffect* e = Effect();
    // A fraction close to the next integer: 2.9 would round to 3 but truncates to 2, and modes[2]
    // below must read 2.
    e->m_auxParams[0] = 2.9f;
    CEffectPrim* p = Run(effect_rows::ProcessWaterfall, *e, 0, Args("", 1, 2, 7));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 79);
    // The count stays at three even when the selector matches nothing, so the slots exist but are
    // null.
    ASSERT_EQ(p->m_frameCount, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p->m_textures[size_t(i)], nullptr) << "selector 7 names no texture";
    for (int k = 0; k < 4; ++k) {
        const PrimElement& s = p->m_elements[k];
        EXPECT_EQ(s.modes[2], 2);
        EXPECT_EQ(s.modes[0], 1);
        EXPECT_FLOAT_EQ(s.radius, 0.0f) << "b 2 writes no speed";
        // Shrinks by 13 per sub-record: 80, 67, 54, 41.
        EXPECT_FLOAT_EQ(s.limit, float(80 - 13 * k));
        EXPECT_FLOAT_EQ(s.values[19], 760.0f);
        EXPECT_FLOAT_EQ(s.pos.z, float(k - 1));
    }
    // The counterpart with b 1, which does write a speed, and a selector of 0.
    p = Run(effect_rows::ProcessWaterfall, *Effect(), 0, Args("", 0, 1, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->m_elements[2].radius, 20.0f);
}

TEST_F(RingCrossesAndWaterfallsTest, WaterCurtainByShape) {
    struct Row {
        int c;
        float radius1;
        int16_t alpha;
        int mode1;
    };
    // The same number is passed as second and third argument. Shapes 0 and 1 differ in radius but
    // share mode 1, while shape 10 is dimmer, has no radius here and keeps its own number as the
    // mode.
    for (const Row r : {Row{0, 67.0f, 120, 1}, Row{1, 24.0f, 120, 1}, Row{10, 0.0f, 70, 10}}) {
        CEffectPrim* p =
            Run(effect_rows::ProcessWaterCurtain, *Effect(), 0, Args(nullptr, 1, r.c, r.c));
        ASSERT_NE(p, nullptr);
        EXPECT_FLOAT_EQ(p->m_elements[1].limit, r.radius1) << r.c;
        EXPECT_EQ(p->m_elements[1].alpha, r.alpha) << r.c;
        EXPECT_EQ(p->m_elements[1].modes[1], r.mode1) << r.c;
        EXPECT_FLOAT_EQ(p->m_elements[2].pos.z, -0.5f);
    }
}

TEST_F(RingCrossesAndWaterfallsTest, SpraySwapsItsVectorsAcross) {
    // The texture draw, then x, y, z and four angles for each of the four vectors.
    std::vector<int> draws = {3};
    // Sixteen groups are four sub-records of four vectors, which makes 1 + 16 * 7 = 113 draws in
    // all. The groups are identical, so a result does not depend on which group it came from.
    for (int n = 0; n < 16; ++n)
        draws.insert(draws.end(), {0, 5, 8, 1, 2, 3, 4});
    Script(draws);
    CEffectPrim* p = Run(effect_rows::ProcessWaterSpray, *Effect(), 0, Args(nullptr, 1, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 80);
    EXPECT_FLOAT_EQ(p->m_elements[0].radius, 4.5f) << "the small freeze texture";
    const Vector3d& v = p->m_elements[0].vel;
    EXPECT_FLOAT_EQ(v.x, 3.0f);
    EXPECT_FLOAT_EQ(v.y, 5.0f);
    EXPECT_FLOAT_EQ(v.z, -22.0f);
    EXPECT_FLOAT_EQ(p->m_elements[0].values[3], 4.0f);
    EXPECT_EQ(p->m_elements[0].modes[11], 1);
}

TEST_F(RingCrossesAndWaterfallsTest, CameraFacingFlashTurnsAgainstTheCamera) {
    // The fraction is dropped before the angle is turned round: 360 - 30 = 330. Subtracting 30.7
    // first would give 329.3 and end at 329.
    m_mode->m_view->m_longitude = 30.7f;
    CEffectPrim* p = Run(effect_rows::ProcessCameraFacingFlash, *Effect(), 0, Args("a.tga"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 93);
    EXPECT_EQ(p->m_elements[0].faceAngle, 330);
    EXPECT_EQ(p->m_elements[0].angle2, 330);
    EXPECT_EQ(p->m_elements[1].state, 0);
}

TEST_F(RingCrossesAndWaterfallsTest, AnimationOnlyEndsWithoutAnAnimation) {
    CVelEffect* e = Effect();
    // Called through fn because the returned flag matters here, and Run would give back the
    // primitive instead.
    EXPECT_FALSE(effect_rows::ProcessStrAnimationOnly.fn(*e, Args(nullptr)));
    EXPECT_TRUE(e->m_primList.empty());
}

TEST_F(RingCrossesAndWaterfallsTest, RingCrossesOnTheirFrames) {
    struct Row {
        RoutineEntry* routine;
        int frame;
        float scale, radius;
        int flag;
    };
    const Row rows[] = {
        {&effect_rows::ProcessGreenRingCross, 5, 9.0f, 2.0f, 0},
        {&effect_rows::ProcessBlueRingCrossFlat, 0, 4.0f, 0.0f, 1},
    };
    for (const Row& r : rows) {
        CVelEffect* e = Effect();
        for (int f = 0; f < 8; ++f) {
            CEffectPrim* p = Run(*r.routine, *e, f, Args(nullptr, 45));
            // Checks both directions: a primitive on the routine's own frame and null on the seven
            // others.
            ASSERT_EQ(p != nullptr, f == r.frame) << r.routine->name << " " << f;
            if (!p)
                continue;
            EXPECT_EQ(p->m_kind, 75);
            EXPECT_FLOAT_EQ(p->m_scale, r.scale);
            // The heading argument is the base for the whole cross, and the fourth arm lies three
            // quarter turns beyond it, 45 + 270 = 315.
            EXPECT_EQ(p->m_elements[3].heading, 45 + 270);
            EXPECT_FLOAT_EQ(p->m_elements[0].limit, r.radius);
            EXPECT_EQ(p->m_elements[0].modes[0], r.flag);
        }
    }
    // The blue cross has no frame test of its own: its row calls it on frame 15.
    CVelEffect* e = Effect();
    EXPECT_NE(Run(effect_rows::ProcessBlueRingCross, *e, 3, Args(nullptr, 0)), nullptr);
}

TEST_F(RingCrossesAndWaterfallsTest, SparkClusterLeavesItsSecondTextureBlank) {
    Script({}, 1);
    CEffectPrim* p =
        Run(effect_rows::ProcessSparkCluster, *Effect(), 0, Args("effect\\white02.bmp"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 81);
    // The blank slot counts too, so a null entry does not shorten the texture list.
    ASSERT_EQ(p->m_frameCount, 2);
    EXPECT_EQ(p->m_textures[1], nullptr);
    EXPECT_FLOAT_EQ(p->m_elements[0].limit, 2.0f);
    EXPECT_FLOAT_EQ(p->m_elements[0].values[0], 55.0f);
    EXPECT_FLOAT_EQ(p->m_elements[0].values[2], 225.0f);
}

} // namespace
