// Multi-step updates of the flyers with their copies: seeking and returning missiles, the
// boomerang's range, the lobbed shot's landing, the falling object's shake and the dropper's
// effect starts.
#include <gtest/gtest.h>

#include <vector>

#include "actors/player.h"
#include "effects/byid/vel_effect.h"
#include "support/prim_step_test.h"
#include "world/view.h"
#include "world/world.h"

namespace {

// Steps add up over successive Run calls on one primitive. The tests use this to pin a change to
// its exact step: a long run up to the last step before it, a check, then a single step and
// another check.
class FlyersTest : public PrimStepTest {
protected:
    // The actor list holds plain pointers to actors that are locals of a test body, already gone
    // when this runs. Clearing it keeps such pointers from staying in the world.
    void TearDown() override {
        PrimStepTest::TearDown();
        m_world.World().m_actors.clear();
    }
};

TEST_F(FlyersTest, SeekingTileReturnsWhenItsTargetLeaves) {
    CGameActor target;
    target.m_gid = 9;
    target.m_pos = {100, 0, 0};
    m_world.World().m_actors.push_back(&target);
    CEffectPrim* prim = Prim(122);
    // The tile finds its target by the gid in m_offset.y, which has to equal m_gid above. The next
    // test puts a gid here that no actor has.
    prim->m_offset.y = 9;
    PrimElement& e = prim->m_elements[0];
    e.values[1] = 1;
    Run(prim, 10);
    EXPECT_EQ(e.modes[1], 0);
    m_world.World().m_actors.clear();
    // Losing the target switches modes[1] to 20 at the very next step. It keeps that value for 39
    // more steps, becomes 10 on the 40th, and the step after that starts the fade of 5 alpha.
    Run(prim, 1);
    EXPECT_EQ(e.modes[1], 20);
    Run(prim, 39);
    EXPECT_EQ(e.modes[1], 20);
    Run(prim, 1);
    EXPECT_EQ(e.modes[1], 10);
    const int16_t alpha = e.alpha;
    Run(prim, 1);
    EXPECT_EQ(e.alpha, alpha - 5);
}

TEST_F(FlyersTest, SeekingTileWithoutATargetFliesBackWithItsLaunchHeading) {
    CEffectPrim* prim = Prim(122);
    prim->m_offset.y = 5;
    PrimElement& e = prim->m_elements[0];
    e.heading = 77;
    // The first step only switches to the return; the spin of 30 begins with the second, and the
    // launch heading is not touched.
    Run(prim, 1);
    EXPECT_EQ(e.modes[1], 20);
    EXPECT_EQ(e.angle2, 0);
    Run(prim, 1);
    EXPECT_EQ(e.angle2, 30);
    EXPECT_EQ(e.heading, 77);
}

TEST_F(FlyersTest, BoomerangTurnsBackAfterItsRange) {
    CEffectPrim* prim = Prim(42);
    PrimElement& e = prim->m_elements[0];
    e.limit = 100;
    e.values[1] = 5;
    prim->m_offset = {0, 0, 100};
    // At 5 units a step, 20 steps make exactly the limit of 100. Reaching the limit is not yet
    // enough; the turn comes on step 21.
    Run(prim, 20);
    EXPECT_EQ(e.modes[1], 0);
    Run(prim, 1);
    EXPECT_EQ(e.modes[1], 1);
}

TEST_F(FlyersTest, LobbedShotLandsAndFades) {
    CEffectPrim* prim = Prim(53);
    PrimElement& e = prim->m_elements[0];
    e.modes[1] = 20;
    e.alpha = 200;
    e.values[1] = 1;
    prim->m_offset = {10, 0, 0};
    Run(prim, 20);
    // The height comes back to zero through float arithmetic, and EXPECT_FLOAT_EQ allows almost no
    // error around zero, hence the absolute tolerance. Alpha still holds on step 21 and loses 20
    // on step 22.
    EXPECT_NEAR(e.pos.y, 0.0f, 1e-4);
    Run(prim, 1);
    EXPECT_EQ(e.alpha, 200);
    Run(prim, 1);
    EXPECT_EQ(e.alpha, 180);
    // A flight of no steps has landed.
    CEffectPrim* flat = Prim(53);
    flat->m_elements[0].alpha = 100;
    // With modes[1] left at 0 the fade starts on the first step, 100 - 20 = 80, without a step at
    // full alpha.
    Run(flat, 1);
    EXPECT_EQ(flat->m_elements[0].alpha, 80);
}

TEST_F(FlyersTest, FallingObjectShakesOncePerLanding) {
    CEffectPrim* prim = Prim(87);
    PrimElement& e = prim->m_elements[0];
    e.modes[4] = 4;
    e.vel.y = -100;
    e.values[1] = 2;
    e.angle = 0;
    CView& view = m_world.View();
    int shakes = 0;
    for (int i = 0; i < 200; ++i) {
        // Resetting the flag before each step makes a shake count only in the step that starts it,
        // however long the view would keep it running.
        view.m_shakeRunning = 0;
        Run(prim, 1);
        shakes += view.m_shakeRunning;
    }
    // It lands at step 30; the shake of step 33 is not a second one.
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(e.modes[4], 0);
    EXPECT_GE(e.vel.y, -60.0f);
    // Launched in mode 0 it shakes at step 33.
    CEffectPrim* dropped = Prim(87);
    shakes = 0;
    for (int i = 0; i < 40; ++i) {
        view.m_shakeRunning = 0;
        Run(dropped, 1);
        shakes += view.m_shakeRunning;
    }
    EXPECT_EQ(shakes, 1);
}

TEST_F(FlyersTest, BobbingSpriteCopiesOnlyIntoLiveElements) {
    CEffectPrim* prim = Prim(47);
    prim->m_elements[1].state = 1;
    prim->m_elements[2].state = 1;
    prim->m_elements[0].alpha = 200;
    prim->m_elements[0].radius = 4;
    Run(prim, 6);
    // The live copy gets values derived from element 0, with radius 4 + 0.5 and alpha 200 - 50.
    // Element 3 was never made live and has to keep its radius of 0.
    EXPECT_FLOAT_EQ(prim->m_elements[1].radius, 4.5f);
    EXPECT_EQ(prim->m_elements[1].alpha, 150);
    EXPECT_EQ(prim->m_elements[1].modes[2], 2);
    EXPECT_FLOAT_EQ(prim->m_elements[3].radius, 0.0f);
}

std::vector<int> g_started;
CVelEffect g_effect;
// Every start gets the same shared effect back, so the ids are kept one by one, but the effect's
// fields show only the latest start.
CVelEffect* Record(CAbleToMakeEffect*, int id, int, int, int, int) {
    g_started.push_back(id);
    return &g_effect;
}

TEST_F(FlyersTest, DropperStartsItsEffectEveryFourthWorldStep) {
    CAbleToMakeEffect::SetStarter(Record);
    CPlayer player;
    // The player's own mark is no start of the primitive's.
    g_started.clear();
    m_world.World().m_player = &player;
    CEffectPrim* prim = Prim(97);
    PrimElement& e = prim->m_elements[0];
    e.values[1] = 1;
    prim->m_offset = {0, 0, 50};
    // Frames drawn without a world step start nothing.
    g_frameSteps = 0;
    for (int i = 0; i < 5; ++i) {
        prim->OnProcess();
        prim->Render(g_identityMatrix);
    }
    EXPECT_TRUE(g_started.empty());
    Run(prim, 8);
    ASSERT_EQ(g_started.size(), 2u);
    EXPECT_EQ(g_started[0], 416);
    // Eight steps give two starts, and the second falls on the last step, so its target is where
    // the element still is.
    EXPECT_FLOAT_EQ(g_effect.m_targetPos.z, e.pos.z);
    // The player is a local and the starter is static, so both are taken out before the body ends;
    // otherwise later tests would meet a dead player or this recorder.
    m_world.World().m_player = nullptr;
    CAbleToMakeEffect::SetStarter(nullptr);
}

} // namespace
