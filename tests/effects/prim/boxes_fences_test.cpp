// What the box and fence draws file: faces, walls, floors, diagonals and the fence's runner.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/prim_quad_test.h"

namespace {

using BoxesFencesTest = PrimQuadTest;

// Alpha is the top byte of the packed colour. Only the first vertex is read.
uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

// heading both turns the box and lifts or lowers it: the lower face is at y 0 for heading 0 and at
// 2 for 90. angle2 drives the pulse, with a half diagonal of 10 at 90 degrees and 8 at 270.
TEST_F(BoxesFencesTest, PulseBoxBobsWithItsTurnAndPulses) {
    struct Case {
        int heading, angle2;
        float diagonal, lower;
    } cases[] = {{0, 90, 10.0f, 0.0f}, {90, 90, 10.0f, 2.0f}, {0, 270, 8.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading * 1000 + c.angle2);
        CEffectPrim* prim = Make(114);
        PrimElement& e = prim->m_elements[0];
        e.heading = int16_t(c.heading);
        e.angle2 = int16_t(c.angle2);
        e.modes[0] = 40;
        // Six faces of two triangles: records 0 and 1 are the lower face, 2 to 9 the sides, 10 and
        // 11 the upper face.
        ASSERT_EQ(Draw(prim), 12u);
        const float t = float(c.heading);
        // The lower face, then the first side up to the upper corners 10 higher.
        ExpectAt(prim->m_polys[0].vertices[0],
                 {c.diagonal * g_cosTable[int(t)], c.lower, 100 + c.diagonal * g_sinTable[int(t)]});
        ExpectAt(prim->m_polys[2].vertices[2],
                 {c.diagonal * g_cosTable[(c.heading + 90) % 360], c.lower - 10,
                  100 + c.diagonal * g_sinTable[(c.heading + 90) % 360]});
        // modes[0] of 40 is 0x28 and gives red and green. Blue is 0xFA on the lower and upper
        // faces and 0xDC on the sides.
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0x2828FAu);
        EXPECT_EQ(prim->m_polys[2].vertices[0].diffuse & 0xFFFFFF, 0x2828DCu);
        EXPECT_EQ(prim->m_polys[10].vertices[0].diffuse & 0xFFFFFF, 0x2828FAu);
    }
}

TEST_F(BoxesFencesTest, OpenBoxHasFourWallsAndAFloorSeenFromBothSides) {
    CEffectPrim* prim = Make(37);
    PrimElement& e = prim->m_elements[0];
    e.alpha = 201;
    // Half the size along x, half the size along z, and the full height. The floor corners thus
    // lie at x 4 or -4 and at z 2 either side of 100.
    e.values[0] = 4;
    e.values[1] = 2;
    e.values[2] = 6;
    ASSERT_EQ(Draw(prim), 12u);
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(prim->m_polys[2 * q].destBlend, 6);
        EXPECT_EQ(Alpha(prim->m_polys[2 * q]), 201u);
    }
    // The first wall: K0 = (4, -1, 2), K1 = (4, -1, -2), K1 raised by 6.
    ExpectAt(prim->m_polys[0].vertices[0], {4, -1, 102});
    ExpectAt(prim->m_polys[0].vertices[1], {4, -1, 98});
    ExpectAt(prim->m_polys[0].vertices[2], {4, -7, 98});
    for (int q = 4; q < 6; ++q) {
        EXPECT_EQ(prim->m_polys[2 * q].destBlend, 2);
        // The floor has half the alpha of the walls in whole numbers: 201 / 2 = 100.
        EXPECT_EQ(Alpha(prim->m_polys[2 * q]), 100u);
    }
    ExpectAt(prim->m_polys[8].vertices[0], {4, -1, 102});
    // The second floor quad starts from K3 and runs the other way round, so that it faces the
    // opposite side.
    ExpectAt(prim->m_polys[10].vertices[0], {-4, -1, 102});
}

// Types 1 and 2 blend with 6, the others tried here with 2, and type 2 alone adds two diagonal
// quads, hence 12 records instead of 8. A diagonalAlpha of 0 in a row means that there are none to
// check.
TEST_F(BoxesFencesTest, BoxWallsByTypeWithDiagonalsAndNoCarriedColour) {
    struct Case {
        float type;
        int alpha;
        size_t records;
        uint32_t rgb;
        int destBlend;
        uint32_t diagonalAlpha;
    } cases[] = {{0, 100, 8, 0xFFFFFF, 2, 0},
                 {1, 100, 8, 0xEBFFEB, 6, 0},
                 {2, 100, 12, 0x505050, 6, 200},
                 {2, 200, 12, 0x505050, 6, 255},
                 {7, 100, 8, 0x000000, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEffectPrim* prim = Make(64);
        // The element before is of type 1: an unknown type never takes its colour.
        PrimElement& before = prim->m_elements[0];
        before.values[0] = before.values[1] = before.values[2] = 3;
        before.values[3] = 1;
        PrimElement& e = prim->m_elements[1];
        // Copying the whole element also makes element 1 live, with the same sizes; only alpha and
        // type then differ.
        e = before;
        e.alpha = int16_t(c.alpha);
        e.values[3] = c.type;
        ASSERT_EQ(Draw(prim), 8 + c.records);
        // Element 0 files its eight wall records first, so element 1 starts at 8 and its diagonals
        // at 16.
        const PrimPoly& wall = prim->m_polys[8];
        EXPECT_EQ(wall.vertices[0].diffuse & 0xFFFFFF, c.rgb);
        EXPECT_EQ(wall.destBlend, c.destBlend);
        if (c.diagonalAlpha) {
            EXPECT_EQ(Alpha(prim->m_polys[16]), c.diagonalAlpha);
            // From K0 to K2 across the box.
            ExpectAt(prim->m_polys[16].vertices[0], {3, -1, 103});
            ExpectAt(prim->m_polys[16].vertices[1], {-3, -1, 97});
        }
    }
}

// The runner goes round a square with sides of 20, so radius counts from 0 to 80 along the edge.
// At 23 it is 3 into the second side and, being 5 long, reaches from x 7 to 2. At 17 it would end
// at z -12: it is cut at the corner, -10, and the remaining 2 go onto the next side, to x 8. At 77
// the same happens on the last side, and the rest wraps onto the first.
TEST_F(BoxesFencesTest, FenceRunnerLightsItsSideAndOverflowsOntoTheNext) {
    struct Case {
        float k;
        size_t records;
        Vector3d from, to, overflowTo;
    } cases[] = {
        {3, 2, {10, -1, 7}, {10, -1, 2}, {}},    {17, 4, {10, -1, -7}, {10, -1, -10}, {8, -1, -10}},
        {23, 2, {7, -1, -10}, {2, -1, -10}, {}}, {43, 2, {-10, -1, -7}, {-10, -1, -2}, {}},
        {63, 2, {-7, -1, 10}, {-2, -1, 10}, {}}, {77, 4, {7, -1, 10}, {10, -1, 10}, {10, -1, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        CEffectPrim* prim = Make(90);
        // Element 0 is switched off so that the runner of element 2 is the first thing filed.
        prim->m_elements[0].state = 0;
        PrimElement& e = prim->m_elements[2];
        e.state = 1;
        e.alpha = 100;
        e.values[0] = e.values[1] = 10;
        e.values[2] = 4;
        e.values[3] = 5;
        e.radius = c.k;
        ASSERT_EQ(Draw(prim), c.records);
        const PrimPoly& lit = prim->m_polys[0];
        EXPECT_EQ(lit.vertices[0].diffuse & 0xFFFFFF, 0x96FA96u);
        const Vector3d offset = {0, 0, 100};
        Vector3d from = c.from, to = c.to;
        from.Add(offset);
        to.Add(offset);
        ExpectAt(lit.vertices[0], from);
        ExpectAt(lit.vertices[1], to);
        // Four records mean that the runner passed a corner. The second quad has to start exactly
        // where the first ends.
        if (c.records == 4) {
            Vector3d over = c.overflowTo;
            over.Add(offset);
            ExpectAt(prim->m_polys[2].vertices[0], to);
            ExpectAt(prim->m_polys[2].vertices[1], over);
        }
    }
    // Fences from elements 0 and 1 only, in the colour their switch picks.
    CEffectPrim* prim = Make(90);
    for (int i = 0; i < 4; ++i) {
        PrimElement& e = prim->m_elements[i];
        e = prim->m_elements[0];
        e.values[0] = e.values[1] = 10;
        e.values[3] = 5;
        e.values[4] = 10;
        e.radius = 3;
    }
    // Elements 0 and 1 file a fence of four sides, 8 records each; elements 2 and 3 file a runner
    // of 2 records each, since 3 + 5 stays within the first side.
    ASSERT_EQ(Draw(prim), 8u + 8u + 2u + 2u);
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0x6464FAu);
    // Record 16 is the first runner. With values[4] at 10 it is blue, not the green seen in the
    // cases above.
    EXPECT_EQ(prim->m_polys[16].vertices[0].diffuse & 0xFFFFFF, 0x3232FAu);
}

// The open box and the box walls with diagonals, from an owner with tints and a blend override,
// file bit for bit what filing each of their quads alone gives: turned by 0 degrees, their
// corners are the half sizes themselves.
TEST_F(BoxesFencesTest, BoxDrawsFileWhatTheirQuadsFiledOneByOneFile) {
    m_world.m_owner->m_colorOverride[0] = 30;
    m_world.m_owner->m_colorOverride[2] = 200;
    m_world.m_owner->m_blendOverride = 9;
    const float f = 4, w = 2, h = 6;
    const Vector3d k[4] = {{f, -1, w}, {f, -1, -w}, {-f, -1, -w}, {-f, -1, w}};
    // Takes the corner by value, so the entries in k stay as they are for the other quads.
    const auto raised = [h](Vector3d v) {
        v.y -= h;
        return v;
    };
    struct Quad {
        Vector3d c[4];
        int16_t alpha;
        int16_t blend;
        uint8_t red, green, blue;
    };
    const auto walls = [&](int16_t alpha, int16_t blend, uint8_t shade) {
        std::vector<Quad> out;
        for (int i = 0; i < 4; ++i) {
            const Vector3d& a = k[i];
            // The remainder closes the ring: the fourth wall joins K3 to K0.
            const Vector3d& b = k[(i + 1) % 4];
            out.push_back({{a, b, raised(b), raised(a)}, alpha, blend, shade, shade, shade});
        }
        return out;
    };
    struct Case {
        int kind;
        float type;
        std::vector<Quad> quads;
    };
    std::vector<Quad> open = walls(201, 1, 255);
    // Blend 0 here is the filing argument, not the destination blend that the tests above read.
    // The two floors use the same corners in opposite order.
    open.push_back({{k[0], k[1], k[2], k[3]}, 100, 0, 255, 255, 255});
    open.push_back({{k[3], k[2], k[1], k[0]}, 100, 0, 255, 255, 255});
    // Type 2 is grey 80, the 0x50 of the colour test. Its diagonals double 201 to 402, which is
    // held to 255.
    std::vector<Quad> fenced = walls(201, 1, 80);
    fenced.push_back({{k[0], k[2], raised(k[2]), raised(k[0])}, 255, 1, 80, 80, 80});
    fenced.push_back({{k[1], k[3], raised(k[3]), raised(k[1])}, 255, 1, 80, 80, 80});
    const Case cases[] = {{37, 0, open}, {64, 2, fenced}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CEffectPrim* prim = Make(c.kind);
        PrimElement& e = prim->m_elements[0];
        e.alpha = 201;
        e.heading = 0;
        e.values[0] = f;
        e.values[1] = w;
        e.values[2] = h;
        e.values[3] = c.type;
        ASSERT_EQ(Draw(prim), 2 * c.quads.size());
        // The records are copied out because filing the quads again starts from record 0 and
        // writes over the same m_polys.
        std::vector<PrimPoly> drawn;
        for (int i = 0; i < int(2 * c.quads.size()); ++i)
            drawn.push_back(prim->m_polys[i]);
        g_renderer->ResetLists();
        int count = 0;
        for (const Quad& q : c.quads)
            prim->AddPrimQuad(&count, q.alpha, q.c[0], q.c[1], q.c[2], q.c[3], g_identityMatrix,
                              q.blend, 0, 0, q.red, q.green, q.blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        ASSERT_EQ(size_t(count), drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            SCOPED_TRACE(i);
            const PrimPoly& want = prim->m_polys[i];
            // The vertices are compared byte for byte, while the blends and the texture pointer
            // are compared singly, so that a failure names the field.
            EXPECT_EQ(std::memcmp(drawn[i].vertices, want.vertices, sizeof want.vertices), 0);
            EXPECT_EQ(drawn[i].srcBlend, want.srcBlend);
            EXPECT_EQ(drawn[i].destBlend, want.destBlend);
            EXPECT_EQ(drawn[i].texture, want.texture);
        }
    }
}

} // namespace
