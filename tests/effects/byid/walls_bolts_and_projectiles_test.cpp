// The glass wall, the spirit bolts, the bash burst and the projectiles sent to the target point:
// what each id launches through its row, when, and how it aims.

#include "launch_scene.h"

#include <cmath>
#include <vector>

#include "render/math/trig_tables.h"

namespace {

// The tests follow one pattern: start an effect by id, set its level or target, step it, then
// examine the launches grouped by frame. Targets are set after the start because starting writes a
// target point of its own.
class WallsAndBoltsTest : public LaunchScene {};

// The wall is two pairs of panels at right angles. The width of one pair is the offset of the
// other: panels of width 3 lie at z = -2.6 and 2.6, and a panel of width 2.6 lies at x = -3.
// Stepping all 40 frames shows that nothing is launched after frame 0.
TEST_F(WallsAndBoltsTest, SafetyWallStandsFourPanelsOnceRoundTheTarget) {
    m_owner->m_roty = 0.0f; // facing angle 180
    CVelEffect* e = StartWith(13, 40);
    ASSERT_NE(e, nullptr);
    const auto byFrame = StepFrames(*e, 40);
    ASSERT_EQ(FramesOf(byFrame), std::vector<int>{0});
    const std::vector<CEffectPrim*>& p = byFrame.at(0);
    ASSERT_EQ(p.size(), 4u);
    const float angles[4] = {270.0f, 180.0f, 270.0f, 180.0f};
    const float widths[4] = {3.0f, 2.6f, 3.0f, 2.6f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p[size_t(i)]->m_kind, 15);
        EXPECT_FLOAT_EQ(p[size_t(i)]->m_angleY, angles[i]);
        EXPECT_FLOAT_EQ(p[size_t(i)]->m_width, widths[i]);
        EXPECT_EQ(p[size_t(i)]->m_flags, 40u);
        EXPECT_EQ(p[size_t(i)]->m_fadeStartFrame, 34);
        EXPECT_FLOAT_EQ(p[size_t(i)]->m_alphaSpeed, 30.0f);
    }
    // Turned by 180: the first panel of each pair lies on the far side of z.
    EXPECT_NEAR(p[0]->m_ownerOffset.z, -2.6f, 1e-3f);
    EXPECT_NEAR(p[1]->m_ownerOffset.x, -3.0f, 1e-3f);
    EXPECT_NEAR(p[2]->m_ownerOffset.z, 2.6f, 1e-3f);
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_GlassWall.wav"});
}

// Id 15 sends as many bolts as its level, the first on frame 6 and the others 11 frames apart, so
// level 3 gives 6, 17 and 28 and level 0 gives none. Rolls are 90 degrees apart for three bolts
// and 45 for five. Id 451 ignores the level and sends a single bolt with roll 2 at both 0 and 50.
TEST_F(WallsAndBoltsTest, SoulStrikeBoltsByLevel) {
    struct Case {
        int id;
        int level;
        std::vector<int> frames;
        std::vector<float> rolls;
    };
    const Case cases[] = {
        {15, 3, {6, 17, 28}, {0.0f, 90.0f, 180.0f}},
        {15, 0, {}, {}},
        {15, 5, {6, 17, 28, 39, 50}, {-45.0f, 0.0f, 45.0f, 90.0f, 135.0f}},
        {451, 0, {6}, {2.0f}},
        {451, 50, {6}, {2.0f}},
        {15, 1, {6}, {1.0f}},
    };
    for (const Case& c : cases) {
        // Sounds pile up across cases, so they are cleared to let the count at the end of the loop
        // be one for each bolt.
        Heard().clear();
        CVelEffect* e = StartWith(c.id, 100);
        ASSERT_NE(e, nullptr);
        e->m_level = c.level;
        e->m_targetPos = {80.0f, 0.0f, 0.0f};
        const auto byFrame = StepFrames(*e, 100);
        EXPECT_EQ(FramesOf(byFrame), c.frames) << c.id << " " << c.level;
        std::vector<float> rolls;
        for (const auto& [f, prims] : byFrame) {
            ASSERT_EQ(prims.size(), 1u);
            const CEffectPrim& b = *prims[0];
            rolls.push_back(b.m_angleZ);
            EXPECT_EQ(b.m_kind, 8);
            EXPECT_EQ(b.m_lifetime, 40);
            EXPECT_FLOAT_EQ(b.m_radius, 80.0f);
            // The speed is the distance divided by the lifetime, 80 / 40 = 2, so the bolt arrives
            // as its life ends.
            EXPECT_FLOAT_EQ(b.m_speed, 2.0f);
            EXPECT_FLOAT_EQ(b.m_vertAccel, -7.0f / 40.0f);
            EXPECT_FLOAT_EQ(b.m_angleXAccel, 0.1f);
            EXPECT_FLOAT_EQ(b.m_angleY, -b.m_roty);
            EXPECT_EQ(b.m_copyCount, 12);
            EXPECT_FLOAT_EQ(b.m_scale, 2.75f);
            // The drift is a direction of length 1 on the ground and leaves the distance to the
            // speed.
            EXPECT_NEAR(b.m_drift.x * b.m_drift.x + b.m_drift.z * b.m_drift.z, 1.0f, 1e-4f);
        }
        EXPECT_EQ(rolls, c.rolls) << c.id << " " << c.level;
        EXPECT_EQ(Heard().size(), c.frames.size());
    }
}

// With the lite flag on, the routine must leave before it does anything: no launch, no sound and
// no change to the screen point. The flag is then cleared and a new effect shows the full burst of
// 21 primitives on frame 0.
TEST_F(WallsAndBoltsTest, BashBurstsOnceAndDoesNothingWhenLite) {
    g_session.m_minEffect = 1;
    CVelEffect* lite = StartWith(16, 40);
    ASSERT_NE(lite, nullptr);
    // -7 is a marker that makes a write to the screen point visible. The lite run must keep it and
    // the full run must replace it.
    lite->m_strScreenPos = {-7.0f, -7.0f, 0.0f};
    EXPECT_EQ(CountOf(StepFrames(*lite, 5)), 0u);
    EXPECT_FLOAT_EQ(lite->m_strScreenPos.x, -7.0f);
    EXPECT_TRUE(Heard().empty());
    g_session.m_minEffect = 0;
    CVelEffect* e = StartWith(16, 40);
    ASSERT_NE(e, nullptr);
    e->m_strScreenPos = {-7.0f, -7.0f, 0.0f};
    // Every draw is made 3, so the random fields have known values, such as an angle of 3. The
    // count of exactly 100 draws fixes how much of the random sequence a burst uses.
    Script(std::vector<int>(100, 3));
    const auto byFrame = StepFrames(*e, 5);
    ASSERT_EQ(FramesOf(byFrame), std::vector<int>{0});
    const std::vector<CEffectPrim*>& p = byFrame.at(0);
    ASSERT_EQ(p.size(), 21u);
    EXPECT_EQ(Drawn(), 100u);
    EXPECT_EQ(p[0]->m_kind, 4);
    EXPECT_EQ(p[0]->m_fadeStartFrame, 30);
    EXPECT_EQ(p[0]->m_flags & 0x1u, 0x1u);
    EXPECT_EQ(p[1]->m_kind, 3);
    EXPECT_EQ(p[1]->m_fadeStartFrame, 27);
    EXPECT_FLOAT_EQ(p[1]->m_angleY, 3.0f);
    EXPECT_FLOAT_EQ(p[1]->m_angleYSpeed, 1.3f);
    EXPECT_FLOAT_EQ(p[1]->m_height, 23.0f);
    EXPECT_EQ(Tex(*p[1]), "EFFECT\\alpha_center.tga");
    EXPECT_NE(e->m_strScreenPos.x, -7.0f) << "anchored at the owner's screen point";
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\EF_Bash.wav"});
}

class ProjectilesTest : public LaunchScene {
protected:
    // A target r units away on the ground in the facing direction degrees.
    static Vector3d Towards(float degrees, float r) {
        const float a = degrees * 3.14159265f / 180.0f;
        // The minus before the cosine is what puts facing 0 on negative z. Without it, 0 and 180
        // would change places and the expected angles would no longer match.
        return {r * std::sin(a), 0.0f, -r * std::cos(a)};
    }
};

// Three groups of four balls start at frames 0, 6 and 12, with two empty frames between them.
// Within a group the alpha falls by 40 a ball: 200, 160, 120, 80. The middle group has the
// stronger green. The speed is -40 / 20 = -2, the distance over the lifetime, and the twelve balls
// share one sound.
TEST_F(ProjectilesTest, TriColourFireBallsFlyInThreeGroupsAtTheirSpeed) {
    CVelEffect* e = StartWith(751, 30);
    ASSERT_NE(e, nullptr);
    e->m_targetPos = {0.0f, 0.0f, 40.0f};
    const auto byFrame = StepFrames(*e, 30);
    EXPECT_EQ(FramesOf(byFrame), (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9, 12, 13, 14, 15}));
    for (const auto& [f, prims] : byFrame) {
        ASSERT_EQ(prims.size(), 1u);
        const CEffectPrim& b = *prims[0];
        EXPECT_FLOAT_EQ(b.m_speed, -2.0f);
        EXPECT_EQ(b.m_lifetime, 20);
        // The mask requires both bits and leaves the other flags open.
        EXPECT_EQ(b.m_flags & 0x120u, 0x120u);
        EXPECT_FLOAT_EQ(b.m_alpha, float(200 - (f % 6) * 40)) << f;
        EXPECT_EQ(b.m_green, f >= 6 && f <= 9 ? 255 : 155) << f;
    }
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "effect\\EF_FireBall.wav");
}

// The side groups turn away from the target by 5 degrees, and the sum must stay on the circle: 358
// + 5 = 363 becomes 3, and 2 - 5 = -3 becomes 357. The second angle is 180 less the turned one,
// wrapped as well: 180 - 357 = -177 becomes 183.
TEST_F(ProjectilesTest, TurnsWrapRoundTheCircle) {
    struct Case {
        float facing;
        int frame; // 6: turned by -5; 12: by +5
        float turned;
    };
    for (const Case c : {Case{358.0f, 12, 3.0f}, Case{2.0f, 6, 357.0f}}) {
        CVelEffect* e = StartWith(751, 30);
        ASSERT_NE(e, nullptr);
        e->m_targetPos = Towards(c.facing, 40.0f);
        // Frames count from 0, so one step more than the frame number is needed to reach it.
        const auto byFrame = StepFrames(*e, c.frame + 1);
        ASSERT_EQ(byFrame.count(c.frame), 1u);
        const CEffectPrim& b = *byFrame.at(c.frame)[0];
        EXPECT_NEAR(b.m_angleY, -c.turned, 1e-3f) << c.facing;
        const float dir = 180.0f - c.turned;
        EXPECT_NEAR(b.m_roty, dir < 0.0f ? dir + 360.0f : dir, 1e-3f) << c.facing;
    }
}

// Speed is distance over lifetime, and with the target on the effect it must come out as zero. The
// balls are still launched on their frames with their colours and sounds, so a zero distance does
// not cancel the effect.
TEST_F(ProjectilesTest, ATargetAtTheEffectGivesNoSpeed) {
    CVelEffect* e = StartWith(24, 40);
    ASSERT_NE(e, nullptr);
    e->m_targetPos = e->m_pos;
    const auto byFrame = StepFrames(*e, 40);
    EXPECT_EQ(FramesOf(byFrame), (std::vector<int>{20, 24, 28, 32}));
    std::vector<float> alphas;
    for (const auto& [f, prims] : byFrame) {
        EXPECT_EQ(prims[0]->m_speed, 0.0f);
        EXPECT_FLOAT_EQ(prims[0]->m_scale, 1.3f);
        alphas.push_back(prims[0]->m_alpha);
    }
    // The first ball is the brightest and has full blue, and the three that trail it fade towards
    // 80.
    EXPECT_EQ(alphas, (std::vector<float>{254.0f, 180.0f, 130.0f, 80.0f}));
    EXPECT_EQ(byFrame.at(20)[0]->m_blue, 255);
    EXPECT_EQ(byFrame.at(24)[0]->m_blue, 76);
    EXPECT_EQ(Heard().size(), 4u);
}

// Unlike the balls above, which wait until frame 20, the spears start on frame 0 and follow every
// fourth frame. The speed is -30 / 15 = -2.
TEST_F(ProjectilesTest, SpearsFlyFromTheFirstFrame) {
    CVelEffect* e = StartWith(80, 30);
    ASSERT_NE(e, nullptr);
    e->m_targetPos = {30.0f, 0.0f, 0.0f};
    const auto byFrame = StepFrames(*e, 30);
    EXPECT_EQ(FramesOf(byFrame), (std::vector<int>{0, 4, 8, 12}));
    EXPECT_EQ(byFrame.at(0)[0]->m_lifetime, 15);
    EXPECT_FLOAT_EQ(byFrame.at(0)[0]->m_speed, -2.0f);
    EXPECT_FLOAT_EQ(byFrame.at(12)[0]->m_alpha, 80.0f);
    EXPECT_EQ(byFrame.at(12)[0]->m_red, 255);
}

// Both parts leave on the same frame, and their order in the list matters to the checks: the
// centre is first and the ball second.
TEST_F(ProjectilesTest, ShockwaveTrapBoltSendsItsCentreAndItsBall) {
    CVelEffect* e = StartWith(93, 30);
    ASSERT_NE(e, nullptr);
    e->m_targetPos = {0.0f, 0.0f, -20.0f};
    const auto byFrame = StepFrames(*e, 30);
    ASSERT_EQ(FramesOf(byFrame), std::vector<int>{0});
    const std::vector<CEffectPrim*>& p = byFrame.at(0);
    ASSERT_EQ(p.size(), 2u);
    // The centre may carry more flags than these two bits, while the ball must have exactly these.
    EXPECT_EQ(p[0]->m_flags & 0x440u, 0x440u);
    EXPECT_FLOAT_EQ(p[0]->m_alpha, 170.0f);
    EXPECT_FLOAT_EQ(p[0]->m_speed, -1.0f);
    EXPECT_EQ(Tex(*p[0]), "effect\\thunder_center.bmp");
    EXPECT_EQ(p[1]->m_flags, 0x440u);
    // The count is asserted before the sixth texture is read, so a shorter animation ends the test
    // instead of being indexed past its end.
    ASSERT_EQ(p[1]->m_frameCount, 6);
    EXPECT_EQ(Tex(*p[1], 5), "effect\\thunder_ball_f.bmp");
    EXPECT_EQ(Waves(), std::vector<std::string>{"effect\\hunter_shockwavetrap.wav"});
}

// The ball uses the same kind of arc as the soul strike bolts. The vertical term is 3.5 / 40 * -2
// = -0.175, equal to their -7 / 40 although this ball flies at half their speed. The target on
// positive z is facing 180, which gives the angle -180.
TEST_F(ProjectilesTest, WaterBallArcsToItsTarget) {
    CVelEffect* e = StartWith(117, 30);
    ASSERT_NE(e, nullptr);
    e->m_targetPos = {0.0f, 0.0f, 40.0f};
    const std::vector<CEffectPrim*> p = StepLaunches(*e);
    ASSERT_EQ(p.size(), 1u);
    const CEffectPrim& b = *p[0];
    EXPECT_EQ(b.m_kind, 8);
    EXPECT_FLOAT_EQ(b.m_radius, 40.0f);
    EXPECT_FLOAT_EQ(b.m_speed, 1.0f);
    EXPECT_FLOAT_EQ(b.m_vertAccel, 3.5f / 40.0f * -2.0f);
    EXPECT_FLOAT_EQ(b.m_angleXAccel, 0.1f);
    EXPECT_FLOAT_EQ(b.m_angleY, -180.0f);
    EXPECT_EQ(b.m_copyCount, 12);
}

} // namespace
