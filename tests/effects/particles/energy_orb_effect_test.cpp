/*
 * Tests the orbiting orbs: how many particles SetOrbCount adds, where they start, how they look by
 * effect type, and the matrix that one update builds. Each orb is a pair of particles with m_index
 * 0 and 1. SetOrbCount has to be called first, since a new effect holds no particles; Process then
 * starts them and moves them round the centre.
 */
#include "effect_scene_fixture.h"

#include "effects/particles/classes/energy_orb_effect.h"

namespace {

class EnergyOrbTest : public EffectSceneTest {
protected:
    CEnergyOrbEffect* Make(int type) {
        return dynamic_cast<CEnergyOrbEffect*>(g_effectMgr->CreateEffect(0, type, 0, 0, 0, 0));
    }
    // Only the particle with m_index 0 is taken from each pair, so the list holds one angle per
    // orb.
    static std::vector<float> Angles(const CEffect* e) {
        std::vector<float> angles;
        for (const ParticleSlot& s : e->Particles())
            if (s.particle->m_index == 0)
                angles.push_back(s.particle->m_rotation);
        return angles;
    }
};

// A changed count adds a full new set and removes nothing: 3 orbs make 6 particles, 5 more make
// 16, 10 more make 36. An unchanged count adds none, and a negative one is held to 0, so the old
// particles stay.
TEST_F(EnergyOrbTest, SetOrbCountAddsOrbsToTheOldOnes) {
    CEnergyOrbEffect* e = Make(737);
    EXPECT_TRUE(e->Particles().empty());
    e->SetOrbCount(3);
    EXPECT_EQ(e->Particles().size(), 6u);
    EXPECT_EQ(Angles(e), (std::vector<float>{0, 120, 240}));
    e->SetOrbCount(5);
    EXPECT_EQ(e->Particles().size(), 16u);
    e->SetOrbCount(5);
    EXPECT_EQ(e->Particles().size(), 16u);
    e->SetOrbCount(40); // held to ten orbs
    EXPECT_EQ(e->m_orbCount, 10);
    EXPECT_EQ(e->Particles().size(), 36u);
    e->SetOrbCount(-4);
    EXPECT_EQ(e->m_orbCount, 0);
    EXPECT_EQ(e->Particles().size(), 36u);
}

// The spacing is 360 / 7 in whole numbers, 51, so the gap that closes the circle is 54 degrees.
TEST_F(EnergyOrbTest, SevenOrbsStartAtMultiplesOfFiftyOne) {
    CEnergyOrbEffect* e = Make(228);
    e->SetOrbCount(7);
    EXPECT_EQ(Angles(e), (std::vector<float>{0, 51, 102, 153, 204, 255, 306}));
}

TEST_F(EnergyOrbTest, LooksByType) {
    CEnergyOrbEffect* spirit = Make(228);
    spirit->SetOrbCount(1);
    // Set before the start to show that Process replaces it with the colours of the type.
    spirit->SetParticleColor(9, 9, 9);
    spirit->Process();
    const CParticle* p0 = spirit->Particles()[0].particle;
    const CParticle* p1 = spirit->Particles()[1].particle;
    EXPECT_EQ(p0->m_blue, 255);
    EXPECT_EQ(p0->m_red, 0);
    EXPECT_EQ(p0->m_destBlend, 6);
    EXPECT_EQ(p1->m_red, 255);
    EXPECT_EQ(p1->m_blue, 0);
    EXPECT_EQ(p1->m_destBlend, 2);

    CEnergyOrbEffect* water = Make(737);
    water->SetOrbCount(1);
    water->Process();
    EXPECT_FLOAT_EQ(water->Particles()[0].particle->m_size, 1.3f);
    EXPECT_EQ(water->Particles()[0].particle->m_red, 255);
}

TEST_F(EnergyOrbTest, FogPuffsKeepAFixedHeight) {
    ScriptedRand::Set({10, 2}); // phase 10, step 2, then overridden by type 1005
    CEnergyOrbEffect* fog = Make(1005);
    fog->SetOrbCount(1);
    for (int i = 0; i < 3; ++i)
        fog->Process();
    // After three steps the phase still reads 10 and the height has not moved, so these puffs do
    // not bob.
    for (const ParticleSlot& s : fog->Particles()) {
        EXPECT_FLOAT_EQ(s.particle->m_matrix.m[3][1], -8.0f);
        EXPECT_EQ(s.particle->m_work0, 10);
    }
}

TEST_F(EnergyOrbTest, TheOrbitMatrixAgainstHandValues) {
    ScriptedRand::Set({90, 1});
    CEnergyOrbEffect* e = Make(735);
    e->SetOrbCount(1);
    e->Process(); // start; particle 1 has its first update in this step
    // The second particle is read because the first is only started in this step and has no update
    // yet.
    const CParticle* p = e->Particles()[1].particle;
    // angle 0.75, phase 91, size 2.3: s = 2.3 + sin 91 * 0.23; r = 8 + sin 91 * 0.6.
    const float s91 = GetSin(91);
    const float s = 2.3f + s91 * 2.3f * 0.1f;
    const float t = s91 * 0.6f;
    EXPECT_FLOAT_EQ(p->m_rotation, 0.75f);
    EXPECT_EQ(p->m_work0, 91);
    EXPECT_EQ(p->m_alpha, 1);
    // R = rotation about x by pi (latitude 0): y and z flip.
    EXPECT_NEAR(p->m_matrix.m[0][0], s, 1e-5f);
    EXPECT_NEAR(p->m_matrix.m[1][1], -s, 1e-5f);
    EXPECT_NEAR(p->m_matrix.m[3][0], 8.0f + t, 1e-5f);
    EXPECT_NEAR(p->m_matrix.m[3][1], t * 1.0f - 12.0f, 1e-5f);
    EXPECT_NEAR(p->m_matrix.m[3][2], 0.0f, 1e-5f);
}

// The angle grows by 0.75 and wraps only when it is above 360: 359.5 becomes 360.25 and then 0.25,
// while 359.25 lands on exactly 360 and stays there.
TEST_F(EnergyOrbTest, TheOrbitWrapsJustPast360) {
    CEnergyOrbEffect* e = Make(736);
    e->SetOrbCount(1);
    CParticle* p = e->Particles()[0].particle;
    p->m_rotation = 359.5f;
    CEnergyOrbEffect::UpdateOrbParticle(e, p);
    EXPECT_FLOAT_EQ(p->m_rotation, 0.25f);
    p->m_rotation = 359.25f;
    CEnergyOrbEffect::UpdateOrbParticle(e, p);
    EXPECT_FLOAT_EQ(p->m_rotation, 360.0f);
}

} // namespace
