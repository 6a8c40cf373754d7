// What the flat and upright square draws file: corners, sizes, colours, blends, textures.
#include <gtest/gtest.h>

#include <memory>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "support/prim_quad_test.h"
#include "support/test_device.h"

namespace {

using FlatSquaresTest = PrimQuadTest;

// With all headings at 30 and the index angles at 0, 23, 46 and 69, the two rules never give the
// same first corner for an element, so a wrong choice shows in every case. The pair with scale 4
// differs only in switchValue: 4 turns the square by its heading, 0 by its index.
TEST_F(FlatSquaresTest, PulseSquareTurnsByHeadingOrByIndex) {
    struct Case {
        float scale;
        float switchValue;
        bool byHeading;
    } cases[] = {{1.0f, 0, false},   {112.0f, 0, true}, {0.0f, 0, true},    {100.0f, 0, true},
                 {105.0f, 0, false}, {110.0f, 0, true}, {4.0f, 4.0f, true}, {4.0f, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        CEffectPrim* prim = Make(26);
        prim->m_scale = c.scale;
        for (int i = 0; i < 4; ++i) {
            PrimElement& e = prim->m_elements[i];
            // Each element becomes a copy of the first, so the four differ in nothing but their
            // index. For i = 0 this is a harmless self-assignment.
            e = prim->m_elements[0];
            e.heading = 30;
            e.values[4] = c.switchValue;
        }
        ASSERT_GT(Draw(prim), 0u);
        // A quad takes two records, and at scale 100 each element files two quads. The first
        // record of element 3 is therefore 2 * 2 * 3 = 12 there and 6 in the other cases.
        const int quads = c.scale == 100.0f ? 2 : 1;
        for (int i = 0; i < 4; ++i) {
            const int t = c.byHeading ? 30 : 23 * i;
            ExpectAt(prim->m_polys[2 * quads * i].vertices[0],
                     {10 * g_cosTable[t], 0, 100 + 10 * g_sinTable[t]});
        }
    }
}

TEST_F(FlatSquaresTest, PulseSquareSizeAndPresets) {
    CEffectPrim* small = Make(26);
    // Expected at angle2 270 is a corner 8 from the centre, against 10 in the test above, while
    // values[0] of 5 puts the square at y 5.
    small->m_elements[0].angle2 = 270;
    small->m_elements[0].values[0] = 5;
    Draw(small);
    ExpectAt(small->m_polys[0].vertices[0], {8, 5, 100});
    struct Case {
        float scale;
        size_t records;
        uint32_t rgb;
        int destBlend;
        bool onTop;
    } cases[] = {
        {100, 4, 0xFFFFFF, 2, false}, {101, 4, 0xFF0000, 2, false}, {113, 2, 0x0505FF, 2, true},
        {114, 2, 0x9B0505, 2, true},  {0, 2, 0xFFFFFF, 6, false},   {7, 2, 0xFFFFFF, 2, false},
        {15, 2, 0x23FF23, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        CEffectPrim* prim = Make(26);
        prim->m_scale = c.scale;
        ASSERT_EQ(Draw(prim), c.records);
        // Alpha is 200 (0xC8) for every preset; the scale changes only the colour, the blend, the
        // number of records and whether the square is on top.
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse, 0xC8000000u | c.rgb);
        EXPECT_EQ(prim->m_polys[0].destBlend, c.destBlend);
        // Comparing two bools also checks the reverse: a preset that is not on top must carry some
        // rhw other than exactly 1.
        EXPECT_EQ(prim->m_polys[0].vertices[0].rhw == 1.0f, c.onTop);
    }
}

// Three layers are asked for through modes[0], each a quad of two records, hence six. Every layer
// is 0.9 times the size of the one before (20, 18, 16.2), turned 45 degrees further and moved by
// values[1] in y from a start of -values[0].
TEST_F(FlatSquaresTest, SquareStackLayersShrinkAndTurn) {
    CEffectPrim* prim = Make(103);
    PrimElement& e = prim->m_elements[0];
    e.limit = 20;
    e.radius = 1;
    e.modes[0] = 3;
    e.modes[4] = 6;
    e.values[0] = 2;
    e.values[1] = 0.5f;
    ASSERT_EQ(Draw(prim), 6u);
    const float sizes[3] = {20.0f, 18.0f, 16.2f};
    for (int layer = 0; layer < 3; ++layer) {
        // Traced for layer 2: the angle is 90, the size 16.2 and y is -2 + 2 * 0.5 = -1. Corner 0
        // is then (0, -2, 116.2) and the opposite corner (0, -1, 83.8); the difference of 1 in y
        // is the element's radius.
        const int o = 45 * layer;
        const float d = sizes[layer], y = -2.0f + 0.5f * float(layer);
        ExpectAt(prim->m_polys[2 * layer].vertices[0],
                 {d * g_cosTable[o], y - 1.0f, 100 + d * g_sinTable[o]});
        ExpectAt(prim->m_polys[2 * layer].vertices[2],
                 {d * g_cosTable[o + 180], y, 100 + d * g_sinTable[o + 180]});
    }
    // Type 11: a faint white quad and a red one per layer; type 9 and negative types none.
    e.modes[4] = 11;
    ASSERT_EQ(Draw(prim), 12u);
    // Integer division makes the faint alpha 200 / 3 = 66. Record 2 being red shows that the two
    // quads of a layer are filed next to each other, not all white ones first.
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse, (200u / 3) << 24 | 0xFFFFFF);
    EXPECT_EQ(prim->m_polys[2].vertices[0].diffuse, 0xC8FF3737u);
    // The cast stores -1 as 255 in the byte, so the draw has to refuse that value as well as 9 and
    // 12.
    for (int type : {9, 12, -1}) {
        e.modes[4] = uint8_t(type);
        EXPECT_EQ(Draw(prim), 0u) << type;
    }
}

// Six frames per texture fit the cases: 13 / 6 gives texture 2, and 25 / 6 gives 4, which wraps to
// 0 among four textures. With modes[1] at 0, frame 13 stays on texture 0 and the blue tint is
// slightly deeper.
TEST_F(FlatSquaresTest, GroundTileCyclesItsTextures) {
    // Only their addresses are compared.
    std::unique_ptr<CTexture> owned[4];
    CTexture* textures[4];
    for (int i = 0; i < 4; ++i) {
        owned[i] = std::make_unique<CTexture>(8, 8, 0);
        textures[i] = owned[i].get();
    }
    struct Case {
        int animate;
        int frame;
        int texture;
        uint32_t rgb;
    } cases[] = {
        {1, 25, 0, 0xCDCDFF}, {1, 13, 2, 0xCDCDFF}, {1, 0, 0, 0xCDCDFF}, {0, 13, 0, 0xC8C8FF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        CEffectPrim* prim = Make(86);
        prim->m_frameCount = 4;
        // The primitive owns only this array of pointers; the textures themselves belong to the
        // local owned array. The length is the same 4 as m_frameCount, so an index wrapped by that
        // count stays inside.
        prim->m_textures = std::make_unique<CTexture*[]>(4);
        for (int i = 0; i < 4; ++i)
            prim->m_textures[i] = textures[i];
        PrimElement& e = prim->m_elements[0];
        e.modes[1] = uint8_t(c.animate);
        e.frame = c.frame;
        e.pos = {0, 5, 100};
        ASSERT_EQ(Draw(prim), 2u);
        EXPECT_EQ(prim->m_polys[0].texture, textures[c.texture]);
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, c.rgb);
        // Absolute: at pos, not offset by m_pos again.
        ExpectAt(prim->m_polys[0].vertices[0], {10 * g_cosTable[45], 5, 100 + 10 * g_sinTable[45]});
    }
}

TEST_F(FlatSquaresTest, TintedTilesUprightSquaresAndDiamonds) {
    // Tints 0, 1 and 2 each have their colour, and tint 2 its own blend too. Tint 3 draws nothing,
    // so the colour and blend in that row are only fillers. Kinds 126 and 98 show other colours
    // for the same tint 0.
    struct Case {
        int kind;
        int tint;
        size_t records;
        uint32_t rgb;
        int destBlend;
    } cases[] = {{119, 0, 2, 0x5050FF, 2}, {122, 1, 2, 0x50FF50, 2}, {125, 2, 2, 0xFFFFFF, 6},
                 {119, 3, 0, 0, 0},        {126, 0, 2, 0x50FF50, 2}, {98, 0, 2, 0x3C3CFF, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " tint " << c.tint);
        CEffectPrim* prim = Make(c.kind);
        prim->m_elements[0].modes[3] = uint8_t(c.tint);
        prim->m_elements[0].pos = {0, 0, 100};
        ASSERT_EQ(Draw(prim), c.records);
        // With nothing filed there is no record whose colour or blend could be compared.
        if (!c.records)
            continue;
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, c.rgb);
        EXPECT_EQ(prim->m_polys[0].destBlend, c.destBlend);
    }
    // The diamond stands in the plane of angle2 with its corners up, down and to the sides.
    CEffectPrim* diamond = Make(98);
    diamond->m_elements[0].pos = {0, 0, 100};
    diamond->m_elements[0].angle2 = 0;
    Draw(diamond);
    ExpectAt(diamond->m_polys[0].vertices[0], {0, 10, 100});
    ExpectAt(diamond->m_polys[0].vertices[1], {-10, 0, 100});
    // The upright square turns by angle2 within the plane of its heading.
    CEffectPrim* upright = Make(126);
    upright->m_elements[0].pos = {0, 0, 100};
    // At heading 90 the square's plane runs along z, so the second corner lies at z 100 - 10 = 90
    // with x still 0, where the diamond's second corner went to x -10.
    upright->m_elements[0].heading = 90;
    upright->m_elements[0].angle2 = 0;
    Draw(upright);
    ExpectAt(upright->m_polys[0].vertices[0], {0, 10, 100});
    ExpectAt(upright->m_polys[0].vertices[1], {0, 0, 90});
}

// The three values are red, green and blue, rounded and then cut to a byte: 99.6 becomes 100
// (0x64), 300 keeps its low byte 300 - 256 = 44 (0x2C), and 10.4 becomes 10 (0x0A).
TEST_F(FlatSquaresTest, TiltedSquareRoundsItsColour) {
    CEffectPrim* prim = Make(78);
    PrimElement& e = prim->m_elements[0];
    e.limit = 10;
    e.angle2 = 0;
    e.values[0] = 99.6f;
    e.values[1] = 300.0f;
    e.values[2] = 10.4f;
    ASSERT_EQ(Draw(prim), 2u);
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse, 0xC8642C0Au);
    ExpectAt(prim->m_polys[0].vertices[0], {10, 0, 100});
    ExpectAt(prim->m_polys[0].vertices[1], {0, 10, 100});
}

TEST_F(FlatSquaresTest, ColourPanelShadesAndHues) {
    // The shade gives the level of the channels that the hue leaves low: 0x69, 0x05, 0x37 and 0x9B
    // for shades 0 to 3. Hue 4 at shade 2, for example, is full red and green over 0x37 blue. Hue
    // 8 has all channels at the low level, except at shade 3, where it is plain white. Hue 9 gives
    // the same kind of blue as hue 3.
    struct Case {
        float shade, hue;
        uint32_t rgb;
    } cases[] = {{0, 2, 0x69FF69}, {1, 3, 0x0505FF}, {2, 4, 0xFFFF37},
                 {3, 5, 0xFF9B9B}, {0, 6, 0xFF69FF}, {1, 7, 0x05FFFF},
                 {2, 8, 0x373737}, {3, 8, 0xFFFFFF}, {0, 9, 0x6969FF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shade << " " << c.hue);
        CEffectPrim* prim = Make(132);
        PrimElement& e = prim->m_elements[0];
        e.frame = 1;
        // This is the full side, so the corners lie 8 / 2 = 4 from the centre.
        e.values[2] = 8;
        e.values[3] = c.shade;
        e.values[5] = c.hue;
        ASSERT_EQ(Draw(prim), 2u);
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, c.rgb);
        ExpectAt(prim->m_polys[0].vertices[0], {4, 4, 100});
        ExpectAt(prim->m_polys[1].vertices[0], {4, -4, 100});
    }
    CEffectPrim* flat = Make(132);
    // Only one condition fails at a time: first the side is missing with the frame at 1, then the
    // side is there with the frame at 0.
    flat->m_elements[0].frame = 1;
    EXPECT_EQ(Draw(flat), 0u); // no side
    flat->m_elements[0].values[2] = 8;
    flat->m_elements[0].frame = 0;
    EXPECT_EQ(Draw(flat), 0u); // not started
}

TEST_F(FlatSquaresTest, PointerBoardLiesAlongItsDirection) {
    CEffectPrim* prim = Make(44);
    PrimElement& e = prim->m_elements[0];
    e.modes[1] = 1;
    e.values[1] = 2;
    e.radius = 6;
    e.angle = 0;
    e.angle2 = 90;
    ASSERT_EQ(Draw(prim), 2u);
    // Along the direction the board is centred at the radius, 6, and reaches 2 * 1 (values[1]
    // times modes[1]) to either side, so z runs from 104 to 108. Across it, values[1] alone gives
    // y -2 to 2.
    ExpectAt(prim->m_polys[0].vertices[0], {0, -2, 108});
    ExpectAt(prim->m_polys[0].vertices[2], {0, 2, 104});
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0xE1E150u);
    e.modes[0] = 2;
    Draw(prim);
    EXPECT_FLOAT_EQ(prim->m_polys[0].vertices[0].rhw, 1.0f);
    e.modes[0] = 7;
    Draw(prim);
    EXPECT_EQ(prim->m_polys[0].destBlend, 6);
    // A length factor of 0 gives a board of no length.
    e.modes[1] = 0;
    Draw(prim);
    EXPECT_FLOAT_EQ(prim->m_polys[0].vertices[0].x, prim->m_polys[0].vertices[2].x);
}

} // namespace
