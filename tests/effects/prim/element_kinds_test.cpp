// Multi-step runs of the element kinds whose rings pulse, whose looks fade and turn, and whose
// shapes face the caster or link to a target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "support/prim_test_world.h"
#include "support/scripted_draws.h"
#include "world/world.h"

namespace {

// Steps element-driven primitives through OnProcess a fixed number of times and compares their
// element fields with worked-out results. A test launches a kind with Prim, overwrites the fields
// that steer it, advances it with Run and reads the elements back. The fixture puts one caster
// behind the world's owner and one player into the world, and the kinds that face or link take
// their directions and points from these. Expected values come from the shared degree-indexed sine
// and cosine tables, so those are filled once before the suite runs. Random draws are replaced
// during a test by values queued with Script.
class ElementKindsTest : public ::testing::Test, protected ScriptedDraws {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        InstallDraws();
        m_world.m_owner->m_owner = &m_caster;
        m_world.World().m_player = &m_player;
    }
    // Undoes the links made in SetUp while the caster and player still exist. The account id is
    // global, so a value left by a beam test would carry over into later tests.
    void TearDown() override {
        RemoveDraws();
        m_world.m_owner->m_owner = nullptr;
        m_world.World().m_player = nullptr;
        g_session.m_accountId = 0;
    }

    // Launches a kind and makes its first elements active with a height of 10 and a full circle of
    // 360 degrees. The default lifetime lies far beyond the longest run here, 1500 steps, so
    // end-of-life fading shows only in tests that pass a short lifetime. Fields not set here keep
    // what Launch gave them.
    CEffectPrim* Prim(int kind, int elements = 1, int lifetime = 100000) {
        CEffectPrim* prim = m_world.Launch(kind);
        prim->m_lifetime = lifetime;
        for (int i = 0; i < elements; ++i) {
            PrimElement& e = prim->m_elements[i];
            e.state = 1;
            e.limit = 10;
            e.angle = 360;
        }
        return prim;
    }
    // Advances one primitive and requires it to stay alive on each step. A failed ASSERT leaves
    // only this helper, not the calling test, so the expectations after a Run are still evaluated
    // and may report follow-on failures.
    void Run(CEffectPrim* prim, int steps) {
        for (int i = 0; i < steps; ++i)
            ASSERT_TRUE(prim->OnProcess());
    }

    // Declared before the world, so that they outlive the effect that points at them.
    CRenderObject m_caster;
    CPlayer m_player;
    PrimTestWorld m_world;
};

// Height of profile point j on a half-sine arch: nine degrees per point, so j = 0 gives 0, j = 5
// about 0.71 of the limit and j = 10 the full limit at 90 degrees.
float Arch(float limit, int j) {
    return limit * g_sinTable[9 * j];
}

// The profile is the arch scaled by one sine factor per element. The phase is a per-step rate
// times the steps, plus 90 degrees per element index. Kind 24, element 3 after 7 steps: 2 * 7 +
// 270 = 284 degrees, a factor of about 0.709, so the peak of a 10-high arch stands near 7.09.
TEST_F(ElementKindsTest, PulsingProfilesBreatheAroundTheirArch) {
    struct Case {
        int kind;
        int element;
        int steps;
        float amplitude;
        int phase;
    } cases[] = {
        {24, 0, 7, 0.3f, 7},        {24, 3, 7, 0.3f, 2 * 7 + 270}, {30, 1, 5, 0.3f, 5 + 90},
        {30, 2, 5, 0.3f, 10 + 180}, {36, 3, 4, 0.3f, 8 + 270},     {169, 0, 4, 0.3f, 4},
        {50, 2, 9, 0.3f, 18 + 180}, {31, 3, 6, 0.15f, 6 + 270},    {57, 2, 6, 0.3f, 18 + 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " element " << c.element);
        CEffectPrim* prim = Prim(c.kind, 4);
        // One setup serves all the kinds in the table: a countdown, a radius and a target height
        // are filled in for the kinds that use them, and the table needs no extra columns.
        for (PrimElement& e : prim->m_elements) {
            e.angle2 = 74;
            e.radius = 3;
            e.modes[1] = 10;
        }
        Run(prim, c.steps);
        const PrimElement& e = prim->m_elements[c.element];
        const float pulse = 1.0f + c.amplitude * g_sinTable[c.phase % 360];
        for (int j : {0, 5, 10}) {
            // The limit is read after the run because a kind may change it while stepping. Kind 57
            // grows it from modes[1], so after 6 steps it is 10 * sin(12), about 2.08, and no
            // longer the 10 that Prim set.
            const float base = Arch(e.limit, j);
            EXPECT_NEAR(e.values[j], base * pulse, 1e-4) << j;
        }
    }
}

// A ring that is nearly faded and almost at radius 4 starts over instead of ending. From then on a
// step adds 5 to the alpha and takes 1 off the countdown in angle2, which is why the second step
// reads 10 and 63.
TEST_F(ElementKindsTest, RekindlingRingFadesAndStartsAgain) {
    CEffectPrim* prim = Prim(30, 1, 100);
    PrimElement& e = prim->m_elements[0];
    e.faceAngle = 22;
    e.radius = 3.95f;
    e.alpha = 3;
    e.angle2 = 70;
    Run(prim, 1);
    EXPECT_FLOAT_EQ(e.radius, 3.37f);
    EXPECT_EQ(e.angle2, 64);
    EXPECT_EQ(e.alpha, 5); // restarted, then brightening at once
    Run(prim, 1);
    EXPECT_EQ(e.alpha, 10);
    EXPECT_EQ(e.angle2, 63);
    // Near the end of life it stays dark.
    e.frame = 75;
    e.radius = 3.99f;
    e.alpha = 4;
    Run(prim, 3);
    EXPECT_EQ(e.alpha, 0);
    EXPECT_GT(e.radius, 4.0f);
    // The countdown holds at 10 and blanks the element.
    e.angle2 = 10;
    e.radius = 3.0f;
    e.alpha = 100;
    Run(prim, 1);
    EXPECT_EQ(e.angle2, 10);
    // The blanked element still gets its brightening of 5 in the same step, so the alpha reads 5
    // and not 0.
    EXPECT_EQ(e.alpha, 5);
}

// Kind 36 restarts from alpha 2 straight to 20 with its countdown back at 74. Kind 169 works
// between bounds held in the element: it brightens to a ceiling, then fades and returns to radius
// 2, the value stored in pos2.x.
TEST_F(ElementKindsTest, QuickAndBoundedRekindles) {
    CEffectPrim* quick = Prim(36);
    quick->m_elements[0].radius = 2.5f;
    quick->m_elements[0].alpha = 2;
    quick->m_elements[0].angle2 = 50;
    Run(quick, 1);
    EXPECT_FLOAT_EQ(quick->m_elements[0].radius, 2.14f);
    EXPECT_EQ(quick->m_elements[0].angle2, 74);
    EXPECT_EQ(quick->m_elements[0].alpha, 20);

    CEffectPrim* bounded = Prim(169);
    PrimElement& e = bounded->m_elements[0];
    e.pos2.x = 2.0f;
    e.radius = 2.0f;
    e.angle2 = 74;
    Run(bounded, 24);
    EXPECT_EQ(e.alpha, 200); // raised by 10, held at 200
    int steps = 0;
    // Steps until the ring is back at its inner radius. The steps == 0 test forces at least one
    // step, and the cap of 200 keeps a ring that never returns from hanging the test; the radius
    // check below then fails instead.
    while (e.radius > 2.01f || steps == 0) {
        Run(bounded, 1);
        if (++steps > 200)
            break;
    }
    EXPECT_FLOAT_EQ(e.radius, 2.0f);
    EXPECT_EQ(e.alpha, 0);
    EXPECT_EQ(e.angle2, 74);
}

// Element 0 turns one degree per step and element 1 two, giving 150 and 300. With a lifetime of
// 200, step 185 has seen six fades of 5, so the alpha holds at 80 through step 179 and falls from
// step 180.
TEST_F(ElementKindsTest, PulsingRingsKeepTheirAlphaUntilTheirLastSteps) {
    CEffectPrim* prim = Prim(24, 2, 200);
    Run(prim, 150);
    EXPECT_EQ(prim->m_elements[0].alpha, 80);
    EXPECT_EQ(prim->m_elements[0].heading, 150);
    EXPECT_EQ(prim->m_elements[1].heading, 300);
    Run(prim, 35);
    EXPECT_EQ(prim->m_elements[0].alpha, 80 - 6 * 5);
}

TEST_F(ElementKindsTest, SwellingRingGrowsOnceWithASignedHeight) {
    CEffectPrim* prim = Prim(57);
    PrimElement& e = prim->m_elements[0];
    // modes holds unsigned bytes, so -20 is stored as 236 and the kind has to read it back as
    // signed. Dropping the int8_t round trip on either side would turn a downward ring into one
    // 236 high.
    e.modes[1] = uint8_t(int8_t(-20));
    e.alpha = 200;
    Run(prim, 20);
    // The height follows a sine at two degrees per step: 20 steps give -20 * sin(40), about
    // -12.86. The arch peaks at point 10, so that value carries the sign of the limit.
    EXPECT_NEAR(e.limit, -20.0f * g_sinTable[40], 1e-4);
    EXPECT_LT(e.values[10], 0.0f); // a negative height, not floored
    EXPECT_EQ(e.alpha, 200);
    Run(prim, 70);
    // modes[0] is set once the growth is done, and the alpha falls afterwards. The two further
    // steps take 10 each, and the heading has turned 92 * 5 = 460 degrees, which wraps to 100.
    EXPECT_EQ(e.modes[0], 1);
    EXPECT_EQ(e.alpha, 200 - 22);
    Run(prim, 2);
    EXPECT_EQ(e.alpha, 200 - 22 - 20);
    EXPECT_EQ(e.heading, 92 * 5 % 360);
}

// m_speedAccel selects between two resting states. After 50 steps the countdown that began at 60
// rests at 30 for the value 99 and at 40 for 0, and the radius has grown by 0.1 or 0.3 per step,
// to 5 or 15. The alpha loses 2 per step after step 10 in both.
TEST_F(ElementKindsTest, SettlingRingCountdownHolds) {
    for (bool slow : {false, true}) {
        CEffectPrim* prim = Prim(31);
        prim->m_speedAccel = slow ? 99.0f : 0.0f;
        PrimElement& e = prim->m_elements[0];
        e.angle2 = 60;
        e.faceAngle = 1;
        Run(prim, 10);
        EXPECT_EQ(e.alpha, 100);
        Run(prim, 40);
        EXPECT_EQ(e.angle2, slow ? 30 : 40);
        EXPECT_EQ(e.alpha, 100 - 40 * 2);
        EXPECT_NEAR(e.radius, 50 * (slow ? 0.1f : 0.3f), 1e-3);
    }
}

// faceAngle advances a degree per step and wraps, 355 + 10 becoming 5, and the radius is taken
// afresh from it as 3 + sin(5), about 3.09. It is not accumulated, so the ring swings around 3
// without drifting.
TEST_F(ElementKindsTest, BobbingRingFollowsItsTurningAngle) {
    CEffectPrim* prim = Prim(50);
    PrimElement& e = prim->m_elements[0];
    e.faceAngle = 355;
    Run(prim, 10);
    EXPECT_EQ(e.faceAngle, 5);
    EXPECT_FLOAT_EQ(e.radius, 3.0f + g_sinTable[5]);
    EXPECT_EQ(e.heading, 30);
}

// Kind 82's alpha schedule by mode: (mode, steps, alpha).
TEST_F(ElementKindsTest, ModedRectAlphaSchedules) {
    struct Case {
        int mode;
        int steps;
        int alpha;
    } cases[] = {
        {1, 22, 220},  {1, 199, 220}, {1, 210, 165}, {1, 299, 0},   {22, 50, 220},
        {0, 100, 100}, {0, 310, 245}, {14, 299, 50}, {20, 30, 150}, {12, 5, 150},
        {17, 5, 100},  {40, 5, 250},  {5, 100, 30},  {-3, 305, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " steps " << c.steps);
        CEffectPrim* prim = Prim(82);
        PrimElement& e = prim->m_elements[0];
        e.modes[4] = uint8_t(int8_t(c.mode));
        // Modes 5 and -3 are started at alpha 30; the other modes climb from 0.
        e.alpha = c.mode == 5 ? 30 : c.mode == -3 ? 30 : 0;
        e.vel.y = -7;
        Run(prim, c.steps);
        EXPECT_EQ(e.alpha, c.alpha);
        // vel acts as an offset here, not a speed: pos.y is -7 after 5 steps and after 310 alike.
        EXPECT_FLOAT_EQ(e.pos.y, -7.0f);
    }
}

// Modes 14 and 16 turn one degree every second step in opposite directions and wrap both ways: 358
// + 5 gives 3, and 2 - 5 gives 357.
TEST_F(ElementKindsTest, ModedRectTurnsAndSwells) {
    CEffectPrim* turning = Prim(82);
    turning->m_elements[0].modes[4] = 14;
    turning->m_elements[0].angle = 358;
    Run(turning, 10);
    EXPECT_EQ(turning->m_elements[0].angle, 3);
    EXPECT_FLOAT_EQ(turning->m_elements[0].values[8], 20.0f);

    CEffectPrim* back = Prim(82);
    back->m_elements[0].modes[4] = 16;
    back->m_elements[0].angle = 2;
    Run(back, 10);
    EXPECT_EQ(back->m_elements[0].angle, 357);

    CEffectPrim* swelling = Prim(82);
    swelling->m_elements[0].modes[4] = 2;
    // Mode 2 waits before it swells. The 61 steps contain 21 growing ones, steps 41 to 61, each
    // adding 8 to the alpha and 0.7 to the radius.
    Run(swelling, 61);
    EXPECT_EQ(swelling->m_elements[0].alpha, 21 * 8);
    EXPECT_NEAR(swelling->m_elements[0].radius, 21 * 0.7f, 1e-4);
    // Of these 21 steps only 20 widen the radius, taking it from 14.7 to 28.7, and the alpha is 0
    // at the end.
    Run(swelling, 21);
    EXPECT_EQ(swelling->m_elements[0].alpha, 0);
    EXPECT_NEAR(swelling->m_elements[0].radius, 41 * 0.7f, 1e-4);
}

// The texture index in modes[0] moves on every 6 steps when modes[4] is 1 and returns to 0 after
// m_frameCount - 1. A frame count of 0 must not reach a modulo as 0, so it leaves the index at 0.
TEST_F(ElementKindsTest, AnimatedRectStepsItsTextureFrames) {
    CEffectPrim* prim = Prim(128);
    prim->m_frameCount = 4;
    PrimElement& e = prim->m_elements[0];
    e.modes[4] = 1;
    const int expected[] = {1, 2, 3, 0};
    for (int frame : expected) {
        Run(prim, 6);
        EXPECT_EQ(e.modes[0], frame);
    }
    CEffectPrim* slow = Prim(128);
    slow->m_frameCount = 0; // counts as one frame
    Run(slow, 8);
    EXPECT_EQ(slow->m_elements[0].modes[0], 0);
}

// Up is negative y. At step 60 the puff starts over 5 above the primitive and has already risen by
// 0.2, so y = -3 - 5 - 0.2 = -8.2.
TEST_F(ElementKindsTest, RisingPuffRestartsAboveThePrimitive) {
    m_world.m_owner->m_pos = {0, -3, 0};
    CEffectPrim* prim = Prim(49);
    PrimElement& e = prim->m_elements[0];
    e.modes[1] = 1;
    Run(prim, 10);
    EXPECT_EQ(e.alpha, 250);
    Run(prim, 50);
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.alpha, 0);
    EXPECT_NEAR(e.pos.y, -3.0f - 5.0f - 0.2f, 1e-4);
    EXPECT_EQ(e.angle, 60 * 5 % 360);
    // Twelve steps add only two more lifts of 0.2, ending at -8.6, so the rise does not happen on
    // every step. The angle, by contrast, turns 5 degrees per step and is not reset by the
    // restart.
    Run(prim, 12);
    EXPECT_NEAR(e.pos.y, -3.0f - 5.0f - 0.2f * 3, 1e-4);
}

// values[1] is a rate in degrees that may be fractional or negative, while heading holds whole
// degrees. The fraction is therefore lost on every step instead of adding up.
TEST_F(ElementKindsTest, RingBandsTurnAtAFloatRate) {
    CEffectPrim* tilted = Prim(77);
    tilted->m_elements[0].values[1] = -1.5f;
    Run(tilted, 2);
    EXPECT_EQ(tilted->m_elements[0].heading, 357); // -1 wraps to 359, then 357.5

    // Queued before the launch, so the values are there for draws made at launch as well as during
    // the steps.
    Script({1, 0});
    CEffectPrim* growing = Prim(91);
    PrimElement& e = growing->m_elements[0];
    e.values[1] = 2.0f;
    e.radius = 10.0f;
    Run(growing, 2);
    EXPECT_EQ(e.angle2, 1 + 2);
    EXPECT_EQ(e.alpha, 4);
    // Growth compounds by 1 percent per step: 10 becomes 10.1 and then 10.201.
    EXPECT_NEAR(e.radius, 10.0f * 1.01f * 1.01f, 1e-4);
    EXPECT_EQ(e.heading, 4);
    // A negative start frame holds it back.
    e.frame = -2;
    Run(growing, 2);
    EXPECT_EQ(e.alpha, 4);
}

// faceAngle carries the type. The alpha climbs 10 per step to 110 in 11 steps while the angle
// opens 3 degrees per step. Types 0 and 3 stop opening at 120, whereas type 2 has reached 180 by
// step 60. The long runs show type 0 fading slightly by step 1402 and type 3 still at 110 after
// 1500.
TEST_F(ElementKindsTest, StoredRingWallByType) {
    struct Case {
        int type;
        int steps;
        int alpha;
        float radius;
        int angle;
    } cases[] = {
        {0, 11, 110, 0.0f, 33},        {1, 30, 110 - 20, 1.0f, 90}, {2, 60, 11 - 10, 4.8f, 180},
        {0, 1402, 110 - 6, 0.0f, 120}, {3, 1500, 110, 0.0f, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " steps " << c.steps);
        CEffectPrim* prim = Prim(62);
        PrimElement& e = prim->m_elements[0];
        e.faceAngle = int16_t(c.type);
        e.angle = 0;
        Run(prim, c.steps);
        EXPECT_EQ(e.alpha, c.alpha);
        EXPECT_NEAR(e.radius, c.radius, 1e-3);
        EXPECT_EQ(e.angle, c.angle);
        EXPECT_EQ(e.heading, c.steps * 5 % 360);
    }
}

// The glow's spin in values[8] is 3 degrees per step, 330 after 110 steps. The rectangle keeps
// full alpha through step 30 and loses 30 over the next ten, and its vel.y again sets the position
// outright.
TEST_F(ElementKindsTest, GlowAndFadingRect) {
    CEffectPrim* glow = Prim(58);
    Run(glow, 20);
    EXPECT_EQ(glow->m_elements[0].alpha, 80);
    Run(glow, 90);
    EXPECT_EQ(glow->m_elements[0].alpha, 70);
    EXPECT_FLOAT_EQ(glow->m_elements[0].values[8], float(110 * 3 % 360));

    CEffectPrim* rect = Prim(95);
    rect->m_elements[0].vel.y = 4;
    Run(rect, 30);
    EXPECT_EQ(rect->m_elements[0].alpha, 255);
    Run(rect, 10);
    EXPECT_EQ(rect->m_elements[0].alpha, 225);
    EXPECT_FLOAT_EQ(rect->m_elements[0].pos.y, 4.0f);
}

// values[0] holds the target's id. An id equal to the session's account id means the player; other
// ids are looked up among the world's actors. The far end in vel2 is the target's position raised
// by 8, so the player's y of -1 gives -9, and the near end in pos2 is raised by 8 above the owner
// in the same way.
TEST_F(ElementKindsTest, BeamLinksToItsTargetUntilItGoes) {
    g_session.m_accountId = 77;
    m_player.m_pos = {5, -1, 9};
    CEffectPrim* prim = Prim(38);
    PrimElement& e = prim->m_elements[0];
    e.values[4] = 2;
    e.values[0] = 77;
    Run(prim, 19);
    EXPECT_EQ(e.alpha, 19 * 6);
    EXPECT_FLOAT_EQ(e.vel2.x, 5.0f);
    EXPECT_FLOAT_EQ(e.vel2.y, -9.0f);
    EXPECT_FLOAT_EQ(e.pos2.y, m_world.m_owner->m_pos.y - 8.0f);
    Run(prim, 22);
    EXPECT_EQ(e.alpha, 19 * 6 - 3);
    EXPECT_EQ(e.state, 1);
    // A world actor, then none.
    CGameActor actor;
    actor.m_gid = 500;
    actor.m_pos = {1, 2, 3};
    m_world.World().m_actors.push_back(&actor);
    e.values[0] = 500;
    Run(prim, 1);
    EXPECT_FLOAT_EQ(e.vel2.z, 3.0f);
    // Emptying the list makes the lookup fail, and it also removes the pointer to the local actor
    // before that goes out of scope. The element ends dark, the far end keeps the last point it
    // had, and the primitive itself goes on running.
    m_world.World().m_actors.clear();
    Run(prim, 1);
    EXPECT_EQ(e.alpha, 0);
    EXPECT_EQ(e.state, 0);
    EXPECT_FLOAT_EQ(e.vel2.z, 3.0f);
}

// values[4] selects how the beam behaves. Without it the alpha swings around its start, at 108
// after four steps and back at 100 after ten.
TEST_F(ElementKindsTest, BeamBlinksAndBreathes) {
    CEffectPrim* blink = Prim(38);
    blink->m_elements[0].values[0] = 77;
    g_session.m_accountId = 77;
    blink->m_elements[0].alpha = 100;
    Run(blink, 4);
    EXPECT_EQ(blink->m_elements[0].alpha, 108);
    Run(blink, 6);
    EXPECT_EQ(blink->m_elements[0].alpha, 100);

    CEffectPrim* breath = Prim(38);
    breath->m_elements[0].values[0] = 77;
    breath->m_elements[0].values[4] = 3;
    Run(breath, 90);
    EXPECT_EQ(breath->m_elements[0].alpha, 80);
    float limit = 10;
    // The height adds up a small sine on every step, so the expected value is summed the same way
    // instead of being read off one sine. Over 90 steps it gains about 0.29.
    for (int f = 1; f <= 90; ++f)
        limit += 0.005f * g_sinTable[f];
    EXPECT_NEAR(breath->m_elements[0].limit, limit, 1e-4);
}

// The heading is the caster's facing plus 180, wrapped and cut to whole degrees: 250.5 + 180 =
// 430.5 becomes 70. For kind 106 and a facing of 300 the heading is 120 and the side angle 210, so
// pos2 is about (-0.87, -0.5).
TEST_F(ElementKindsTest, ShapesFaceAwayFromTheCaster) {
    struct Case {
        int kind;
        float facing;
        int heading;
        float reach; // pos2 = reach x (cos, sin)(heading + 90)
    } cases[] = {
        {104, 0, 180, 5},
        {104, 250.5f, 70, 5},
        {105, 0, 180, 5},
        {106, 300, 120, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " facing " << c.facing);
        m_caster.m_roty = c.facing;
        CEffectPrim* prim = Prim(c.kind);
        Run(prim, 1);
        const PrimElement& e = prim->m_elements[0];
        EXPECT_EQ(e.heading, c.heading);
        const int side = (c.heading + 90) % 360;
        EXPECT_NEAR(e.pos2.x, c.reach * g_cosTable[side], 1e-5);
        EXPECT_NEAR(e.pos2.z, c.reach * g_sinTable[side], 1e-5);
    }
}

TEST_F(ElementKindsTest, ShapesKeepTheirHeadingOnceTheCasterHasGone) {
    for (int kind : {61, 104, 105, 106}) {
        SCOPED_TRACE(kind);
        m_caster.m_roty = 10;
        CEffectPrim* prim = Prim(kind);
        Run(prim, 1);
        const int16_t heading = prim->m_elements[0].heading;
        // Cutting the link and changing the facing together makes the check strict: a kind that
        // still followed the caster would show a new heading. The link is restored at the end of
        // the loop because the next kind needs it for its first step.
        m_world.m_owner->m_owner = nullptr;
        m_caster.m_roty = 200;
        Run(prim, 3);
        EXPECT_EQ(prim->m_elements[0].heading, heading);
        m_world.m_owner->m_owner = &m_caster;
    }
}

// The alpha climbs 10 per step to 60, holds through step 30 and then follows (45 - frame) * 4,
// which gives 56 at step 31 and reaches 0 at step 45.
TEST_F(ElementKindsTest, ConeBandPulsesAndDiesAway) {
    CEffectPrim* prim = Prim(106);
    PrimElement& e = prim->m_elements[0];
    Run(prim, 6);
    EXPECT_EQ(e.alpha, 60);
    Run(prim, 24);
    EXPECT_EQ(e.alpha, 60);
    Run(prim, 1);
    EXPECT_EQ(e.alpha, (45 - 31) * 4);
    Run(prim, 14);
    EXPECT_EQ(e.alpha, 0);
    // A pulse every 91 steps.
    e.frame = 0;
    e.values[1] = 90;
    e.alpha = 60;
    Run(prim, 1);
    // The pulse restarts the alpha from 0 and the same step adds its usual 10.
    EXPECT_EQ(e.alpha, 10);
    EXPECT_FLOAT_EQ(e.values[1], 0.0f);
}

// With modes[0] at 1 the shell turns 10 degrees per step, from 10 after the first step to 50 after
// the fifth. The alpha still stands at 100 then and has lost nine drops of 6 by step 35.
TEST_F(ElementKindsTest, TangentShellTurnsAndFades) {
    m_caster.m_roty = 100;
    CEffectPrim* prim = Prim(61);
    PrimElement& e = prim->m_elements[0];
    e.modes[0] = 1;
    Run(prim, 1);
    EXPECT_EQ(e.heading, 10);
    Run(prim, 4);
    EXPECT_EQ(e.heading, 50);
    EXPECT_EQ(e.alpha, 100);
    Run(prim, 30);
    EXPECT_EQ(e.alpha, 100 - 9 * 6);
    EXPECT_NEAR(e.values[0], 0.9f, 1e-4);
}

TEST_F(ElementKindsTest, RayFanFollowsThePlayersFacing) {
    m_player.m_roty = 300;
    CEffectPrim* prim = Prim(76, 4);
    prim->m_elements[1].faceAngle = 135;
    Run(prim, 1);
    // The headings are left unwrapped, so 300 + 135 stays 435. Code that indexes a 360-entry table
    // with them has to reduce them first.
    EXPECT_EQ(prim->m_elements[0].heading, 435);
    EXPECT_EQ(prim->m_elements[2].heading, 435);
    EXPECT_EQ(prim->m_elements[1].heading, 345);
    // The angle is cut to a whole number, 20.35 becoming 20, and the fan's height in the next
    // check is built from that: -9 - 20 * 0.17 = -12.4.
    EXPECT_EQ(prim->m_elements[0].angle, int(20.0f * g_sinTable[1] + 20.0f));
    EXPECT_NEAR(prim->m_elements[0].values[0], -9.0f - 20.0f * 0.17f, 1e-4);
}

// The fading and turning kinds, each set up as its launcher would and run for some steps: what
// the Part's steps give then.
TEST_F(ElementKindsTest, FadingAndTurningSchedules) {
    // One row of the schedule table. setup changes the launched primitive before its first step,
    // and check reads it after the given number of steps.
    struct Case {
        const char* name;
        int kind;
        int steps;
        std::function<void(CEffectPrim&)> setup;
        std::function<void(const CEffectPrim&)> check;
    };
    const Case cases[] = {
        {"fading square dark from step 19", 67, 19,
         [](CEffectPrim& p) { p.m_elements[0].alpha = 10; },
         [](const CEffectPrim& p) { EXPECT_EQ(p.m_elements[0].alpha, 0); }},
        {"fading square one unit every second step", 67, 9,
         [](CEffectPrim& p) { p.m_elements[0].alpha = 10; },
         [](const CEffectPrim& p) { EXPECT_EQ(p.m_elements[0].alpha, 5); }},
        {"rainbow heading unwrapped", 93, 400, [](CEffectPrim&) {},
         [](const CEffectPrim& p) {
             // The heading stops at exactly 360 after 400 steps and is not folded back to 0.
             EXPECT_EQ(p.m_elements[0].heading, 360);
             EXPECT_EQ(p.m_elements[0].alpha, 0);
         }},
        {"rainbow alpha held at 250", 93, 180, [](CEffectPrim& p) { p.m_elements[0].alpha = 200; },
         [](const CEffectPrim& p) { EXPECT_EQ(p.m_elements[0].alpha, 250); }},
        {"turning square", 26, 3, [](CEffectPrim& p) { p.m_elements[0].heading = 359; },
         [](const CEffectPrim& p) { EXPECT_EQ(p.m_elements[0].heading, 2); }},
        {"turning square the other way", 26, 3,
         [](CEffectPrim& p) {
             p.m_elements[0].heading = 1;
             p.m_elements[0].values[4] = 14.0f;
         },
         [](const CEffectPrim& p) { EXPECT_EQ(p.m_elements[0].heading, 358); }},
        {"twin squares turn whatever their state", 28, 4,
         [](CEffectPrim& p) { p.m_elements[1].state = 0; },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].angle2, 12);
             EXPECT_EQ(p.m_elements[1].angle2, 12);
             // Only the first two elements turn; the third stays at 0 although it is active.
             EXPECT_EQ(p.m_elements[2].angle2, 0);
         }},
        {"square pair", 39, 5, [](CEffectPrim& p) { p.m_elements[0].values[4] = 4.0f; },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].heading, 30);
             EXPECT_EQ(p.m_elements[0].angle2, 15);
         }},
        {"pulse box", 114, 80, [](CEffectPrim& p) { p.m_elements[0].state = 0; },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 140);
             EXPECT_EQ(p.m_elements[0].heading, 80);
         }},
        {"swelling squares fast", 88, 12,
         [](CEffectPrim& p) {
             p.m_scale = 113.0f;
             p.m_elements[0].radius = 1;
         },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 60 - 2);
             // Growth of 7 percent compounds over 12 steps to about 2.25 times the starting
             // radius.
             EXPECT_NEAR(p.m_elements[0].radius, std::pow(1.07f, 12.0f), 1e-4);
         }},
        {"swelling squares wait for their start", 88, 12,
         [](CEffectPrim& p) { p.m_elements[0].frame = -2; },
         [](const CEffectPrim& p) { EXPECT_EQ(p.m_elements[0].alpha, 20); }},
        {"open box ends once faded after step 30", 37, 120, [](CEffectPrim&) {},
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].state, 0);
             // The frame counter stops at 90 when the element ends, although the primitive runs on
             // to step 120.
             EXPECT_EQ(p.m_elements[0].frame, 9 * 9 + 9);
         }},
        {"fin ends at once when faded", 75, 23,
         [](CEffectPrim& p) { p.m_elements[0].modes[0] = 1; },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].state, 0);
             EXPECT_FLOAT_EQ(p.m_elements[0].radius, 23.0f);
             EXPECT_EQ(p.m_elements[1].state, 1); // the wide fins last longer
         }},
        {"box wall profile", 64, 30,
         [](CEffectPrim& p) {
             p.m_elements[0].faceAngle = 20;
             p.m_elements[0].alpha = 100;
         },
         [](const CEffectPrim& p) {
             const PrimElement& e = p.m_elements[0];
             EXPECT_EQ(e.alpha, 80);
             EXPECT_EQ(e.angle, 30);
             // At 30 degrees both sines are 0.5, so the height is 10 * 0.825 * 0.5 = 4.125.
             EXPECT_NEAR(e.values[2], 10.0f * (0.35f * g_sinTable[30] + 0.65f) * g_sinTable[30],
                         1e-4);
         }},
        {"colour panel restarts with a new heading", 132, 36,
         [](CEffectPrim& p) {
             p.m_elements[0].alpha = 3;
             // The lambda captures nothing, so Script has to be callable without an object. The
             // draw is queued after the launch and is left for the restart during the steps.
             Script({123});
         },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].heading, 123);
             EXPECT_EQ(p.m_elements[0].alpha, 200);
             EXPECT_FLOAT_EQ(p.m_elements[0].limit, 10.0f);
         }},
        {"colour panel ends after step 300", 132, 1,
         [](CEffectPrim& p) {
             p.m_elements[0].frame = 400;
             p.m_elements[0].limit = 30;
             p.m_elements[0].alpha = 2;
             p.m_elements[0].values[5] = 2;
         },
         [](const CEffectPrim& p) { EXPECT_EQ(p.m_elements[0].state, 0); }},
        {"pointer board", 44, 20, [](CEffectPrim& p) { p.m_elements[0].values[0] = 0.5f; },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 150);
             EXPECT_FLOAT_EQ(p.m_elements[0].radius, 10.0f);
         }},
        {"orbit quad", 43, 30, [](CEffectPrim& p) { p.m_elements[0].modes[0] = 2; },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 250 - 35);
             EXPECT_EQ(p.m_elements[0].heading, 90);
             EXPECT_FLOAT_EQ(p.m_elements[0].values[2], 90.0f);
         }},
        {"double tube", 69, 8,
         [](CEffectPrim& p) {
             p.m_elements[0].heading = 90;
             p.m_elements[0].radius = 4;
             p.m_elements[0].pos = {1, 0, 1};
         },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 40 - 12);
             // The far end is the position plus the radius along the heading: 1 + 4 * sin(90) = 5.
             EXPECT_NEAR(p.m_elements[0].pos2.z, 5.0f, 1e-5);
         }},
        {"double ray", 89, 14, [](CEffectPrim& p) { p.m_elements[0].radius = 1; },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 200 - 30);
             EXPECT_NEAR(p.m_elements[0].radius, std::pow(1.15f, 14.0f), 1e-3);
         }},
        {"growing diamond", 98, 60, [](CEffectPrim&) {},
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 250 - 165);
             EXPECT_NEAR(p.m_elements[0].radius, 4.9f, 1e-4);
         }},
        {"sliding strip wraps its scroll", 56, 60,
         [](CEffectPrim& p) {
             p.m_elements[0].modes[0] = 10;
             p.m_elements[0].values[1] = 190;
         },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 200 - 80);
             // The scroll speed itself grows by 0.05 per step, so 60 steps cover 91.5 units: 190 +
             // 91.5 wraps once at 200 and ends near 81.5.
             float v = 190, speed = 0;
             for (int i = 0; i < 60; ++i) {
                 speed += 0.05f;
                 v += speed;
                 if (v >= 200)
                     v -= 200;
             }
             EXPECT_NEAR(p.m_elements[0].values[1], v, 1e-3);
         }},
        {"crown rings", 74, 30, [](CEffectPrim&) {},
         [](const CEffectPrim& p) { EXPECT_EQ(p.m_elements[0].alpha, 10); }},
        {"grid mosaic", 72, 70,
         [](CEffectPrim& p) {
             p.m_elements[0].modes[10] = 1;
             p.m_elements[0].limit = 100;
         },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 0);
             EXPECT_FLOAT_EQ(p.m_elements[0].limit, 10.0f);
         }},
        {"rect cone texture frames", 133, 12, [](CEffectPrim& p) { p.m_frameCount = 2; },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].modes[0], 1);
             EXPECT_EQ(p.m_elements[0].alpha, 120);
         }},
        {"rect cone without textures", 133, 8, [](CEffectPrim& p) { p.m_frameCount = 0; },
         [](const CEffectPrim& p) { EXPECT_EQ(p.m_elements[0].modes[0], 0); }},
        {"rect trail", 134, 50, [](CEffectPrim&) {},
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 225 - 50);
             EXPECT_EQ(p.m_elements[0].angle, 50);
         }},
        {"wave wall", 48, 10, [](CEffectPrim& p) { p.m_elements[0].values[0] = 1.0f; },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].angle, 40);
             EXPECT_FLOAT_EQ(p.m_elements[0].limit, 20.0f + 10.0f * g_sinTable[40]);
         }},
        {"crossed spike", 81, 3,
         [](CEffectPrim& p) {
             p.m_elements[0].radius = 9.9f;
             p.m_elements[0].limit = 2.5f;
         },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].angle, 6);
             // The radius shows a single growth of 2 percent, to about 10.1, although three steps
             // have run.
             EXPECT_NEAR(p.m_elements[0].radius, 9.9f * 1.02f, 1e-4);
         }},
        {"penta prism", 66, 50,
         [](CEffectPrim& p) {
             for (PrimElement& e : p.m_elements)
                 e.modes[0] = 12;
             p.m_elements[1].values[0] = 3;
         },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 40);
             EXPECT_FLOAT_EQ(p.m_elements[1].limit, 3.0f + 0.5f * g_sinTable[25]);
             EXPECT_FLOAT_EQ(p.m_elements[0].limit, 10.0f);
         }},
        {"funnel", 129, 150, [](CEffectPrim& p) { p.m_elements[0].modes[0] = 11; },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 30);
             EXPECT_FLOAT_EQ(p.m_elements[0].limit, 0.1f * g_sinTable[150]);
         }},
        {"square stack", 103, 70, [](CEffectPrim&) { Script({2}); },
         [](const CEffectPrim& p) {
             EXPECT_EQ(p.m_elements[0].alpha, 40 - 10);
             // The first step leaves the heading at 5 and the other 69 add 3 each, giving 212.
             EXPECT_EQ(p.m_elements[0].heading, 5 + 69 * 3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEffectPrim* prim = Prim(c.kind, 4);
        // Clears the 360 degrees that Prim set, so the angle checks count from 0. It comes before
        // setup, which may still choose its own angle.
        for (PrimElement& e : prim->m_elements)
            e.angle = 0;
        c.setup(*prim);
        Run(prim, c.steps);
        c.check(*prim);
        // Empties the script so that draws one case left unused cannot feed the next.
        Script({});
    }
}

} // namespace
