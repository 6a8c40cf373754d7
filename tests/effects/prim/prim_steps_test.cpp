// The shared per-frame steps of the primitives and the element steps, one step or a few at a
// time.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "platform/clock.h"
#include "render/math/trig_tables.h"
#include "render/math/vector_angle.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "support/prim_test_world.h"
#include "support/scripted_draws.h"
#include "ui/framework/ui_singletons.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// The tests work on one primitive of kind 17, or on others launched into the same small world.
// They call single step methods directly and set the frame counter by hand, so each expected value
// can be traced from the fields set just before the call.
class PrimStepsTest : public ::testing::Test, protected ScriptedDraws {
protected:
    // The sine and cosine tables are filled once, before the first test, as the steps and some
    // expected values below read them.
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        InstallDraws();
        m_prim = m_world.Launch(17);
    }
    // The time source, the status timers and the replay flag are globals that outlive the fixture.
    // Without this reset, the values set by the status icon test would carry over into whichever
    // test runs next.
    void TearDown() override {
        RemoveDraws();
        platform::SetTimeSource(nullptr);
        g_statusTimers.clear();
        g_isReplayPlayback = 0;
    }

    PrimTestWorld m_world;
    CEffectPrim* m_prim = nullptr;
};

// From 190 a step of 30 would reach 220, so the alpha stops at 200 and turns round. It then falls
// through 170, 140 and 110, stops at 100 instead of 80, and rises again to 130.
TEST_F(PrimStepsTest, AlphaPingPongsBetweenItsBounds) {
    m_prim->m_flags = 0x80;
    m_prim->m_alphaMin = 100;
    m_prim->m_alphaMax = 200;
    m_prim->m_alphaSpeed = 30;
    m_prim->m_alpha = 190;
    const float expected[] = {200, 170, 140, 110, 100, 130};
    for (float alpha : expected) {
        m_prim->StepPrimAlpha();
        ++m_prim->m_frame;
        EXPECT_FLOAT_EQ(m_prim->m_alpha, alpha);
    }
    // The alpha is also packed into the top byte of the colour, and must follow the float there.
    EXPECT_EQ(m_prim->m_argb >> 24, 130u);
}

// The primitive has 100 frames of its own, but its owner only 10, so the owner's end decides.
// Losing 200 over 10 frames gives a speed of -20, and the step that starts the fade already
// applies it: 200 becomes 180.
TEST_F(PrimStepsTest, PrimitiveFadesOutWithItsOwner) {
    CVelEffect& owner = *m_world.m_owner;
    owner.m_lifetime = 10;
    owner.m_frame = 0;
    m_prim->m_lifetime = 100;
    m_prim->m_alpha = 200;
    m_prim->m_flags = 0x80;
    m_prim->StepPrimAlpha();
    EXPECT_EQ(m_prim->m_fadeStarted, 1);
    // The ping-pong flag has to go when the fade starts, or the alpha would turn back up at its
    // lower bound.
    EXPECT_EQ(m_prim->m_flags & 0x80, 0u);
    EXPECT_FLOAT_EQ(m_prim->m_alphaSpeed, -20);
    EXPECT_FLOAT_EQ(m_prim->m_alpha, 180);
    // An owner with nothing left takes the primitive to its lowest alpha at once.
    CEffectPrim* late = m_world.Launch(17);
    // The owner's frame now equals its lifetime, which leaves no frames to spread the fade over,
    // so the alpha drops straight to the minimum.
    owner.m_frame = 10;
    late->m_alphaMin = 5;
    late->StepPrimAlpha();
    EXPECT_FLOAT_EQ(late->m_alpha, 5);
    // A second step must not take the alpha below the minimum.
    late->StepPrimAlpha();
    EXPECT_FLOAT_EQ(late->m_alpha, 5);
}

// At frame 80 of 100 there are 20 frames left, so an alpha of 200 fades by 10 a frame, and the
// first 10 go in the same step.
TEST_F(PrimStepsTest, FadeOutFromItsStartFrame) {
    m_prim->m_lifetime = 100;
    m_prim->m_fadeStartFrame = 80;
    m_prim->m_alpha = 200;
    m_prim->m_frame = 80;
    m_prim->StepPrimAlpha();
    EXPECT_FLOAT_EQ(m_prim->m_alphaSpeed, -10);
    EXPECT_FLOAT_EQ(m_prim->m_alpha, 190);
}

TEST_F(PrimStepsTest, AlphaKeysApplyAtTheirFramesAndEmptyKeysApplyNone) {
    m_prim->m_useAlphaKeys = 1;
    // Keys are switched on while the key lists are still empty: the step must read no entry and
    // leave the alpha as it was launched.
    m_prim->StepPrimAlpha();
    EXPECT_FLOAT_EQ(m_prim->m_alpha, 254);
    m_prim->m_keyFrames = {0, 2};
    m_prim->m_keyValues = {50, 90};
    // The second value of a key goes to the upper alpha bound, so the key at frame 0 sets 50 and
    // 60 together.
    m_prim->m_keyValues2 = {60, 100};
    m_prim->StepPrimAlpha();
    EXPECT_FLOAT_EQ(m_prim->m_alpha, 50);
    EXPECT_FLOAT_EQ(m_prim->m_alphaMax, 60);
    m_prim->m_frame = 2;
    m_prim->StepPrimAlpha();
    EXPECT_FLOAT_EQ(m_prim->m_alpha, 90);
    // The index now stands one past the last of the two keys, so further steps have no key to
    // read.
    EXPECT_EQ(m_prim->m_keyIndex, 2);
    // The same key lists now feed the alpha's speed instead of the alpha. The index is wound back
    // to 0 because the earlier keys used it up.
    m_prim->m_useAlphaKeys = 0;
    m_prim->m_useAlphaSpeedKeys = 1;
    m_prim->m_keyIndex = 0;
    m_prim->m_frame = 0;
    m_prim->StepPrimAlpha();
    EXPECT_FLOAT_EQ(m_prim->m_alphaSpeed, 50);
}

// Copy 0 is the primitive itself. With four copies, each later one loses a quarter of the alpha:
// 200, 150, 100, 50.
TEST_F(PrimStepsTest, CopiesTrailFainterAndSmaller) {
    m_prim->m_copyCount = 4;
    m_prim->m_alpha = 200;
    m_prim->m_scale = 2;
    m_prim->m_pos = {1, 1, 1};
    m_prim->InitSpriteCopies();
    m_prim->m_pos = {2, 2, 2};
    m_prim->ShiftSpriteCopies();
    const float alphas[] = {200, 150, 100, 50};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(m_prim->m_copies[i].alpha, alphas[i]);
    // This comes to 1.25 for the last copy, from a full scale of 2.
    EXPECT_FLOAT_EQ(m_prim->m_copies[3].scale, 2 - 0.5f * 3 * 0.5f);
    // The shift hands the earlier place on to copy 1 before copy 0 takes the new one, so the
    // copies trail one step behind each other.
    EXPECT_FLOAT_EQ(m_prim->m_copies[0].pos.x, 2);
    EXPECT_FLOAT_EQ(m_prim->m_copies[1].pos.x, 1);
    EXPECT_EQ(m_prim->m_copies[2].argb >> 24, 100u);
}

// Without looping, the step that brings the motion to the frame count returns false. With looping,
// the motion goes back to 0 there: four frames give 1, 2, 3, 0, 1.
TEST_F(PrimStepsTest, TextureAnimationSteps) {
    struct Case {
        int interval, frames;
        bool loop;
        std::vector<int> motions; // after frames 0, interval, 2 interval, ...
        int endsAt;               // index of the step that returns false, -1 for never
    };
    const Case cases[] = {
        {3, 4, false, {1, 2, 3, 4}, 3},
        {3, 4, true, {1, 2, 3, 0, 1}, -1},
        {0, 0, true, {0, 0}, -1}, // an interval and a frame count of 0 count as 1
    };
    for (const Case& c : cases) {
        CEffectPrim prim;
        prim.m_animInterval = c.interval;
        prim.m_frameCount = c.frames;
        prim.m_loopAnim = c.loop ? 1 : 0;
        // The test has to use the same lowest interval of 1 as the step, or an interval of 0 would
        // keep the frame at 0 throughout.
        const int interval = std::max(c.interval, 1);
        for (size_t i = 0; i < c.motions.size(); ++i) {
            prim.m_frame = int(i) * interval;
            EXPECT_EQ(prim.StepTextureAnim(), int(i) != c.endsAt);
            EXPECT_EQ(prim.m_curMotion, c.motions[i]);
            // One frame after a step is between steps when the interval is 3, and must return
            // true, even just after the step that ended the animation. With an interval of 1 every
            // frame is a step, so the result is not checked.
            prim.m_frame += 1;
            EXPECT_TRUE(prim.StepTextureAnim() || interval == 1);
        }
    }
}

TEST_F(PrimStepsTest, SpriteAnimationHoldsItsLastFrameOrEnds) {
    CEffectPrim prim;
    prim.m_animInterval = 1;
    prim.m_loopAnim = 0;
    EXPECT_FALSE(prim.StepSpriteAnim()); // no action file: one frame
    prim.m_curMotion = 0;
    // With this flag the animation stays on its last frame and goes on returning true, where
    // without it the same step returned false.
    prim.m_flags = 0x800;
    EXPECT_TRUE(prim.StepSpriteAnim());
    EXPECT_EQ(prim.m_curMotion, 0);
}

// The cosine gives an angle from 0 to 180, and a negative z mirrors it: (1, 1) reads 46 and (1,
// -1) reads 360 - 46 = 314. A vector of no length reads 180.
TEST_F(PrimStepsTest, VectorAngleReadsTheTable) {
    struct Case {
        float x, z;
        int angle;
    };
    // The table's pi is a little short, so its cosine at 45 degrees is a little above the
    // diagonal's: the diagonal reads 46.
    const Case cases[] = {{1, 0, 0},    {-1, 0, 180}, {0, 0, 180},  {1, 1, 46},
                          {1, -1, 314}, {0, 1, 90},   {0, -1, 270}, {-1, -1, 224}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        // No case expects -1, so a result that was never written shows up as a failure.
        int16_t out = -1;
        VectorAngle(c.x, c.z, &out);
        // Along z the first degree whose stored cosine is not above 0 decides.
        int expected = c.angle;
        // The stored cosine at 90 degrees need not be exactly 0, so the expected degree is looked
        // up in the table, and the 90 and 270 in the cases are not used.
        if (c.x == 0 && c.z != 0) {
            int i = 0;
            while (g_cosTable[i] > 0.0f)
                ++i;
            expected = c.z > 0 ? i : 360 - i;
        }
        EXPECT_EQ(out, expected);
    }
}

TEST_F(PrimStepsTest, ElementStepArithmetic) {
    EXPECT_EQ(WrapUp(358 + 5), 3);
    EXPECT_EQ(WrapDown(2 - 5), 357);
    // More than one turn has to be taken out here: -725 + 3 * 360 = 355.
    EXPECT_EQ(WrapDegree(-725), 355);
    float v = 0.5f, t = 0.0f;
    // The angle is above its target, so it sinks by 2 and stops at 0. It has then reached the
    // target, and with nothing to draw below 0 the new target is 359.
    WanderStep(v, t, 3, 2);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(t, 359.0f);
    Script({7});
    v = 10, t = 11;
    // Rising by 3 takes 10 to 13, past the target of 11, so a new target is drawn below 13.
    WanderStep(v, t, 3, 2);
    EXPECT_FLOAT_EQ(v, 13);
    EXPECT_FLOAT_EQ(t, 7); // 7 % 13
}

// The wander step written out as branches on the direction, against which the step is checked.
void BranchingWanderStep(float& v, float& t, float up, float down) {
    // Comparisons with a not-a-number are false, so such values take the sinking branch and also
    // fail its test for a new target: nothing is drawn and no not-a-number is converted to int.
    if (v < t) {
        v += up;
        if (v > 359.0f)
            v = 359.0f;
        // Rising onto the target exactly keeps it, while sinking onto it draws a new one. The
        // strict and the non-strict comparison must stay as they are.
        if (t < v) {
            // Below 1 the whole part is 0, and a remainder by 0 is undefined, so the target is set
            // without a draw.
            const int n = int(v);
            t = n == 0 ? 0.0f : float(Rand() % n);
        }
    } else {
        v -= down;
        if (v < 0.0f)
            v = 0.0f;
        if (t >= v) {
            const int n = int(v);
            // The target is drawn down from 359, so that the angle turns upward again. For 20
            // sinking to 18 with a draw of 47, 47 % 18 is 11 and the target becomes 348.
            t = float(359 - (n == 0 ? 0 : Rand() % n));
        }
    }
}

TEST_F(PrimStepsTest, WanderStepMatchesTheBranchingStep) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Rising and sinking, passing the target or not, the caps at 359 and 0, a target drawn
    // below 1 (no draw), equal values and not-a-numbers.
    const float cases[][4] = {
        {10, 11, 3, 2},  {10, 20, 3, 2},  {358, 359, 3, 2},      {357.5f, 400, 3, 2},
        {20, 10, 3, 2},  {20, 19, 3, 2},  {1, 0.5f, 3, 2},       {0.5f, 0, 3, 2},
        {10, 10, 1, 1},  {0, 0, 1, 1},    {359, 359, 3, 2},      {nan, 10, 3, 2},
        {10, nan, 3, 2}, {-5, -10, 1, 1}, {0.2f, 0.9f, 0.5f, 1}, {100, 358.5f, 300, 2},
    };
    for (const auto& c : cases) {
        float v = c[0], t = c[1], refV = c[0], refT = c[1];
        Script({47, 13, 5}, 1);
        WanderStep(v, t, c[2], c[3]);
        // The count is kept before the script is started again for the reference, whose own count
        // it is compared with below.
        const size_t drawn = Drawn();
        Script({47, 13, 5}, 1);
        BranchingWanderStep(refV, refT, c[2], c[3]);
        SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2] << " " << c[3]);
        // The bits are compared because a not-a-number is never equal to itself, and because 0 and
        // -0 would pass as equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(v), std::bit_cast<uint32_t>(refV));
        EXPECT_EQ(std::bit_cast<uint32_t>(t), std::bit_cast<uint32_t>(refT));
        EXPECT_EQ(drawn, Drawn());
    }
    // A long run of many angles, each drawing from the same numbers.
    std::vector<float> angles(64), reference;
    for (size_t i = 0; i < angles.size(); ++i)
        angles[i] = float((i * 37) % 360) + (i % 3 == 0 ? 0.5f : 0.0f);
    reference = angles;
    // The scripted numbers give way to the seeded generator, which SeedRand can restart.
    SetRandSource(nullptr);
    for (int round = 0; round < 400; ++round) {
        SeedRand(unsigned(round));
        for (size_t i = 0; i + 1 < angles.size(); i += 2)
            WanderStep(angles[i], angles[i + 1], 3, 2);
        // Seeding again gives the reference the same sequence. One draw too many or too few in a
        // pair shifts the numbers of all the pairs after it, so the arrays would soon differ.
        SeedRand(unsigned(round));
        for (size_t i = 0; i + 1 < reference.size(); i += 2)
            BranchingWanderStep(reference[i], reference[i + 1], 3, 2);
        ASSERT_EQ(angles, reference) << "round " << round;
    }
}

TEST_F(PrimStepsTest, CameraFacingStep) {
    m_world.SetCamera(0, -45);
    m_prim->CameraFacingStep();
    // A camera yaw of 0 gives 360 here, not 0: the angle is not brought below a full turn.
    EXPECT_EQ(m_prim->m_elements[0].faceAngle, 360);
    EXPECT_EQ(m_prim->m_elements[1].faceAngle, 135);
}

TEST_F(PrimStepsTest, CameraAnglesInOneLookUpAreTheTwoLookUps) {
    const float cameras[][2] = {{12.5f, -33.75f}, {359.9f, 0.0f}};
    for (const auto& c : cameras) {
        m_world.SetCamera(c[0], c[1]);
        float yaw = -1, pitch = -1;
        PrimCameraAngles(yaw, pitch);
        EXPECT_EQ(yaw, PrimCameraYaw());
        EXPECT_EQ(pitch, PrimCameraPitch());
        EXPECT_EQ(yaw, c[0]);
        EXPECT_EQ(pitch, c[1]);
    }
}

// Each copy keeps four fifths of the one before it: 200, 160, 128, then 102.4, stored as 102.
// Three steps are run so that the alpha of element 0 reaches element 3.
TEST_F(PrimStepsTest, FadingCopiesLoseAFifthEach) {
    m_prim->m_elements[0].alpha = 200;
    for (int i = 0; i < 3; ++i)
        m_prim->FadingCopyStep();
    EXPECT_EQ(m_prim->m_elements[1].alpha, 160);
    EXPECT_EQ(m_prim->m_elements[2].alpha, 128);
    EXPECT_EQ(m_prim->m_elements[3].alpha, 102);
}

// An entry follows limit * sin(frame) until it reaches its own angle, then keeps its height. Entry
// 5 stops at 45 degrees and entry 10 at 90. The run goes on to frame 120, where the sine has
// fallen again, to show that neither sinks back.
TEST_F(PrimStepsTest, DomeRisesAndFreezesEntryByEntry) {
    PrimElement& e = m_prim->m_elements[0];
    e.limit = 10;
    for (int f = 1; f <= 120; ++f) {
        e.frame = f;
        m_prim->DomeStep(e);
        EXPECT_FLOAT_EQ(e.values[0], 0.0f);
        if (f == 45) {
            EXPECT_NEAR(e.values[10], 10 * g_sinTable[45], 1e-4);
        }
    }
    EXPECT_NEAR(e.values[10], 10.0f, 1e-4);
    EXPECT_NEAR(e.values[5], 10 * g_sinTable[45], 1e-4);
}

TEST_F(PrimStepsTest, TargetStepFindsThePlayerOrAWorldActor) {
    CPlayer player;
    CGameActor other;
    other.m_gid = 77;
    m_world.World().m_player = &player;
    m_world.World().m_actors.push_back(&other);
    g_session.m_accountId = 2000001;
    // Ids travel as floats. 2000001 is below 2^24, so a float holds it exactly and the comparison
    // with the account id works.
    EXPECT_EQ(CEffectPrim::TargetStep(2000001.0f), &player);
    EXPECT_EQ(CEffectPrim::TargetStep(77.0f), &other);
    EXPECT_EQ(CEffectPrim::TargetStep(78.0f), nullptr);
    // The player and the actor are locals of this test, so the world must drop its pointers to
    // them before they go out of scope.
    m_world.World().m_player = nullptr;
    m_world.World().m_actors.clear();
    g_session.m_accountId = 0;
}

// The status icon counts the seconds left of its timer.
uint32_t g_now = 0;
uint32_t Now() {
    return g_now;
}

TEST_F(PrimStepsTest, StatusIconSecondsLeft) {
    platform::SetTimeSource(Now);
    CEffectPrim* icon = m_world.Launch(0);
    icon->m_elements[0].state = 98;
    icon->m_elements[0].heading = 12;
    struct Case {
        uint32_t end, now;
        int replay;
        uint32_t replayClock;
        int seconds;
    };
    // 29500 ms left reads 30, and 999999 ms reads 999, the highest number shown. A live timer past
    // its end also reads 999, while a replay past the end reads 0.
    const Case cases[] = {
        {50000, 20500, 0, 0, 30}, {999999, 0, 0, 0, 999},      {5000, 9000, 0, 0, 999},
        {50000, 0, 1, 20000, 30}, {50000, 90000, 1, 60000, 0}, // the replay passed the end
    };
    for (const Case& c : cases) {
        // The icon's heading, 12, picks the timer. The entry for 3 must be passed over, and of the
        // two for 12 the first one counts.
        g_statusTimers = {{3, 1}, {12, c.end}, {12, 1}};
        // In the replay cases this clock disagrees with the replay position, so reading the wrong
        // one would show: 50 instead of 30 seconds.
        g_now = c.now;
        g_isReplayPlayback = c.replay;
        CReplayMgr::GetInstance()->m_playPosition = int32_t(c.replayClock);
        icon->UpdateScreenMover();
        EXPECT_EQ(icon->m_elements[0].frame, c.seconds);
    }
}

// The flags switch on events that repeat by a period, and the period is 0. The event must then not
// happen at all, so the angle stays 0 and the board's speed stays 2.
TEST_F(PrimStepsTest, ZeroPeriodsMeanNever) {
    CEffectPrim* mover = m_world.Launch(0);
    mover->m_flags = 0x8;
    mover->m_eventPeriod = 0;
    EXPECT_TRUE(mover->OnProcess());
    EXPECT_FLOAT_EQ(mover->m_angleY, 0);
    CEffectPrim* board = m_world.Launch(15);
    board->m_flags = 0x20;
    board->m_heightSpeed = 2;
    EXPECT_TRUE(board->OnProcess());
    EXPECT_FLOAT_EQ(board->m_heightSpeed, 2);
    CEffectPrim* bat = m_world.Launch(5);
    bat->m_flags = 0x2 | 0x4 | 0x8;
    EXPECT_TRUE(bat->OnProcess());
    EXPECT_EQ(bat->m_eventPeriod, 0);
}

TEST_F(PrimStepsTest, CirclerStepStaysWithinItsRange) {
    CEffectPrim* spirit = m_world.Launch(84);
    PrimElement& e = spirit->m_elements[0];
    e.state = 1;
    // The mode byte is read as signed, and 127 is its largest value. One more would turn it into
    // -128, so 400 steps must leave it there.
    e.modes[0] = uint8_t(int8_t(127));
    e.modes[2] = 1;
    e.frame = 3000;
    // A heading below 0 must also be brought into the range from 0 to 359.
    e.heading = -5;
    e.radius = 10;
    for (int i = 0; i < 400; ++i)
        spirit->UpdateSpriteCircler();
    EXPECT_EQ(int8_t(e.modes[0]), 127);
    EXPECT_GE(e.heading, 0);
    EXPECT_LT(e.heading, 360);
    // A figure of eight: at heading 90 the spirit is back over its centre.
    e.modes[0] = 1;
    e.modes[2] = 2;
    e.heading = 89;
    e.frame = 0;
    spirit->UpdateSpriteCircler();
    EXPECT_NEAR(spirit->m_pos.x, 0.0f, 1e-3);
    EXPECT_NEAR(spirit->m_pos.z, 0.0f, 1e-3);
}

// At 90 degrees the speed of 2 goes wholly into x: 320 becomes 322 and y stays. The start is the
// primitive's own offset, not the owner's screen position, which is set to other numbers to tell
// them apart.
TEST_F(PrimStepsTest, ScreenMoverMovesAndCyclesItsColour) {
    CEffectPrim* kite = m_world.Launch(2);
    kite->m_angleY = 90;
    kite->m_speed = 2;
    kite->m_red = 250;
    kite->m_redSpeed = 10;
    kite->m_green = 250;
    kite->m_greenSpeed = 10;
    kite->m_flags = 0x4;
    kite->m_ownerOffset = {320, 240, 0};
    m_world.m_owner->m_strScreenPos = {11, 22, 0};
    kite->UpdateScreenMover();
    EXPECT_FLOAT_EQ(kite->m_pos.x, 322);
    EXPECT_NEAR(kite->m_pos.y, 240, 1e-4);
    // Both colours would reach 260, but they are treated differently: red starts again at 0 and
    // green stops at 255.
    EXPECT_EQ(kite->m_red, 0);
    EXPECT_EQ(kite->m_green, 255);
}

TEST_F(PrimStepsTest, WedgeBouncesOffZeroHeight) {
    CEffectPrim* wedge = m_world.Launch(3);
    wedge->m_height = -1;
    wedge->m_heightSpeed = -3;
    wedge->UpdateScreenWedge();
    // The height below zero is put back to 0 and the speed turned round before it is added, so the
    // result is 0 + 3, not -1 + 3.
    EXPECT_FLOAT_EQ(wedge->m_height, 3);
    EXPECT_FLOAT_EQ(wedge->m_heightSpeed, 3);
    // With this flag the wedge does not bounce up again but rests at 0.
    wedge->m_flags = 0x1;
    wedge->m_height = 0;
    wedge->m_heightSpeed = -3;
    wedge->UpdateScreenWedge();
    EXPECT_FLOAT_EQ(wedge->m_height, 0);
}

TEST_F(PrimStepsTest, SpriteFlightHoldsUntilItsFrame) {
    for (uint32_t flags : {0u, 0x1u}) {
        CEffectPrim* bat = m_world.Launch(5);
        bat->m_flags = flags;
        bat->m_holdUntilFrame = 10;
        bat->m_speed = 1;
        for (int f = 0; f <= 10; ++f) {
            bat->m_frame = f;
            bat->UpdateSpriteFlight();
        }
        // The hold includes its last frame: after frames 0 to 10 the bat has not moved, and frame
        // 11 is its first step. With flag 0x1 there is no hold, and the same 11 calls move it 11
        // units.
        EXPECT_FLOAT_EQ(bat->m_offset.z, flags ? 11.0f : 0.0f);
        bat->m_frame = 11;
        bat->UpdateSpriteFlight();
        EXPECT_FLOAT_EQ(bat->m_offset.z, flags ? 12.0f : 1.0f);
    }
}

TEST_F(PrimStepsTest, SpriteFlightEndsAtItsTarget) {
    CEffectPrim* bat = m_world.Launch(5);
    bat->m_flags = 0x100;
    bat->m_speed = 1;
    m_world.m_owner->m_targetPos = {0, 0, 5};
    int steps = 0;
    // The limit of 10 steps ends the loop even if the target is never noticed.
    while (bat->UpdateSpriteFlight() && steps < 10) {
        ++bat->m_frame;
        ++steps;
    }
    EXPECT_EQ(steps, 1); // at z 2, 3 units from the target
}

// Y grows downward. At speed 6 the coin goes from -3 to 3, past the ground at 0, so the speed
// turns round and keeps two thirds: -4. On the way up the next step only adds the acceleration.
TEST_F(PrimStepsTest, CoinBouncesWithTwoThirdsOfItsSpeed) {
    CEffectPrim* coin = m_world.Launch(6);
    coin->m_vertSpeed = 6;
    coin->m_vertAccel = 0;
    coin->m_offset.y = -3;
    coin->UpdateSpriteBounce();
    EXPECT_FLOAT_EQ(coin->m_vertSpeed, -4);
    coin->m_vertAccel = 0.5f;
    coin->UpdateSpriteBounce();
    EXPECT_FLOAT_EQ(coin->m_vertSpeed, -3.5f);
}

TEST_F(PrimStepsTest, SnowFallsAndStartsAgainAboveItsOwner) {
    CEffectPrim* snow = m_world.Launch(40);
    PrimElement& e = snow->m_elements[0];
    e.state = 1;
    e.limit = 1;
    // The flake's height above its owner is kept here and the limit is its fall per step, so the
    // first height is -3 + 1 = -2.
    e.vel = {0, -3, 0};
    e.values[0] = e.values[2] = 0;
    e.values[1] = e.values[3] = 0;
    const float ys[] = {-2, -1, 0};
    for (float y : ys) {
        snow->UpdateSpriteFall();
        EXPECT_FLOAT_EQ(snow->m_pos.y, y);
    }
    // The flake has reached 0. The next step does not take it below its owner but draws a new
    // place, here 200 above.
    Script({200, 100});
    snow->UpdateSpriteFall();
    EXPECT_FLOAT_EQ(snow->m_pos.y, -200);
}

TEST_F(PrimStepsTest, CylinderTurnsTwiceItsSpeedAndClosesItsTop) {
    CEffectPrim* pillar = m_world.Launch(13);
    pillar->m_angleYSpeed = 2;
    pillar->m_flags = 0x1;
    pillar->m_lifetime = 100;
    pillar->m_fadeStartFrame = 79;
    pillar->m_topRadius = 44;
    pillar->m_frame = 79;
    pillar->UpdateCylinder();
    EXPECT_FLOAT_EQ(pillar->m_angleY, 4);
    // Frame 79 only sets the closing speed. The radius first changes on frame 80, from 44 to 42.
    EXPECT_FLOAT_EQ(pillar->m_topRadiusSpeed, -2);
    pillar->m_frame = 80;
    pillar->UpdateCylinder();
    EXPECT_FLOAT_EQ(pillar->m_topRadius, 42);
}

TEST_F(PrimStepsTest, SpikeSpeeds) {
    CEffectPrim* pulse = m_world.Launch(117);
    pulse->m_frame = 5;
    pulse->UpdateSpikePulse();
    EXPECT_FLOAT_EQ(pulse->m_speed, 1.19f);
    CEffectPrim* spike = m_world.Launch(9);
    spike->m_flags = 0x2;
    spike->m_lifetime = 100;
    spike->m_frame = 70;
    spike->m_nextVelocity.y = -3;
    // The alpha speed set below must not show in the colour, as this step leaves it unchanged.
    const uint32_t colour = spike->m_argb;
    spike->m_alphaSpeed = -10;
    spike->UpdateSpike();
    EXPECT_FLOAT_EQ(spike->m_speed, -3);
    EXPECT_EQ(spike->m_argb, colour);
}

TEST_F(PrimStepsTest, BillboardPendingValuesAndScrolling) {
    for (int kind : {15, 22}) {
        CEffectPrim* board = m_world.Launch(kind);
        board->m_changeFrame = 10;
        board->m_nextSpeed = 3;
        // Unset parts of the velocity mean no pending change, so only the speed of 3 is waiting
        // for frame 10.
        board->m_nextVelocity = {kPrimUnset, kPrimUnset, kPrimUnset};
        board->m_flags = 0x2;
        for (int f = 0; f <= 10; ++f) {
            board->m_frame = f;
            board->UpdateBillboardFixed();
            // The texture scrolls by a tenth each frame and is back at 0 on the tenth. At frame 7
            // it runs from 0.7 to 1.7, always one whole texture high.
            EXPECT_FLOAT_EQ(board->m_texV0, float(f % 10) / 10.0f);
            EXPECT_FLOAT_EQ(board->m_texV1, board->m_texV0 + 1.0f);
        }
        EXPECT_FLOAT_EQ(board->m_speed, 3);
    }
    CEffectPrim* board = m_world.Launch(15);
    board->m_changeFrame = 0;
    board->m_nextSpeed = 3;
    board->UpdateBillboard();
    EXPECT_EQ(board->m_changeApplied, 1);
    // A pending value is cleared once it has been applied, so that it cannot be applied a second
    // time.
    EXPECT_FLOAT_EQ(board->m_nextSpeed, kPrimUnset);
}

// A target 2 units away already counts as reached, so the very first step ends the primitive and
// records the arrival.
TEST_F(PrimStepsTest, HomingBillboardEndsOnArrival) {
    CEffectPrim* bolt = m_world.Launch(15);
    bolt->m_flags = 0x400;
    m_world.m_owner->m_targetPos = {2, 0, 0};
    EXPECT_FALSE(bolt->UpdateBillboard());
    EXPECT_EQ(bolt->m_reachedTarget, 1);
}

// One more would bring red to 255, the top, so it waits at 254. Nineteen steps leave it there, and
// the twentieth, the length of the hold, starts it again at 0.
TEST_F(PrimStepsTest, ColourCyclingWaitsAtTheTop) {
    CEffectPrim* board = m_world.Launch(15);
    board->m_flags = 0x800;
    board->m_colorHoldFrames = 20;
    board->m_red = 254;
    board->m_redSpeed = 1;
    for (int f = 0; f < 19; ++f) {
        board->UpdateBillboard();
        EXPECT_EQ(board->m_red, 254);
    }
    board->UpdateBillboard();
    EXPECT_EQ(board->m_red, 0);
}

} // namespace
