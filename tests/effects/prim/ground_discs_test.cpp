// Ground discs and waterfall panels: texture steps over frames and the panels they file.
#include <gtest/gtest.h>

#include <vector>

#include "effects/byid/vel_effect.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"
#include "support/prim_quad_test.h"
#include "support/prim_texture_table.h"

namespace {

// Steps disc and waterfall effects through single updates and checks the texture numbers, angles,
// alphas and corners that come out. The first fixture sets an element's fields by hand, calls an
// update or Draw, and reads the filed records back from the prim. The second runs a draw routine,
// then files the same quads again through AddPrimQuad and compares the two sets. Both forms write
// to the same prim and the shared renderer lists, so the first records are copied out and the
// lists reset before the plain form runs.
class GroundDiscsTest : public PrimQuadTest {
protected:
    void Textures(CEffectPrim* prim, int n) { m_table.Fill(prim, n); }
    // Maps a record's texture pointer back to its index in m_table, so the prim must have been
    // given its textures by Textures first.
    int TextureOf(const CEffectPrim* prim, int record) const {
        return m_table.IndexOf(prim->m_polys[record].texture);
    }
    PrimTextureTable m_table;
};

uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

TEST_F(GroundDiscsTest, SpinningDiscLoopsItsTexturesEveryFourthFrame) {
    CEffectPrim* prim = Make(143);
    Textures(prim, 8);
    PrimElement& e = prim->m_elements[0];
    // Texture 7 is the last of the eight. From frame 2 the first update reaches frame 3 and keeps
    // it; the second reaches frame 4 and wraps it to 0.
    e.values[1] = 7.0f;
    e.frame = 2;
    e.heading = 357;
    prim->UpdateSpinningDisc();
    EXPECT_FLOAT_EQ(e.values[1], 7.0f);
    // 357 + 6 = 363 wraps to 3. The second angle moves by 3 an update, to 93 and then 96.
    EXPECT_EQ(e.heading, 3);
    EXPECT_EQ(e.angle2, 93);
    prim->UpdateSpinningDisc();
    EXPECT_FLOAT_EQ(e.values[1], 0.0f);
    // Still discs neither spin nor pulse.
    for (float still : {1.0f, 2.0f}) {
        e.values[2] = still;
        prim->UpdateSpinningDisc();
        EXPECT_EQ(e.heading, 9);
        EXPECT_EQ(e.angle2, 96);
    }
    EXPECT_EQ(prim->m_pos.z, m_world.m_owner->m_pos.z);
}

TEST_F(GroundDiscsTest, GroundDiscSquareBlendAndTexture) {
    struct Case {
        float mode;
        int dest;
    } cases[] = {{0.0f, 2}, {1.0f, 6}, {2.0f, 2}};
    for (const Case& c : cases) {
        CEffectPrim* prim = Make(143);
        Textures(prim, 4);
        PrimElement& e = prim->m_elements[0];
        e.values[0] = -3.0f;
        e.values[1] = 2.9f;
        e.values[2] = c.mode;
        e.angle2 = 270; // the smallest swing: 0.8 R
        e.heading = 90;
        ASSERT_EQ(Draw(prim), 2u);
        // At a size of 0.8 x 10 = 8 and a heading of 90 the first corner lies 8 along z from the
        // prim at 100, and values[0] sets its height. The next corner, a quarter turn on, is the
        // one e.pos holds: x = -8.
        ExpectAt(prim->m_polys[0].vertices[0], {0, -3, 108});
        EXPECT_EQ(prim->m_polys[0].destBlend, c.dest);
        // 2.9 is cut down to texture 2, not rounded.
        EXPECT_EQ(TextureOf(prim, 0), 2);
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0xFFFFFFu);
        // The corners are kept in the element.
        EXPECT_NEAR(e.pos.x, -8.0f, 1e-5);
    }
}

TEST_F(GroundDiscsTest, CrossfadeDiscTriangleWave) {
    // The first alpha is twice the frame within its 256-frame cycle, folded back at the top: frame
    // 200 gives 400, past 255, so 511 - 400 = 111, and the second layer takes 255 - 111 = 144.
    struct Case {
        int frame;
        uint32_t first, second;
    } cases[] = {{64, 128, 127}, {128, 255, 0}, {200, 111, 144}, {256, 0, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        CEffectPrim* prim = Make(148);
        Textures(prim, 2);
        // The update raises the frame by one, so it starts one below the frame under test.
        prim->m_elements[0].frame = c.frame - 1;
        prim->UpdateCrossfadeDisc();
        ASSERT_EQ(Draw(prim), 4u);
        EXPECT_EQ(Alpha(prim->m_polys[0]), c.first);
        EXPECT_EQ(Alpha(prim->m_polys[2]), c.second);
        EXPECT_EQ(TextureOf(prim, 0), 0);
        EXPECT_EQ(TextureOf(prim, 2), 1);
    }
}

TEST_F(GroundDiscsTest, WaterfallPanelsPlayTheirOwnSequences) {
    CEffectPrim* prim = Make(142);
    // The highest index the four sequences reach is 87 + 29 = 116, so a full table holds 117
    // textures.
    Textures(prim, 117);
    PrimElement& e = prim->m_elements[0];
    e.radius = 10;
    e.frame = 99;
    prim->m_elements[1].state = 0x80; // negative: not counted
    prim->UpdateWaterfall();
    EXPECT_EQ(prim->m_elements[1].frame, 0);
    ASSERT_EQ(Draw(prim), 8u);
    // The update brings the frame to 100. The loops of 30 stand at 100 % 30 = 10, giving 87 + 10,
    // 0 + 10 and 30 + 10; the loop of 27 stands at 100 % 27 = 19, giving 60 + 19 = 79.
    EXPECT_EQ(TextureOf(prim, 0), 97);
    EXPECT_EQ(TextureOf(prim, 2), 10);
    EXPECT_EQ(TextureOf(prim, 4), 40);
    EXPECT_EQ(TextureOf(prim, 6), 79);
    // 10 wide and 20 tall, its top 10 deep.
    ExpectAt(prim->m_polys[0].vertices[0], {5, -20, 100});
    ExpectAt(prim->m_polys[0].vertices[2], {-5, -20, 110});
    ExpectAt(prim->m_polys[2].vertices[2], {-5, -10, 100});
    // The last panel's depth is a fixed offset of -1, not scaled by the radius, so z = 99; its
    // 0.47 x 10 = 4.7 and 0.6 x 10 = 6 are scaled.
    ExpectAt(prim->m_polys[6].vertices[2], {-4.7f, -6, 99});
    EXPECT_EQ(prim->m_polys[0].destBlend, 6);
    // Turned a quarter about the vertical axis.
    e.heading = 90;
    Draw(prim);
    // The corner (5, 0, 0) turns to (0, 0, 5), so z = 100 + 5.
    ExpectAt(prim->m_polys[2].vertices[0], {0, 0, 105});
    // A table shorter than the launcher's takes the blank texture.
    Textures(prim, 2);
    Draw(prim);
    EXPECT_EQ(prim->m_polys[0].texture, &g_blankTexture);
}

// The three draws against their plain form, written out here as the quads were filed one by one
// with AddPrimQuad: the records match bit for bit under a turned view and the owner's overrides.
class DiscRecordsTest : public PrimProjectionTest {
protected:
    DiscRecordsTest() : PrimProjectionTest(0.9f, 0.2f, 35.0f) {}

    // Element 2 is idle and the other three draw. Their frames 300, 341 and 423 lie past 256, so
    // the cross-fade has to wrap them, and the elements differ in radius, heading and texture so
    // that a mix-up between them shows.
    CEffectPrim* MakeDisc(int kind) {
        CEffectPrim* prim = m_world.Launch(kind);
        prim->m_pos = {-3, 2, 75};
        m_table.Fill(prim, 117);
        const float radii[4] = {2.5f, 7.0f, 0.3f, 11.0f};
        for (int i = 0; i < 4; ++i) {
            PrimElement& e = prim->m_elements[i];
            e.state = i == 2 ? 0 : 1;
            e.alpha = int16_t(60 * i + 20);
            e.radius = radii[i];
            e.frame = 41 * i + 300;
            e.heading = int16_t(83 * i + 7);
            e.angle2 = int16_t(29 * i);
            e.values[0] = 1.5f * float(i) - 2.0f;
            e.values[1] = float(i + 3);
            e.values[2] = i == 1 ? 1.0f : 0.0f;
        }
        return prim;
    }

    // The count runs on from quad to quad, so a caller starts it at 0 once per draw, not once per
    // element.
    void Quad(CEffectPrim& prim, int* count, int16_t alpha, const Vector3d& a, const Vector3d& b,
              const Vector3d& c, const Vector3d& d, int blend, int texture) {
        prim.AddPrimQuad(count, alpha, a, b, c, d, m_view, int16_t(blend), int8_t(texture), 0, 255,
                         255, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }

    // Takes vel, pos, pos2 and vel2 as the four corners just as it finds them. MakeDisc does not
    // set them, so the draw under test has to run on the prim first.
    void PlainDiscs(CEffectPrim& prim, bool crossfade) {
        int count = 0;
        for (const PrimElement& e : prim.m_elements) {
            if (e.state != 1)
                continue;
            if (!crossfade) {
                const int blend = e.values[2] == 1.0f ? kBlendAlpha : kBlendAdditive;
                Quad(prim, &count, e.alpha, e.vel, e.pos, e.pos2, e.vel2, blend,
                     int8_t(e.values[1]));
                continue;
            }
            // The second modulo keeps m in 0..255 for a negative frame too. Frame 423 gives m =
            // 167 and 2 x 167 = 334, so the weights are 511 - 334 = 177 and 78.
            const int m = (e.frame % 256 + 256) % 256;
            const int w = 2 * m > 255 ? 511 - 2 * m : 2 * m;
            // Both layers lie on the same corners and their weights add up to 255; the element's
            // own alpha plays no part.
            Quad(prim, &count, int16_t(w), e.vel, e.pos, e.pos2, e.vel2, kBlendAlpha, 0);
            Quad(prim, &count, int16_t(255 - w), e.vel, e.pos, e.pos2, e.vel2, kBlendAlpha, 1);
        }
    }

    void PlainWaterfall(CEffectPrim& prim) {
        // A panel spans two level edges, (y0, z0) and (y1, z1), with x as half its width, in
        // multiples of the radius. Where units is set, z is a plain distance instead. Its texture
        // loop starts at first and is frames long.
        struct Panel {
            float x, y0, y1, z0, z1;
            bool units;
            int first, frames;
        };
        const Panel panels[] = {{0.5f, -2.0f, -2.0f, 0.0f, 1.0f, false, 87, 30},
                                {0.5f, 0.0f, -1.0f, 0.0f, 0.0f, false, 0, 30},
                                {0.5f, -1.0f, -2.0f, 0.0f, 0.0f, false, 30, 30},
                                {0.47f, 0.0f, -0.6f, -1.0f, -1.0f, true, 60, 27}};
        int count = 0;
        for (const PrimElement& e : prim.m_elements) {
            // Unlike the discs, a waterfall element without alpha files nothing.
            if (e.state != 1 || e.alpha <= 0)
                continue;
            const float s = e.radius, ca = ElemCos(e.heading), sa = ElemSin(e.heading);
            const auto turn = [&](float x, float y, float z) {
                return Vector3d{x * ca - z * sa, y, x * sa + z * ca};
            };
            for (const Panel& p : panels) {
                const float depth = p.units ? 1.0f : s;
                const float z0 = p.z0 * depth, z1 = p.z1 * depth;
                const float x = p.x * s, y0 = p.y0 * s, y1 = p.y1 * s;
                Quad(prim, &count, e.alpha, turn(x, y0, z0), turn(-x, y0, z0), turn(-x, y1, z1),
                     turn(x, y1, z1), kBlendAlpha, p.first + e.frame % p.frames);
            }
        }
    }

    PrimTextureTable m_table;
};

TEST_F(DiscRecordsTest, DrawsMatchThePlainForm) {
    for (int kind : {143, 142, 0}) {
        for (int owner = 0; owner < 2; ++owner) {
            SCOPED_TRACE(kind * 10 + owner);
            m_world.m_owner->m_colorOverride[2] = owner ? 40 : -1;
            m_world.m_owner->m_blendOverride = owner ? 3 : -1;
            // Kind 0 here stands for the cross-fading disc, drawn by its routine directly.
            CEffectPrim* prim = MakeDisc(kind == 0 ? 143 : kind);
            g_renderer->ResetLists();
            if (kind == 142)
                prim->RenderWaterfall(m_view);
            else if (kind == 143)
                prim->RenderGroundDisc(m_view);
            else
                prim->RenderCrossfadeDisc(m_view);
            const size_t filed = FiledCount();
            // Three active elements file two records per quad: four panels give 3 x 4 x 2 = 24,
            // one disc quad gives 6 and two cross-fade layers give 12.
            EXPECT_EQ(filed, kind == 142 ? 24u : kind == 143 ? 6u : 12u);
            const std::vector<PrimPoly> fast = FiledRecords(*prim);
            g_renderer->ResetLists();
            if (kind == 142)
                PlainWaterfall(*prim);
            else
                PlainDiscs(*prim, kind == 0);
            ASSERT_EQ(FiledCount(), filed);
            ExpectSameRecords(fast, FiledRecords(*prim));
        }
    }
    m_world.m_owner->m_colorOverride[2] = -1;
    m_world.m_owner->m_blendOverride = -1;
}

} // namespace
