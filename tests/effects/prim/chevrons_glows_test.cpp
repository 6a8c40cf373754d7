// Swirling streaks, hovering flickers, anchored glows, flat chevrons and turning pulse squares:
// their steps and what their draws file.
#include <gtest/gtest.h>

#include <vector>

#include "support/prim_scripted_test.h"

namespace {

// Adds nothing to its base, but gives the suite its name. The scripted base matters to the flicker
// test, which feeds the draw its numbers.
class ChevronsGlowsTest : public PrimScriptedTest {
protected:
};

uint32_t Rgb(const PrimPoly& p) {
    return p.vertices[0].diffuse & 0xFFFFFF;
}
uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

// The limit is strict: 11.9 starts the spin and 12.0 does not. The update that enters state 1 also
// takes its first spinning step, so angle2 is already 9 on, alpha 2 lower and radius 0.1 smaller
// than in the case that stays outside.
TEST_F(ChevronsGlowsTest, StreakSpinsInsideTwelveUnitsThenCircles) {
    struct Case {
        float distance;
        int state;
    } cases[] = {{11.9f, 1}, {12.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        CEffectPrim* prim = Make(159);
        PrimElement& e = prim->m_elements[0];
        e.pos = {c.distance, 0, 0};
        e.angle2 = 0;
        prim->UpdateSwirlingStreaks();
        EXPECT_EQ(e.modes[0], c.state);
        EXPECT_EQ(e.angle2, c.state ? 9 : 0);
        EXPECT_EQ(e.alpha, c.state ? 203 : 205);
        EXPECT_FLOAT_EQ(e.radius, c.state ? 9.9f : 10.0f);
    }
    // The tenth spinning step also takes the first circling step.
    CEffectPrim* prim = Make(159);
    PrimElement& e = prim->m_elements[0];
    e.modes[0] = 1;
    // Nine spinning steps are already counted, so the next update is the tenth and moves on to
    // state 2.
    e.modes[1] = 9;
    e.frame = 40;
    e.angle2 = 100;
    e.heading = 10;
    prim->UpdateSwirlingStreaks();
    EXPECT_EQ(e.modes[0], 2);
    // The spin adds 9 and the circling step in the same update takes 3 back: 100, 109, 106.
    EXPECT_EQ(e.angle2, 106);
    EXPECT_EQ(e.heading, 11);
    EXPECT_EQ(e.alpha, 198);
    // Circling fades only after frame 300.
    prim->UpdateSwirlingStreaks();
    EXPECT_EQ(e.alpha, 198);
    // The next update passes frame 300, and from there circling costs one alpha per step.
    e.frame = 300;
    prim->UpdateSwirlingStreaks();
    EXPECT_EQ(e.alpha, 197);
}

TEST_F(ChevronsGlowsTest, StreakFliesAgainstItsTiltedDirection) {
    CEffectPrim* prim = Make(159);
    PrimElement& e = prim->m_elements[0];
    // Far outside the twelve units, so both updates fly straight and neither starts the spin.
    e.pos = {50, 0, 0};
    // The distance flown per step. With heading 90 and angle2 at 0 all of it goes into y; with
    // angle2 at 90 it goes into z. Both come out negative because the streak moves against its
    // direction.
    e.values[1] = 2.0f;
    e.angle2 = 0;
    e.heading = 90;
    prim->UpdateSwirlingStreaks();
    EXPECT_NEAR(e.pos.x, 50.0f, 1e-5);
    EXPECT_NEAR(e.pos.y, -2.0f, 1e-5);
    e.angle2 = 90;
    prim->UpdateSwirlingStreaks();
    EXPECT_NEAR(e.pos.z, -2.0f, 1e-5);
}

// Needle and glow are one quad each, filed in that order, hence records 0 and 2. Scheme 4 has no
// colours here and files nothing, so its records are not looked at.
TEST_F(ChevronsGlowsTest, StreakNeedleAndGlowByScheme) {
    struct Case {
        int scheme;
        size_t records;
        uint32_t needle, glow;
    } cases[] = {{0, 4, 0x00FAFA, 0xFA0000}, {3, 4, 0xC8C8FF, 0x0505FF}, {4, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        CEffectPrim* prim = Make(159);
        PrimElement& e = prim->m_elements[0];
        e.modes[2] = uint8_t(c.scheme);
        e.angle2 = 90;
        e.pos = {1, 0, 0};
        ASSERT_EQ(Draw(prim), c.records);
        if (!c.records)
            continue;
        EXPECT_EQ(Rgb(prim->m_polys[0]), c.needle);
        EXPECT_EQ(Rgb(prim->m_polys[2]), c.glow);
        // Across the full diameter along the flight direction.
        ExpectAt(prim->m_polys[0].vertices[0],
                 {1 + 10 * g_cosTable[88], 0, 100 + 10 * g_sinTable[88]});
        ExpectAt(prim->m_polys[0].vertices[2],
                 {1 + 10 * g_cosTable[268], 0, 100 + 10 * g_sinTable[268]});
    }
}

// First the update, which follows the owner's x and wraps its turn: 357 + 5 = 362 becomes 2. Then
// the draw, with position and angles overwritten so that the corners can be computed by hand.
TEST_F(ChevronsGlowsTest, FlickerHoversAndDrawsJaggedCornersWithGlowCopies) {
    CEffectPrim* prim = Make(156);
    m_world.m_owner->m_pos = {3, -1, 50};
    PrimElement& e = prim->m_elements[0];
    e.heading = 89;
    e.values[8] = 357.0f;
    prim->UpdateHoveringFlicker();
    EXPECT_FLOAT_EQ(e.values[8], 2.0f);
    EXPECT_FLOAT_EQ(e.vel.y, -7.0f);
    EXPECT_FLOAT_EQ(e.pos.y, 3.0f - 7.0f);
    EXPECT_FLOAT_EQ(e.pos.x, 3.0f);
    e.pos = {0, 0, 100};
    e.faceAngle = prim->m_elements[1].faceAngle = 0; // no camera turn
    // Past a full turn on purpose: the draw itself puts such a value back to 0, without keeping
    // the remainder.
    e.values[8] = 400.0f;
    e.angle = 0;
    e.modes[1] = 1;
    // Fixes the three numbers that the draw asks for, which makes the jagged corners repeatable.
    // The Drawn check fails if a change makes the draw ask for more or fewer.
    Script({5, 0, 15});
    // Five quads: the main one and four glow copies.
    ASSERT_EQ(Draw(prim), 10u);
    EXPECT_EQ(Drawn(), 3u);
    EXPECT_FLOAT_EQ(e.values[8], 0.0f);
    // Corners at 0, 90, 175 and 275 degrees; drawn (B, A, D, C).
    const PrimPoly& main = prim->m_polys[0];
    ExpectAt(main.vertices[0], {10 * g_cosTable[90], 0, 100 + 10 * g_sinTable[90]});
    ExpectAt(main.vertices[1], {10, 0, 100});
    ExpectAt(main.vertices[2], {10 * g_cosTable[275], 0, 100 + 10 * g_sinTable[275]});
    EXPECT_EQ(Rgb(main), 0xFFFFFFu);
    EXPECT_EQ(main.destBlend, 6);
    const PrimPoly& glow = prim->m_polys[2];
    // The first copy is moved 0.2 along +x. The last one, at record 8, is moved 0.2 along -z.
    ExpectAt(glow.vertices[1], {10.2f, 0, 100});
    EXPECT_EQ(Alpha(glow), 100u);
    EXPECT_EQ(Rgb(glow), 0x0505FFu);
    ExpectAt(prim->m_polys[8].vertices[1], {10, 0, 99.8f});
}

// Mode 31 gains 8 per frame, 29 x 8 = 232, and stays there. Mode 0 has reached its ceiling of 60
// by frame 20. Running each mode beyond that point shows that alpha is capped.
TEST_F(ChevronsGlowsTest, AnchoredGlowFadesInFastOrSlow) {
    struct Case {
        int mode;
        int frames;
        int alpha;
    } cases[] = {{0, 20, 60}, {0, 40, 60}, {31, 29, 232}, {31, 40, 232}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 100 + c.frames);
        CEffectPrim* prim = Make(160);
        PrimElement& e = prim->m_elements[0];
        e.alpha = 0;
        e.modes[4] = uint8_t(c.mode);
        e.vel.y = -9.0f;
        for (int i = 0; i < c.frames; ++i)
            prim->UpdateAnchoredGlow();
        EXPECT_EQ(e.alpha, c.alpha);
        // The height is set from vel.y at each update and not added up; otherwise 40 updates would
        // give -360.
        EXPECT_FLOAT_EQ(e.pos.y, -9.0f);
        EXPECT_FLOAT_EQ(e.values[8], float(c.frames));
    }
}

// The scheme decides both the colours and the number of quads: one for 21, two for 0 and 19, four
// for 20. Schemes 22 and 200 draw nothing.
TEST_F(ChevronsGlowsTest, AnchoredRectQuadsBySchemeHangFromThePoint) {
    struct Case {
        int scheme;
        size_t records;
        uint32_t first, last;
    } cases[] = {{0, 4, 0xFFFFFF, 0xFFFFFF},
                 {19, 4, 0xCDFFCD, 0x69FF69},
                 {20, 8, 0xFF0505, 0xFF9B9B},
                 {21, 2, 0xE1FFE1, 0xE1FFE1},
                 {22, 0, 0, 0},
                 {200, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        CEffectPrim* prim = Make(160);
        PrimElement& e = prim->m_elements[0];
        e.modes[2] = uint8_t(c.scheme);
        e.angle = 90;
        e.pos = {0, 0, 100};
        ASSERT_EQ(Draw(prim), c.records);
        if (!c.records)
            continue;
        EXPECT_EQ(Rgb(prim->m_polys[0]), c.first);
        // The last quad starts two records before the end. With scheme 21 that is record 0 again,
        // so first and last colour are the same.
        EXPECT_EQ(Rgb(prim->m_polys[c.records - 2]), c.last);
    }
    // A square from 90 degrees: its corner at +z is lifted to the point, the rest below it.
    CEffectPrim* prim = Make(160);
    PrimElement& e = prim->m_elements[0];
    e.angle = 90;
    e.pos = {0, 0, 100};
    Draw(prim);
    ExpectAt(prim->m_polys[0].vertices[0], {0, 0, 100});
    // The opposite corner hangs a full diameter of 20 below the anchor point, with x and y
    // unchanged.
    ExpectAt(prim->m_polys[0].vertices[2], {0, 0, 80});
    // Shape 3.0 collapses every corner onto one point.
    e.values[10] = 3.0f;
    Draw(prim);
    ExpectAt(prim->m_polys[0].vertices[1], {0, 0, 100});
}

// Fifteen steps of 13 give 195, the next five hold it, and step 21 starts a fade of 3 per step.
// From 2 the fade would pass zero, so alpha is set to 0 and the element is switched off.
TEST_F(ChevronsGlowsTest, ChevronFadesInHoldsAndFadesOut) {
    CEffectPrim* prim = Make(154);
    PrimElement& e = prim->m_elements[0];
    e.alpha = 0;
    for (int i = 0; i < 15; ++i)
        prim->UpdateFlatChevron();
    EXPECT_EQ(e.alpha, 195);
    for (int i = 0; i < 5; ++i)
        prim->UpdateFlatChevron();
    EXPECT_EQ(e.alpha, 195);
    prim->UpdateFlatChevron();
    EXPECT_EQ(e.alpha, 192);
    e.alpha = 2;
    prim->UpdateFlatChevron();
    EXPECT_EQ(e.state, 0);
    EXPECT_EQ(e.alpha, 0);
}

// The faint quad is filed before the strong one of the same blade, and the two differ in blending
// as well as colour. Types other than 1 and 2 are represented by 0, with a blue strong blade.
TEST_F(ChevronsGlowsTest, ChevronBladesFaintThenColoured) {
    struct Case {
        int type;
        uint32_t faint, strong;
    } cases[] = {{1, 0xFF59B6, 0xFF1919}, {2, 0xFFFFFF, 0xFFFFFF}, {0, 0xFFFFFF, 0x1919FF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEffectPrim* prim = Make(154);
        PrimElement& e = prim->m_elements[0];
        e.modes[0] = uint8_t(c.type);
        // So small that the faint quad's reduced alpha comes out as 0 in whole numbers, while the
        // strong quad keeps the full 3.
        e.alpha = 3;
        e.angle2 = 25;
        // Length of the blade, seen as x 20 at the tip. The limit of 4 is its half width, which
        // puts the side corner at z 100 - 4 = 96.
        e.values[0] = 20;
        e.limit = 4;
        ASSERT_EQ(Draw(prim), 8u);
        EXPECT_EQ(Alpha(prim->m_polys[0]), 0u);
        EXPECT_EQ(Alpha(prim->m_polys[2]), 3u);
        EXPECT_EQ(Rgb(prim->m_polys[0]), c.faint);
        EXPECT_EQ(Rgb(prim->m_polys[2]), c.strong);
        EXPECT_EQ(prim->m_polys[0].destBlend, 6);
        EXPECT_EQ(prim->m_polys[2].destBlend, 2);
        // Blade 1 at angle 0: corners (C, S, K, C), tip K at distance 20, its side 4 aside.
        const PrimPoly& p = prim->m_polys[0];
        EXPECT_EQ(p.vertices[0].rhw, 1.0f);
        ExpectAt(p.vertices[0], {0, -6, 100});
        ExpectAt(p.vertices[1], {20, -6, 96});
        ExpectAt(p.vertices[2], {20, -6, 100});
    }
}

// Element 0 is stepped although its state is 0: its angle goes from 358 to 361 and wraps to 1, and
// its alpha falls. Element 1 keeps its alpha in this step, and the frame of element 2 is not
// counted.
TEST_F(ChevronsGlowsTest, TurningPulseSquaresFadeTheirFirstTwoElements) {
    CEffectPrim* prim = Make(161);
    prim->m_lifetime = 30;
    prim->m_elements[0].state = 0;
    prim->m_elements[1].alpha = 100;
    prim->m_elements[2].alpha = 100;
    prim->m_elements[0].frame = 5;
    prim->m_elements[0].angle2 = 358;
    prim->UpdateTurningPulseSquares();
    EXPECT_EQ(prim->m_elements[0].angle2, 1);
    EXPECT_EQ(prim->m_elements[0].alpha, 192);
    EXPECT_EQ(prim->m_elements[1].alpha, 100);
    EXPECT_EQ(prim->m_elements[2].frame, 0);
}

} // namespace
