// Casting circles, ring stacks, spinning, expanding and ground rings, shock pulses, heal rings
// and the delayed ball: what each writes into the primitives it launches, and when.

#include "routine_scene.h"

#include "effects/byid/common_frame.h"

namespace {

using effect_rows::CallArgs;
using effect_rows::RoutineEntry;

// Calls the routines directly at a chosen frame with hand-made arguments, then reads the elements
// of the primitive they launch. A null result means that nothing was launched in that frame, which
// is how the tests count launches over a run of frames. Random draws are scripted first wherever
// the expected numbers depend on them. Effects are made fresh per case, except where a restart or
// a count over frames needs the same one.
class CastingCirclesTest : public RoutineScene {};

TEST_F(CastingCirclesTest, CastingCircleStaggersShortEffectsOnly) {
    struct Row {
        int lifetime, after;
        bool staggered;
    };
    // A lifetime of 30 is raised to 56 and staggers the rings, while 100 is kept and does not. The
    // primitive gets the lifetime as it stands after the raise.
    for (const Row r : {Row{30, 56, true}, Row{100, 100, false}}) {
        CVelEffect* e = Effect(r.lifetime);
        CEffectPrim* p = Run(effect_rows::ProcessCastingCircle, *e, 0, Args("r.tga", 45, 0));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 30);
        EXPECT_EQ(e->m_lifetime, r.after);
        EXPECT_EQ(p->m_lifetime, r.after);
        EXPECT_FLOAT_EQ(p->m_scale, 5.0f);
        for (int k = 0; k < 4; ++k) {
            // Unstaggered, the four alphas are 180, 135, 90 and 45, so the last ring carries the
            // angle passed in. Staggered, all of them start at 0.
            EXPECT_EQ(p->m_elements[k].alpha, r.staggered ? 0 : 45 + 45 * (3 - k)) << k;
            // Staggered rings start at frames 0, -5, -10 and -15, each five frames behind the one
            // before.
            EXPECT_EQ(p->m_elements[k].frame, r.staggered ? -5 * k : 0) << k;
        }
    }
}

TEST_F(CastingCirclesTest, CastingCircleVariantRadiiAndAlphas) {
    CEffectPrim* p = Run(effect_rows::ProcessCastingCircle, *Effect(), 0, Args("y.tga", 25, 22));
    ASSERT_NE(p, nullptr);
    const float radii[4] = {15.0f, 14.0f, 13.0f, 12.0f};
    // The same rule with an angle of 25: 25 + 45 * 3 = 160, then 45 less per ring down to 25.
    const int16_t alphas[4] = {160, 115, 70, 25};
    // A quarter turn per ring from 180, wrapped at 360, so the third ring is at 0.
    const int16_t angles[4] = {180, 270, 0, 90};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(p->m_elements[k].limit, radii[k]);
        EXPECT_EQ(p->m_elements[k].alpha, alphas[k]);
        EXPECT_EQ(p->m_elements[k].heading, angles[k]);
        EXPECT_EQ(p->m_elements[k].faceAngle, 22);
        EXPECT_FLOAT_EQ(p->m_elements[k].radius, 4.1f);
    }
}

TEST_F(CastingCirclesTest, BeginSpellLaysTwoCirclesWithItsSound) {
    CVelEffect* e = Effect();
    Run(effect_rows::ProcessBeginSpell, *e, 0, Args("effect\\ring_red.tga"));
    ASSERT_EQ(e->m_primList.size(), 2u);
    // One call launches both circles and m_prim is left on the last, so these two checks read the
    // circle of angle 25.
    EXPECT_FLOAT_EQ(e->m_prim->m_scale, 10.0f);
    EXPECT_EQ(e->m_prim->m_elements[3].alpha, 25);
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "effect\\EF_BeginSpell.wav");
}

TEST_F(CastingCirclesTest, DelayedBallStartsLate) {
    struct Row {
        int start, variant;
        float scale, speed, seg0;
    };
    // With no listed draws every draw gives 4, which fixes the values that would otherwise be
    // random.
    Script({}, 4);
    for (const Row r : {Row{-28, 0, 1.0f, 15.0f, -5.0f}, Row{-10, 3, 111.0f, 13.0f, -9.0f}}) {
        CEffectPrim* p =
            Run(effect_rows::ProcessDelayedBall, *Effect(), 0, Args("b.bmp", r.start, r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 88);
        EXPECT_FLOAT_EQ(p->m_scale, r.scale) << r.variant;
        // The delay is carried as a negative start frame in the element itself, not in the effect.
        EXPECT_EQ(p->m_elements[0].frame, r.start);
        EXPECT_FLOAT_EQ(p->m_elements[0].radius, r.speed);
        EXPECT_FLOAT_EQ(p->m_elements[0].values[0], r.seg0);
        EXPECT_EQ(p->m_elements[1].state, 0);
    }
}

TEST_F(CastingCirclesTest, ExpandingRingsOnTheirFourFrames) {
    CVelEffect* e = Effect();
    int launched = 0;
    for (int f = 0; f < 6; ++f)
        launched += Run(effect_rows::ProcessExpandingRings, *e, f, Args("r.tga", 2)) != nullptr;
    // Six frames are run but only four launch; the other two return null.
    EXPECT_EQ(launched, 4);
    Script({}, 10);
    CEffectPrim* p = Run(effect_rows::ProcessExpandingRings, *Effect(), 3, Args("r.tga", 2));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 169);
    for (int k = 0; k < 4; ++k) {
        // The bases are 6.5, 7, 7.5 and 8. Even rings start 1 inside and odd ones 1 outside, so
        // the radii are 5.5, 8, 6.5 and 9 while every draw is 10.
        const float base = 6.0f + 0.5f * float(k + 1);
        EXPECT_FLOAT_EQ(p->m_elements[k].pos2.x, base);
        EXPECT_FLOAT_EQ(p->m_elements[k].radius, base + (k % 2 ? 1.0f : -1.0f)) << k;
        EXPECT_FLOAT_EQ(p->m_elements[k].limit, 15.0f + float(k));
    }
}

TEST_F(CastingCirclesTest, ShockPulsesTwiceAndRestart) {
    CVelEffect* e = Effect();
    int launched = 0;
    for (int f = 0; f < 20; ++f)
        launched += Run(effect_rows::ProcessShockPulses, *e, f, Args("s.tga", 0)) != nullptr;
    EXPECT_EQ(launched, 2);
    // m_prim still points at the second of the two pulses, as later frames launched nothing.
    EXPECT_EQ(e->m_prim->m_elements[3].frame, -60);
    EXPECT_EQ(e->m_prim->m_elements[2].alpha, 200);
    // At the endless frame the routine launches again and sets the effect's frame to 0, so its
    // sequence of pulses can start over.
    CEffectPrim* p =
        Run(effect_rows::ProcessShockPulses, *e, effect_frame::kEndlessLifetime, Args("s.tga"));
    EXPECT_NE(p, nullptr);
    EXPECT_EQ(e->m_frame, 0);
    EXPECT_EQ(e->m_lifetime, effect_frame::kEndlessLifetime);
}

TEST_F(CastingCirclesTest, RingStacksAndGroundRingsByVariant) {
    struct Row {
        int variant;
        float radius, scale;
        int16_t dir;
    };
    // Variant 2 alone narrows the stack to 15 and lowers the direction to 70. Variants 0 and 3
    // share 25 and 80 and differ in the scale, which only 3 sets.
    for (const Row r :
         {Row{2, 15.0f, 0.0f, 70}, Row{0, 25.0f, 0.0f, 80}, Row{3, 25.0f, 17.0f, 80}}) {
        CEffectPrim* p = Run(effect_rows::ProcessRingStack, *Effect(), 0, Args("r.tga", r.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 31);
        EXPECT_FLOAT_EQ(p->m_scale, r.scale);
        for (int k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(p->m_elements[k].limit, r.radius);
            EXPECT_FLOAT_EQ(p->m_elements[k].radius, float(k + 1));
            EXPECT_EQ(p->m_elements[k].angle2, r.dir);
            // The variant number itself is stored in each ring, beside the values chosen from it.
            EXPECT_EQ(p->m_elements[k].faceAngle, r.variant);
        }
    }
    struct Ground {
        int variant;
        float radius;
        int16_t hold;
    };
    for (const Ground g :
         {Ground{0, 50.0f, 864}, Ground{1, 16.0f, 1880}, Ground{2, 32.0f, 29999}}) {
        CEffectPrim* p =
            Run(effect_rows::ProcessGroundRing, *Effect(), 0, Args("g.tga", g.variant));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_kind, 64);
        EXPECT_FLOAT_EQ(p->m_elements[0].limit, g.radius);
        // The hold is picked by the variant and kept in 16 bits, so values must stay at or below
        // 32767.
        EXPECT_EQ(p->m_elements[0].faceAngle, g.hold);
        EXPECT_FLOAT_EQ(p->m_elements[0].values[3], float(g.variant));
    }
}

TEST_F(CastingCirclesTest, FourHealAndSpinRings) {
    CEffectPrim* p = Run(effect_rows::ProcessFourRings, *Effect(), 0, Args("r.tga"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 24);
    EXPECT_FLOAT_EQ(p->m_elements[3].limit, 37.0f);
    EXPECT_FLOAT_EQ(p->m_elements[3].radius, 7.7f);
    EXPECT_EQ(p->m_elements[1].heading, 270);

    p = Run(effect_rows::ProcessHealRings, *Effect(), 0, {});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 62);
    EXPECT_EQ(p->m_elements[3].angle, 30);
    EXPECT_FLOAT_EQ(p->m_elements[2].values[20], 2.0f);
    // Nothing was cleared since the four rings ran, so the single sound also shows that they made
    // none.
    ASSERT_EQ(Heard().size(), 1u);
    EXPECT_EQ(Heard()[0].name, "_heal_effect.wav");

    // The order of the draws matters: the first becomes the heading, the second the alpha.
    Script({123, 45});
    p = Run(effect_rows::ProcessSpinRing, *Effect(), 0, Args("r.tga", 14));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_kind, 36);
    EXPECT_FLOAT_EQ(p->m_scale, 14.0f);
    EXPECT_EQ(p->m_elements[0].heading, 123);
    EXPECT_EQ(p->m_elements[0].alpha, 45);
    EXPECT_EQ(p->m_elements[1].state, 0);
}

} // namespace
