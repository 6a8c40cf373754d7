// What the primitive draws file in the renderer's lists: counts, corners, texture coordinates,
// colours and blend factors.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <memory>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_draw.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/node_render_flag.h"
#include "support/prim_test_world.h"
#include "support/test_device.h"
#include "ui/framework/cooltimer_mgr.h"
#include "ui/framework/ui_singletons.h"

namespace {

// Each test works on primitives launched into m_world and then reads back either the renderer's
// record count or the primitive's own m_polys, so the body needs a live device.
class PrimDrawTest : public ::testing::Test {
protected:
    // The tables must be filled before anything is drawn; FacingRectCornerAngles also reads them
    // directly for its expected corners.
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        // Clears what an earlier test may have left, since FiledCount looks at the renderer's
        // lists and not at one primitive.
        g_renderer->ResetLists();
    }
    // GoogleTest runs this even after SetUp has skipped, when there may be no renderer, hence the
    // null check.
    void TearDown() override {
        if (g_renderer)
            g_renderer->ResetLists();
    }

    // A primitive of the kind 100 units in front of the camera with a one-entry texture table.
    CEffectPrim* Make(int kind) {
        m_world.m_owner->m_pos = {0, 0, 100};
        CEffectPrim* prim = m_world.Launch(kind);
        prim->m_pos = {0, 0, 100};
        // Only index 0 is valid in this table. MissingTexturesTakeTheBlankOne relies on that when
        // it asks for motion 3.
        prim->m_textures = std::make_unique<CTexture*[]>(1);
        prim->m_textures[0] = &g_blankTexture;
        return prim;
    }

    // The lists are emptied first, so the result is the number of records of this one draw,
    // however many primitives the test drew before. Tests that call an emitter directly use
    // FiledCount themselves.
    size_t Draw(CEffectPrim* prim) {
        g_renderer->ResetLists();
        prim->Render(g_identityMatrix);
        return FiledCount();
    }

    PrimTestWorld m_world;
};

// An element ready for the ring walls: a full ring of radius 10 with a profile of height 5.
void RingElement(PrimElement& e, int span = 360) {
    // The numbers here come back in expected values elsewhere: alpha 200 is the 0xC8 of
    // WorldRingWallSitsAtItsOffset, and radius 10 puts the first ring point at x = 10 for heading
    // 0.
    e.state = 1;
    e.alpha = 200;
    e.angle = int16_t(span);
    e.radius = 10;
    e.angle2 = 90;
    // Fills every slot, so a case that needs one special value must set it after calling this
    // helper.
    for (float& v : e.values)
        v = 5;
}

// A record is one polygon, so a four-cornered piece counts as two. The setup function runs on a
// freshly made primitive, just before it is drawn.
struct CountCase {
    const char* name;
    int kind;
    std::function<void(CEffectPrim&)> setup;
    size_t records;
};

TEST_F(PrimDrawTest, RecordCounts) {
    // For stepped shapes the count is segments times two: a screen ring of 90 degrees has 360 / 90
    // = 4 segments and 8 records. A step of 0.5 degrees would need 1440 records, but the draw ends
    // at 512. A globe also has rows over 180 degrees: a step of 45 gives 8 x 4 quads and 64
    // records, while 40 gives 9 x 4 and 72, the part row being dropped.
    const CountCase cases[] = {
        {"screen ring of 4 segments", 4, [](CEffectPrim& p) { p.m_segmentAngle = 90; }, 8},
        {"screen ring of 10 segments", 4, [](CEffectPrim&) {}, 20},
        {"screen ring with no step", 4, [](CEffectPrim& p) { p.m_segmentAngle = 0; }, 0},
        {"screen ring too coarse", 4, [](CEffectPrim& p) { p.m_segmentAngle = 400; }, 0},
        {"screen ring too fine stops at the buffer", 4,
         [](CEffectPrim& p) { p.m_segmentAngle = 0.5f; }, 512},
        {"screen quad", 0, [](CEffectPrim&) {}, 2},
        {"kite", 2, [](CEffectPrim&) {}, 2},
        {"wedge", 3, [](CEffectPrim&) {}, 1},
        {"streak", 20, [](CEffectPrim&) {}, 1},
        {"spike", 9, [](CEffectPrim&) {}, 4},
        {"helix wall of three copies", 10, [](CEffectPrim& p) { p.m_copyCount = 3; }, 6},
        {"flat rings of two copies", 12,
         [](CEffectPrim& p) {
             // Two copies of 360 / 180 = 2 segments make four quads, thus 8 records.
             p.m_copyCount = 2;
             p.m_segmentAngle = 180;
         },
         8},
        {"cylinder of 36 degrees", 13, [](CEffectPrim&) {}, 20},
        {"cylinder of 90 degrees", 13, [](CEffectPrim& p) { p.m_segmentAngle = 90; }, 8},
        {"cylinder too fine stops at the buffer", 13,
         [](CEffectPrim& p) { p.m_segmentAngle = 0.25f; }, 512},
        {"globe of 36", 14, [](CEffectPrim& p) { p.m_radius = 5; }, 100},
        {"globe of 45", 14, [](CEffectPrim& p) { p.m_segmentAngle = 45; }, 64},
        {"globe of 40", 14, [](CEffectPrim& p) { p.m_segmentAngle = 40; }, 72},
        {"globe with no step", 14, [](CEffectPrim& p) { p.m_segmentAngle = -1; }, 0},
        {"globe too fine stops at the buffer", 14, [](CEffectPrim& p) { p.m_segmentAngle = 2; },
         512},
        {"billboard", 15, [](CEffectPrim&) {}, 2},
        {"cross quads", 16, [](CEffectPrim&) {}, 4},
        {"screen sprite", 22, [](CEffectPrim&) {}, 2},
        {"hidden cylinder", 18, [](CEffectPrim&) {}, 0},
        {"ring wall, full ring", 23, [](CEffectPrim& p) { RingElement(p.m_elements[0]); }, 40},
        {"ring wall, span 90", 23, [](CEffectPrim& p) { RingElement(p.m_elements[0], 90); }, 44},
        {"ring wall, span without a step", 23,
         [](CEffectPrim& p) { RingElement(p.m_elements[0], 19); }, 0},
        {"ring wall, four rings", 23,
         [](CEffectPrim& p) {
             // A lit element files its own 40 records, so the expected 160 stands for four
             // separate rings.
             for (PrimElement& e : p.m_elements)
                 RingElement(e);
         },
         160},
        {"lowered ring wall", 62, [](CEffectPrim& p) { RingElement(p.m_elements[0]); }, 42},
        {"skewed ring wall", 34, [](CEffectPrim& p) { RingElement(p.m_elements[0]); }, 16},
        {"shifted ring wall", 110, [](CEffectPrim& p) { RingElement(p.m_elements[0]); }, 20},
        {"tilted band", 77, [](CEffectPrim& p) { RingElement(p.m_elements[0]); }, 40},
        {"standing ring", 105, [](CEffectPrim& p) { RingElement(p.m_elements[0]); }, 40},
        {"cone band, each segment twice", 106,
         [](CEffectPrim& p) {
             // Must come before the next assignment, because the helper overwrites values[1] with
             // 5. The expected 80 is twice the 40 records of a plain full ring.
             RingElement(p.m_elements[0]);
             p.m_elements[0].values[1] = 85;
         },
         80},
        {"world ring wall", 121, [](CEffectPrim& p) { RingElement(p.m_elements[0]); }, 40},
        {"glow squares of type 21", 32,
         [](CEffectPrim& p) {
             // Resets the element first, so that only the three fields set below differ from a
             // default one. Type 21 gives four squares, type 20 three and other types two.
             p.m_elements[0] = {};
             p.m_elements[0].state = 1;
             p.m_elements[0].alpha = 100;
             p.m_elements[0].modes[0] = 21;
         },
         8},
        {"glow squares of type 20", 32,
         [](CEffectPrim& p) {
             p.m_elements[0].state = 1;
             p.m_elements[0].alpha = 100;
             p.m_elements[0].modes[0] = 20;
         },
         6},
        {"glow squares of another type", 32,
         [](CEffectPrim& p) {
             // Lighting element 1 as well adds nothing: GlowMainSquareFollowsTheVariant gets the
             // same four records with element 0 alone.
             p.m_elements[0].state = 1;
             p.m_elements[0].alpha = 100;
             p.m_elements[1].state = 1;
             p.m_elements[1].alpha = 100;
         },
         4},
        {"facing rect of scheme 19", 82,
         [](CEffectPrim& p) {
             p.m_elements[0].state = 1;
             p.m_elements[0].alpha = 100;
             p.m_elements[0].modes[2] = 19;
         },
         4},
        {"facing rect of scheme 1", 82,
         [](CEffectPrim& p) {
             // State and alpha are set as in the scheme 19 case, so it is the scheme in modes[2]
             // that suppresses the draw. The same scheme 1 does draw for kind 33, as
             // FacingSquareSchemes shows.
             p.m_elements[0].state = 1;
             p.m_elements[0].alpha = 100;
             p.m_elements[0].modes[2] = 1;
         },
         0},
        {"facing square of scheme 9, sub-scheme 7", 33,
         [](CEffectPrim& p) {
             p.m_elements[0].state = 1;
             p.m_elements[0].alpha = 100;
             // The scheme is in modes[2] and the sub-scheme in modes[3]; this pair files nothing
             // although the element is lit.
             p.m_elements[0].modes[2] = 9;
             p.m_elements[0].modes[3] = 7;
         },
         0},
        {"square pair", 52,
         [](CEffectPrim& p) {
             p.m_elements[0].state = 1;
             p.m_elements[0].alpha = 100;
         },
         4},
    };
    for (const CountCase& c : cases) {
        // Names the failing row, which the shared EXPECT_EQ below would not show.
        SCOPED_TRACE(c.name);
        // A new primitive for each row keeps one row's setup from leaking into the next.
        CEffectPrim* prim = Make(c.kind);
        c.setup(*prim);
        EXPECT_EQ(Draw(prim), c.records);
    }
}

// The primitives' own projection of corners gives the renderer's vertices to the bit, for views
// turned, moved and seen from behind, and points near, far and beside the screen.
TEST_F(PrimDrawTest, CornerProjectorMatchesTheRenderersProjection) {
    // The three views are the identity, a turn combined with a move, and a tilted rotation, so
    // that terms which are zero or one in the identity matrix also take part.
    Matrix turned, moved, view;
    turned.MakeRotationY(0.7f);
    moved.MakeTranslation(12.5f, -3.25f, 140.0f);
    view.Multiply(turned, moved);
    Matrix tilted;
    tilted.MakeRotationAxis(Vector3d{0.3f, 0.9f, -0.2f}, 2.3f, Vector3d{5, 7, 90});
    const Matrix* matrices[] = {&g_identityMatrix, &view, &tilted};
    // Includes a point with negative z and one at z = 0.001, where the perspective division is
    // most delicate, as well as one very far off to the side.
    const Vector3d points[] = {{0, 0, 100},      {-37.5f, 12.25f, 11.0f}, {1e3f, -2e3f, 5e4f},
                               {0.1f, 0.2f, 10}, {-5, 3, -80},            {3.3f, -9.9f, 0.001f}};
    for (const Matrix* m : matrices) {
        // The projector is built once per matrix and then used for many points, while
        // ProjectVertex is given the matrix on each call.
        const CornerProjector projector(*g_renderer, *m);
        for (const Vector3d& p : points) {
            TLVertex ours, theirs;
            // The comparison below covers the whole vertex, so the colour must match in both,
            // whether or not the projection writes it.
            ours.diffuse = theirs.diffuse = 0x12345678u;
            projector.Project(p, ours);
            g_renderer->ProjectVertex(p, *m, theirs);
            // Comparing bytes is stricter than comparing floats: a difference in the last bit, or
            // 0 against -0, fails.
            EXPECT_EQ(0, std::memcmp(&ours, &theirs, sizeof(TLVertex)))
                << p.x << "," << p.y << "," << p.z;
        }
    }
}

// 256 quads of two polygons would make exactly 512, yet the emitter takes only 255 of them. The
// last one is dropped whole, so the count never points at half a quad. Rings and globes, in
// contrast, do reach 512 in RecordCounts.
TEST_F(PrimDrawTest, QuadEmitterStopsAtTheBufferEnd) {
    CEffectPrim* prim = Make(17);
    int count = 0;
    for (int i = 0; i < 256; ++i)
        prim->AddPrimQuad(&count, 255, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, g_identityMatrix,
                          1, 0, 0, 255, 255, 255, 0, 1, 0, 1, 0);
    // The count is carried from call to call through the pointer; it must agree with what the
    // renderer received, or a caller would go on from the wrong slot.
    EXPECT_EQ(count, 510);
    EXPECT_EQ(FiledCount(), 510u);
}

TEST_F(PrimDrawTest, QuadEmitterBlendAndColourOverrides) {
    struct Case {
        int blendMode;
        int blendOverride;
        int srcBlend, destBlend;
    };
    // An override of -1 means none. Otherwise it replaces the destination factor: mode 1 normally
    // gives 5 and 6, but 5 and 2 with override 2. Mode 10 keeps its 2 and 1 even with override 6.
    const Case cases[] = {{0, -1, 5, 2}, {10, -1, 2, 1}, {10, 6, 2, 1},
                          {1, -1, 5, 6}, {1, 2, 5, 2},   {0, 6, 5, 6}};
    for (const Case& c : cases) {
        CEffectPrim* prim = Make(17);
        m_world.m_owner->m_blendOverride = c.blendOverride;
        // Only green is overridden, since -1 leaves a channel alone.
        m_world.m_owner->SetColorOverride(-1, 120, -1);
        int count = 0;
        // The texture arguments arrive as vB, vA, uA, uB, with both v values before the u values:
        // here vA is 0.7, vB 0.2, uA 0.1 and uB 0.9.
        prim->AddPrimQuad(&count, 0x80, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                          g_identityMatrix, int16_t(c.blendMode), 0, 0, 10, 20, 30, 0.2f, 0.7f,
                          0.1f, 0.9f, 0);
        const PrimPoly& first = prim->m_polys[0];
        EXPECT_EQ(first.srcBlend, c.srcBlend);
        EXPECT_EQ(first.destBlend, c.destBlend);
        // Alpha 0x80 and red 10 (0x0A) and blue 30 (0x1E) pass through, while green 20 gives way
        // to the override 120 (0x78).
        EXPECT_EQ(first.vertices[0].diffuse, 0x800A781Eu);
        // p0 (uA, vA), p1 (uB, vA), p2 (uB, vB); then p3 (uA, vB), p2, p0.
        EXPECT_FLOAT_EQ(first.vertices[1].u, 0.9f);
        EXPECT_FLOAT_EQ(first.vertices[1].v, 0.7f);
        EXPECT_FLOAT_EQ(first.vertices[2].v, 0.2f);
        // The second triangle starts at p3, so its first vertex shows the one corner that the
        // first triangle lacks.
        EXPECT_FLOAT_EQ(prim->m_polys[1].vertices[0].u, 0.1f);
        EXPECT_FLOAT_EQ(prim->m_polys[1].vertices[0].v, 0.2f);
    }
    m_world.m_owner->m_blendOverride = -1;
    m_world.m_owner->SetColorOverride(-1, -1, -1);
}

TEST_F(PrimDrawTest, FlatQuadsSitInFrontOfEverything) {
    CEffectPrim* prim = Make(17);
    int count = 0;
    // The final argument, 1 here and 0 in the other tests, asks for the flat placement; depth then
    // no longer comes from the projection.
    prim->AddPrimQuad(&count, 255, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, g_identityMatrix, 1,
                      0, 0, 255, 255, 255, 0, 1, 0, 1, 1);
    // Smaller than the 1e-6 depth of the wedge in ScreenKindsCorners, so a flat quad lies in front
    // of that too.
    EXPECT_FLOAT_EQ(prim->m_polys[0].vertices[0].z, 1e-9f);
    EXPECT_FLOAT_EQ(prim->m_polys[1].vertices[2].rhw, 1.0f);
}

TEST_F(PrimDrawTest, PresetQuadsTakeTheirColourFromTheScale) {
    struct Case {
        float scale;
        int column;
        uint32_t colour;
        int destBlend;
        float vTop, uA, uB;
    };
    // Small columns are 1/21 of the texture wide, so column 5 spans 5/21 to 6/21 and column -1
    // runs from -1/21 to 0 without being clamped. Columns 100, 101 and 140 select slots a tenth
    // wide instead. The alpha passed in is 200 (0xC8), yet scale 3.7 yields 0x50, so the scale can
    // replace alpha as well as colour.
    const Case cases[] = {
        {3.7f, 5, 0x50FFFFFFu, 6, 1.0f, 5.0f / 21, 6.0f / 21},
        {100.0f, 0, 0xC8FAFAFFu, 6, 0.9f, 0.0f, 1.0f / 21},
        {23.0f, 100, 0xC8295EBCu, 6, 1.0f, 0.35f, 0.45f},
        {30.0f, 101, 0xC8FFFFFFu, 2, 1.0f, 0.45f, 0.55f},
        {101.0f, 140, 0xC8FFFFFFu, 2, 1.0f, 0.55f, 0.65f},
        {-1.0f, -1, 0xC8FFFFFFu, 2, 1.0f, -1.0f / 21, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        CEffectPrim* prim = Make(17);
        // Acts here as a selector for colour, blending and the top v, not as a size; the corners
        // are passed explicitly.
        prim->m_scale = c.scale;
        int count = 0;
        prim->AddPresetQuad(&count, c.column, 200, 200, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                            g_identityMatrix, 0);
        const PrimPoly& first = prim->m_polys[0];
        EXPECT_EQ(first.vertices[0].diffuse, c.colour);
        EXPECT_EQ(first.srcBlend, 5);
        EXPECT_EQ(first.destBlend, c.destBlend);
        EXPECT_FLOAT_EQ(first.vertices[0].v, c.vTop);
        EXPECT_FLOAT_EQ(first.vertices[0].u, c.uA);
        EXPECT_FLOAT_EQ(first.vertices[1].u, c.uB);
        EXPECT_FLOAT_EQ(first.vertices[2].v, 0.0f);
    }
}

TEST_F(PrimDrawTest, BandQuadsShowOneBandOfTheTexture) {
    CEffectPrim* prim = Make(17);
    int count = 0;
    prim->AddBandQuad(&count, 3, 255, 255, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                      g_identityMatrix, 0, 255, 255, 255);
    EXPECT_EQ(prim->m_polys[0].destBlend, 2);
    EXPECT_FLOAT_EQ(prim->m_polys[0].vertices[0].u, 1.0f);
    EXPECT_FLOAT_EQ(prim->m_polys[0].vertices[0].v, 3.0f / 21);
    // Here v changes between the first two corners, whereas AddPrimQuad gives them the same v: the
    // band runs across the quad the other way. Band 3 covers 3/21 to 4/21.
    EXPECT_FLOAT_EQ(prim->m_polys[0].vertices[1].v, 4.0f / 21);
}

// The single-precision values of 6.001, 24.001 and 1234.5 as Python's struct packs them.
float FromBits(uint32_t bits) {
    // Copies the bit pattern unchanged, so the markers tested below are exact and do not depend on
    // how a decimal literal is rounded.
    return std::bit_cast<float>(bits);
}

TEST_F(PrimDrawTest, RingWallBaseHeightsCompareExactly) {
    struct Case {
        uint32_t limitBits;
        float baseY;
    };
    // Exactly 6.001 drops the base to -2 and exactly 24.001 to -1. The neighbours 6.0 and 24.0
    // leave it at 0, so replacing the equality test by a range or a tolerance could break these
    // rows.
    const Case cases[] = {
        {0x40C00831u, -2.0f}, {0x41C0020Cu, -1.0f}, {0x40C00000u, 0.0f}, {0x41C00000u, 0.0f}};
    for (const Case& c : cases) {
        CEffectPrim* prim = Make(23);
        RingElement(prim->m_elements[0]);
        prim->m_elements[0].limit = FromBits(c.limitBits);
        Draw(prim);
        // The inner point of the first segment's start, projected.
        float x, y, rhw;
        g_renderer->ProjectPoint(Vector3d{10, c.baseY, 100}, g_identityMatrix, x, y, rhw);
        // ProjectPoint counts y from m_centreY while the filed vertex uses m_halfHeight, so one
        // centre is taken out and the other put in before comparing.
        EXPECT_NEAR(prim->m_polys[0].vertices[0].y,
                    y - float(g_renderer->m_centreY) + float(g_renderer->m_halfHeight), 1e-3);
    }
}

// The y of the element's position serves as a marker: at exactly 1234.5 the x offset of 5 is
// applied and the first point moves from 10 to 15. At 1234.0 the offset is ignored and the point
// stays at 10.
TEST_F(PrimDrawTest, ShiftedRingWallMovesOnlyForItsMarker) {
    for (uint32_t bits : {0x449A5000u, 0x449A4000u}) {
        CEffectPrim* prim = Make(110);
        RingElement(prim->m_elements[0]);
        prim->m_elements[0].pos = {5, FromBits(bits), 0};
        Draw(prim);
        TLVertex expected;
        const float dx = bits == 0x449A5000u ? 5.0f : 0.0f;
        g_renderer->ProjectVertex(Vector3d{10 + dx, 0, 100}, g_identityMatrix, expected);
        EXPECT_NEAR(prim->m_polys[0].vertices[0].x, expected.x, 1e-3);
    }
}

TEST_F(PrimDrawTest, WorldRingWallSitsAtItsOffset) {
    CEffectPrim* prim = Make(121);
    RingElement(prim->m_elements[0]);
    // A decoy position: the ring must ignore it and take m_offset, which puts its first point at
    // (10, 0, 100).
    prim->m_pos = {500, 500, 500};
    prim->m_offset = {0, 0, 100};
    Draw(prim);
    TLVertex expected;
    g_renderer->ProjectVertex(Vector3d{10, 0, 100}, g_identityMatrix, expected);
    EXPECT_NEAR(prim->m_polys[0].vertices[0].x, expected.x, 1e-3);
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse, 0xC85A5AFFu);
    EXPECT_EQ(prim->m_polys[0].destBlend, 2);
}

TEST_F(PrimDrawTest, FacingSquareDimsInOneWorld) {
    for (const char* world : {"ecl_fild01.rsw", "prontera.rsw"}) {
        m_world.SetWorldName(world);
        CEffectPrim* prim = Make(33);
        PrimElement& e = prim->m_elements[0];
        e.state = 1;
        e.alpha = 180;
        e.radius = 5;
        e.values[8] = 360.0f;
        Draw(prim);
        // The alpha of 180 is kept in prontera.rsw and becomes 100 in ecl_fild01.rsw.
        const uint32_t alpha = std::strcmp(world, "prontera.rsw") == 0 ? 180u : 100u;
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse >> 24, alpha);
        // Drawing writes to the element: the dimmed alpha is stored back, and values[8] goes from
        // 360 to 0 in both worlds. A second draw therefore starts from changed values.
        EXPECT_EQ(e.alpha, int16_t(alpha));
        EXPECT_FLOAT_EQ(e.values[8], 0.0f);
    }
    m_world.SetWorldName("");
}

TEST_F(PrimDrawTest, FacingSquareSchemes) {
    struct Case {
        int scheme;
        uint32_t colour;
        int destBlend;
    };
    // Alpha goes in as 200 for each row. Scheme 18 halves it to 0x64 (100) on white, while schemes
    // 16 and 1 keep 0xC8, and only scheme 16 uses destination factor 6.
    const Case cases[] = {{18, 0x64FFFFFFu, 2}, {16, 0xC8000000u, 6}, {1, 0xC89696FAu, 2}};
    for (const Case& c : cases) {
        CEffectPrim* prim = Make(33);
        PrimElement& e = prim->m_elements[0];
        e.state = 1;
        e.alpha = 200;
        e.modes[2] = uint8_t(c.scheme);
        Draw(prim);
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse, c.colour);
        EXPECT_EQ(prim->m_polys[0].destBlend, c.destBlend);
    }
}

TEST_F(PrimDrawTest, SquarePairWhiteAndQuartered) {
    CEffectPrim* prim = Make(52);
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.alpha = 200;
    e.modes[3] = 2;
    prim->m_frameCount = 1;
    Draw(prim);
    // The first square gets 200 / 4 = 50 (0x32) and the second, which starts at polygon 2, half of
    // that: 25 (0x19).
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse, 0x32FFFFFFu);
    EXPECT_EQ(prim->m_polys[2].vertices[0].diffuse, 0x19FFFFFFu);
}

TEST_F(PrimDrawTest, MissingTexturesTakeTheBlankOne) {
    CEffectPrim* prim = Make(15);
    // Past the end of the one-entry table, so the draw must not index it.
    prim->m_curMotion = 3;
    Draw(prim);
    EXPECT_EQ(prim->m_polys[0].texture, &g_blankTexture);
    // Now the table itself is gone. The motion goes back to 0 so that the null table is the only
    // reason for the fallback.
    prim->m_textures.reset();
    prim->m_curMotion = 0;
    Draw(prim);
    EXPECT_EQ(prim->m_polys[0].texture, &g_blankTexture);
}

TEST_F(PrimDrawTest, ScreenKindsCorners) {
    CEffectPrim* wedge = Make(3);
    wedge->m_pos = {100, 50, 0};
    wedge->m_angleY = 90;
    wedge->m_segmentAngle = 30;
    wedge->m_height = 20;
    Draw(wedge);
    const TLVertex* v = wedge->m_polys[0].vertices;
    // The edges lie 30 degrees either side of straight up, at 60 and 120 degrees, with length 20
    // from (100, 50): x = 100 +/- 20 cos 60 = 110 and 90, y = 50 - 20 sin 60 = 32.68.
    EXPECT_NEAR(v[1].x, 110, 1e-3);
    EXPECT_NEAR(v[1].y, 32.68, 1e-2);
    EXPECT_NEAR(v[2].x, 90, 1e-3);
    EXPECT_FLOAT_EQ(v[0].z, 1e-6f);
    EXPECT_FLOAT_EQ(v[0].rhw, 0.999999f);
    CEffectPrim* ring = Make(4);
    ring->m_segmentAngle = 90;
    Draw(ring);
    for (int k = 0; k < 4; ++k)
        EXPECT_FLOAT_EQ(ring->m_polys[2 * k].vertices[0].u, 0.25f * float(k));
    CEffectPrim* quad = Make(0);
    quad->m_pos = {20, 30, 0};
    quad->m_width = 4;
    quad->m_height = 6;
    quad->m_flags = 0x1;
    Draw(quad);
    // With flag 0x1 the quad stands on its position: height 6 is a half extent, so the top is 12
    // above y = 30. Both edges are also shifted by half a pixel.
    EXPECT_FLOAT_EQ(quad->m_polys[0].vertices[1].y, 30 - 12 - 0.5f);
    EXPECT_FLOAT_EQ(quad->m_polys[0].vertices[0].y, 30 - 0.5f);
}

TEST_F(PrimDrawTest, BillboardSpan) {
    struct Case {
        uint32_t flags;
        float top, bottom;
    };
    // Up is negative y and m_height 20 is a half extent. Flag 0x80 puts the full 40 above the
    // position, no flag centres it, and 0x8 keeps just the upper half.
    const Case cases[] = {{0x80, -40, 0}, {0, -20, 20}, {0x8, -20, 0}};
    for (const Case& c : cases) {
        CEffectPrim* board = Make(15);
        board->m_height = 20;
        board->m_width = 5;
        board->m_flags = c.flags;
        Draw(board);
        TLVertex top, bottom;
        // The expected depth is 105, five units beyond the primitive's own z of 100.
        g_renderer->ProjectVertex(Vector3d{0, c.top, 105}, g_identityMatrix, top);
        g_renderer->ProjectVertex(Vector3d{0, c.bottom, 105}, g_identityMatrix, bottom);
        EXPECT_NEAR(board->m_polys[0].vertices[0].y, top.y, 1e-3);
        EXPECT_NEAR(board->m_polys[0].vertices[2].y, bottom.y, 1e-3);
    }
}

TEST_F(PrimDrawTest, SpikeFlickersAdditive) {
    CEffectPrim* spike = Make(9);
    spike->m_elements[0].modes[0] = 3;
    Draw(spike);
    // The mask leaves out red and green. Red varies from draw to draw and is checked as a range
    // from 40 to 50, while alpha and blue must be full.
    EXPECT_EQ(spike->m_argb & 0xFF0000FFu, 0xFF0000FFu);
    const uint32_t red = (spike->m_argb >> 16) & 0xFF;
    EXPECT_GE(red, 40u);
    EXPECT_LE(red, 50u);
    EXPECT_EQ(spike->m_polys[3].destBlend, 2);
    EXPECT_EQ(g_renderer->m_customBlendList.size(), 4u);
}

} // namespace

namespace {

TEST_F(PrimDrawTest, RingWallPointsAndColumns) {
    CEffectPrim* full = Make(23);
    RingElement(full->m_elements[0]);
    // Starting at 10 degrees makes the ring run through 360 on its way round, so the closing check
    // below also covers the wrap of the angle.
    full->m_elements[0].heading = 10;
    ASSERT_EQ(Draw(full), 40u);
    for (int i = 0; i < 20; ++i)
        EXPECT_FLOAT_EQ(full->m_polys[2 * i].vertices[0].u, float(i) / 21.0f);
    // The 21st point closes the ring exactly on the first.
    EXPECT_FLOAT_EQ(full->m_polys[38].vertices[1].x, full->m_polys[0].vertices[0].x);
    EXPECT_FLOAT_EQ(full->m_polys[38].vertices[1].y, full->m_polys[0].vertices[0].y);

    CEffectPrim* quarter = Make(23);
    RingElement(quarter->m_elements[0], 90);
    ASSERT_EQ(Draw(quarter), 44u);
    // A span of 90 gives 22 segments, more than the 20 of a full ring. The texture column stops at
    // 19, so segments 19, 20 and 21 share the same u.
    for (int i = 19; i < 22; ++i)
        EXPECT_FLOAT_EQ(quarter->m_polys[2 * i].vertices[0].u, 19.0f / 21.0f);

    CEffectPrim* lowered = Make(62);
    RingElement(lowered->m_elements[0]);
    ASSERT_EQ(Draw(lowered), 42u);
    // Points 21 and 22 both sit on the heading: the last segment has no width.
    const TLVertex* last = lowered->m_polys[40].vertices;
    EXPECT_FLOAT_EQ(last[0].x, last[1].x);
    EXPECT_FLOAT_EQ(lowered->m_polys[38].vertices[1].x, lowered->m_polys[0].vertices[0].x);
}

TEST_F(PrimDrawTest, FacingRectCornerAngles) {
    CEffectPrim* prim = Make(82);
    PrimElement& e = prim->m_elements[0];
    e.state = 1;
    e.alpha = 100;
    e.angle = 10;
    e.radius = 5;
    e.values[10] = 1.0f;
    e.pos = {0, 0, 100};
    prim->m_elements[1].faceAngle = 0;
    Draw(prim);
    // Gives the screen x of a point on a circle of radius 5 around (0, 0, 100) in the plane y = 0.
    // The argument indexes the tables in whole degrees.
    const auto at = [](int degrees) {
        TLVertex v;
        g_renderer->ProjectVertex(
            Vector3d{5 * g_cosTable[degrees], 0, 100 + 5 * g_sinTable[degrees]}, g_identityMatrix,
            v);
        return v.x;
    };
    // The corners form two opposite pairs, 10 with 190 and 130 with 310 degrees, which are the
    // ends of the rectangle's diagonals. Their order round the outline is 10, 310, 190, 130.
    EXPECT_NEAR(prim->m_polys[0].vertices[0].x, at(10), 1e-3);
    EXPECT_NEAR(prim->m_polys[0].vertices[1].x, at(310), 1e-3);
    EXPECT_NEAR(prim->m_polys[0].vertices[2].x, at(190), 1e-3);
    EXPECT_NEAR(prim->m_polys[1].vertices[0].x, at(130), 1e-3);
}

TEST_F(PrimDrawTest, GlowMainSquareFollowsTheVariant) {
    struct Case {
        int variant;
        int srcBlend, destBlend;
    };
    // The variant changes only the main square's blend factors; its colour, with alpha 100 as
    // 0x64, is the same for both.
    for (const Case& c : {Case{1, 5, 2}, Case{0, 2, 1}}) {
        CEffectPrim* prim = Make(32);
        prim->m_variant = c.variant;
        PrimElement& e = prim->m_elements[0];
        e.state = 1;
        e.alpha = 100;
        e.modes[0] = 10;
        ASSERT_EQ(Draw(prim), 4u);
        EXPECT_EQ(prim->m_polys[0].srcBlend, c.srcBlend);
        EXPECT_EQ(prim->m_polys[0].destBlend, c.destBlend);
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse, 0x64FF3232u);
        EXPECT_EQ(prim->m_polys[2].destBlend, 2); // the inner square is always additive
    }
}

TEST_F(PrimDrawTest, TextureColumnsRunOnAcrossCopiesAndSegments) {
    CEffectPrim* rings = Make(12);
    rings->m_copyCount = 2;
    rings->m_segmentAngle = 180;
    rings->InitSpriteCopies();
    ASSERT_EQ(Draw(rings), 8u);
    // Two copies of two segments share one texture width, so a column is 1/4 wide and the second
    // copy goes on at 0.5 rather than starting again at 0. The single band of four segments has
    // the same columns.
    const float us[4] = {0.0f, 0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(rings->m_polys[2 * i].vertices[0].u, us[i]);
    CEffectPrim* band = Make(13);
    band->m_segmentAngle = 90;
    ASSERT_EQ(Draw(band), 8u);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(band->m_polys[2 * i].vertices[0].u, us[i]);
    EXPECT_FLOAT_EQ(band->m_polys[7].vertices[2].u, 1.0f);
}

} // namespace

namespace {

// Freezes the clock at 1000, so whether a timer is running or over depends only on the end times
// in the cases.
uint32_t FixedNow() {
    return 1000;
}

TEST_F(PrimDrawTest, StatusIconFilesItsCooldownWipe) {
    // Remembers whether this call created the manager, so that the test destroys it only if it
    // made it.
    const bool made = CCooltimerMgr::CreateInstance();
    CCooltimerMgr* cooltimers = CCooltimerMgr::GetInstance();
    ASSERT_NE(cooltimers, nullptr);
    cooltimers->Start(12, 4000, 0);
    platform::SetTimeSource(FixedNow);
    struct Case {
        uint32_t end;
        int nodeFlag;
        size_t filed;
    };
    // At time 1000 an end of 5000 leaves 4000, the length passed to Start, and the wipe adds one
    // record to the icon's two. A node flag of 1 holds back that record, though the timer still
    // gets the icon's x of 40. An end of 999999 or an already passed 500 gives no wipe and leaves
    // m_x at 0.
    const Case cases[] = {{5000, 0, 3}, {5000, 1, 2}, {999999, 0, 2}, {500, 0, 2}};
    for (const Case& c : cases) {
        g_statusTimers = {{12, c.end}};
        g_nodeRenderFlag = c.nodeFlag;
        CEffectPrim* icon = Make(0);
        icon->m_elements[0].state = 98;
        // The heading carries the status id here; it must match the 12 in g_statusTimers and in
        // Start for the timer to be found.
        icon->m_elements[0].heading = 12;
        icon->m_pos = {40, 50, 0};
        EXPECT_EQ(Draw(icon), c.filed);
        // Nothing may stay queued after the draw, or it would carry over into the next case.
        EXPECT_TRUE(cooltimers->m_iconQueue.empty());
        EXPECT_EQ(cooltimers->FindStatusTimer(12)->m_x, c.end == 5000 ? 40 : 0);
        // Starts the timer afresh for the next row: the third case expects m_x to be 0 although
        // the second left it at 40.
        cooltimers->Start(12, 4000, 0);
    }
    // These globals and the time source outlive the fixture, so they are put back by hand. The
    // manager's timers are cleared as well, because an instance that existed before is kept.
    g_statusTimers.clear();
    g_nodeRenderFlag = 0;
    platform::SetTimeSource(nullptr);
    cooltimers->m_statusTimers.clear();
    if (made)
        CCooltimerMgr::DestroyInstance();
}

} // namespace
