/*
 * Runs ground, band and sprite effects one step at a time in the fixture's scene and compares
 * their particles with fixed numbers. A test first adds the actor or skill whose id the effect
 * will use, if it needs one, then makes the effect, mostly through g_effectMgr, and reads the
 * result from Particles(). The exact number of Process calls matters, because start, steady
 * motion, fade and restart are told apart by step count alone. Where a result depends on chance,
 * ScriptedRand is loaded just before the step that draws from it.
 */
#include "effect_scene_fixture.h"

#include "effects/particles/classes/range_effects.h"
#include "effects/particles/classes/rotate_effects.h"
#include "effects/particles/classes/sprite_effects.h"
#include "effects/particles/sprite_particle.h"
#include "files/altitude.h"

namespace {

using GroundAndBandTest = EffectSceneTest;

// A skill of range 2 covers rows and columns -2 to 2, so 5 x 5 = 25 particles, stored from the
// lowest row and column up. Cells are 5 units apart: the last one sits at 2.5 + 2 x 5 = 12.5 on
// both axes.
TEST_F(GroundAndBandTest, CellRangeCoversTheSquareOfCells) {
    C3dAttr attr;
    attr.SetSize(20, 20);
    for (AttrCell& cell : attr.m_cells)
        for (float& h : cell.height)
            h = -3.0f;
    // The world only borrows this local object, so the pointer is cleared again at the end of the
    // test, before attr is destroyed.
    m_world.m_attr = &attr;
    CSkill* skill = AddSkill(7, 2);
    skill->m_pos.Set(2.5f, 0.0f, 2.5f);
    CEffect* e = g_effectMgr->CreateEffect(7, 1007, 2.5f, 0.0f, 2.5f, 0);
    ASSERT_EQ(e->Particles().size(), 25u);
    e->Process();
    const CParticle* corner = e->Particles()[0].particle; // row -2, column -2
    EXPECT_EQ(corner->m_index, -2);
    EXPECT_EQ(corner->m_subIndex, -2);
    const CParticle* p = e->Particles()[24].particle;
    EXPECT_FLOAT_EQ(p->m_pos.x, 12.5f);
    EXPECT_FLOAT_EQ(p->m_pos.z, 12.5f);
    EXPECT_FLOAT_EQ(p->m_pos.y, -3.0f - 1.2f);
    EXPECT_NEAR(p->m_matrix.m[0][0], 8.0f, 1e-5f) << "the first step still uses size 8";
    UseListRenderer();
    e->Render();
    e->Process();
    EXPECT_NEAR(p->m_matrix.m[0][0], 2.5f, 1e-5f);
    EXPECT_EQ(p->m_destBlend, 6);
    m_world.m_attr = nullptr;
}

// Init looks up the skill by m_ownerId. Without one it leaves the list empty, and with range 0 it
// still makes the single centre cell.
TEST_F(GroundAndBandTest, CellRangeWithoutItsObjectHasNoParticles) {
    CCellRangeEffect e;
    e.m_ownerId = 99;
    e.Init();
    EXPECT_TRUE(e.Particles().empty());
    AddSkill(8, 0);
    e.m_ownerId = 8;
    e.Init();
    EXPECT_EQ(e.Particles().size(), 1u);
}

TEST_F(GroundAndBandTest, SquareRangeLastsThreeHundredSteps) {
    AddActor(5);
    CEffect* e = g_effectMgr->CreateEffect(5, 991, 0, 0, 0, 0);
    const CParticle* p = e->Particles()[0].particle;
    EXPECT_FLOAT_EQ(p->m_size, 17.5f);
    // The effect must still be running after 299 steps. Step 300 is its last, and one more manager
    // pass takes it off the list.
    for (int i = 0; i < 299; ++i)
        g_effectMgr->Process();
    EXPECT_EQ(e->m_lifeMode, 2);
    EXPECT_EQ(p->m_red, 92);
    EXPECT_EQ(g_effectMgr->RunningCount(), 1u);
    g_effectMgr->Process(); // frame 300
    g_effectMgr->Process(); // retired
    EXPECT_EQ(g_effectMgr->RunningCount(), 0u);
}

TEST_F(GroundAndBandTest, TheRotatingItemCirclesAndTurnsItsOwner) {
    CGameActor* owner = AddActor(5);
    CEffect* e = g_effectMgr->CreateEffect(5, 984, 0, 0, 0, 0);
    // During the first four steps the item and its copies keep identity matrices and full alpha;
    // the turning starts with the fifth.
    for (int i = 0; i < 4; ++i)
        e->Process();
    for (const ParticleSlot& s : e->Particles()) {
        EXPECT_TRUE(s.particle->m_matrix.IsIdentity());
        EXPECT_EQ(s.particle->m_alpha, 255);
    }
    std::vector<float> lead;
    for (int i = 0; i < 20; ++i) {
        e->Process();
        lead.push_back(e->Particles()[0].particle->m_rotation);
    }
    // The lead item turns 18 degrees a step, so step 20 reaches 360 and must be stored as exactly
    // 0.
    EXPECT_EQ(lead[0], 18.0f);
    EXPECT_EQ(lead[1], 36.0f);
    EXPECT_EQ(lead[19], 0.0f);
    EXPECT_FLOAT_EQ(owner->m_roty, 0.0f);
    std::vector<float> copies;
    std::vector<int> alphas;
    for (const ParticleSlot& s : e->Particles()) {
        copies.push_back(s.particle->m_rotation);
        alphas.push_back(s.particle->m_alpha);
    }
    // Each copy trails the one before by 5 degrees. Alpha drops by 150 for the first copy and by
    // 25 for each one after: 255, 105, 80, 55.
    EXPECT_EQ(copies, (std::vector<float>{0, -5, -10, -15}));
    EXPECT_EQ(alphas, (std::vector<int>{255, 105, 80, 55}));
}

TEST_F(GroundAndBandTest, CloudBandsDrawTwentyQuadsEachAndStopWideningAt180) {
    CRenderer& r = UseListRenderer();
    AddActor(5);
    CEffect* e = g_effectMgr->CreateEffect(5, 1000, 0, 0, 0, 0);
    // Four bands of 21 points make 84 particles. Neighbouring points bound one quad, so a band
    // gives 20 quads and the four together 80.
    ASSERT_EQ(e->Particles().size(), 84u);
    for (int i = 0; i < 59; ++i)
        e->Process();
    e->Render();
    EXPECT_EQ(r.m_customBlendList.size(), 80u);
    const CParticle* last = e->Particles()[20].particle;
    EXPECT_EQ(last->m_work1, 180);
    // Index 20 is the last point of the first band. 180 / 21 is 8.57, cut to 8.
    EXPECT_EQ(int(float(last->m_work1) / 21.0f), 8);
    // Type 1000 keeps bands three units wider than 986.
    EXPECT_NEAR(e->Particles()[0].particle->m_size, 7.0f + 3.0f + 0.1f * 46, 1e-3f);
}

TEST_F(GroundAndBandTest, SmokeDrawsOnePuffUntilARestart) {
    CEffect* e = g_effectMgr->CreateEffect(0, 44, 0, 0, 0, 0);
    auto* smoke = dynamic_cast<CSmokeEffect*>(e);
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->m_visibleCount, 1);
    auto* puff = static_cast<CSpriteParticle*>(e->Particles()[0].particle);
    e->Process();
    std::vector<int> alphas;
    for (int age = 1; age <= 49; ++age) {
        e->Process();
        if (age >= 34)
            alphas.push_back(puff->m_alpha);
    }
    // Alpha holds 255 through age 34, then loses 15 a step: 240 at age 35 and 255 - 15 x 15 = 30
    // at age 49.
    EXPECT_EQ(alphas.front(), 255);
    EXPECT_EQ(alphas[1], 240);
    EXPECT_EQ(alphas.back(), 30);
    ScriptedRand::Set({0, 0, 0, 30}); // delay, tilt and heading, then the count
    e->Process();                     // age 50: restart
    EXPECT_EQ(puff->m_alpha, 255);
    EXPECT_EQ(puff->m_age, 0);
    EXPECT_EQ(smoke->m_visibleCount, 4) << "RandRange(1, 4) gives 4 for the draw 30 only";
}

TEST_F(GroundAndBandTest, PetalsFallAndFade) {
    CEffect* e = g_effectMgr->CreateEffect(0, 1002, 0, 0, 0, 0);
    ASSERT_EQ(e->Particles().size(), 50u);
    ScriptedRand::Set({0, 0, 0, 90});
    e->Process();
    EXPECT_EQ(e->m_maxFrames, 300);
    auto* petal = static_cast<CSpriteParticle*>(e->Particles()[1].particle);
    EXPECT_FLOAT_EQ(petal->m_frameDelay, 0.3f);
    // The petal starts 40 units up, which is negative y, and one step brings it down by 0.3 while
    // alpha loses 8.
    EXPECT_FLOAT_EQ(petal->m_matrix.m[3][1], 0.3f - 40.0f);
    EXPECT_EQ(petal->m_alpha, 247);
}

TEST_F(GroundAndBandTest, TheSpriteEffectTakesItsColourFromTheSprite) {
    AddActor(5);
    CEffect* e = g_effectMgr->CreateEffect(5, 990, 0, 0, 0, 0);
    e->Process();
    const auto* p = static_cast<const CSpriteParticle*>(e->Particles()[0].particle);
    EXPECT_EQ(p->m_index, 1);
    // 512 is the same bit as the 0x200 tested in m_flags on the next line.
    EXPECT_EQ(p->m_renderFlags, 512);
    EXPECT_TRUE(p->m_flags & 0x200);
    EXPECT_FLOAT_EQ(p->m_frameDelay, 4.0f);
    EXPECT_EQ(e->m_maxFrames, 100);
}

} // namespace
