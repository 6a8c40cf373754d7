// Beam anchors: the circling point and its strength over steps, and the effects the draw starts
// right after the draw pass, one per element and drawn frame.
#include <gtest/gtest.h>

#include <vector>

#include "actors/able_to_make_effect.h"
#include "actors/player.h"
#include "effects/prim/prim_spawns.h"
#include "session/game_session.h"
#include "support/prim_quad_test.h"
#include "world/world.h"

namespace {

struct Start {
    CAbleToMakeEffect* owner;
    int id;
};
// Records started effects in order and keeps growing until cleared, so counts within a test add up
// over several flushes.
std::vector<Start> g_starts;
CVelEffect g_started;
// Takes the place of the real effect starter. It returns the same g_started for each call, so a
// field read from there later shows the value written last.
CVelEffect* Record(CAbleToMakeEffect* owner, int id, int, int, int, int) {
    g_starts.push_back({owner, id});
    return &g_started;
}

class BeamAnchorsTest : public PrimQuadTest {
protected:
    void SetUp() override {
        PrimQuadTest::SetUp();
        g_starts.clear();
        CAbleToMakeEffect::SetStarter(Record);
        m_world.World().m_player = &m_player;
        // Matches the 4000 that Anchor writes to values[10], which makes the local player the
        // target of the beam.
        g_session.m_accountId = 4000;
    }
    void TearDown() override {
        // Starts still waiting are flushed first, while Record is installed and m_player is set.
        // Left in the queue, they would run in a later test with an owner that no longer exists.
        FlushEffectStarts();
        m_world.World().m_player = nullptr;
        g_session.m_accountId = 0;
        CAbleToMakeEffect::SetStarter(nullptr);
        PrimQuadTest::TearDown();
    }
    CEffectPrim* Anchor(int variant) {
        CEffectPrim* prim = Make(151);
        PrimElement& e = prim->m_elements[0];
        // A variant of -1 is stored as 255, which stands for a value the update has no special
        // case for.
        e.modes[0] = uint8_t(variant);
        e.values[10] = 4000;
        e.radius = 1;
        return prim;
    }
    CPlayer m_player;
};

// vel holds the point itself, not a speed. It stays at y -25, above the ground because up is
// negative, and turns 6 degrees a frame: 30 frames give 180. The distance is still 0 in the early
// frames and has reached 1 by frame 30.
TEST_F(BeamAnchorsTest, PointCirclesAboveAtAGrowingDistance) {
    struct Case {
        int variant, frame;
        float x, z;
    } cases[] = {{0, 1, 0, 0},
                 {0, 30, 1 * g_sinTable[180], 1 * g_cosTable[180]},
                 {1, 10, 0, 0},
                 {2, 30, 1 * g_sinTable[180], 1 * g_cosTable[180]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant * 1000 + c.frame);
        CEffectPrim* prim = Anchor(c.variant);
        PrimElement& e = prim->m_elements[0];
        for (int f = 0; f < c.frame; ++f)
            prim->UpdateBeamAnchor();
        EXPECT_NEAR(e.vel.x, c.x, 1e-5);
        EXPECT_FLOAT_EQ(e.vel.y, -25.0f);
        EXPECT_NEAR(e.vel.z, c.z, 1e-5);
    }
    // Variant 1 circles backwards: frame 10 puts the point at 300 degrees.
    CEffectPrim* back = Anchor(1);
    PrimElement& e = back->m_elements[0];
    e.pos2.x = 2.0f;
    // The update advances the frame before using it, so 9 here is computed as frame 10: 360 - 10 x
    // 6 = 300. pos2.x is the distance from the centre, set to 2 to make the point visible this
    // early.
    e.frame = 9;
    back->UpdateBeamAnchor();
    EXPECT_NEAR(e.vel.x, 2 * g_sinTable[300], 1e-5);
    EXPECT_NEAR(e.vel.z, 2 * g_cosTable[300], 1e-5);
}

// Strength is 200 after ten updates and holds until the fade, which takes 5 a frame. Variants 1
// and 5 fade from frame 91, the others tried here from 271.
TEST_F(BeamAnchorsTest, StrengthBuildsThenFadesByVariant) {
    struct Case {
        int variant, fadeFrom;
    } cases[] = {{0, 271}, {1, 91}, {5, 91}, {-1, 271}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        CEffectPrim* prim = Anchor(c.variant);
        PrimElement& e = prim->m_elements[0];
        for (int f = 0; f < 10; ++f)
            prim->UpdateBeamAnchor();
        EXPECT_FLOAT_EQ(e.values[13], 200.0f);
        // Two below the first fading frame: the next update lands on the last full frame, and the
        // one after shows the first loss, 200 to 195.
        e.frame = c.fadeFrom - 2;
        prim->UpdateBeamAnchor();
        EXPECT_FLOAT_EQ(e.values[13], 200.0f);
        prim->UpdateBeamAnchor();
        EXPECT_FLOAT_EQ(e.values[13], 195.0f);
        // Less than one fade step is left, so 3 - 5 has to stop at 0 rather than go negative.
        e.values[13] = 3.0f;
        prim->UpdateBeamAnchor();
        EXPECT_FLOAT_EQ(e.values[13], 0.0f);
    }
}

TEST_F(BeamAnchorsTest, DrawStartsOneEffectPerElementAndDrawnFrameAfterThePass) {
    CEffectPrim* prim = Anchor(0);
    prim->m_elements[1] = prim->m_elements[0];
    prim->m_elements[1].modes[0] = 1;
    prim->UpdateBeamAnchor();
    // Nothing is drawn, and nothing starts while the pass walks the objects.
    EXPECT_EQ(Draw(prim), 0u);
    EXPECT_TRUE(g_starts.empty());
    FlushEffectStarts();
    ASSERT_EQ(g_starts.size(), 2u);
    EXPECT_EQ(g_starts[0].owner, &m_player);
    // The id follows the variant of the element: 850 for variant 0 and 932 for variant 1.
    EXPECT_EQ(g_starts[0].id, 850);
    EXPECT_EQ(g_starts[1].id, 932);
    EXPECT_FLOAT_EQ(g_started.m_targetPos.y, -25.0f);
    // Two drawn frames without a world step start twice as many.
    Draw(prim);
    Draw(prim);
    FlushEffectStarts();
    // Two starts from the first draw plus two elements times two draws make 6.
    EXPECT_EQ(g_starts.size(), 6u);
}

// Each row breaks one condition and keeps the others valid, so a start can be traced to the check
// that let it through.
TEST_F(BeamAnchorsTest, NoStartPastFrame300WithoutStrengthTargetOrRoomAbove) {
    struct Case {
        const char* name;
        int frame;
        float strength, target, radius;
    } cases[] = {{"frame 300", 300, 100, 4000, 1},
                 {"strength below 1", 20, 0.9f, 4000, 1},
                 {"target gone", 20, 100, 17, 1},
                 {"square reaching below the ground", 20, 100, 4000, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_starts.clear();
        CEffectPrim* prim = Anchor(0);
        PrimElement& e = prim->m_elements[0];
        e.frame = c.frame;
        e.values[13] = c.strength;
        e.values[10] = c.target;
        e.radius = c.radius;
        e.vel = {0, -25, 0};
        // The square is turned by the camera: a tilt of 90 stands it upright, its first
        // corner 0.7 of its size below its centre.
        prim->m_elements[1].faceAngle = 90;
        Draw(prim);
        FlushEffectStarts();
        EXPECT_TRUE(g_starts.empty());
    }
    // Frame 299 still starts one, on the local player whatever the world holds.
    g_starts.clear();
    CEffectPrim* prim = Anchor(0);
    PrimElement& e = prim->m_elements[0];
    // Frame 299 and strength 1 are the outermost values that still start an effect, facing the 300
    // and 0.9 refused above.
    e.frame = 299;
    e.values[13] = 1.0f;
    e.vel = {0, -25, 0};
    Draw(prim);
    FlushEffectStarts();
    ASSERT_EQ(g_starts.size(), 1u);
    EXPECT_EQ(g_starts[0].owner, &m_player);
}

} // namespace
