// Spiral columns and wandering orbs: their updates over many steps with a scripted generator,
// and what their draws file (camera angles 0).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "effects/byid/vel_effect.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"
#include "render/device/texture_manager.h"
#include "support/prim_quad_test.h"
#include "support/prim_scripted_test.h"

namespace {

// Steps spiral columns, wandering orbs and ringed orbs through their updates, then checks what
// their draws file. The first fixture scripts the random numbers, sets element fields by hand and
// compares angles, alphas and corners with worked values. The second computes the same quads by
// the plain route, corner by corner through RotateVectors and AddPrimQuad, and compares them with
// the draw routine's records. Both routes fill the same prim, so a draw's records are copied out
// before the lists are reset and the plain form runs. Owner overrides are shared through the world
// and are put back to -1 at the end.
class OrbsSpiralsTest : public PrimScriptedTest {
protected:
};

uint32_t Rgb(const PrimPoly& p) {
    return p.vertices[0].diffuse & 0xFFFFFF;
}

// The alpha rises by 9 an update to 90, holds until frame 100, then falls by 1 an update. The
// element stays active on the update that brings alpha to 0 and ends on the one after.
TEST_F(OrbsSpiralsTest, SpiralColumnFadesInTurnsAndEndsItself) {
    CEffectPrim* prim = Make(136);
    PrimElement& e = prim->m_elements[0];
    e.alpha = 0;
    e.angle = 5;
    for (int i = 0; i < 10; ++i)
        prim->UpdateSpiralColumn();
    EXPECT_EQ(e.alpha, 90);
    // Ten updates of -10 degrees: 5 - 100 = -95, which is 265. Adding 3600 keeps the operand of %
    // positive, as C++ would otherwise give a negative remainder.
    EXPECT_EQ(e.angle, (5 + 3600 - 100) % 360);
    while (e.frame < 100)
        prim->UpdateSpiralColumn();
    EXPECT_EQ(e.alpha, 90);
    prim->UpdateSpiralColumn();
    EXPECT_EQ(e.alpha, 89);
    for (int i = 0; i < 89; ++i)
        prim->UpdateSpiralColumn();
    EXPECT_EQ(e.alpha, 0);
    EXPECT_EQ(e.state, 1);
    prim->UpdateSpiralColumn();
    EXPECT_EQ(e.state, 0);
    // A delayed element waits.
    CEffectPrim* late = Make(136);
    late->m_elements[0].frame = -3;
    late->m_elements[0].alpha = 0;
    late->UpdateSpiralColumn();
    EXPECT_EQ(late->m_elements[0].angle, 0);
}

TEST_F(OrbsSpiralsTest, SpiralColumnStacksThirtySixSquaresPerColumn) {
    CEffectPrim* prim = Make(136);
    PrimElement& e = prim->m_elements[0];
    e.radius = 2;
    e.frame = 30;
    // A pulse angle past a full turn is set back to 0 by the draw. The sine is then 0, so the
    // squares have exactly the radius as their size.
    e.values[8] = 400.0f;
    e.pos = {0, 0, 100};
    ASSERT_EQ(Draw(prim), 144u);
    EXPECT_FLOAT_EQ(e.values[8], 0.0f);
    // Square 0 of the solid column: size F = radius, moved round the circle by the frame.
    const PrimPoly& first = prim->m_polys[0];
    // The circle has radius 10, so at 30 degrees the first corner is at x = 2 + 8.66 and z = 100 +
    // 5.
    ExpectAt(first.vertices[0], {2 + 10 * g_cosTable[30], 0, 100 + 10 * g_sinTable[30]});
    EXPECT_EQ(Rgb(first), 0x3737FFu);
    EXPECT_EQ(first.destBlend, 6);
    // Square 1 sits 2 higher and 45 degrees on.
    ExpectAt(prim->m_polys[2].vertices[0],
             {2 + 10 * g_cosTable[75], -2, 100 + 10 * g_sinTable[75]});
    // The glow column is twice as large and additive.
    const PrimPoly& glow = prim->m_polys[72];
    ExpectAt(glow.vertices[0], {4 + 10 * g_cosTable[30], 0, 100 + 10 * g_sinTable[30]});
    EXPECT_EQ(Rgb(glow), 0x1919FFu);
    EXPECT_EQ(glow.destBlend, 2);
    // Four columns ask for 288 quads; the buffer takes 255.
    for (PrimElement& other : prim->m_elements)
        other = e;
    // 4 x 2 x 36 = 288 quads are asked for; 255 quads of two records make 510.
    EXPECT_EQ(Draw(prim), 510u);
}

TEST_F(OrbsSpiralsTest, OrbWanderingAnglesTurnAtRandomPoints) {
    CEffectPrim* prim = Make(138);
    PrimElement& e = prim->m_elements[0];
    // The values form pairs of a current angle and its target: (10, 30), (0.5, 0) and (100, 100).
    // The first climbs one degree an update and needs all 20 to arrive. The other two reach their
    // targets early and use up scripted numbers.
    e.values[0] = 10.0f;
    e.values[1] = 30.0f;
    e.values[2] = 0.5f;
    e.values[3] = 0.0f;
    e.values[4] = 100.0f;
    e.values[5] = 100.0f;
    Script({7, 0, 3, 11});
    for (int i = 0; i < 20; ++i)
        prim->UpdateWanderingOrb();
    EXPECT_FLOAT_EQ(e.values[0], 30.0f);
    EXPECT_FLOAT_EQ(e.values[1], 30.0f);
    // Current meets the target: it steps back and a target above it is drawn.
    Script({3, 5, 2});
    prim->UpdateWanderingOrb();
    EXPECT_FLOAT_EQ(e.values[0], 29.0f);
    // The first number of the new script is 3, so the new target is 359 - 3 = 356, above the
    // current 29.
    EXPECT_FLOAT_EQ(e.values[1], 359.0f - 3.0f);
    // (0.5, 0.0) fell to 0 with n 0 on the first step: the new target is 359.
    EXPECT_FLOAT_EQ(e.values[3], 359.0f);
}

TEST_F(OrbsSpiralsTest, OrbSpinsByItsVariant) {
    struct Case {
        int variant;
        float spinAfterSix;
    } cases[] = {{0, 6}, {5, 3}, {-3, 3}, {10, 6}, {11, 3}, {12, 2}, {13, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        CEffectPrim* prim = Make(138);
        PrimElement& e = prim->m_elements[0];
        // The variant passes through int8_t so that -3 is stored as the byte 253, the form a
        // signed read turns back into -3.
        e.modes[0] = uint8_t(int8_t(c.variant));
        // Starts as many degrees short of 360 as the variant should turn in six updates, so a
        // correct rate lands exactly on the wrap to 0. Variant 12 turns 2 degrees and starts at
        // 358; variant 0 turns 6 and starts at 354.
        e.values[6] = 359.0f - c.spinAfterSix + 1.0f;
        for (int i = 0; i < 6; ++i)
            prim->UpdateWanderingOrb();
        EXPECT_FLOAT_EQ(e.values[6], 0.0f);
    }
}

TEST_F(OrbsSpiralsTest, OrbOrbitAndPulse) {
    // A nonzero values[10] selects wobble 0.7 and reach 5.5 for both variants tried. Without it
    // the reach is 7 and the variant decides the wobble.
    struct Case {
        int variant;
        float small;
        float wobble, reach;
    } cases[] = {{0, 0, 1.0f, 7.0f}, {5, 0, 0.5f, 7.0f}, {5, 1, 0.7f, 5.5f}, {0, 1, 0.7f, 5.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant * 10 + int(c.small));
        CEffectPrim* prim = Make(138);
        PrimElement& e = prim->m_elements[0];
        e.modes[0] = uint8_t(c.variant);
        e.values[10] = c.small;
        // Wandering angles parked at 90 (target 90 pulls them down to 89), spin at 89.
        for (int k = 0; k < 6; ++k)
            e.values[k] = 91.0f;
        // The update takes this spin to 90 degrees, where its sine is 1 and its cosine 0. For
        // variant 0 that gives x = 1 + 7 = 8 and z = 1, and the height is 1 - 12 = -11.
        e.values[6] = 89.0f;
        e.values[7] = -12.0f;
        e.values[8] = 357.0f;
        e.frame = 1; // frame 2 spins every variant here
        Script({0, 0, 0, 3});
        prim->UpdateWanderingOrb();
        EXPECT_NEAR(e.pos.x, c.wobble * g_sinTable[90] + c.reach, 1e-5);
        EXPECT_NEAR(e.pos.z, c.wobble * g_sinTable[90] + c.reach * g_cosTable[90], 1e-5);
        EXPECT_NEAR(e.pos.y, c.wobble - 12.0f, 1e-5);
        // The pulse angle moves on by 8 and wraps: 357 + 8 = 365 becomes 5.
        EXPECT_FLOAT_EQ(e.values[8], 357.0f + 8.0f - 360.0f);
    }
    // Alpha rises by 2 up to 255 for the first 100 frames.
    CEffectPrim* prim = Make(138);
    // 254 + 2 would pass the top of the range, so it is held at 255.
    prim->m_elements[0].alpha = 254;
    prim->UpdateWanderingOrb();
    EXPECT_EQ(prim->m_elements[0].alpha, 255);
    // The update moves on to frame 101, past the fade-in, and leaves alpha alone.
    prim->m_elements[0].frame = 100;
    prim->m_elements[0].alpha = 10;
    prim->UpdateWanderingOrb();
    EXPECT_EQ(prim->m_elements[0].alpha, 10);
}

TEST_F(OrbsSpiralsTest, HaloOrbDrawsCoreAndSwellingHaloByVariant) {
    struct Case {
        int variant;
        uint32_t core, halo;
        int coreDest;
    } cases[] = {{10, 0xFFFFFF, 0xFF1414, 6},
                 {11, 0xC8C832, 0xC8C832, 2},
                 {0, 0x0000FF, 0xFFFF00, 2},
                 {13, 0x649664, 0x649664, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        CEffectPrim* prim = Make(138);
        PrimElement& e = prim->m_elements[0];
        e.modes[0] = uint8_t(c.variant);
        e.radius = 4;
        e.frame = 9;
        e.pos = {1, 0, 0};
        ASSERT_EQ(Draw(prim), 4u);
        // Corners start at 2 x frame degrees.
        ExpectAt(prim->m_polys[0].vertices[0],
                 {1 + 4 * g_cosTable[18], 0, 100 + 4 * g_sinTable[18]});
        // The halo's swell runs through 5 x frame degrees: frame 9 gives 45, so the size is 4 x (1
        // + 2 x 0.707) = 9.66. Both squares start at the same corner angle of 18.
        const float halo = 4 * (1 + 2 * g_sinTable[45]);
        ExpectAt(prim->m_polys[2].vertices[0],
                 {1 + halo * g_cosTable[18], 0, 100 + halo * g_sinTable[18]});
        EXPECT_EQ(Rgb(prim->m_polys[0]), c.core);
        EXPECT_EQ(Rgb(prim->m_polys[2]), c.halo);
        EXPECT_EQ(prim->m_polys[0].destBlend, c.coreDest);
        e.alpha = 0;
        EXPECT_EQ(Draw(prim), 0u);
    }
}

TEST_F(OrbsSpiralsTest, RingedOrbRingsSwellFadeAndRestart) {
    CEffectPrim* prim = Make(145);
    PrimElement& orb = prim->m_elements[0];
    orb.alpha = 0;
    PrimElement& ring = prim->m_elements[2]; // idle: its ring runs all the same
    ring.limit = 3.0f;
    ring.angle2 = 4;
    // One more degree wraps 359 to 0.
    ring.angle = 359;
    prim->UpdateRingedOrb();
    EXPECT_EQ(orb.alpha, 1);
    EXPECT_EQ(ring.frame, 1);
    EXPECT_EQ(ring.angle, 0);
    EXPECT_FLOAT_EQ(ring.limit, 3.06f);
    EXPECT_NEAR(ring.values[12], 0.9f * 3.06f, 1e-5);
    // Close to the end of its growth, with its alpha in angle2 nearly gone, the ring needs two
    // more updates to restart: alpha 1 after the first, then limit 3 and alpha 200 again.
    ring.limit = 5.9f;
    Script({0, 0, 400}); // two pulses, then the restart
    prim->UpdateRingedOrb();
    EXPECT_EQ(ring.angle2, 1);
    prim->UpdateRingedOrb();
    EXPECT_FLOAT_EQ(ring.limit, 3.0f);
    EXPECT_EQ(ring.angle2, 200);
    // The scripted 400 wraps to a heading of 40.
    EXPECT_EQ(ring.heading, 40);
    // Nothing moves while the orb itself is idle.
    orb.state = 0;
    // Element 0 gates the whole update: with it idle, the rings stop too, although an idle ring
    // element of its own does not stop its ring.
    const int frame = ring.frame;
    prim->UpdateRingedOrb();
    EXPECT_EQ(ring.frame, frame);
}

TEST_F(OrbsSpiralsTest, RingedOrbDrawsTwoOrbsAndItsUprightRings) {
    CEffectPrim* prim = Make(145);
    PrimElement& orb = prim->m_elements[0];
    orb.radius = 4;
    orb.pos = {0, -5, 0};
    prim->m_elements[1].values[12] = 2.0f;
    prim->m_elements[1].heading = 0;
    prim->m_elements[1].angle2 = 77;
    prim->m_elements[3].values[12] = -1.0f;
    // Two squares for the orb and one ring make three quads. Element 3 has a negative ring size
    // and files nothing.
    ASSERT_EQ(Draw(prim), 6u);
    ExpectAt(prim->m_polys[0].vertices[0], {4, -5, 100});
    EXPECT_EQ(Rgb(prim->m_polys[0]), 0x442AFFu);
    // The inner square has half the orb's radius: 4 / 2 = 2.
    ExpectAt(prim->m_polys[2].vertices[0], {2, -5, 100});
    EXPECT_EQ(Rgb(prim->m_polys[2]), 0x9B9BFFu);
    const PrimPoly& ring = prim->m_polys[4];
    // values[12] is the ring's full side, so 2 gives corners 1 to either side of the orb's centre
    // at y = -5, from -4 to -6.
    ExpectAt(ring.vertices[0], {1, -4, 100});
    ExpectAt(ring.vertices[1], {-1, -4, 100});
    ExpectAt(ring.vertices[2], {-1, -6, 100});
    // 0x23 is 35, the shade that belongs to element 1. The alpha comes from angle2, not from the
    // element's alpha field.
    EXPECT_EQ(Rgb(ring), 0x2323FFu);
    EXPECT_EQ(ring.vertices[0].diffuse >> 24, 77u);
    EXPECT_EQ(ring.texture, &g_blankTexture); // texture 1 past the table
}

// The orbs' draws against their plain form, written out here as the quads were made one by one:
// every corner turned by RotateVectors and filed with AddPrimQuad. Records match bit for bit
// under a turned view, turned facing angles and the owner's overrides.
class OrbRecordsTest : public PrimProjectionTest {
protected:
    OrbRecordsTest() : PrimProjectionTest(-0.6f, 0.3f, 40.0f) {}

    // The facing of the whole prim is split over two elements: yaw in element 0's faceAngle and
    // pitch in element 1's. The pulse angle of 123 has a nonzero sine, so the pulse changes the
    // sizes: 3.3 x 0.05 x sin 123 is about 0.14.
    CEffectPrim* MakeOrb(int kind, int yaw, int pitch) {
        CEffectPrim* prim = m_world.Launch(kind);
        prim->m_pos = {2, -1, 70};
        prim->m_textures = std::make_unique<CTexture*[]>(1);
        prim->m_textures[0] = &g_blankTexture;
        prim->m_elements[0].faceAngle = int16_t(yaw);
        prim->m_elements[1].faceAngle = int16_t(pitch);
        PrimElement& e = prim->m_elements[0];
        e.state = 1;
        e.alpha = 180;
        e.radius = 3.3f;
        e.frame = 47;
        e.values[8] = 123.0f;
        e.pos = {0.7f, -2.1f, 1.9f};
        return prim;
    }

    // Overwrites the corners it is given, which must be relative to the centre. They are turned
    // first and moved afterwards; moved first, the centre itself would swing round the prim's
    // origin.
    void PlainSquare(CEffectPrim& prim, int* count, Vector3d (&c)[4], const Vector3d& centre,
                     int16_t alpha, int blend, int8_t texture, uint8_t r, uint8_t g, uint8_t b) {
        RotateVectors(&c[0], &c[1], &c[2], &c[3], prim.m_elements[0].faceAngle,
                      prim.m_elements[1].faceAngle);
        for (Vector3d& q : c)
            q.Add(centre);
        prim.AddPrimQuad(count, alpha, c[0], c[1], c[2], c[3], m_view, int16_t(blend), texture, 0,
                         r, g, b, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }

    void PlainHaloOrb(CEffectPrim& prim, uint32_t core, int coreBlend, int8_t coreTexture,
                      uint32_t halo, int haloBlend, int8_t haloTexture) {
        const PrimElement& e = prim.m_elements[0];
        // The pulse p is at most a twentieth of the radius either way, and is added after the
        // halo's swell, so it is not magnified with it.
        const float r = e.radius, p = ElemSinF(e.values[8]) * r * 0.05f;
        const int f = e.frame, start = WrapDegree(2 * f);
        int count = 0;
        const auto square = [&](float half, uint32_t rgb, int blend, int8_t texture) {
            Vector3d c[4];
            for (int n = 0; n < 4; ++n) {
                const int a = WrapDegree(start + 90 * n);
                c[n] = {half * ElemCos(a), 0.0f, half * ElemSin(a)};
            }
            // Splits a packed colour into its bytes: 0xFF1414 becomes 255, 20 and 20.
            PlainSquare(prim, &count, c, e.pos, e.alpha, blend, texture, uint8_t(rgb >> 16),
                        uint8_t(rgb >> 8), uint8_t(rgb));
        };
        // The core is filed before the halo because the records are compared in filing order.
        square(r + p, core, coreBlend, coreTexture);
        // The double modulo keeps the angle in 0..89 even for a negative frame. At frame 47, 5 x
        // 47 = 235 gives 55, and the halo is 1 + 2 x sin 55 = 2.64 radii large before the pulse.
        const int swell = (5 * f % 90 + 90) % 90;
        square(r * (1.0f + 2.0f * ElemSin(swell)) + p, halo, haloBlend, haloTexture);
    }

    void PlainRingedOrb(CEffectPrim& prim) {
        const PrimElement& orb = prim.m_elements[0];
        const float r = orb.radius, p = ElemSinF(orb.values[8]) * r * 0.05f;
        const Vector3d o = orb.pos;
        int count = 0;
        const auto square = [&](float half, uint8_t red, uint8_t green) {
            // Four corners on the axes make a square standing on its tip, with half as the
            // distance from centre to corner and not half a side.
            Vector3d c[4] = {{half, 0, 0}, {0, 0, half}, {-half, 0, 0}, {0, 0, -half}};
            PlainSquare(prim, &count, c, o, orb.alpha, kBlendAdditive, 0, red, green, 255);
        };
        square(r + p, 68, 42);
        square(0.5f * r + p, 155, 155);
        // Red and green of the ring by element index; blue is 255 throughout.
        constexpr uint8_t kShade[4] = {105, 35, 75, 5};
        for (int i = 0; i < 4; ++i) {
            const PrimElement& e = prim.m_elements[i];
            // The ring size alone decides whether a ring is filed; the element's state is not
            // looked at.
            if (e.values[12] <= 0.0f)
                continue;
            const float h = e.values[12] / 2.0f;
            const float c = ElemCos(e.heading), s = ElemSin(e.heading);
            // The heading turns the ring about the vertical axis through the orb's centre. The
            // prim's facing angles do not apply here, so the ring stays upright while the orb's
            // squares tilt.
            const Vector3d a = {o.x + h * c, o.y + h, o.z + h * s};
            const Vector3d b = {o.x - h * c, o.y + h, o.z - h * s};
            Vector3d a2 = a, b2 = b;
            // Takes 2h off y + h instead of computing y - h. The two can round differently in
            // float, and the records have to match bit for bit.
            a2.y -= 2.0f * h;
            b2.y -= 2.0f * h;
            prim.AddPrimQuad(&count, e.angle2, a, b, b2, a2, m_view, kBlendAdditive, 1, 0,
                             kShade[i], kShade[i], 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }

    // Sets the two owner overrides that the draws pick up; -1 in either one switches it off. The
    // setting lasts until the next call.
    void SetOwner(int red, int blendOverride) {
        m_world.m_owner->m_colorOverride[0] = red;
        m_world.m_owner->m_blendOverride = blendOverride;
    }
};

// Pairs of yaw and pitch: right angles, the ends 0 and 359 of the degree range, and uneven angles
// at which the corners leave the axes.
constexpr int kFacings[][2] = {{0, 90}, {37, 291}, {359, 0}, {180, 135}, {271, 44}};

TEST_F(OrbRecordsTest, HaloOrbRecordsMatchThePlainForm) {
    struct Look {
        int variant;
        uint32_t core;
        int coreBlend;
        int8_t coreTexture;
        uint32_t halo;
        int haloBlend;
        int8_t haloTexture;
    } looks[] = {{10, 0xFFFFFF, kBlendAlpha, 0, 0xFF1414, kBlendAdditive, 1},
                 {12, 0x3232FF, kBlendAdditive, 0, 0x3232FF, kBlendAdditive, 0},
                 {-4, 0x0000FF, kBlendAdditive, 0, 0xFFFF00, kBlendAdditive, 0}};
    for (const Look& look : looks) {
        for (const auto& facing : kFacings) {
            for (int owner = 0; owner < 2; ++owner) {
                SCOPED_TRACE(look.variant * 10000 + facing[0] * 10 + owner);
                SetOwner(owner ? 90 : -1, owner ? 4 : -1);
                CEffectPrim* prim = MakeOrb(138, facing[0], facing[1]);
                prim->m_elements[0].modes[0] = uint8_t(int8_t(look.variant));
                // Shifts the frame with the yaw, so corner angle and swell differ between facings.
                // Yaw 359 gives frame 406: the corners start at 812 - 720 = 92 degrees and the
                // swell is 2030 % 90 = 50.
                prim->m_elements[0].frame += facing[0];
                g_renderer->ResetLists();
                prim->RenderHaloOrb(m_view);
                const size_t filed = FiledCount();
                const std::vector<PrimPoly> fast = FiledRecords(*prim);
                g_renderer->ResetLists();
                PlainHaloOrb(*prim, look.core, look.coreBlend, look.coreTexture, look.halo,
                             look.haloBlend, look.haloTexture);
                EXPECT_EQ(FiledCount(), filed);
                ExpectSameRecords(fast, FiledRecords(*prim));
            }
        }
    }
    SetOwner(-1, -1);
}

TEST_F(OrbRecordsTest, RingedOrbRecordsMatchThePlainForm) {
    for (const auto& facing : kFacings) {
        for (int owner = 0; owner < 2; ++owner) {
            SCOPED_TRACE(facing[0] * 10 + owner);
            SetOwner(owner ? 12 : -1, owner ? 5 : -1);
            CEffectPrim* prim = MakeOrb(145, facing[0], facing[1]);
            // Element 1 has size 0 and files no ring: two orb squares and three rings are five
            // quads, or ten records.
            const float sizes[4] = {1.5f, 0.0f, 4.25f, 2.0f};
            for (int i = 0; i < 4; ++i) {
                PrimElement& e = prim->m_elements[i];
                e.values[12] = sizes[i];
                // The headings run past a full turn, up to 77 x 3 + 291 = 522 degrees, so the draw
                // must cope with unwrapped ones.
                e.heading = int16_t(77 * i + facing[1]);
                e.angle2 = int16_t(40 + 50 * i);
            }
            g_renderer->ResetLists();
            prim->RenderRingedOrb(m_view);
            const size_t filed = FiledCount();
            EXPECT_EQ(filed, 10u);
            const std::vector<PrimPoly> fast = FiledRecords(*prim);
            g_renderer->ResetLists();
            PlainRingedOrb(*prim);
            EXPECT_EQ(FiledCount(), filed);
            ExpectSameRecords(fast, FiledRecords(*prim));
        }
    }
    SetOwner(-1, -1);
}

TEST_F(OrbRecordsTest, SpiralColumnRecordsMatchThePlainForm) {
    // One element, then four: 288 quads ask for more records than the buffer takes.
    for (int elements : {1, 4}) {
        for (const auto& facing : kFacings) {
            SCOPED_TRACE(elements * 1000 + facing[0]);
            // One facing of the five runs with the owner's overrides, the others without.
            SetOwner(facing[0] == 37 ? 200 : -1, facing[0] == 37 ? 2 : -1);
            CEffectPrim* prim = MakeOrb(136, facing[0], facing[1]);
            for (int i = 0; i < 4; ++i) {
                PrimElement& e = prim->m_elements[i];
                e.state = i < elements ? 1 : 0;
                e.alpha = int16_t(30 + 40 * i);
                e.radius = 1.5f + float(i);
                e.angle = int16_t(17 * i + facing[1]);
                e.frame = 13 + 50 * i;
                e.values[8] = float(40 * i + 7);
                e.pos = {0.5f * float(i), -1.25f, 3.0f - float(i)};
                e.modes[0] = uint8_t(i % 2);
            }
            g_renderer->ResetLists();
            prim->RenderSpiralColumn(m_view);
            const size_t filed = FiledCount();
            EXPECT_EQ(filed, elements == 1 ? 144u : 510u);
            const std::vector<PrimPoly> fast = FiledRecords(*prim);
            g_renderer->ResetLists();
            // One count serves all elements, so with four of them the plain form meets the record
            // limit at the same quad as a draw that files in the same order.
            int count = 0;
            for (int i = 0; i < 4; ++i) {
                const PrimElement& e = prim->m_elements[i];
                if (e.state != 1 || e.alpha <= 0)
                    continue;
                for (float size : {1.0f, 2.0f}) {
                    // The glow pass doubles the radius but not the pulse, which stays at a
                    // twentieth of the plain radius.
                    const float f = e.radius * size + ElemSinF(e.values[8]) * e.radius * 0.05f;
                    Vector3d v[4];
                    for (int n = 0; n < 4; ++n) {
                        const int b = WrapDegree(e.angle + 90 * n);
                        v[n] = {f * ElemCos(b), 0.0f, f * ElemSin(b)};
                    }
                    // The squares of a column share one set of corners, turned once. The step
                    // along the spiral is added after the turn, so the squares tilt but the column
                    // itself stays upright.
                    RotateVectors(&v[0], &v[1], &v[2], &v[3], prim->m_elements[0].faceAngle,
                                  prim->m_elements[1].faceAngle);
                    for (Vector3d& p : v)
                        p.Add(e.pos);
                    const bool solid = size == 1.0f;
                    for (int k = 0; k < 36; ++k) {
                        // The squares are 45 degrees apart, so square 8 stands above square 0. At
                        // frame 13 both are at 13 degrees, the second 16 higher.
                        const int psi = WrapDegree(45 * k + e.frame);
                        const Vector3d step = {10.0f * ElemCos(psi), -2.0f * float(k),
                                               10.0f * ElemSin(psi)};
                        Vector3d c[4];
                        for (int n = 0; n < 4; ++n) {
                            c[n] = v[n];
                            c[n].Add(step);
                        }
                        // The solid column has 55, or 0x37, in red and green and alpha blending;
                        // the glow has 25, or 0x19, and adds.
                        prim->AddPrimQuad(&count, e.alpha, c[0], c[1], c[2], c[3], m_view,
                                          solid ? kBlendAlpha : kBlendAdditive, int8_t(e.modes[0]),
                                          1, solid ? 55 : 25, solid ? 55 : 25, 255, 0.0f, 1.0f,
                                          0.0f, 1.0f, 0);
                    }
                }
            }
            EXPECT_EQ(FiledCount(), filed);
            ExpectSameRecords(fast, FiledRecords(*prim));
        }
    }
    SetOwner(-1, -1);
}

} // namespace
