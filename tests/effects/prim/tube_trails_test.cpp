// What the tube-trail draws file: hop distances and heights, segments by alpha, outer tubes,
// jitter drawn from the program's generator.
#include <gtest/gtest.h>

#include "common/random.h"
#include "support/prim_quad_test.h"

namespace {

int g_draws = 0;
int Counting() {
    ++g_draws;
    return 3;
}

class TubeTrailsTest : public PrimQuadTest {
protected:
    void SetUp() override {
        PrimQuadTest::SetUp();
        g_draws = 0;
        SetRandSource(Counting);
    }
    void TearDown() override {
        SetRandSource(nullptr);
        PrimQuadTest::TearDown();
    }
    // A trail along +x from (0, 0, 100), tube radius 1.
    CEffectPrim* Trail(int kind, int points) {
        CEffectPrim* prim = Make(kind);
        PrimElement& e = prim->m_elements[0];
        e.frame = 1;
        e.limit = 1;
        e.angle2 = 0;
        e.radius = 10;
        e.pos = {0, 0, 100};
        e.pos2 = {1, float(points), 0};
        return prim;
    }
};

// The centre of a segment's start ring: the mean of its three first-ring corners.
Vector3d NearCentre(const CEffectPrim* prim, int quad0, int slot) {
    Vector3d c;
    for (int q = 0; q < 3; ++q) {
        const TLVertex& v = prim->m_polys[2 * (quad0 + q)].vertices[slot];
        c.x += v.x / 3;
        c.y += v.y / 3;
    }
    return c;
}

TEST_F(TubeTrailsTest, BounceTubeHopsShrinkAndFadeAlongTheTrail) {
    CEffectPrim* prim = Trail(70, 0);
    PrimElement& e = prim->m_elements[0];
    e.alpha = 50;
    for (int i = 0; i < 21; ++i)
        e.values[i] = 90;
    // Segments 0-9 only, three quads each.
    ASSERT_EQ(Draw(prim), 60u);
    // Point 0 of a single hop at f = 90: S = L, height -1.5 L.
    const Vector3d start = NearCentre(prim, 0, 0);
    const TLVertex want = At({10, -15, 100});
    EXPECT_NEAR(start.x, want.x, 0.2);
    EXPECT_NEAR(start.y, want.y, 0.2);
    // Two hops done and phase 0: 3.4 L out, at the start's height.
    e.alpha = 200;
    e.modes[0] = 2;
    e.values[0] = 0;
    ASSERT_EQ(Draw(prim), 120u);
    const Vector3d far = NearCentre(prim, 0, 0);
    const TLVertex hop = At({34, 0, 100});
    EXPECT_NEAR(far.x, hop.x, 0.2);
    EXPECT_NEAR(far.y, hop.y, 0.2);
    EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0xFFC80Au);
}

TEST_F(TubeTrailsTest, ArcTubeGreysAndItsOuterTube) {
    struct Case {
        int type;
        size_t records;
        uint32_t rgb;
    } cases[] = {{4, 12, 0x696969}, {3, 24, 0x696969}, {0, 12, 0xFFC800}, {-1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEffectPrim* prim = Trail(100, 2);
        PrimElement& e = prim->m_elements[0];
        e.faceAngle = int16_t(c.type);
        e.values[1] = 90;
        e.values[2] = 180;
        ASSERT_EQ(Draw(prim), c.records);
        if (!c.records)
            continue;
        EXPECT_EQ(prim->m_polys[0].vertices[0].diffuse & 0xFFFFFF, c.rgb);
        if (c.type == 3) {
            EXPECT_EQ(prim->m_polys[6].vertices[0].diffuse & 0xFFFFFF, 0x0000FFu);
            EXPECT_EQ(prim->m_polys[6].vertices[0].diffuse >> 24, 100u);
        }
    }
}

TEST_F(TubeTrailsTest, JitteredTubesDrawTheirJitterAndSkipSegmentZero) {
    // An inactive element with points still draws its jitter: three values a point.
    CEffectPrim* idle = Trail(101, 4);
    idle->m_elements[0].state = 0;
    EXPECT_EQ(Draw(idle), 0u);
    EXPECT_EQ(g_draws, 12);

    g_draws = 0;
    CEffectPrim* arc = Trail(101, 4);
    arc->m_elements[0].angle = 3;
    // Segments 1-3, each with two colour draws a quad.
    ASSERT_EQ(Draw(arc), 18u);
    EXPECT_EQ(g_draws, 12 + 9 * 2);
    // Red 200 + 3, green 3.
    EXPECT_EQ(arc->m_polys[0].vertices[0].diffuse & 0xFFFFFF, 0xCB03FFu);

    g_draws = 0;
    CEffectPrim* wave = Trail(102, 20);
    wave->m_elements[0].alpha = 100;
    // Segments 1-18 where 100 + o(i) > 0: 3 to 16.
    ASSERT_EQ(Draw(wave), 14u * 6u);
    EXPECT_EQ(g_draws, 60 + 14 * 3 * 2);
    // Segments 9 and 10 at the full alpha.
    EXPECT_EQ(wave->m_polys[6 * (9 - 3)].vertices[0].diffuse >> 24, 100u);
    EXPECT_EQ(wave->m_polys[6 * (10 - 3)].vertices[0].diffuse >> 24, 100u);
}

} // namespace
