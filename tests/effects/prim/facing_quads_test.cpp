// What the squares at element points file: alphas from heights by type, tints, the effect that
// the spawning square starts right after the draw pass, and corners that match, bit for bit, the
// plain projection of the camera-facing square at each point.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/prim_draw.h"
#include "effects/prim/prim_spawns.h"
#include "effects/prim/prim_world.h"
#include "render/device/texture_manager.h"
#include "session/game_session.h"
#include "support/prim_quad_test.h"
#include "world/world.h"

namespace {

using FacingQuadsTest = PrimQuadTest;

uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

// The four points at the heights (camera angles 0: the square's height is the point's y).
void Heights(PrimElement& e, float a, float b, float c, float d) {
    e.vel = {0, a, 0};
    e.pos = {0, b, 0};
    e.vel2 = {0, c, 0};
    e.pos2 = {0, d, 0};
}

TEST_F(FacingQuadsTest, ByHeightAlphasByType) {
    struct Case {
        int type;
        float heights[4];
        std::vector<uint32_t> alphas;
    } cases[] = {
        {0, {-10, -30, 1, -25}, {250, 250, 0, 0, 125, 125}},
        {14, {-5, -20, -50, 1}, {75, 100, 0}},
        {2, {-0.2f, -2, -10, 0.5f}, {20, 50, 0}},
        {11, {-10, -20, -30, -40}, {250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEffectPrim* prim = Make(29);
        PrimElement& e = prim->m_elements[0];
        e.modes[0] = uint8_t(c.type);
        Heights(e, c.heights[0], c.heights[1], c.heights[2], c.heights[3]);
        ASSERT_EQ(Draw(prim), 2 * c.alphas.size());
        for (size_t q = 0; q < c.alphas.size(); ++q)
            EXPECT_EQ(Alpha(prim->m_polys[2 * q]), c.alphas[q]) << q;
    }
    // Type 15 draws all four whatever their heights, alphas from its bytes.
    CEffectPrim* prim = Make(80);
    PrimElement& e = prim->m_elements[0];
    e.modes[0] = 15;
    e.modes[1] = 10, e.modes[2] = 20, e.modes[3] = 30, e.modes[4] = 40;
    e.modes[5] = 7;
    Heights(e, 5, 5, 5, 5);
    ASSERT_EQ(Draw(prim), 8u);
    EXPECT_EQ(Alpha(prim->m_polys[0]), 235u);
    EXPECT_EQ(Alpha(prim->m_polys[6]), 175u);
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0xFA4664u);
}

TEST_F(FacingQuadsTest, FadingTintedAndByteSquares) {
    CEffectPrim* fading = Make(27);
    PrimElement& f = fading->m_elements[0];
    f.modes[1] = 2;
    Heights(f, -0.5f, -11, 2, -1);
    ASSERT_EQ(Draw(fading), 6u);
    EXPECT_EQ(Alpha(fading->m_polys[0]), 150u);
    EXPECT_EQ(Alpha(fading->m_polys[2]), 90u);
    EXPECT_EQ(fading->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0x9BFF9Bu);

    CEffectPrim* tinted = Make(111);
    PrimElement& t = tinted->m_elements[0];
    t.values[15] = 4;
    t.values[12] = 10, t.values[13] = -5, t.values[14] = 30;
    Heights(t, 0, -1, -2, -3);
    ASSERT_EQ(Draw(tinted), 6u);
    EXPECT_EQ(Alpha(tinted->m_polys[2]), 0u);
    EXPECT_EQ(tinted->m_polys[2].vertices[0].diffuse & 0xFFFFFF, 0x0A0AFFu);
    t.values[15] = 5;
    EXPECT_EQ(Draw(tinted), 0u);

    CEffectPrim* bytes = Make(130);
    PrimElement& b = bytes->m_elements[0];
    b.modes[5] = 10;
    b.modes[11] = 20, b.modes[12] = uint8_t(-3);
    Heights(b, 9, 9, 9, 9);
    ASSERT_EQ(Draw(bytes), 8u);
    EXPECT_EQ(Alpha(bytes->m_polys[0]), 40u);
    EXPECT_EQ(Alpha(bytes->m_polys[2]), 0u);
    EXPECT_EQ(bytes->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0xFAFAFAu);
}

struct Start {
    CAbleToMakeEffect* owner;
    int id;
};
std::vector<Start> g_starts;
CVelEffect g_started;
CVelEffect* Record(CAbleToMakeEffect* owner, int id, int, int, int, int) {
    g_starts.push_back({owner, id});
    return &g_started;
}

TEST_F(FacingQuadsTest, SpawnStartsItsEffectAfterTheDrawPass) {
    CAbleToMakeEffect::SetStarter(Record);
    CPlayer player;
    // The player's own mark is no start of the primitive's.
    g_starts.clear();
    m_world.World().m_player = &player;
    g_session.m_accountId = 4000;
    CEffectPrim* prim = Make(109);
    PrimElement& e = prim->m_elements[0];
    e.values[10] = 4000;
    e.values[13] = 300;
    e.vel = {6, -2, 0};
    e.frame = 179;
    ASSERT_EQ(Draw(prim), 2u);
    EXPECT_EQ(Alpha(prim->m_polys[0]), 300u & 0xFF);
    // Nothing starts while the pass walks the objects; right after it, in order.
    EXPECT_TRUE(g_starts.empty());
    FlushEffectStarts();
    ASSERT_EQ(g_starts.size(), 1u);
    EXPECT_EQ(g_starts[0].owner, &player);
    EXPECT_EQ(g_starts[0].id, 506);
    EXPECT_FLOAT_EQ(g_started.m_targetPos.x, 6.0f);
    EXPECT_FLOAT_EQ(g_started.m_targetPos.y, -2.0f);
    // From frame 180 the square still draws but starts nothing; nor below the primitive.
    e.frame = 180;
    EXPECT_EQ(Draw(prim), 2u);
    e.frame = 0;
    e.vel.y = 1;
    EXPECT_EQ(Draw(prim), 0u);
    FlushEffectStarts();
    EXPECT_EQ(g_starts.size(), 1u);
    m_world.World().m_player = nullptr;
    g_session.m_accountId = 0;
    CAbleToMakeEffect::SetStarter(nullptr);
}

class FacingSquaresTest : public PrimProjectionTest {
protected:
    FacingSquaresTest() : PrimProjectionTest(0.4f, -0.3f, 40.0f) {}
};

// Each drawn square's records against its corners worked out one by one: the unit square
// (corners at 45, 135, 225, 315) turned by the camera angles, scaled about the point, moved by
// the primitive's position and projected, filed as (c0, c1, c2) and (c3, c2, c0) over the whole
// texture.
TEST_F(FacingSquaresTest, CornersMatchTheirPlainProjections) {
    struct Case {
        int kind;
        int type; // the element's first mode
        int16_t yaw, pitch;
    } cases[] = {{130, 10, 30, 200}, {80, 15, -75, 12}, {130, 10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.yaw);
        CEffectPrim* prim = m_world.Launch(c.kind);
        prim->m_pos = {2.5f, -1.25f, 70};
        prim->m_textures = std::make_unique<CTexture*[]>(1);
        prim->m_textures[0] = &g_blankTexture;
        PrimElement& e = prim->m_elements[0];
        e.state = 1;
        e.radius = 3.3f;
        e.modes[0] = uint8_t(c.type);
        e.faceAngle = c.yaw;
        prim->m_elements[1].faceAngle = c.pitch;
        const Vector3d points[4] = {{1, -2, 3}, {-4.5f, 0.75f, -1}, {0.1f, -9, 6}, {7, 3, -2}};
        e.vel = points[0];
        e.pos = points[1];
        e.vel2 = points[2];
        e.pos2 = points[3];
        g_renderer->ResetLists();
        prim->Render(m_view);
        ASSERT_EQ(FiledCount(), 8u);

        Vector3d unit[4];
        for (int k = 0; k < 4; ++k)
            unit[k] = {ElemCos(45 + 90 * k), 0.0f, ElemSin(45 + 90 * k)};
        RotateVectors(&unit[0], &unit[1], &unit[2], &unit[3], c.yaw, c.pitch);
        const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
        for (int j = 0; j < 4; ++j) {
            const PrimPoly& first = prim->m_polys[2 * j];
            const PrimPoly& second = prim->m_polys[2 * j + 1];
            const uint32_t colour = first.vertices[0].diffuse;
            TLVertex corner[4];
            for (int k = 0; k < 4; ++k) {
                const Vector3d& p = points[j];
                Vector3d at = {p.x + e.radius * unit[k].x, p.y + e.radius * unit[k].y,
                               p.z + e.radius * unit[k].z};
                at.Add(prim->m_pos);
                ProjectCorner(corner[k], at, m_view, colour, u[k], v[k]);
            }
            const TLVertex want[2][3] = {{corner[0], corner[1], corner[2]},
                                         {corner[3], corner[2], corner[0]}};
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(std::memcmp(&first.vertices[k], &want[0][k], sizeof(TLVertex)), 0)
                    << "square " << j << " vertex " << k;
                EXPECT_EQ(std::memcmp(&second.vertices[k], &want[1][k], sizeof(TLVertex)), 0)
                    << "square " << j << " vertex " << k;
            }
        }
    }
}

} // namespace
