// The webbed arc tube: its profile, turning and fading over steps, and its tube and web quads.
#include <gtest/gtest.h>

#include <vector>

#include "support/prim_scripted_test.h"

namespace {

// Draws of 3 give no jitter.
class WebbedTubeTest : public PrimScriptedTest {
protected:
    void SetUp() override {
        PrimScriptedTest::SetUp();
        Script({}, 3);
    }
    CEffectPrim* Arch(int elements = 1, float points = 20) {
        CEffectPrim* prim = Make(135);
        for (int i = 0; i < elements; ++i) {
            PrimElement& e = prim->m_elements[i];
            e = prim->m_elements[0];
            e.alpha = 100;
            e.limit = 1;
            e.radius = 10;
            e.angle2 = 0;
            e.pos2 = {2, points, 0};
        }
        return prim;
    }
};

uint32_t Rgb(const PrimPoly& p) {
    return p.vertices[0].diffuse & 0xFFFFFF;
}
uint32_t Alpha(const PrimPoly& p) {
    return p.vertices[0].diffuse >> 24;
}

TEST_F(WebbedTubeTest, ProfileIsBuiltOnTheFirstFrame) {
    for (float points : {20.0f, 25.0f}) {
        CEffectPrim* prim = Arch(1, points);
        PrimElement& e = prim->m_elements[0];
        prim->UpdateWebbedArcTube();
        EXPECT_FLOAT_EQ(e.values[0], 180.0f);
        EXPECT_FLOAT_EQ(e.values[1], 180.0f);
        for (int j = 2; j <= 20; ++j)
            EXPECT_FLOAT_EQ(e.values[j], 180.0f - 9.0f * float(j - 1)) << j;
        // The foot stays on the owner, 10 above it.
        EXPECT_FLOAT_EQ(e.pos.y, m_world.m_owner->m_pos.y - 10.0f);
        prim->UpdateWebbedArcTube();
        EXPECT_FLOAT_EQ(e.values[2], 171.0f);
    }
}

TEST_F(WebbedTubeTest, ArchesTurnLaterByIndexAndFade) {
    CEffectPrim* prim = Arch(3);
    PrimElement& e = prim->m_elements[2];
    e.faceAngle = 1;
    prim->m_elements[1].angle2 = 1;
    for (int i = 0; i < 20; ++i)
        prim->UpdateWebbedArcTube();
    EXPECT_EQ(e.angle2, 0);
    prim->UpdateWebbedArcTube();
    EXPECT_EQ(e.angle2, 2);
    // Element 1 turns backwards from its frame 11, through 0.
    EXPECT_EQ(prim->m_elements[1].angle2, 1 + 360 - 22);
    e.frame = 60;
    e.alpha = 100;
    prim->UpdateWebbedArcTube();
    EXPECT_EQ(e.alpha, 94);
    e.alpha = 4;
    prim->UpdateWebbedArcTube();
    EXPECT_EQ(e.alpha, 0);
}

TEST_F(WebbedTubeTest, TubeFadesAndPalesAlongTheArch) {
    CEffectPrim* prim = Arch();
    prim->UpdateWebbedArcTube();
    // Segments 1 to 18, three sides each.
    ASSERT_EQ(Draw(prim), 108u);
    const PrimPoly& five = prim->m_polys[2 * 3 * 4];
    EXPECT_EQ(Alpha(five), 75u);
    EXPECT_EQ(Rgb(five), 0xFF0F0Fu);
    EXPECT_EQ(five.destBlend, 2);
    // Segment 18 needs an alpha above 90.
    prim->m_elements[0].alpha = 90;
    EXPECT_EQ(Draw(prim), 102u);
    // The random colour draws blue first, then green.
    prim->m_elements[0].angle = 3;
    prim->m_elements[0].alpha = 100;
    std::vector<int> draws(60, 3);
    draws.push_back(25);
    draws.push_back(50);
    Script(draws, 3);
    Draw(prim);
    EXPECT_EQ(Rgb(prim->m_polys[0]), 0xFF327Du);
}

TEST_F(WebbedTubeTest, JitterIsDrawnPerPointInItsOrder) {
    CEffectPrim* prim = Arch(1, 2);
    prim->UpdateWebbedArcTube();
    // Two points drawn: y and x of point 0, z of point 1, y and x of point 1, z of point 2.
    Script({3, 3, 3, 6, 0, 3}, 3);
    Draw(prim);
    EXPECT_EQ(Drawn(), 6u);
    // Segment 1 runs from point 1 to point 2, jittered up and out.
    CEffectPrim* still = Arch(1, 2);
    still->UpdateWebbedArcTube();
    Draw(still);
    const TLVertex still0 = still->m_polys[0].vertices[0];
    const TLVertex moved0 = prim->m_polys[0].vertices[0];
    EXPECT_NE(still0.y, moved0.y);
}

TEST_F(WebbedTubeTest, WebsJoinTheFirstArchOnlyWhereItWasDrawn) {
    struct Case {
        int element;
        uint32_t alpha;
    } cases[] = {{1, 33}, {2, 50}, {3, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        CEffectPrim* prim = Arch(c.element + 1);
        for (int i = 1; i < c.element; ++i)
            prim->m_elements[i].state = 0;
        prim->UpdateWebbedArcTube();
        ASSERT_EQ(Draw(prim), 108u + 36u);
        const PrimPoly& web = prim->m_polys[108];
        EXPECT_EQ(Alpha(web), c.alpha);
        EXPECT_EQ(Rgb(web), 0xFF0000u);
        // Without the first arch there is nothing to join.
        prim->m_elements[0].state = 0;
        EXPECT_EQ(Draw(prim), 0u);
    }
}

} // namespace
