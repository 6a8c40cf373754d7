// Breathing ring walls and blade rings: multi-step runs of their updates and what their draws
// file (camera angles 0).
#include <gtest/gtest.h>

#include <cmath>

#include "support/prim_quad_test.h"

namespace {

using BreathingWallsTest = PrimQuadTest;

// Reads vertex 0 only, so a colour check says nothing about the other corners. The mask drops the
// alpha byte, which the tests compare separately.
uint32_t Rgb(const PrimPoly& p) {
    return p.vertices[0].diffuse & 0xFFFFFF;
}
uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

// Calls the update directly and ignores its result, so a step is neither held back by the frame
// gate in OnProcess nor cut short when an update reports its end.
void Steps(CEffectPrim* prim, bool (CEffectPrim::*update)(), int n) {
    for (int i = 0; i < n; ++i)
        (prim->*update)();
}

// Puts element 0 into a known state. The lifetime of 1000 keeps a wall far from its end, and tests
// that need the end nearby overwrite it afterwards. Frame, heading and values stay as Make left
// them, so a test that depends on those sets them itself.
CEffectPrim* Wall(CEffectPrim* prim, float radius, int alpha) {
    prim->m_lifetime = 1000;
    PrimElement& e = prim->m_elements[0];
    e.radius = radius;
    e.alpha = int16_t(alpha);
    e.angle = 360;
    e.angle2 = 74;
    e.limit = 10;
    return prim;
}

// Eight steps show the growth: 0.07 of radius, 10 of alpha and one degree less of angle2 per step,
// which gives 0.56, 80 and 74 - 8 = 66. The walls then run until alpha is back at 0, where a
// restart puts radius and angle2 back to their starting values.
TEST_F(BreathingWallsTest, RingsGrowFadeAndRestartUnlessNearTheirEnd) {
    struct Case {
        int kind;
        bool (CEffectPrim::*update)();
        float start, restart;
        int lifetime;
        bool restarts;
    } cases[] = {
        {144, &CEffectPrim::UpdateBreathingWall, 3.37f, 3.37f, 1000, true},
        {144, &CEffectPrim::UpdateBreathingWall, 3.37f, 3.37f, 60, false},
        {139, &CEffectPrim::UpdateCyclingWall, 3.37f, 3.37f, 1000, true},
        {158, &CEffectPrim::UpdateSunkenWall, 2.87f, 2.87f, 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CEffectPrim* prim = Wall(Make(c.kind), c.start, 0);
        // Has to follow Wall, which sets 1000. At 60 the kind 144 wall no longer restarts, while
        // the kind 158 wall still does.
        prim->m_lifetime = c.lifetime;
        PrimElement& e = prim->m_elements[0];
        Steps(prim, c.update, 8);
        EXPECT_NEAR(e.radius, c.start + 0.56f, 1e-4);
        EXPECT_EQ(e.alpha, 80);
        EXPECT_EQ(e.angle2, 66);
        // Past the threshold it loses 3 per step until it starts over.
        int steps = 8;
        // The bound of 200 turns a wall that never fades into a failed assertion instead of an
        // endless loop. The count starts at 8 for the steps already taken.
        while (e.alpha > 0 && steps < 200) {
            (prim->*c.update)();
            ++steps;
        }
        ASSERT_LT(steps, 200);
        if (c.restarts) {
            EXPECT_FLOAT_EQ(e.radius, c.restart);
            EXPECT_EQ(e.angle2, 74);
        } else {
            // Without a restart the radius keeps what it gained: the first eight steps alone bring
            // it to 3.37 + 0.56 = 3.93.
            EXPECT_GT(e.radius, 3.9f);
        }
    }
    // The half-speed variant brightens by 5 and restarts flatter.
    CEffectPrim* slow = Wall(Make(139), 3.37f, 0);
    PrimElement& e = slow->m_elements[0];
    // This value of faceAngle selects the slower variant, so the same eight steps give 8 x 5 = 40
    // where the cases above reach 80.
    e.faceAngle = 22;
    Steps(slow, &CEffectPrim::UpdateCyclingWall, 8);
    EXPECT_EQ(e.alpha, 40);
    while (e.alpha > 0)
        slow->UpdateCyclingWall();
    EXPECT_EQ(e.angle2, 64);
}

// One update writes the heights of the ring's points, and three of them are sampled: both ends and
// the middle. The ends stay at the limit of 10, while the middle swings by 3 either way, or by
// only 1.5 for kind 158.
TEST_F(BreathingWallsTest, BreathingProfileByElementAndKind) {
    struct Case {
        int kind;
        bool (CEffectPrim::*update)();
        int element, frame;
        float first, middle;
    } cases[] = {
        {149, &CEffectPrim::UpdateSpinningWall, 0, 90, 10.0f, 13.0f},
        {158, &CEffectPrim::UpdateSunkenWall, 0, 90, 10.0f, 11.5f},
        // Phase (2 x 45 + 180) mod 360 = 270.
        {149, &CEffectPrim::UpdateSpinningWall, 2, 45, 10.0f, 7.0f},
        {144, &CEffectPrim::UpdateBreathingWall, 1, 360, 10.0f, 13.0f},
    };
    for (const Case& c : cases) {
        // Joins both numbers into one label: kind 149 with element 2 reads 1492.
        SCOPED_TRACE(c.kind * 10 + c.element);
        CEffectPrim* prim = Wall(Make(c.kind), 3.0f, 0);
        // Switched off before the tested element is switched on, so that only one element is live.
        // The order matters when the tested element is element 0 itself.
        prim->m_elements[0].state = 0;
        PrimElement& e = prim->m_elements[c.element];
        e.state = 1;
        e.limit = 10;
        e.radius = 3.0f;
        e.angle2 = 74;
        // The update counts the frame before it uses it, so one less is stored here and the
        // profile is made for c.frame.
        e.frame = c.frame - 1;
        (prim->*c.update)();
        EXPECT_NEAR(e.values[0], c.first, 1e-4);
        EXPECT_NEAR(e.values[10], c.middle, 1e-4);
        // Point 20 closes a full ring on point 0, so the two heights must agree or the wall would
        // show a step at the seam.
        EXPECT_NEAR(e.values[20], c.first, 1e-4);
    }
}

// m_scale carries the colour choice as a number, set when the frame reaches 100, 125, 150 or 175.
// Frame 160 lies between two marks and ends at 1.
TEST_F(BreathingWallsTest, CyclingWallChangesItsColourEveryQuarter) {
    struct Case {
        int frame;
        float scale;
    } cases[] = {{100, 4.0f}, {125, 6.0f}, {150, 7.0f}, {175, 8.0f}, {160, 1.0f}};
    for (const Case& c : cases) {
        // Made anew for each case, so a scale set by the previous case cannot pass for this one's
        // result.
        CEffectPrim* prim = Wall(Make(139), 3.0f, 0);
        prim->m_elements[0].frame = c.frame - 1;
        prim->UpdateCyclingWall();
        EXPECT_FLOAT_EQ(prim->m_scale, c.scale) << c.frame;
    }
}

// Heading moves 3 per step and wraps: 358 + 3 = 361 becomes 1. Alpha climbs 95, 98 and then stops
// at 100 instead of 101.
TEST_F(BreathingWallsTest, SpinningWallTurnsAndFadesAtBothEnds) {
    CEffectPrim* prim = Wall(Make(149), 3.0f, 95);
    prim->m_lifetime = 100;
    PrimElement& e = prim->m_elements[0];
    e.heading = 358;
    prim->UpdateSpinningWall();
    EXPECT_EQ(e.heading, 1);
    EXPECT_EQ(e.alpha, 98);
    prim->UpdateSpinningWall();
    EXPECT_EQ(e.alpha, 100);
    // The next step runs frame 55, which is already in the closing fade of a lifetime of 100:
    // alpha drops by 2, and 1 - 2 is held at 0.
    e.frame = 54;
    prim->UpdateSpinningWall();
    EXPECT_EQ(e.alpha, 98);
    e.alpha = 1;
    prim->UpdateSpinningWall();
    EXPECT_EQ(e.alpha, 0);
}

// Follows one element through a burst: rise, fade, a smaller restart and the end. The steps build
// on each other, so an expected value depends on the lines before it.
TEST_F(BreathingWallsTest, DriftWallRisesPulsesShrinksAndEnds) {
    CEffectPrim* prim = Wall(Make(146), 10.0f, 0);
    PrimElement& e = prim->m_elements[0];
    e.heading = 15;
    e.angle2 = 80;
    e.frame = 4;
    prim->UpdateDriftWall();
    // Frame 5: the wall stands at sin 30 of its height, lower at both ends.
    EXPECT_NEAR(e.values[10], 5.0f, 1e-4);
    // The ends slope down from the middle height of 5: the first point is 3 lower and the fourth
    // is 1.5 lower.
    EXPECT_NEAR(e.values[0], 2.0f, 1e-4);
    EXPECT_NEAR(e.values[3], 3.5f, 1e-4);
    EXPECT_EQ(e.alpha, 25);
    EXPECT_NEAR(e.pos2.x, 1.0f, 1e-5); // one unit along heading - 15
    EXPECT_NEAR(e.pos2.z, 0.0f, 1e-5);
    // Jumps to frame 20, where the middle has reached the full limit of 10. From here alpha loses
    // 10 per step: 25, 15, 5, and the step after that restarts the burst.
    e.frame = 19;
    prim->UpdateDriftWall();
    EXPECT_FLOAT_EQ(e.values[10], 10.0f);
    EXPECT_EQ(e.alpha, 15);
    prim->UpdateDriftWall();
    EXPECT_EQ(e.alpha, 5);
    prim->UpdateDriftWall();
    // The burst starts again, smaller and flatter, and is not drawn until the next step.
    EXPECT_EQ(e.frame, 0);
    EXPECT_EQ(e.alpha, 0);
    EXPECT_EQ(e.angle2, 60);
    EXPECT_FLOAT_EQ(e.radius, 9.6f);
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(Draw(prim), 0u);
    prim->UpdateDriftWall();
    EXPECT_GT(Draw(prim), 0u);
    // Sets up the last burst by hand. A restart takes 20 off angle2, and the one that brings it
    // from 60 to 40 also switches the element off.
    e.frame = 30;
    e.alpha = 0;
    e.angle2 = 60;
    prim->UpdateDriftWall();
    EXPECT_EQ(e.angle2, 40);
    EXPECT_EQ(e.state, 0);
}

// Each case is a single update at one frame. The factor 0.66913062 is the sine of 42 degrees, part
// of the way up, and by frame 116 the blades stand at the full limit. While sinking, a step takes
// 5 from the limit and 15 from alpha: 10 becomes 5 and 200 becomes 185.
TEST_F(BreathingWallsTest, BladeRingRisesHoldsAndSinks) {
    struct Case {
        int frame;
        float height;
        int alpha;
        float limit;
    } cases[] = {{50, 0.0f, 200, 10.0f},
                 {107, 10.0f * 0.66913062f, 200, 10.0f},
                 {116, 10.0f, 200, 10.0f},
                 {125, 5.0f, 185, 5.0f},
                 {200, 0.0f, 185, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        CEffectPrim* prim = Make(137);
        PrimElement& e = prim->m_elements[0];
        // A limit of 3 is less than the 5 a sinking step takes, so this case shows that the limit
        // stops at 0 and does not go negative.
        e.limit = c.frame == 200 ? 3.0f : 10.0f;
        e.frame = c.frame - 1;
        e.heading = 359;
        prim->UpdateBladeRing();
        EXPECT_EQ(e.heading, 0);
        EXPECT_NEAR(e.values[0], c.height, 1e-4);
        EXPECT_NEAR(e.values[20], c.height, 1e-4);
        EXPECT_EQ(e.alpha, c.alpha);
        EXPECT_FLOAT_EQ(e.limit, c.limit);
    }
}

TEST_F(BreathingWallsTest, BladeRingsDrawEightBladesAroundTheirCentre) {
    CEffectPrim* prim = Make(137);
    prim->m_scale = 5.0f;
    PrimElement& e = prim->m_elements[0];
    e.angle = 360;
    e.heading = 10;
    e.angle2 = 90;
    e.pos = {1, 0, 0};
    e.vel2 = {0, 0, 2};
    for (float& v : e.values)
        v = 4;
    ASSERT_EQ(Draw(prim), 16u);
    // The base position at z 100 plus pos.x of 1 and vel2.z of 2: both vectors shift the centre of
    // the rings.
    const Vector3d centre = {1, 0, 102};
    // Heights are given as positive numbers and negated, because up is negative y. The angle is a
    // table index, so callers reduce it to below 360 first.
    const auto on = [&](float r, int a, float up) {
        return Vector3d{centre.x + r * g_cosTable[a], -up, centre.z + r * g_sinTable[a]};
    };
    // Ring 1: dim red alpha-blended blades from the heading in quarter turns.
    for (int blade = 0; blade < 4; ++blade) {
        // A blade files two triangles, so blade n starts at record 2n. The inner ring fills
        // records 0 to 7 and the outer ring 8 to 15.
        const PrimPoly& p = prim->m_polys[2 * blade];
        ExpectAt(p.vertices[0], on(10, (10 + 90 * blade) % 360, 0));
        ExpectAt(p.vertices[1], on(10, (100 + 90 * blade) % 360, 0));
        // With angle2 at 90 the blade stands upright, so its top has the same radius as its foot
        // and is only 4 higher.
        ExpectAt(p.vertices[2], on(10, (100 + 90 * blade) % 360, 4));
        EXPECT_EQ(Rgb(p), 0xFF0A0Au);
        EXPECT_EQ(Alpha(p), 40u);
        EXPECT_EQ(p.destBlend, 6);
    }
    // Ring 2: half as wide again, from heading + 45, closing on its first point.
    ExpectAt(prim->m_polys[8].vertices[0], on(15, 55, 0));
    ExpectAt(prim->m_polys[14].vertices[1], on(15, 55, 0));
    EXPECT_EQ(Alpha(prim->m_polys[8]), 200u);
    // A span that gives no step draws nothing; so does a negative one.
    for (int span : {3, -360}) {
        e.angle = int16_t(span);
        EXPECT_EQ(Draw(prim), 0u) << span;
    }
}

// The limit does more than set a height: 6.001 and 24.001 also raise the foot by 2 and 1, so these
// values must stay exact. Kind 158 has its foot 5 lower instead.
TEST_F(BreathingWallsTest, WallsOfTwentySegmentsPlaceTheirPoints) {
    struct Case {
        int kind;
        float limit, footY;
    } cases[] = {
        {144, 6.001f, -2.0f}, {144, 24.001f, -1.0f}, {144, 10.0f, 0.0f}, {158, 10.0f, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CEffectPrim* prim = Wall(Make(c.kind), 10.0f, 200);
        PrimElement& e = prim->m_elements[0];
        e.limit = c.limit;
        e.angle2 = 90;
        e.frame = 1;
        for (float& v : e.values)
            v = 4;
        ASSERT_EQ(Draw(prim), 40u);
        ExpectAt(prim->m_polys[0].vertices[0], {10, c.footY, 100});
        // Twenty segments over 360 degrees are 18 degrees each, so the top of the second point
        // lies at table entry 18, 4 above the foot.
        ExpectAt(prim->m_polys[0].vertices[2],
                 {10 * g_cosTable[18], c.footY - 4, 100 + 10 * g_sinTable[18]});
        // A span of 19 leaves less than one whole degree for each of the 20 segments, and nothing
        // is drawn.
        e.angle = 19;
        EXPECT_EQ(Draw(prim), 0u);
    }
    // The sunken wall waits for its first frame.
    CEffectPrim* sunken = Wall(Make(158), 10.0f, 200);
    EXPECT_EQ(Draw(sunken), 0u);
}

// The wall is shifted against pos2, the top by all of it and the foot by three quarters: with {4,
// 0, 8} the top moves by 4 and 8 and the foot by 3 and 6. That difference is the lean.
TEST_F(BreathingWallsTest, DriftWallLeansWithTheFirstElementsDrift) {
    CEffectPrim* prim = Wall(Make(146), 10.0f, 200);
    PrimElement& e = prim->m_elements[0];
    e.angle = 315;
    e.angle2 = 90;
    e.frame = 1;
    e.pos2 = {4, 0, 8};
    // The draw takes its scale from here, as the check of m_scale at the end shows.
    e.vel2.x = 5.0f;
    for (float& v : e.values)
        v = 4;
    // 22 points at 15-degree steps: 21 segments.
    ASSERT_EQ(Draw(prim), 42u);
    ExpectAt(prim->m_polys[0].vertices[0], {10 - 3, 0, 100 - 6});
    ExpectAt(prim->m_polys[0].vertices[2],
             {10 * g_cosTable[15] - 4, -4, 100 + 10 * g_sinTable[15] - 8});
    EXPECT_FLOAT_EQ(prim->m_scale, 5.0f);
    EXPECT_EQ(Rgb(prim->m_polys[0]), 0xFFFFFFu);
}

// faceAngle picks the layers. Variants 3, 4 and -4 draw base and glow, 2 x 20 segments x 2
// triangles = 80 records; 9 and 11 draw only the base and 10 only the glow, 40 each.
TEST_F(BreathingWallsTest, DoubleWallDrawsABaseAndAGlowByVariant) {
    struct Case {
        int variant;
        size_t records;
        uint32_t glowRgb;
        uint32_t glowAlpha;
    } cases[] = {{3, 80, 0xFF0000, 255},  {-4, 80, 0x0000FF, 255}, {4, 80, 0x00FF00, 200},
                 {10, 40, 0xFF6464, 255}, {9, 40, 0, 0},           {11, 40, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        CEffectPrim* prim = Wall(Make(149), 10.0f, 100);
        PrimElement& e = prim->m_elements[0];
        e.faceAngle = int16_t(c.variant);
        e.angle2 = 90;
        e.heading = 90; // one unit wider as it turns
        for (float& v : e.values)
            v = 4;
        ASSERT_EQ(Draw(prim), c.records);
        const PrimPoly& first = prim->m_polys[0];
        // A heading of 90 puts the first point on the z axis and widens the radius from 10 to 11.
        ExpectAt(first.vertices[0], {0, 0, 100 + 11});
        if (c.variant == 10) {
            EXPECT_EQ(Rgb(first), c.glowRgb);
            EXPECT_EQ(Alpha(first), c.glowAlpha);
            continue;
        }
        EXPECT_EQ(Rgb(first), 0xFFFFFFu);
        EXPECT_EQ(Alpha(first), 100u);
        EXPECT_EQ(first.destBlend, 6);
        if (c.records == 80) {
            // Record 2 is already glow: the two layers alternate segment by segment, so they are
            // not filed one whole wall after the other.
            EXPECT_EQ(Rgb(prim->m_polys[2]), c.glowRgb);
            EXPECT_EQ(Alpha(prim->m_polys[2]), c.glowAlpha);
            EXPECT_EQ(prim->m_polys[2].destBlend, 2);
        }
    }
}

// Kind 144 and plain kind 149 take the frame modulo the texture count: 4 gives 1 and 5 gives 2.
// Variant 10 changes more slowly, with frame 5 at texture 1 and frame 9 back at 0.
TEST_F(BreathingWallsTest, WallTexturesFollowTheElementFrame) {
    CTexture textures[3] = {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
    struct Case {
        int kind, variant, frame, texture;
    } cases[] = {{144, 0, 4, 1}, {149, 0, 5, 2}, {149, 10, 5, 1}, {149, 10, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.frame);
        CEffectPrim* prim = Wall(Make(c.kind), 10.0f, 100);
        prim->m_frameCount = 3;
        // The primitive owns only this array of pointers. The textures belong to the test and have
        // to stay alive while it draws. The array length must match m_frameCount.
        prim->m_textures = std::make_unique<CTexture*[]>(3);
        for (int i = 0; i < 3; ++i)
            prim->m_textures[i] = &textures[i];
        PrimElement& e = prim->m_elements[0];
        e.faceAngle = int16_t(c.variant);
        e.frame = c.frame;
        for (float& v : e.values)
            v = 4;
        ASSERT_GT(Draw(prim), 0u);
        EXPECT_EQ(prim->m_polys[0].texture, &textures[c.texture]);
    }
}

} // namespace
