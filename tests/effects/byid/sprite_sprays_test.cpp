// The sprite particle sprays: on which frames each launches, what it writes with scripted draws,
// its sounds; and the placing steps the families share (ground snap, screen anchor).

#include "launch_scene.h"

#include <cmath>

#include "effects/byid/common_frame.h"
#include "render/device/renderer.h"
#include "world/view.h"

namespace {

using effect_rows::OwnRoutine;

// Each test runs one spray routine over a range of frames and reads what its launches left in
// their primitives. RunFrames is handed a routine, while RunOwn takes an id; both return the
// launches in order, each with its frame. Random draws come from the list given to Script and are
// used up in order, so the order in which a routine draws is part of what is tested. The owner's
// facing and the target point have to be set before the run, because the launch works from them.
// The last tests call the shared placing steps directly, without a routine.
class SpriteSpraysTest : public LaunchScene {};

TEST_F(SpriteSpraysTest, PoisonSpraySoundsSixTimesAndSparksEveryThirdFrame) {
    CVelEffect* e = StartWith(493, 100);
    // Both ends of the range are run: 0 to 41 holds fourteen multiples of three, from 0 to 39.
    const auto launched = RunFrames(effect_rows::ProcEnchantPoisonSpray, *e, 0, 41);
    EXPECT_EQ(Sounds("effect\\assasin_enchantpoison.wav"), 6);
    ASSERT_EQ(launched.size(), 14u);
    for (size_t i = 0; i < launched.size(); ++i) {
        EXPECT_EQ(launched[i].frame, int(3 * i));
        EXPECT_EQ(launched[i].prim->m_kind, 5);
    }
}

TEST_F(SpriteSpraysTest, PoisonSparkFieldsFromItsDraws) {
    CVelEffect* e = StartWith(493, 100);
    // Exactly four values are queued and the last check wants four draws, so a draw added to or
    // dropped from the routine shows up even if the fields still agree.
    Script({90, 5, 49, 19});
    const auto launched = RunFrames(effect_rows::ProcEnchantPoisonSpray, *e, 0, 0);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_lifetime, 40);
    // The length on the ground plane is checked instead of x and z, so the result does not hang on
    // the rounding of the drawn angle.
    EXPECT_NEAR(std::hypot(p.m_ownerOffset.x, p.m_ownerOffset.z), 7.0f, 1e-4f);
    EXPECT_NEAR(p.m_ownerOffset.y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.m_speed, 0.79f);
    // 0.79 / 40 * -0.5 is about -0.0099 a frame, so over its 40 frames the spark loses half its
    // speed and does not turn back.
    EXPECT_FLOAT_EQ(p.m_speedAccel, 0.79f / 40.0f * -0.5f);
    EXPECT_FLOAT_EQ(p.m_scale, 0.39f);
    EXPECT_FLOAT_EQ(p.m_angleZSpeed, 3.0f);
    EXPECT_FLOAT_EQ(p.m_alpha, 0.0f);
    // The alpha starts at 0 and reaches its maximum after ten frames; the fade at 32 leaves the
    // last eight of the 40 frames for going out.
    EXPECT_FLOAT_EQ(p.m_alphaSpeed, p.m_alphaMax / 10.0f);
    EXPECT_EQ(p.m_fadeStartFrame, 32);
    EXPECT_EQ(Drawn(), 4u);
}

TEST_F(SpriteSpraysTest, RingSparkBurstOpensAwayFromTheOwnersFacing) {
    // A facing of 200 gives 180 - 200 = -20, which wraps to the 340 expected of the ring.
    m_owner->m_roty = 200.0f;
    CVelEffect* e = StartWith(180, 100);
    const auto launched = RunOwn(180, *e, 0, 3);
    ASSERT_EQ(launched.size(), 5u);
    for (const LaunchRecord& r : launched)
        EXPECT_EQ(r.frame, 0);
    const CEffectPrim& ring = *launched[0].prim;
    EXPECT_EQ(ring.m_kind, 13);
    EXPECT_FLOAT_EQ(ring.m_angleY, 340.0f);
    EXPECT_FLOAT_EQ(ring.m_angleX, -90.0f);
    EXPECT_EQ(ring.m_fadeStartFrame, 5);
    EXPECT_EQ(Tex(&ring), "effect\\ring_blue.tga");
    EXPECT_EQ(CountKind(launched, 5), 2);
    EXPECT_EQ(CountKind(launched, 6), 2);
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(launched[i].prim->m_copyCount, 3);
        EXPECT_EQ(launched[i].prim->m_red, 20);
        EXPECT_EQ(launched[i].prim->m_fadeStartFrame, 0);
    }
    // With every draw 0: a spark at a - 40, a falling one at a + 140.
    EXPECT_FLOAT_EQ(launched[1].prim->m_angleY, 300.0f);
    // 340 + 140 stays 480; the sum is not wrapped to 120, so a comparison with a wrapped angle
    // would fail.
    EXPECT_FLOAT_EQ(launched[3].prim->m_angleY, 480.0f);
    EXPECT_FLOAT_EQ(launched[3].prim->m_vertSpeed, -0.3f);
    // The acceleration comes to +0.1 against a start speed of -0.3, so the vertical speed passes
    // through 0 after three frames and then changes sign.
    EXPECT_FLOAT_EQ(launched[3].prim->m_vertAccel, -(-0.3f / 6.0f * 2.0f));
}

// The burst's routine as the dispatch runs it, with the launches of each run noted.
effect_rows::RoutineFn g_realBurst = nullptr;
// One entry is added per run, so the length tells how often the routine ran and each value how
// many primitives that run launched.
std::vector<size_t> g_burstLaunches;

// Stands in for the routine in its table entry: it passes the call on and takes the growth of the
// primitive list as the number of launches. The result is handed back unchanged, so the effect
// lives or ends as it would without the wrapper.
bool NotedBurst(CVelEffect& effect, const effect_rows::CallArgs& args) {
    const size_t before = effect.m_primList.size();
    const bool result = g_realBurst(effect, args);
    g_burstLaunches.push_back(effect.m_primList.size() - before);
    return result;
}

TEST_F(SpriteSpraysTest, BurstOfAnEffectWithoutLifetimeStillLaunchesAllFive) {
    g_realBurst = OwnRoutine(180)->fn;
    ASSERT_NE(g_realBurst, nullptr);
    // The entry is swapped before the effect starts. The effect started is 184, yet its run is
    // noted, so it reaches the burst through the entry of 180.
    OwnRoutine(180)->fn = &NotedBurst;
    g_burstLaunches.clear();
    CVelEffect* e = Start(184);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_lifetime, 0);
    Step();
    EXPECT_FALSE(Alive(e)) << "the effect ends after its one step";
    // A second step would add a second entry if the effect still ran; the list must hold the
    // single 5.
    Step();
    EXPECT_EQ(g_burstLaunches, std::vector<size_t>{5});
}

TEST_F(SpriteSpraysTest, HolyWaterDropsFromFrame65To135AndTheEffectLasts400) {
    CVelEffect* e = StartWith(86, 150);
    // Receives the frame on which the routine returned false, and keeps -1 as long as it has not
    // done so.
    int falseAt = -1;
    const auto launched = RunOwn(86, *e, 0, 145, {}, &falseAt);
    EXPECT_EQ(falseAt, -1);
    // Fifteen launches from 65 to 135 fit one every five frames: 70 / 5 + 1.
    ASSERT_EQ(launched.size(), 15u);
    EXPECT_EQ(launched.front().frame, 65);
    EXPECT_EQ(launched.back().frame, 135);
    // The effect was started with a lifetime of 150, so the 400 was written by the routine during
    // the run.
    EXPECT_EQ(e->m_lifetime, 400);
    EXPECT_EQ(Sounds("effect\\priest_aspersio.wav"), 1);
    const CEffectPrim& drop = *launched[0].prim;
    EXPECT_EQ(drop.m_kind, 7);
    EXPECT_EQ(drop.m_lifetime, 40);
    EXPECT_EQ(drop.m_fadeStartFrame, 30);
    EXPECT_NEAR(drop.m_ownerOffset.y, -30.0f, 1e-4f);
    RunOwn(86, *e, 400, 400, {}, &falseAt);
    EXPECT_EQ(falseAt, 400);
}

TEST_F(SpriteSpraysTest, HomingSparksTurnLeftStraightAndRightInTheirColour) {
    struct Row {
        int id, red, blue;
    };
    for (const Row r : {Row{216, 250, 100}, Row{217, 100, 250}}) {
        CVelEffect* e = StartWith(r.id, 100);
        // The target must lie away from the start, since the speed is derived from the distance;
        // with a radius of 0 the speed check would hold as 0 = 0, which is why the radius is also
        // checked to be positive.
        e->m_targetPos = {30.0f, 0.0f, 40.0f};
        const auto launched = RunOwn(r.id, *e, 0, 2);
        ASSERT_EQ(launched.size(), 3u) << r.id;
        const float angles[3] = {-90.0f, 0.0f, 90.0f};
        for (int k = 0; k < 3; ++k) {
            const CEffectPrim& p = *launched[size_t(k)].prim;
            EXPECT_EQ(p.m_kind, 8);
            EXPECT_FLOAT_EQ(p.m_angleZ, angles[k]);
            EXPECT_EQ(p.m_red, r.red);
            EXPECT_EQ(p.m_blue, r.blue);
            EXPECT_EQ(p.m_copyCount, 7);
            // Two sixtieths of the radius per frame cover the whole radius in 30 frames.
            EXPECT_NEAR(p.m_speed, p.m_radius / 60.0f * 2.0f, 1e-5f);
            EXPECT_GT(p.m_radius, 0.0f);
        }
    }
}

TEST_F(SpriteSpraysTest, SprayRatesOfALifetimeOfZeroOrLessAreZero) {
    CVelEffect* e = StartWith(216, 100);
    e->m_targetPos = {30.0f, 0.0f, 40.0f};
    CEffectPrim* p = effect_frame::LaunchPrim(*e, 5, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(p, nullptr);
    for (int lifetime : {0, -5}) {
        p->m_lifetime = lifetime;
        // The speed is set again to something other than 0 on each pass, so that an unguarded
        // division would show: infinite for a lifetime of 0, and for -5 an acceleration of +0.2
        // that speeds the spark up.
        p->m_speed = 2.0f;
        effect_frame::SpeedDecay(*p);
        EXPECT_EQ(p->m_speedAccel, 0.0f) << lifetime;
        EXPECT_EQ(effect_frame::PerFrame(3.0f, lifetime), 0.0f) << lifetime;
    }
}

TEST_F(SpriteSpraysTest, ChimneySmokeStartsAtTheTargetOffsetAndLivesWithTheEffect) {
    CVelEffect* e = StartWith(373, 77);
    e->m_targetPos = {1.0f, -2.0f, 3.0f};
    Script({10, 20, 1});
    const auto launched = RunFrames(effect_rows::ProcChimneySmoke, *e, 0, 3);
    ASSERT_EQ(launched.size(), 1u);
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_lifetime, 77);
    // The division is in whole numbers: 77 / 3 is 25, so the fade starts at frame 52.
    EXPECT_EQ(p.m_fadeStartFrame, 77 - 77 / 3);
    EXPECT_FLOAT_EQ(p.m_ownerOffset.y, -9.0f);
    // The x angle is drawn before the y angle, and the speed last.
    EXPECT_FLOAT_EQ(p.m_speed, 0.4f);
    // The turn about x comes first and the one about y second; the other order gives a different
    // matrix. Just the three by three turning part is compared.
    Matrix want;
    want.MakeRotationX(GetRadian(85));
    want.RotateY(GetRadian(20));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_FLOAT_EQ(p.m_orientation.m[r][c], want.m[r][c]);
}

TEST_F(SpriteSpraysTest, FacingDirectionWrapsWholeDegrees) {
    CVelEffect* e = StartWith(0, 100);
    struct Row {
        float facing;
        int t;
    };
    // The rows fit a subtraction from 180 before the fraction is cut towards zero: 180 - 179.9 =
    // 0.1 gives 0, where cutting 179.9 to 179 first would give 1. Likewise 180 - 900.5 = -720.5
    // becomes -720, two whole turns.
    for (const Row r :
         {Row{200.0f, 340}, Row{0.0f, 180}, Row{179.9f, 0}, Row{900.5f, 0}, Row{-200.0f, 20}}) {
        m_owner->m_roty = r.facing;
        EXPECT_EQ(effect_frame::AwayFromFacing(*e), r.t) << r.facing;
    }
    m_owner->m_roty = NAN;
    const int t = effect_frame::AwayFromFacing(*e);
    // No particular direction is fixed for a facing that is not a number, just that it stays
    // within 0 to 359 like the others.
    EXPECT_TRUE(t >= 0 && t < 360);
}

TEST_F(SpriteSpraysTest, GroundSnapAndScreenAnchor) {
    CVelEffect* e = StartWith(0, 100);
    e->m_pos = {5.0f, -40.0f, 6.0f};
    effect_frame::GroundSnap(*e, 2.0f);
    EXPECT_FLOAT_EQ(e->m_pos.y, -2.0f) << "no map: the ground is at 0";
    // The owner is put somewhere other than the effect, so the projection matches only if the
    // anchor is taken from the owner's position.
    m_owner->m_pos = {10.0f, -5.0f, 20.0f};
    effect_frame::ScreenAnchor(*e);
    TLVertex v;
    g_renderer->ProjectVertex(m_owner->m_pos, m_mode->m_view->m_viewMatrix, v);
    EXPECT_FLOAT_EQ(e->m_strScreenPos.x, v.x);
    EXPECT_FLOAT_EQ(e->m_strScreenPos.y, v.y);
    EXPECT_NE(v.x, 320.0f) << "the owner is off the centre";
}

} // namespace
