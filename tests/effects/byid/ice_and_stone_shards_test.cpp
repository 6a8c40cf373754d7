// The ice and stone shards: the trails' walk to the target point and where it stops, the
// clusters, walls, spikes and stones with their draws, sounds and shakes, and the splinter burst.

#include "launch_scene.h"

#include <cmath>

namespace {

using effect_rows::OwnRoutine;

// Most tests here call a routine directly through RunFrames or RunOwn, which leave the launched
// primitives unstepped, so the values read afterwards are those of the launch.
class IceAndStoneTest : public LaunchScene {
protected:
    // Gives one x per launch in launch order, rounded to thousandths. A walk adds up floats, so a
    // sum such as 6.9999995 becomes 7 and the whole list can be compared exactly.
    static std::vector<float> OffsetsX(const std::vector<LaunchRecord>& launched) {
        std::vector<float> xs;
        for (const LaunchRecord& r : launched)
            xs.push_back(std::round(r.prim->m_ownerOffset.x * 1000.0f) / 1000.0f);
        return xs;
    }
    // Counts the view-setting messages the mode received, the companion of the scene's Shakes()
    // for the shake message. A test that loops over rows has to empty the mode's record first.
    int SetViews() const { return m_mode->Count(MM_SET_VIEW); }
};

// The target lies 20 units along x, so the walk shows up in the x offsets alone. The run covers
// frames 0 to 30, and the two lists therefore also prove that nothing launches after frame 7.
TEST_F(IceAndStoneTest, IceTrailShardsWalkTwoUnitsAStepUntilTheyArrive) {
    struct Row {
        int variant;
        uint8_t mode;
    };
    // The variant travels as the first integer of the call arguments. Variants 0 and 3 must walk
    // alike and differ in the mode byte of the shard's first element.
    for (const Row r : {Row{0, 0}, Row{3, 3}}) {
        CVelEffect* e = StartWith(27, 100);
        e->m_targetPos = {20.0f, 0.0f, 0.0f};
        const auto launched =
            RunFrames(effect_rows::ProcIceTrail, *e, 0, 30, {nullptr, nullptr, {r.variant}});
        // 5 units on, then 2 a step; at 19 the spawn point is within 2.5 of the target point.
        EXPECT_EQ(OffsetsX(launched), (std::vector<float>{5, 7, 9, 11, 13, 15, 17, 19}))
            << r.variant;
        EXPECT_EQ(Frames(launched), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << r.variant;
        EXPECT_EQ(e->m_phaseFlag, 1);
        ASSERT_FALSE(launched.empty());
        EXPECT_EQ(launched[0].prim->m_elements[0].modes[0], r.mode) << r.variant;
    }
}

TEST_F(IceAndStoneTest, IceTrailShardFromItsDraws) {
    CVelEffect* e = StartWith(27, 100);
    // With the target along -z, the walk's step of 5 lands on z while the scatter at angle 90
    // lands on x. The two parts of the offset can then be checked separately.
    e->m_targetPos = {0.0f, 0.0f, -50.0f};
    // Angle 90, radius 1.4, scale 0.99, height 17.9, turn 200, tilt 104.
    Script({90, 9, 39, 29, 200, 29});
    const auto launched = RunOwn(27, *e, 0, 0);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_kind, 9);
    EXPECT_EQ(p.m_lifetime, 40);
    EXPECT_EQ(p.m_flags & 0x1u, 0x1u);
    EXPECT_NEAR(p.m_ownerOffset.x, 1.4f, 1e-4f);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.y, 30.0f);
    EXPECT_NEAR(p.m_ownerOffset.z, -5.0f, 1e-4f) << "the walk heads for the target";
    EXPECT_FLOAT_EQ(p.m_scale, 0.99f);
    EXPECT_FLOAT_EQ(p.m_height, 17.9f);
    EXPECT_FLOAT_EQ(p.m_angleY, 200.0f);
    EXPECT_FLOAT_EQ(p.m_angleX, 104.0f);
    // The tilt about X comes first and the turn about Y second. Rotations do not commute, so
    // swapping them gives another matrix. Both orientations of the primitive must hold the result
    // at launch.
    Matrix want;
    want.MakeRotationX(GetRadian(104));
    want.RotateY(GetRadian(200));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            EXPECT_FLOAT_EQ(p.m_orientation.m[i][j], want.m[i][j]);
            EXPECT_FLOAT_EQ(p.m_drawOrientation.m[i][j], want.m[i][j]);
        }
    EXPECT_FLOAT_EQ(p.m_speed, 3.0f);
    // The change of speed follows from the speed and the 40-frame lifetime: 3 / 40 * -2 = -0.15.
    EXPECT_FLOAT_EQ(p.m_speedAccel, 3.0f / 40.0f * -2.0f);
    EXPECT_EQ(p.m_eventPeriod, 20);
    EXPECT_EQ(p.m_fadeStartFrame, 30);
    EXPECT_EQ(Tex(p), "effect\\ice.tga");
}

// With the session's m_minEffect set, the ice trail must return before it touches the effect,
// while the stone trail keeps launching.
TEST_F(IceAndStoneTest, LiteIceTrailLaunchesNothingButTheStoneTrailStillDoes) {
    g_session.m_minEffect = 1;
    CVelEffect* ice = StartWith(27, 100);
    ice->m_targetPos = {20.0f, 0.0f, 0.0f};
    const float facing = ice->m_roty;
    EXPECT_TRUE(RunOwn(27, *ice, 0, 20).empty());
    EXPECT_FLOAT_EQ(ice->m_roty, facing) << "not even the walk's set-up";
    EXPECT_FLOAT_EQ(ice->m_accumVec.x, 0.0f);
    CVelEffect* stone = StartWith(123, 100);
    stone->m_targetPos = {20.0f, 0.0f, 0.0f};
    EXPECT_FALSE(RunOwn(123, *stone, 0, 20).empty());
    // The heard sounds are not emptied between the two runs, so this one sound is the total for
    // the ice and the stone trail together.
    EXPECT_EQ(Sounds("effect\\EF_FrostDiver.wav"), 1);
}

// The walk covers 2 units a frame and a stone appears on each third frame, which gives the spacing
// of 6. The first stone stands at 2, not at 5 as the ice shards do, and the last at 38, 2 units
// short of the target.
TEST_F(IceAndStoneTest, StoneTrailStonesStandSixUnitsFromEachOther) {
    CVelEffect* e = StartWith(123, 100);
    e->m_targetPos = {40.0f, 0.0f, 0.0f};
    const auto launched = RunOwn(123, *e, 0, 40);
    EXPECT_EQ(OffsetsX(launched), (std::vector<float>{2, 8, 14, 20, 26, 32, 38}));
    EXPECT_EQ(Frames(launched), (std::vector<int>{0, 3, 6, 9, 12, 15, 18}));
    ASSERT_FALSE(launched.empty());
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_FLOAT_EQ(p.m_ownerOffset.y, 20.0f);
    EXPECT_FLOAT_EQ(p.m_height, 10.0f);
    EXPECT_EQ(p.m_eventPeriod, 6);
    EXPECT_EQ(Tex(p), "effect\\stone.bmp");
}

TEST_F(IceAndStoneTest, FrostDiverEightShardsAtFrameZero) {
    CVelEffect* e = StartWith(28, 100);
    // These are the first shard's draws. Angle 0 puts its 0.4 radius on -z, where the trail's
    // angle 90 put the radius on +x. The run goes on to frame 5, so eight is the total of six
    // frames.
    Script({0, 3, 249, 99, 0, 19});
    const auto launched = RunOwn(28, *e, 0, 5);
    ASSERT_EQ(launched.size(), 8u);
    EXPECT_EQ(Sounds("effect\\EF_FrostDiver2.wav"), 1);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_NEAR(p.m_ownerOffset.z, -0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.y, 30.0f);
    EXPECT_FLOAT_EQ(p.m_scale, 3.49f);
    EXPECT_FLOAT_EQ(p.m_height, 29.9f);
    EXPECT_FLOAT_EQ(p.m_angleX, 99.0f);
    EXPECT_FLOAT_EQ(p.m_alpha, 200.0f);
    EXPECT_EQ(Tex(p), "effect\\ice.tga");
}

// Both walls share the geometry and the sound and differ in texture. Id 74 goes through its own
// table entry, id 732 through ProcStoneWall named directly.
TEST_F(IceAndStoneTest, WallsStandThreeShardsOnALine) {
    struct Row {
        int id;
        effect_rows::RoutineEntry* routine;
        const char* texture;
    };
    const Row rows[] = {
        {74, OwnRoutine(74), "effect\\ice.tga"},
        {732, &effect_rows::ProcStoneWall, "effect\\stone.bmp"},
    };
    for (const Row& r : rows) {
        // Both rows play the same wave, so without this the second row would count 2.
        Heard().clear();
        // The effect starts with a lifetime of 10, so the 9999 read below must have been written
        // by the routine.
        CVelEffect* e = StartWith(r.id, 10);
        const auto launched = RunFrames(*r.routine, *e, 0, 5);
        ASSERT_EQ(launched.size(), 3u) << r.id;
        EXPECT_EQ(e->m_lifetime, 9999);
        EXPECT_EQ(Sounds("effect\\wizard_icewall.wav"), 1) << r.id;
        const float z[3] = {2.0f, 0.0f, -2.0f};
        for (size_t i = 0; i < 3; ++i) {
            const CEffectPrim& p = *launched[i].prim;
            EXPECT_EQ(p.m_lifetime, 9999);
            EXPECT_NEAR(p.m_ownerOffset.z, z[i], 1e-5f) << r.id << " " << i;
            EXPECT_FLOAT_EQ(p.m_ownerOffset.y, 30.0f);
            EXPECT_FLOAT_EQ(p.m_scale, 2.5f);
            // The same -0.15 as the trail's shard, although these shards live 9999 frames and not
            // 40.
            EXPECT_FLOAT_EQ(p.m_speedAccel, -0.15f);
            EXPECT_EQ(p.m_fadeStartFrame, 9989);
            EXPECT_EQ(Tex(p), r.texture) << r.id;
        }
    }
}

// One centre spike comes first in the launch order and six more follow it. Every draw is 359,
// which drives the last angle to its cap of 360.
TEST_F(IceAndStoneTest, SpikeBurstShakesAndCapsItsAnglesAt360) {
    struct Row {
        int id;
        int variant;
        const char* wave;
        const char* texture;
    };
    const Row rows[] = {
        {79, 0, "effect\\wizard_earthspike.wav", "effect\\stone.bmp"},
        {619, 2, "effect\\EF_IceArrow3.wav", "effect\\ice.tga"},
    };
    for (const Row& r : rows) {
        Heard().clear();
        // The shake and view counts build up in the mode, so the record is emptied for each row
        // along with the sounds.
        m_mode->m_sent.clear();
        CVelEffect* e = StartWith(r.id, 300);
        Script({}, 359);
        effect_rows::RoutineEntry& routine =
            r.variant == 2 ? effect_rows::ProcSpikeBurst : *OwnRoutine(79);
        const auto launched = RunFrames(routine, *e, 0, 3, {nullptr, nullptr, {r.variant}});
        ASSERT_EQ(launched.size(), 7u) << r.id;
        EXPECT_EQ(Waves(), std::vector<std::string>{r.wave}) << r.id;
        EXPECT_EQ(Shakes(), 1) << r.id;
        EXPECT_EQ(SetViews(), 1) << r.id;
        const CEffectPrim& centre = *launched[0].prim;
        EXPECT_EQ(centre.m_flags, 0x3u);
        EXPECT_FLOAT_EQ(centre.m_ownerOffset.y, 10.0f);
        // With the draw at 359 this is 359 % 50 = 9, then 309 / 100 = 3.09.
        EXPECT_FLOAT_EQ(centre.m_scale, float(359 % 50 + 300) / 100.0f);
        EXPECT_EQ(centre.m_changeFrame, 12);
        EXPECT_FLOAT_EQ(centre.m_nextSpeed, -1.2f);
        EXPECT_EQ(centre.m_fadeStartFrame, 230);
        // The first three spikes stand 120 degrees apart, at 59, 179 and 299. The list is in
        // launch order, offset by one from the launch index because the centre comes first.
        const float angles[6] = {59, 179, 299, 299, 299, 360};
        for (size_t k = 0; k < 6; ++k) {
            const CEffectPrim& p = *launched[k + 1].prim;
            EXPECT_FLOAT_EQ(p.m_angleY, angles[k]) << r.id << " spike " << k;
            EXPECT_FLOAT_EQ(p.m_angleX, 100.0f);
            EXPECT_FLOAT_EQ(p.m_speed, 1.5f);
            EXPECT_EQ(p.m_eventPeriod, 2);
            EXPECT_EQ(Tex(p), r.texture) << r.id;
        }
    }
}

TEST_F(IceAndStoneTest, SpikeBurstSendsTheShakeStrengths) {
    // The strengths the game mode reads through the pointers.
    class StrengthsMode : public RecordingMode {
    public:
        intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
            // The arguments of this message are addresses of floats. Other messages carry other
            // things in the same places, so nothing is dereferenced before the message is known.
            // The values are copied during the call, since the addresses need not stay valid after
            // it.
            if (message == MM_SET_VIEW) {
                got[0] = *reinterpret_cast<const float*>(a);
                got[1] = *reinterpret_cast<const float*>(b);
                got[2] = *reinterpret_cast<const float*>(c);
            }
            return RecordingMode::SendMsg(message, a, b, c, d);
        }
        float got[3] = {};
    };
    // This mode takes the fixture's place in the global manager just for the run. The fixture's
    // mode has to be put back before the local one is destroyed at the end of the test, or the
    // manager would keep a dangling pointer.
    auto mode = MakeMaplessGameMode<StrengthsMode>();
    g_modeMgr.m_curMode = mode.get();
    CVelEffect* e = StartWith(79, 300);
    RunOwn(79, *e, 0, 0);
    g_modeMgr.m_curMode = m_mode.get();
    EXPECT_FLOAT_EQ(mode->got[0], 1.0f);
    EXPECT_FLOAT_EQ(mode->got[1], 0.24f);
    EXPECT_FLOAT_EQ(mode->got[2], 0.2f);
}

TEST_F(IceAndStoneTest, ThreeStonesTurnByWholeCircles) {
    CVelEffect* e = StartWith(132, 100);
    const auto launched = RunOwn(132, *e, 0, 5);
    ASSERT_EQ(launched.size(), 3u);
    EXPECT_EQ(e->m_lifetime, 1000);
    // The stored angles keep whole circles that the matrix does not show: 720 turns as 0, 600 as
    // 240 and 480 as 120. The field is compared with the full angle and the orientation with the
    // reduced one.
    const float angles[3] = {720.0f, 600.0f, 480.0f};
    const int turns[3] = {0, 240, 120};
    const Vector3d at[3] = {{0, 40, -12}, {12, 40, 6}, {-12, 40, 6}};
    for (size_t i = 0; i < 3; ++i) {
        const CEffectPrim& p = *launched[i].prim;
        EXPECT_FLOAT_EQ(p.m_angleY, angles[i]);
        EXPECT_FLOAT_EQ(p.m_ownerOffset.x, at[i].x);
        EXPECT_FLOAT_EQ(p.m_ownerOffset.z, at[i].z);
        EXPECT_EQ(p.m_renderFlags & 0x200, 0x200);
        EXPECT_EQ(p.m_lifetime, 1000);
        Matrix want;
        want.MakeRotationX(GetRadian(75));
        want.RotateY(GetRadian(turns[i]));
        EXPECT_NEAR(p.m_orientation.m[0][0], want.m[0][0], 1e-5f) << i;
        EXPECT_NEAR(p.m_orientation.m[2][0], want.m[2][0], 1e-5f) << i;
        EXPECT_EQ(Tex(p), "effect\\stone.bmp");
    }
}

TEST_F(IceAndStoneTest, IceBurstNineSplintersAndTwoPuffs) {
    CVelEffect* e = StartWith(51, 30);
    Script({}, 44);
    const auto launched = RunOwn(51, *e, 0, 20);
    // The nine splinters come first in the list and the puffs after them, so index 9 is the first
    // puff. Id 51 launches ten primitives on its first step, which leaves the second puff for
    // frame 7.
    EXPECT_EQ(CountKind(launched, 2), 9);
    EXPECT_EQ(CountKind(launched, 0), 2);
    EXPECT_EQ(launched.back().frame, 7);
    const CEffectPrim& big = *launched[0].prim;
    // With every draw at 44 the big splinter gets an angle of -15 + 44 = 29 and a height of 44 %
    // 10 + 100 = 104. The small one's height is 44 % 5 + 45 = 49.
    EXPECT_FLOAT_EQ(big.m_angleZ, -15.0f + 44.0f);
    EXPECT_FLOAT_EQ(big.m_angleY, big.m_angleZ);
    EXPECT_FLOAT_EQ(big.m_height, float(44 % 10 + 100));
    EXPECT_FLOAT_EQ(big.m_width, 10.0f);
    EXPECT_FLOAT_EQ(big.m_speed, 16.8f) << "the draw divided in whole numbers";
    EXPECT_FLOAT_EQ(big.m_speedAccel, 16.8f / 15.0f / -1.5f);
    EXPECT_FLOAT_EQ(big.m_ownerOffset.y, -4.0f - 20.0f);
    const CEffectPrim& small = *launched[1].prim;
    EXPECT_FLOAT_EQ(small.m_width, 4.0f);
    EXPECT_FLOAT_EQ(small.m_height, float(44 % 5 + 45));
    EXPECT_FLOAT_EQ(small.m_speed, 8.8f);
    EXPECT_EQ(small.m_fadeStartFrame, 5);
    const CEffectPrim& puff = *launched[9].prim;
    EXPECT_EQ(puff.m_kind, 0);
    EXPECT_EQ(puff.m_lifetime, 25);
    EXPECT_FLOAT_EQ(puff.m_angleY, float(44 % 40 - 20));
    EXPECT_FLOAT_EQ(puff.m_widthSpeed, 6.0f);
    EXPECT_FLOAT_EQ(puff.m_nextWidthSpeed, 0.5f);
    EXPECT_EQ(puff.m_fadeStartFrame, 17);
    EXPECT_EQ(Tex(puff), "effect\\smoke.tga");
}

// Here the effect is stepped through OnProcess, so the test covers the path from an id to its
// routine and variant, which the direct calls above skip. Ids 27 and 801 launch the same texture
// and are told apart by the mode alone.
TEST_F(IceAndStoneTest, RowsReachTheirRoutinesWithTheirVariants) {
    struct Row {
        int id;
        size_t first; // launched on the first step
        const char* texture;
        uint8_t mode;
    };
    const Row rows[] = {
        {27, 1, "effect\\ice.tga", 0},    {801, 1, "effect\\ice.tga", 3},
        {123, 1, "effect\\stone.bmp", 0}, {28, 8, "effect\\ice.tga", 0},
        {51, 10, "effect\\ice.tga", 0},   {74, 3, "effect\\ice.tga", 0},
        {732, 3, "effect\\stone.bmp", 0}, {79, 7, "effect\\stone.bmp", 0},
        {619, 7, "effect\\ice.tga", 0},   {132, 3, "effect\\stone.bmp", 0},
    };
    for (const Row& r : rows) {
        CVelEffect* e = StartWith(r.id, 100);
        // The trails need some distance to walk, or they would have no first shard to launch.
        e->m_targetPos = {30.0f, 0.0f, 0.0f};
        const std::vector<CEffectPrim*> launched = StepLaunches(*e);
        ASSERT_EQ(launched.size(), r.first) << r.id;
        EXPECT_EQ(Tex(launched[0]), r.texture) << r.id;
        // The ice burst's first primitive is a splinter of kind 2, so the mode is compared just
        // for the shards and stones of kind 9.
        if (launched[0]->m_kind == 9) {
            EXPECT_EQ(launched[0]->m_elements[0].modes[0], r.mode) << r.id;
        }
    }
}

} // namespace
