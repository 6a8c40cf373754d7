// Thrown sparks, coins and items, rising motes, sparkles, light specks and burst pieces: what
// each launches and on which frames, with the program's draws scripted, and what the rows that
// call them many times a frame run.

#include "launch_scene.h"

#include <string>
#include <vector>

namespace {

using effect_rows::CallArgs;
using effect_rows::RoutineEntry;

// Fills only the texture and the first integer and float, the slots these routines are varied by;
// the other slots keep whatever CallArgs itself starts them with.
CallArgs Args(const char* texture, int i0 = 0, float f0 = 0.0f) {
    CallArgs a;
    a.texture = texture;
    a.i[0] = i0;
    a.f[0] = f0;
    return a;
}

// The owner and the target stand at fixed points that differ on every axis, so an expected
// coordinate tells which of the two a launch was placed from, and a swapped axis shows up as a
// wrong number.
class ParticleBurstsAndSparklesTest : public LaunchScene {
protected:
    void SetUp() override {
        LaunchScene::SetUp();
        // Expected positions below are worked out from this point: a y of -29 is the owner's -20
        // lowered by 9.
        m_owner->m_pos = {10.0f, -20.0f, 30.0f};
    }
    // Starts id 0 with a lifetime of 77, an odd value that can be recognised again when a launched
    // primitive takes its lifetime from the effect. The target is written after the start, so it
    // replaces anything the start put there.
    CVelEffect* Effect() {
        CVelEffect* e = StartWith(0, 77);
        e->m_targetPos = {50.0f, -5.0f, 70.0f};
        return e;
    }
    // The routine's launch on one frame.
    CEffectPrim* At(RoutineEntry& routine, const CallArgs& args, int frame = 0,
                    CVelEffect* e = nullptr) {
        // Without an effect from the caller each call gets a new one, so no position or frame
        // carries over from an earlier launch. Callers that check the effect afterwards pass their
        // own.
        if (!e)
            e = Effect();
        // The range starts and ends on the same frame, so the routine is run for that frame alone.
        const auto launched = RunFrames(routine, *e, frame, frame, args);
        // This has to be an EXPECT, since the fatal ASSERT macros cannot be used in a function
        // that returns a value. The failure is recorded and the caller goes on.
        EXPECT_EQ(launched.size(), 1u) << routine.name << " on " << frame;
        // Null when nothing was launched, so callers assert on the pointer before they read it.
        // With several launches the check above has already failed, and the first one is returned.
        return launched.empty() ? nullptr : launched[0].prim;
    }
    // Writes one digit for each element's state, in element order, so \"1000\" means four elements
    // of which just the first is lit. It reads as intended for states 0 to 9.
    static std::string Active(const CEffectPrim& p) {
        std::string s;
        for (const PrimElement& e : p.m_elements)
            s += char('0' + e.state);
        return s;
    }
};

// Runs each table row on a new effect and compares the fields that every launch of that routine
// shares, whatever the draws were. Values that depend on draws are left to the tests below.
TEST_F(ParticleBurstsAndSparklesTest, EachRoutineLaunchesItsKindWithItsTextures) {
    struct Row {
        RoutineEntry* routine;
        CallArgs args;
        // The frame the routine is asked to launch on. It is 35 for the rows that stay silent
        // before it, since running those on 0 would launch nothing and fail in At.
        int frame;
        int kind;
        float scale;
        // Its size is also the expected frame count, so a routine with a pair of textures lists
        // both in order.
        std::vector<std::string> textures;
        const char* active;
    };
    const Row rows[] = {
        {&effect_rows::ProcessTargetSparks,
         Args(nullptr, 0),
         0,
         43,
         1.0f,
         {"effect\\white01.bmp"},
         "1111"},
        {&effect_rows::ProcessTargetSparks,
         Args(nullptr, 4),
         0,
         43,
         1.0f,
         {"effect\\white03.bmp"},
         "1111"},
        {&effect_rows::ProcessCoinShower,
         Args("effect\\coin_a.bmp"),
         0,
         43,
         1.0f,
         {"effect\\coin_a.bmp"},
         "1111"},
        {&effect_rows::ProcessFlyingItems,
         Args("effect\\sword.bmp", 7, 9.0f),
         0,
         43,
         1.0f,
         {"effect\\sword.bmp"},
         "1111"},
        {&effect_rows::ProcessRisingMotes,
         Args("effect\\lens1.tga", 1),
         0,
         44,
         1.0f,
         {"effect\\lens1.tga"},
         "1111"},
        {&effect_rows::ProcessLensMotes,
         Args("effect\\lens2.tga", 2),
         0,
         44,
         1.0f,
         {"effect\\lens2.tga"},
         "1111"},
        {&effect_rows::ProcessThunderSparks,
         Args(nullptr),
         0,
         45,
         0.0f,
         {"effect\\thunder_center.bmp"},
         "1111"},
        {&effect_rows::ProcessThunderSparkles,
         Args(nullptr),
         0,
         59,
         0.0f,
         {"effect\\thunder_center.bmp"},
         "1111"},
        // The rain and the thunder ball draw their own pair, not the argument.
        {&effect_rows::ProcessTwinkleRain,
         Args("effect\\white02.bmp", 1),
         0,
         59,
         0.0f,
         {"effect\\pok1.tga", "effect\\pok3.tga"},
         "1111"},
        {&effect_rows::ProcessThunderBallSparkles,
         Args("effect\\thunder_ball_0001.bmp", 1),
         0,
         59,
         0.0f,
         {"effect\\thunder_ball_0002.bmp", "effect\\thunder_ball_0003.bmp"},
         "1111"},
        {&effect_rows::ProcessLightSpecks,
         Args("effect\\whitelight.tga", 0),
         35,
         96,
         0.0f,
         {"effect\\whitelight.tga"},
         "1000"},
        {&effect_rows::ProcessLightSpecks,
         Args("effect\\whitelight.tga", 1),
         0,
         96,
         0.0f,
         {"effect\\whitelight.tga"},
         "1111"},
        {&effect_rows::ProcessBurstPieces,
         Args("effect\\peong1.tga", 90),
         35,
         94,
         0.0f,
         {"effect\\peong1.tga"},
         "1111"},
    };
    for (const Row& r : rows) {
        CEffectPrim* p = At(*r.routine, r.args, r.frame);
        // A fatal check inside the loop ends the whole test, so rows after a failing one are not
        // run; the routine's name in the message says where it stopped.
        ASSERT_NE(p, nullptr) << r.routine->name;
        EXPECT_EQ(p->m_kind, r.kind) << r.routine->name;
        EXPECT_EQ(p->m_renderFlags, 5) << r.routine->name;
        // 77 is the lifetime Effect() started with, which shows the primitive takes the effect's
        // own.
        EXPECT_EQ(p->m_lifetime, 77) << r.routine->name;
        EXPECT_FLOAT_EQ(p->m_scale, r.scale) << r.routine->name;
        ASSERT_EQ(p->m_frameCount, int(r.textures.size())) << r.routine->name;
        for (size_t i = 0; i < r.textures.size(); ++i)
            EXPECT_EQ(Tex(p, int(i)), r.textures[i]) << r.routine->name;
        // One index past the last texture must give the shared blank one, which proves that no
        // further texture was added.
        EXPECT_EQ(p->TextureAt(int(r.textures.size())), &g_blankTexture);
        EXPECT_EQ(Active(*p), r.active) << r.routine->name;
    }
}

// Checks the order of two steps inside each throw: the primitive takes the owner's position first,
// and the effect is lowered after that.
TEST_F(ParticleBurstsAndSparklesTest, ThrowsFlyAtTheTargetFromALoweredEffect) {
    struct Row {
        RoutineEntry* routine;
        CallArgs args;
        // How far the effect's y ends below the owner's: 9 gives -20 - 9 = -29, and 12 gives -32.
        float lowered;
        // Expected values[0] and values[1]. For the flying items the second is the float argument
        // passed in, here 5.
        float seg0, seg1;
    };
    const Row rows[] = {
        {&effect_rows::ProcessTargetSparks, Args(nullptr, 2), 9.0f, 1.5f, 2.5f},
        {&effect_rows::ProcessCoinShower, Args("effect\\coin_a.bmp"), 12.0f, 1.5f, 3.5f},
        {&effect_rows::ProcessFlyingItems, Args("effect\\shield.bmp", 0, 5.0f), 12.0f, 1.0f, 5.0f},
    };
    for (const Row& r : rows) {
        CVelEffect* e = Effect();
        CEffectPrim* p = At(*r.routine, r.args, 0, e);
        ASSERT_NE(p, nullptr);
        // The primitive keeps the owner's height although the effect has moved by now; lowering
        // before the launch would give -29 or -32 here.
        EXPECT_FLOAT_EQ(p->m_pos.y, -20.0f) << "launched from the owner";
        EXPECT_FLOAT_EQ(e->m_pos.y, -20.0f - r.lowered) << r.routine->name;
        for (const PrimElement& s : p->m_elements) {
            // Each element holds the target's point, not the owner's, so all of them head for the
            // same place.
            EXPECT_FLOAT_EQ(s.pos.x, 50.0f);
            EXPECT_FLOAT_EQ(s.pos.y, -5.0f);
            EXPECT_FLOAT_EQ(s.pos.z, 70.0f);
            EXPECT_FLOAT_EQ(s.radius, 12.0f);
            EXPECT_FLOAT_EQ(s.values[0], r.seg0) << r.routine->name;
            EXPECT_FLOAT_EQ(s.values[1], r.seg1) << r.routine->name;
        }
        // A second call on the frame copies the owner again before it lowers.
        RunFrames(*r.routine, *e, 0, 0, r.args);
        // Lowering without the new copy would add up: after two calls the sparks' effect would
        // stand at -20 - 18 = -38 instead of -29.
        EXPECT_FLOAT_EQ(e->m_pos.y, -20.0f - r.lowered) << r.routine->name;
        // Frames 1 to 20 must launch nothing, so the throw belongs to frame 0 alone.
        EXPECT_TRUE(RunFrames(*r.routine, *e, 1, 20, r.args).empty()) << r.routine->name;
    }
}

// The draws are consumed in a fixed order, so one added, dropped or moved draw shifts every later
// value. The scripts use different numbers for each draw to make such a shift visible.
TEST_F(ParticleBurstsAndSparklesTest, SparkDelaysAndModesComeBeforeTheTurns) {
    // Variant 0: the delay, then dir, tilt, angle and spin for each particle.
    Script({29, 11, 22, 33, 44, 0, 1, 2, 3, 4});
    CEffectPrim* p = At(effect_rows::ProcessTargetSparks, Args(nullptr, 0));
    ASSERT_NE(p, nullptr);
    // The delay is a negative start frame: -70 less the draw of 29 gives -99.
    EXPECT_EQ(p->m_elements[0].frame, -99);
    EXPECT_EQ(p->m_elements[0].angle2, 11);
    EXPECT_EQ(p->m_elements[0].angle, 22);
    EXPECT_EQ(p->m_elements[0].heading, 33);
    EXPECT_FLOAT_EQ(p->m_elements[0].values[2], 44.0f);
    // The sixth scripted value is the second particle's delay, so one particle of this variant
    // takes five draws.
    EXPECT_EQ(p->m_elements[1].frame, -70) << "a draw of 0 waits least";
    EXPECT_EQ(p->m_elements[1].angle2, 1);
    // Variant 0 draws no mode; if it did, the 11 would go to the mode and the turns would all be
    // one draw off.
    EXPECT_EQ(p->m_elements[0].modes[0], 0);

    // Variant 3: the delay, then the mode, then the turns.
    Script({5, 2, 100, 101, 102, 103});
    p = At(effect_rows::ProcessTargetSparks, Args(nullptr, 3));
    ASSERT_NE(p, nullptr);
    // The same base as variant 0: -70 - 5 = -75.
    EXPECT_EQ(p->m_elements[0].frame, -75);
    EXPECT_EQ(p->m_elements[0].modes[0], 5);
    EXPECT_EQ(p->m_elements[0].angle2, 100);
    // The second value depends on the variant: 4 here, against 2.5 for variant 2 in the test
    // above.
    EXPECT_FLOAT_EQ(p->m_elements[0].values[1], 4.0f);

    struct Row {
        int variant, draw, frame;
    };
    // Each variant has its own delay base. For variant 4 the two rows fix it: a draw of 0 gives
    // -30 and 19 gives -49. Variant 2 with a draw of 25 gives -50.
    for (const Row r : {Row{2, 25, -50}, Row{4, 19, -49}, Row{4, 0, -30}}) {
        Script({r.draw});
        p = At(effect_rows::ProcessTargetSparks, Args(nullptr, r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_elements[0].frame, r.frame) << r.variant;
    }
    EXPECT_TRUE(
        RunFrames(effect_rows::ProcessTargetSparks, *Effect(), 0, 0, Args(nullptr, 1)).empty())
        << "no sparks for a variant outside the table";
}

TEST_F(ParticleBurstsAndSparklesTest, FlyingItemModes) {
    struct Row {
        int mode;
        uint8_t written;
    };
    // The written mode is not simply the argument: 7 is kept, 1 becomes 6 and 0 becomes 2.
    for (const Row r : {Row{7, 7}, Row{1, 6}, Row{0, 2}}) {
        Script({29});
        CEffectPrim* p = At(effect_rows::ProcessFlyingItems, Args("effect\\shield.bmp", r.mode, 6));
        ASSERT_NE(p, nullptr);
        for (const PrimElement& s : p->m_elements)
            EXPECT_EQ(s.modes[0], r.written) << r.mode;
        // The draw of 29 is taken off a start of -18, which gives -47.
        EXPECT_EQ(p->m_elements[0].frame, -47);
        // The float argument of 6 arrives unchanged as the second value.
        EXPECT_FLOAT_EQ(p->m_elements[0].values[1], 6.0f);
    }
}

// Sets the two mote routines against each other. Both take the owner's position on launch, but one
// goes on doing so on every later frame and the other does not. Clearing the effect's position
// between runs tells them apart.
TEST_F(ParticleBurstsAndSparklesTest, RisingMotesFollowLensMotesCopyOnLaunch) {
    Script({24, 100, 200});
    CVelEffect* e = Effect();
    CEffectPrim* p = At(effect_rows::ProcessRisingMotes, Args("effect\\alpha_center.tga", 2), 0, e);
    ASSERT_NE(p, nullptr);
    const PrimElement& m = p->m_elements[0];
    // Start of -10 less the draw of 24.
    EXPECT_EQ(m.frame, -34);
    EXPECT_FLOAT_EQ(m.radius, -10.0f);
    EXPECT_FLOAT_EQ(m.values[0], 3.0f);
    EXPECT_EQ(m.angle2, 100);
    EXPECT_EQ(m.angle, 200);
    EXPECT_FLOAT_EQ(m.values[1], 0.7f);
    EXPECT_EQ(m.modes[0], 2);
    EXPECT_EQ(m.modes[1], 24);
    // The effect is lowered by 9 after the copy: -20 - 9 = -29.
    EXPECT_FLOAT_EQ(e->m_pos.y, -29.0f);
    // Later frames still follow the owner.
    e->m_pos = {};
    // No launch on frames 1 to 3, yet the cleared position is back at the owner's x of 10
    // afterwards, so the copy does not depend on launching.
    EXPECT_TRUE(RunFrames(effect_rows::ProcessRisingMotes, *e, 1, 3, Args("x.tga", 0)).empty());
    EXPECT_FLOAT_EQ(e->m_pos.x, 10.0f);

    Script({9});
    e = Effect();
    e->m_pos = {};
    p = At(effect_rows::ProcessLensMotes, Args("effect\\lens2.tga", 2), 0, e);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->m_pos.x, 10.0f) << "copied from the owner on launch";
    // This routine starts lower than the rising motes: -20 less the draw of 9.
    EXPECT_EQ(p->m_elements[0].frame, -29);
    EXPECT_FLOAT_EQ(p->m_elements[0].values[0], 2.0f);
    EXPECT_FLOAT_EQ(p->m_elements[0].values[1], 1.0f);
    EXPECT_EQ(p->m_elements[0].modes[1], 16);
    e->m_pos = {};
    RunFrames(effect_rows::ProcessLensMotes, *e, 1, 3, Args("x.tga", 2));
    // The position was cleared after the launch, so an x of 0 means that frames 1 to 3 left it
    // alone.
    EXPECT_FLOAT_EQ(e->m_pos.x, 0.0f) << "no copy on the other frames";
}

// Takes three sparkle routines in turn and checks which point each scatters round: the target, the
// effect, and the target again. Each script lists draws in the order the routine asks for them.
TEST_F(ParticleBurstsAndSparklesTest, SparklesAppearRoundTheirPoint) {
    // Thunder sparks at the target: frame, speed, seg1 and seg2 drawn in turn.
    Script({3, 15, 49, 199});
    CVelEffect* e = Effect();
    CEffectPrim* p = At(effect_rows::ProcessThunderSparks, Args(nullptr), 0, e);
    ASSERT_NE(p, nullptr);
    // The offset carries the target while the primitive itself stays at the owner, so the two must
    // not be merged.
    EXPECT_FLOAT_EQ(p->m_offset.x, 50.0f);
    EXPECT_FLOAT_EQ(p->m_pos.x, 10.0f);
    const PrimElement& t = p->m_elements[0];
    EXPECT_EQ(t.frame, -37);
    // The speed draw of 15 gives 0.1 + 0.75 = 0.85.
    EXPECT_FLOAT_EQ(t.radius, 0.1f + 0.05f * 15.0f);
    EXPECT_FLOAT_EQ(t.pos.x, 50.0f);
    // Eight above the target in numbers: -5 - 8 = -13.
    EXPECT_FLOAT_EQ(t.pos.y, -13.0f);
    EXPECT_FLOAT_EQ(t.pos.z, 70.0f);
    EXPECT_FLOAT_EQ(t.values[1], 0.75f + 0.01f * 49.0f);
    // The draw is centred by taking off 1, so 199 gives 0.99 and a draw of 0 would give -1.
    EXPECT_FLOAT_EQ(t.values[2], 0.01f * 199.0f - 1.0f);
    EXPECT_EQ(t.modes[1], 0);
    EXPECT_EQ(t.modes[2], 2);

    // Thunder sparkles at the effect: target x then z drawn after the speed.
    Script({9, 0, 8, 0, 9, 39});
    p = At(effect_rows::ProcessThunderSparkles, Args(nullptr));
    ASSERT_NE(p, nullptr);
    const PrimElement& s = p->m_elements[0];
    EXPECT_EQ(s.frame, -1);
    EXPECT_FLOAT_EQ(s.radius, 0.1f);
    // Scatter is the draw less 4: 8 gives 10 + 4 = 14 on x, and 0 gives 30 - 4 = 26 on z.
    EXPECT_FLOAT_EQ(s.pos.x, 14.0f);
    EXPECT_FLOAT_EQ(s.pos.z, 26.0f);
    EXPECT_FLOAT_EQ(s.pos.y, -20.0f);
    EXPECT_FLOAT_EQ(s.values[1], 0.09f);
    EXPECT_FLOAT_EQ(s.values[2], 0.59f);
    EXPECT_EQ(s.modes[2], 10);

    // The thunder ball's sparkles stand at the target and never follow the owner.
    Script({9, 8, 0, 19});
    e = Effect();
    e->m_pos = {1.0f, 2.0f, 3.0f};
    p = At(effect_rows::ProcessThunderBallSparkles, Args("x.bmp", 1), 0, e);
    ASSERT_NE(p, nullptr);
    // The effect was moved by hand to x 1. A copy from the owner would have made this 10.
    EXPECT_FLOAT_EQ(p->m_pos.x, 1.0f);
    const PrimElement& b = p->m_elements[0];
    EXPECT_FLOAT_EQ(b.radius, 1.2f + 0.08f * 9.0f);
    // The same scatter of draw less 4, but round the target: 50 + 4 = 54 on x and 70 - 4 = 66 on
    // z.
    EXPECT_FLOAT_EQ(b.pos.x, 54.0f);
    EXPECT_FLOAT_EQ(b.pos.z, 66.0f);
    EXPECT_FLOAT_EQ(b.pos.y, -11.0f);
    EXPECT_FLOAT_EQ(b.values[2], 0.29f);
    EXPECT_EQ(b.modes[1], 1);
    EXPECT_EQ(b.modes[2], 1);
}

// Runs well past each window, to frame 200, so that a launch after the last expected frame would
// also be caught.
TEST_F(ParticleBurstsAndSparklesTest, TwinkleRainFallsOnEveryFourthFrameOfItsWindow) {
    struct Row {
        int variant;
        int first, last;
        // The mode each element of the variant carries; variant 3 shares the window of variant 1
        // and differs from it here.
        uint8_t mode2;
    };
    for (const Row r : {Row{1, 0, 80, 1}, Row{2, 40, 120, 1}, Row{3, 0, 80, 13}}) {
        CVelEffect* e = Effect();
        const auto launched =
            RunFrames(effect_rows::ProcessTwinkleRain, *e, 0, 200, Args("x.bmp", r.variant));
        std::vector<int> expected;
        // Both ends count: 0 to 80 in steps of 4 is 80 / 4 + 1 = 21 launches, and 40 to 120 gives
        // the same number.
        for (int f = r.first; f <= r.last; f += 4)
            expected.push_back(f);
        EXPECT_EQ(Frames(launched), expected) << r.variant;
        EXPECT_EQ(launched.size(), 21u);
        for (const LaunchRecord& l : launched)
            EXPECT_EQ(l.prim->m_elements[2].modes[2], r.mode2) << r.variant;
    }
    Script({9, 0, 10, 19});
    CEffectPrim* p = At(effect_rows::ProcessTwinkleRain, Args("x.bmp", 1));
    ASSERT_NE(p, nullptr);
    const PrimElement& s = p->m_elements[0];
    EXPECT_FLOAT_EQ(s.radius, 2.9f);
    // Scatter is the draw less 5 round the owner's point: 0 gives 10 - 5 = 5 on x, and 10 gives 30
    // + 5 = 35 on z.
    EXPECT_FLOAT_EQ(s.pos.x, 5.0f);
    EXPECT_FLOAT_EQ(s.pos.z, 35.0f);
    EXPECT_FLOAT_EQ(s.pos.y, -26.0f);
    EXPECT_FLOAT_EQ(s.values[2], 0.29f);
}

// The variants differ in when they burst as well as in their numbers: variant 0 waits for frame 35
// and variant 1 goes on frame 0. The empty runs on both sides of those frames pin that down.
TEST_F(ParticleBurstsAndSparklesTest, LightSpecksBurstOnTheirFrame) {
    // Variant 0 lights one speck on frame 35: size, speed, delay, fall, direction, spins.
    Script({15, 10, 25, 7, 90, 1, 2, 3, 4});
    CEffectPrim* p = At(effect_rows::ProcessLightSpecks, Args("effect\\whitelight.tga", 0), 35);
    ASSERT_NE(p, nullptr);
    const PrimElement& s = p->m_elements[0];
    EXPECT_FLOAT_EQ(s.limit, 0.25f);
    EXPECT_FLOAT_EQ(s.radius, 4.0f);
    // Delay and fall are the negated draws: 25 gives frame -25, and 7 gives a vertical velocity of
    // -7.
    EXPECT_EQ(s.frame, -25);
    EXPECT_FLOAT_EQ(s.vel.y, -7.0f);
    // The drawn direction is an index in degrees into the shared tables, with cosine for x and
    // sine for z. Swapping them would turn the burst.
    EXPECT_FLOAT_EQ(s.vel.x, 2.5f * g_cosTable[90]);
    EXPECT_FLOAT_EQ(s.vel.z, 2.5f * g_sinTable[90]);
    EXPECT_FLOAT_EQ(s.values[3], 4.0f);
    EXPECT_EQ(s.modes[0], 1);
    EXPECT_TRUE(
        RunFrames(effect_rows::ProcessLightSpecks, *Effect(), 0, 34, Args("x.tga", 0)).empty());
    EXPECT_TRUE(
        RunFrames(effect_rows::ProcessLightSpecks, *Effect(), 1, 60, Args("x.tga", 1)).empty());

    Script({10, 10});
    p = At(effect_rows::ProcessLightSpecks, Args("effect\\whitelight.tga", 1), 0);
    ASSERT_NE(p, nullptr);
    // 0.08 + 0.05 = 0.13 for a draw of 10.
    EXPECT_FLOAT_EQ(p->m_elements[0].limit, 0.08f + 0.005f * 10.0f);
    EXPECT_FLOAT_EQ(p->m_elements[0].radius, 2.5f);
    // The last speck is checked too, at direction 0, to show that all four are filled and not just
    // the first.
    EXPECT_FLOAT_EQ(p->m_elements[3].vel.x, 3.5f * g_cosTable[0]);
    EXPECT_EQ(p->m_elements[3].modes[0], 2);
}

TEST_F(ParticleBurstsAndSparklesTest, BurstPiecesFlyWithinTheirQuarter) {
    struct Row {
        int a;
        int draw;
        int16_t dir;
    };
    // The direction is the argument plus a draw, wrapped at 360. Draws 0 and 89 are the two ends
    // of a quarter, and 300 + 70 = 370 must come out as 10.
    for (const Row r : {Row{90, 0, 90}, Row{90, 89, 179}, Row{270, 0, 270}, Row{270, 89, 359},
                        Row{300, 70, 10}}) {
        Script({10, r.draw, 10});
        CEffectPrim* p = At(effect_rows::ProcessBurstPieces, Args("effect\\peong2.tga", r.a), 35);
        ASSERT_NE(p, nullptr);
        const PrimElement& s = p->m_elements[0];
        EXPECT_FLOAT_EQ(s.radius, 4.5f);
        EXPECT_EQ(s.angle2, r.dir) << r.a << " + " << r.draw;
        EXPECT_EQ(s.frame, -10);
        // The wrapped angle is the one used as the table index, so the velocity and the stored
        // direction agree.
        EXPECT_FLOAT_EQ(s.vel.x, 4.0f * g_cosTable[r.dir]);
        EXPECT_FLOAT_EQ(s.vel.z, 4.0f * g_sinTable[r.dir]);
        // A height of its own near 0, not the owner's -20.
        EXPECT_FLOAT_EQ(s.pos.y, -4.0f);
        EXPECT_FLOAT_EQ(s.limit, 0.03f);
    }
    EXPECT_TRUE(
        RunFrames(effect_rows::ProcessBurstPieces, *Effect(), 0, 34, Args("x.tga", 0)).empty());
}

TEST_F(ParticleBurstsAndSparklesTest, Id411IsSilentUntil35ThenBursts) {
    CVelEffect* e = StartWith(411, 200);
    ASSERT_NE(e, nullptr);
    const auto launched = StepFrames(*e, 60);
    // Asserted before the map is read with at(35) below, which would throw if nothing had launched
    // on that frame.
    ASSERT_EQ(FramesOf(launched), std::vector<int>{35});
    EXPECT_EQ(CountOf(launched, 96), 30u);
    EXPECT_EQ(CountOf(launched, 94), 16u);
    int lit = 0;
    std::vector<int> quarters;
    for (const CEffectPrim* p : launched.at(35)) {
        for (const PrimElement& s : p->m_elements)
            lit += s.state;
        // Whole-number division turns a direction into its quarter: 0 to 89 gives 0, and 270 to
        // 359 gives 3. The result holds for whatever was drawn inside the quarter.
        if (p->m_kind == 94)
            quarters.push_back(p->m_elements[0].angle2 / 90);
    }
    // The 30 light primitives add one lit element each and the 16 burst primitives four each: 30 +
    // 64 = 94.
    EXPECT_EQ(lit, 30 + 16 * 4);
    // Also fixes the order: four pieces for one quarter, then four for the next.
    EXPECT_EQ(quarters, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
}

TEST_F(ParticleBurstsAndSparklesTest, RowsThrowAndSparkleManyTimesAFrame) {
    struct Row {
        int id;
        int kind;
        size_t prims;
        // The frame the launches are expected on; the run stops right after it.
        int frame;
    };
    const Row rows[] = {
        {227, 43, 20, 0}, {798, 43, 16, 0}, {807, 43, 20, 0}, {810, 43, 10, 0}, {274, 43, 30, 0},
        {495, 43, 8, 0},  {627, 43, 4, 0},  {770, 43, 8, 0},  {820, 43, 8, 0},  {869, 43, 4, 0},
        {907, 43, 8, 0},  {262, 44, 20, 0}, {266, 44, 24, 0}, {889, 44, 20, 0}, {276, 44, 20, 0},
        {264, 45, 5, 0},  {275, 45, 20, 0}, {310, 59, 20, 0}, {556, 59, 1, 0},  {462, 96, 30, 0},
        {463, 96, 30, 0}, {546, 59, 1, 40},
    };
    for (const Row& r : rows) {
        CVelEffect* e = StartWith(r.id, 300);
        ASSERT_NE(e, nullptr) << r.id;
        // Frames count from 0, so reaching frame 40 takes 41 steps.
        const auto launched = StepFrames(*e, r.frame + 1);
        ASSERT_EQ(launched.count(r.frame), 1u) << r.id;
        // The count covers every frame stepped, not just the expected one. For id 546 the single
        // launch therefore also rules out an earlier one.
        EXPECT_EQ(CountOf(launched, r.kind), r.prims) << r.id;
    }
}

TEST_F(ParticleBurstsAndSparklesTest, RingItemsFlyWithTheirOwnValues) {
    CVelEffect* e = StartWith(820, 300);
    ASSERT_NE(e, nullptr);
    const auto launched = StepFrames(*e, 1);
    ASSERT_EQ(launched.at(0).size(), 8u);
    std::vector<float> values;
    for (const CEffectPrim* p : launched.at(0)) {
        values.push_back(p->m_elements[0].values[1]);
        EXPECT_EQ(p->m_elements[0].modes[0], 6);
    }
    // Compared in launch order. The seventh item is the one with 4, and the texture check below
    // reads the same index, 6.
    EXPECT_EQ(values, (std::vector<float>{5, 5, 5, 5, 5, 5, 4, 5}));
    EXPECT_EQ(Tex(launched.at(0)[6]), Res("유저인터페이스\\item\\상자.bmp"));
}

} // namespace
