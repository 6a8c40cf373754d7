// What the tube, prism and funnel draws file: quads per shape, the beam's growth, radii, alphas.
#include <gtest/gtest.h>

#include "effects/prim/prim_world.h"
#include "render/math/vector_angle.h"
#include "support/prim_quad_test.h"

namespace {

uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

class TubesPrismsTest : public PrimQuadTest {
protected:
    // A beam from (0, 0, 100) to (20, 0, 100).
    CEffectPrim* Beam(int frame, float type) {
        CEffectPrim* prim = Make(38);
        PrimElement& e = prim->m_elements[0];
        e.alpha = 100;
        // limit is the radius of the circles, and pos2 and vel2 hold the two end points; vel2 is a
        // position here, not a speed.
        e.limit = 2;
        e.frame = frame;
        e.values[4] = type;
        e.pos2 = {0, 0, 100};
        e.vel2 = {20, 0, 100};
        return prim;
    }
};

TEST_F(TubesPrismsTest, BeamGrowsToItsEndInFifteenSteps) {
    struct Case {
        int frame;
        float endX;
    } cases[] = {{0, 0.0f}, {5, 10.0f}, {15, 20.0f}, {40, 20.0f}};
    // The far end follows a sine, not a straight line: frame 5 fits 20 * sin(30) = 10, half the
    // length after a third of the time, and frame 15 fits 20 * sin(90) = 20. After that the length
    // holds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        CEffectPrim* prim = Beam(c.frame, 0);
        ASSERT_EQ(Draw(prim), 40u);
        // The second corner of the first quad is on the start circle at 36 degrees, the third
        // on the far circle.
        const int f = WrapDegree(VectorAngle(-20, 0) + 90);
        const Vector3d o = {2 * g_cosTable[36] * g_cosTable[f], 2 * g_sinTable[36],
                            2 * g_cosTable[36] * g_sinTable[f]};
        ExpectAt(prim->m_polys[0].vertices[1], {o.x, o.y, 100 + o.z});
        ExpectAt(prim->m_polys[0].vertices[2], {c.endX + o.x, o.y, 100 + o.z});
    }
}

TEST_F(TubesPrismsTest, BeamPassesByColourType) {
    struct Case {
        float type;
        int alpha;
        uint32_t alpha0, alpha1, rgb0, rgb1;
        int dest;
    } cases[] = {{0, 100, 100, 200, 0xFFFF00, 0x0000FF, 2},
                 {2, 100, 100, 200, 0x006496, 0xFF3200, 2},
                 {3, 100, 100, 200, 0xFF59B6, 0xFF59B6, 2},
                 {4, 101, 50, 50, 0x323232, 0x323232, 6},
                 {0, 200, 200, 255, 0xFFFF00, 0x0000FF, 2}};
    // The second pass doubles the alpha and caps it: 100 gives 200, while 200 would give 400 and
    // stops at 255. Type 4 instead halves it in both passes, with 101 / 2 cut to 50.
    for (const Case& c : cases) {
        // Type and alpha go into one trace number because type 0 appears twice; 100 and 200 tell
        // those rows apart.
        SCOPED_TRACE(c.type * 1000 + float(c.alpha));
        CEffectPrim* prim = Beam(20, c.type);
        prim->m_elements[0].alpha = int16_t(c.alpha);
        // Two passes of ten quads, two records a quad, so the second pass begins at record 20.
        ASSERT_EQ(Draw(prim), 40u);
        EXPECT_EQ(Alpha(prim->m_polys[0]), c.alpha0);
        EXPECT_EQ(Alpha(prim->m_polys[20]), c.alpha1);
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, c.rgb0);
        EXPECT_EQ(prim->m_polys[20].vertices[0].diffuse & 0xFFFFFF, c.rgb1);
        EXPECT_EQ(prim->m_polys[20].destBlend, c.dest);
    }
    // Only element 0 draws.
    CEffectPrim* prim = Beam(20, 0);
    // The copy is taken before element 0 is switched off, so element 1 is an active beam and the
    // zero count shows that its index alone keeps it from drawing.
    prim->m_elements[1] = prim->m_elements[0];
    prim->m_elements[0].state = 0;
    EXPECT_EQ(Draw(prim), 0u);
}

TEST_F(TubesPrismsTest, DoubleTubeOuterRadiusByType) {
    struct Case {
        float type;
        float outer;
        uint32_t rgb1;
    } cases[] = {{3, 4.0f, 0xFF59B6}, {2, 2.25f, 0xFFFFFF}, {0, 2.25f, 0xFFFFC8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEffectPrim* prim = Make(69);
        PrimElement& e = prim->m_elements[0];
        e.limit = 2;
        e.heading = 0;
        e.values[0] = 1;
        e.values[4] = c.type;
        e.pos = {0, 0, 100};
        e.pos2 = {0, 0, 120};
        // Two bands of five quads, two records a quad: records 0 to 9 are the inner band and 10 to
        // 19 the outer one. Record 8 therefore starts the fifth and last inner quad.
        ASSERT_EQ(Draw(prim), 20u);
        // Facing 90: the circle lies across z = const, at angle 0 a point (0, -drop, q).
        ExpectAt(prim->m_polys[0].vertices[0], {0, -1, 102});
        ExpectAt(prim->m_polys[10].vertices[0], {0, -1, 100 + c.outer});
        EXPECT_EQ(prim->m_polys[0].destBlend, 6);
        EXPECT_EQ(prim->m_polys[10].destBlend, 2);
        EXPECT_EQ(prim->m_polys[10].vertices[0].diffuse & 0xFFFFFF, c.rgb1);
        // The band is closed: its last point is its first.
        ExpectAt(prim->m_polys[8].vertices[1], {0, -1, 102});
    }
}

TEST_F(TubesPrismsTest, PrismsAndFunnelsJoinTwoCircles) {
    struct Case {
        int kind;
        size_t records;
        float firstRadius, secondRadius;
        uint32_t rgb;
        int mode;
    } cases[] = {
        {66, 10, 3, 3, 0xE6FFE6, 0}, {66, 10, 3, 3, 0x5050FF, 13}, {129, 20, 12, 3, 0xE6FFE6, 0}};
    // Records 0 and 1 belong to the first quad: one starts on the circle at pos2, the other on the
    // circle at vel2, which is 10 higher because up is negative y. Kind 129 widens the first
    // circle to 4 * 3 = 12, and mode 13 changes only the colour.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.mode);
        CEffectPrim* prim = Make(c.kind);
        PrimElement& e = prim->m_elements[0];
        e.limit = 3;
        e.heading = 0;
        e.modes[0] = uint8_t(c.mode);
        e.pos2 = {0, 0, 100};
        e.vel2 = {0, -10, 100};
        ASSERT_EQ(Draw(prim), c.records);
        ExpectAt(prim->m_polys[0].vertices[0], {c.firstRadius, 0, 100});
        ExpectAt(prim->m_polys[1].vertices[0], {c.secondRadius, -10, 100});
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, c.rgb);
    }
}

} // namespace
