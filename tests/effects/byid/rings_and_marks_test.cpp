// Rings and ground marks: the lock-on mark's colour by level and its hand-over when the counter
// wraps, the marks that follow their actor on the ground, the pulsing, triple and fading rings.

#include "launch_scene.h"

#include "effects/byid/sprays_hits_and_auras.h"

namespace {

// The fixture adds nothing to LaunchScene, so each test builds its own effect. Some tests make one
// with StartWith and drive its routine over a range of frames, checking the list of launches that
// comes back. Others use Start and Step to see what the running effect does to its position,
// counter and primitive list.
class RingsAndMarksTest : public LaunchScene {};

TEST_F(RingsAndMarksTest, LockOnColourByLevel) {
    struct Row {
        int level;
        int red, green, blue;
    };
    // The rows stand on both sides of a colour change: 10 is red and 11 is green, yet 50 is red
    // again, so green is not simply the colour of everything above 10.
    for (const Row r : {Row{11, 0, 250, 0}, Row{4, 250, 150, 150}, Row{0, 250, 250, 250},
                        Row{10, 250, 0, 0}, Row{50, 250, 0, 0}}) {
        CVelEffect* e = StartWith(159, 9999);
        e->m_level = r.level;
        // Four frames give one launch, so the mark is laid once and then lasts.
        const auto launched = RunOwn(159, *e, 0, 3);
        ASSERT_EQ(launched.size(), 1u) << r.level;
        const CEffectPrim& p = *launched[0].prim;
        EXPECT_EQ(p.m_kind, 15);
        EXPECT_EQ(p.m_lifetime, 9999);
        EXPECT_EQ(p.m_red, r.red) << r.level;
        EXPECT_EQ(p.m_green, r.green) << r.level;
        EXPECT_EQ(p.m_blue, r.blue) << r.level;
        EXPECT_FLOAT_EQ(p.m_angleYSpeed, 4.5f);
        EXPECT_FLOAT_EQ(p.m_angleZ, 90.0f);
        EXPECT_EQ(Tex(&p), "effect\\LockOn128.tga");
    }
}

TEST_F(RingsAndMarksTest, LevelFromTheMessageStopsAt50) {
    CVelEffect* e = StartWith(159, 9999);
    // The message must come before the run, because the colour is chosen at the launch. Green
    // tells the levels apart: it is 0 at level 50 but 250 at 11 and 150 at 4.
    e->SendMsg(nullptr, kEffectMsgCount, 400, 0, 0);
    EXPECT_EQ(e->m_level, 50);
    const auto launched = RunOwn(159, *e, 0, 0);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].prim->m_green, 0);
}

TEST_F(RingsAndMarksTest, LockOnHandsOverToASecondMarkAtFrame9998) {
    CVelEffect* e = Start(159);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_lifetime, 9999);
    Step();
    ASSERT_EQ(e->m_primList.size(), 1u);
    // Setting the counter spares nearly ten thousand steps. The step from 9997 adds nothing; the
    // next one launches again and leaves the counter at 1, short of the lifetime of 9999.
    e->m_frame = 9997;
    Step();
    EXPECT_EQ(e->m_primList.size(), 1u);
    Step();
    EXPECT_EQ(e->m_primList.size(), 2u) << "a new mark at the wrap";
    EXPECT_EQ(e->m_frame, 1);
    EXPECT_TRUE(Alive(e));
}

TEST_F(RingsAndMarksTest, MarksFollowTheirActorOnTheGround) {
    for (int id : {159, 160}) {
        CVelEffect* e = Start(id);
        ASSERT_NE(e, nullptr);
        // The actor's height of -30 differs from the expected -2, so copying it would show. The
        // second move proves that the mark follows after its start too. Smaller y is higher.
        m_owner->m_pos = {3.0f, -30.0f, 4.0f};
        Step();
        m_owner->m_pos = {8.0f, -30.0f, 9.0f};
        Step();
        EXPECT_FLOAT_EQ(e->m_pos.x, 8.0f) << id;
        EXPECT_FLOAT_EQ(e->m_pos.z, 9.0f) << id;
        EXPECT_FLOAT_EQ(e->m_pos.y, -2.0f) << id << ": 2 above the ground, which is 0 here";
    }
}

TEST_F(RingsAndMarksTest, PartyAndCurseMarks) {
    CVelEffect* party = StartWith(160, 9999);
    auto launched = RunOwn(160, *party, 0, 2);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_FLOAT_EQ(launched[0].prim->m_angleYSpeed, 0.0f);
    EXPECT_EQ(launched[0].prim->m_red, 50);
    EXPECT_EQ(launched[0].prim->m_blue, 253);
    EXPECT_EQ(Tex(launched[0].prim), "effect\\party.tga");

    CVelEffect* curse = StartWith(196, 9999);
    curse->m_pos = {1.0f, 2.0f, 3.0f};
    // The run goes through frame 9998, where the lock-on mark renews itself; the curse mark must
    // still launch just once.
    launched = RunOwn(196, *curse, 0, 9998);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_FLOAT_EQ(launched[0].prim->m_ownerOffset.y, -30.0f);
    EXPECT_EQ(Tex(launched[0].prim), "effect\\curse.bmp");
    EXPECT_FLOAT_EQ(curse->m_pos.y, 2.0f) << "neither follows nor snaps";
}

TEST_F(RingsAndMarksTest, YellowPulseLaysTenRingsAndOnlyTheFirstLasts) {
    CVelEffect* e = Start(140);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->m_lifetime, 250);
    const auto launched = RunOwn(140, *e, 0, 249);
    ASSERT_EQ(launched.size(), 10u);
    // One ring every 25 frames: the first on frame 0, the tenth on frame 225, within the lifetime
    // of 250.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(launched[i].frame, int(25 * i));
    const CEffectPrim& first = *launched[0].prim;
    EXPECT_EQ(first.m_lifetime, 250);
    EXPECT_FLOAT_EQ(first.m_topRadius, 11.0f);
    EXPECT_FLOAT_EQ(first.m_topRadiusSpeed, 0.0f);
    EXPECT_FLOAT_EQ(first.m_bottomRadiusSpeed, 0.0f);
    EXPECT_FLOAT_EQ(first.m_angleYAccel, 0.03f);
    // The first ring starts to fade 25 frames before its end, the second halfway through its 60.
    EXPECT_EQ(first.m_fadeStartFrame, 225);
    const CEffectPrim& second = *launched[1].prim;
    EXPECT_EQ(second.m_lifetime, 60);
    EXPECT_FLOAT_EQ(second.m_topRadius, 10.5f);
    EXPECT_FLOAT_EQ(second.m_topRadiusSpeed, -0.12f);
    EXPECT_EQ(second.m_fadeStartFrame, 30);
    EXPECT_EQ(Tex(&second), "effect\\ring_yellow.tga");
}

TEST_F(RingsAndMarksTest, TripleRingsInnermostTallest) {
    struct Row {
        effect_rows::RoutineEntry* routine;
        int white;
        const char* texture;
    };
    // Both ways into the rings must give the same shape. The first number of the arguments picks
    // the texture: 0 red, 1 white.
    for (const Row r : {Row{effect_rows::OwnRoutine(138), 0, "effect\\magic_red.tga"},
                        Row{&effect_rows::ProcTripleRings, 1, "effect\\ring_white.tga"}}) {
        CVelEffect* e = StartWith(138, 120);
        effect_rows::CallArgs args;
        args.i[0] = r.white;
        const auto launched = RunFrames(*r.routine, *e, 0, 5, args);
        ASSERT_EQ(launched.size(), 3u);
        const float top[3] = {4.0f, 5.0f, 6.0f}, bottom[3] = {2.5f, 3.5f, 4.5f},
                    height[3] = {27.5f, 15.5f, 7.5f};
        for (int i = 0; i < 3; ++i) {
            // The launch order runs from the innermost ring outwards, so the index also picks the
            // radii and height.
            const CEffectPrim& p = *launched[size_t(i)].prim;
            EXPECT_EQ(p.m_lifetime, 120);
            EXPECT_FLOAT_EQ(p.m_topRadius, top[i]);
            EXPECT_FLOAT_EQ(p.m_bottomRadius, bottom[i]);
            EXPECT_FLOAT_EQ(p.m_height, height[i]);
            EXPECT_EQ(Tex(&p), r.texture);
        }
    }
}

TEST_F(RingsAndMarksTest, FadingRingFadesItsLastTenFrames) {
    CVelEffect* e = StartWith(221, 150);
    rings_and_marks::FadingRing(*e, 1.9f, 30);
    ASSERT_EQ(e->m_primList.size(), 1u);
    const CEffectPrim& p = *e->m_prim;
    EXPECT_EQ(p.m_kind, 13);
    // The fade starts ten frames before the end: 30 - 10 = 20.
    EXPECT_EQ(p.m_fadeStartFrame, 20);
    EXPECT_FLOAT_EQ(p.m_heightSpeed, 1.9f);
    EXPECT_FLOAT_EQ(p.m_alphaSpeed, 4.5f);
    EXPECT_EQ(Tex(&p), "effect\\alpha_down.tga");
}

TEST_F(RingsAndMarksTest, FadingRingEffectLaysOneRingEachStep) {
    CVelEffect* e = Start(221);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_lifetime, 150);
    // Four steps stay far below a ring's 50 frames, so no ring has expired and the list length
    // equals the step count. The fade again starts at 50 - 10 = 40.
    for (size_t step = 1; step <= 4; ++step) {
        Step();
        ASSERT_EQ(e->m_primList.size(), step);
        EXPECT_EQ(e->m_prim->m_lifetime, 50);
        EXPECT_EQ(e->m_prim->m_fadeStartFrame, 40);
        EXPECT_FLOAT_EQ(e->m_prim->m_heightAccel, 0.01f);
    }
}

} // namespace
