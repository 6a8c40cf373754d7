/*
 * Checks the particle counts, step-by-step updates and drawn quads of the aura effects of types
 * 978, 979, 200 and 976. An effect is created on actor 5 through the manager and a particle is
 * picked out by its three indices. Then either its static update function is called on that
 * particle alone, or Process steps the whole effect. Tests that count quads switch to the list
 * renderer before creating the effect, and step it before Render files its quads.
 */
#include "effect_scene_fixture.h"

#include "effects/particles/classes/level150_effects.h"
#include "effects/particles/classes/level99_effects.h"

namespace {

class AuraTest : public EffectSceneTest {
protected:
    // The actor is added first because some types are refused when the owner id names no object.
    // The cast gives null when the factory made a class other than T.
    template <class T> T* Make(int type) {
        AddActor(5);
        return dynamic_cast<T*>(g_effectMgr->CreateEffect(5, type, 0, 0, 0, 0));
    }
    static CParticle* Find(const CEffect* e, int kind, int sub, int index) {
        for (const ParticleSlot& s : e->Particles())
            if (s.particle->m_kind == kind && s.particle->m_subIndex == sub &&
                s.particle->m_index == index)
                return s.particle;
        return nullptr;
    }
};

TEST_F(AuraTest, Level150Counts) {
    // 4 rings and 8 columns of 22 ribbon segments: 4 + 8 x 22 = 180.
    EXPECT_EQ(Make<CLevel150Effect>(978)->Particles().size(), 180u);
    g_effectMgr->DeleteAll();
    EXPECT_EQ(Make<CLevel150SubEffect>(979)->Particles().size(), 8u);
}

TEST_F(AuraTest, RibbonSegmentsJoinAndTheFirstIsNotDrawn) {
    CRenderer& r = UseListRenderer();
    auto* e = Make<CLevel150Effect>(978);
    const CParticle* s0 = Find(e, 4, 0, 0);
    const CParticle* s1 = Find(e, 4, 0, 1);
    ASSERT_TRUE(s0 && s1);
    // Neighbours share an edge: corners 1 and 3 of a segment are corners 0 and 2 of the next. They
    // are compared exactly, so no gap can open between them.
    EXPECT_EQ(s1->m_corners[0].x, s0->m_corners[1].x);
    EXPECT_EQ(s1->m_corners[2].z, s0->m_corners[3].z);
    // Column 0 at 180 degrees, segment 0: inner point (3.5 cos 180, 5, 3.5 sin 180).
    EXPECT_NEAR(s0->m_corners[3].x, -3.5f, 1e-5f);
    EXPECT_FLOAT_EQ(s0->m_corners[3].y, 5.0f);
    EXPECT_FLOAT_EQ(s0->m_corners[0].x, -1.0f) << "the first segment keeps its unit corners";
    e->Process();
    e->Render();
    // 4 rings and 8 x 21 drawn segments.
    EXPECT_EQ(r.m_customBlendList.size(), 4u + 8u * 21u);
    const CParticle* s21 = Find(e, 4, 0, 21);
    // u advances by 1/21 per segment, so segment 21 starts at 21/21 and ends beyond 1 at 22/21.
    EXPECT_FLOAT_EQ(s21->m_quad.quad[0].u, 1.0f);
    EXPECT_FLOAT_EQ(s21->m_quad.quad[1].u, 22.0f / 21.0f);
}

TEST_F(AuraTest, ARibbonSegmentFadesAndRestarts) {
    auto* e = Make<CLevel150Effect>(978);
    CParticle* p = Find(e, 4, 0, 5); // column alpha 180
    ASSERT_EQ(p->m_alpha, 180);
    std::vector<int> alphas;
    for (int step = 0; step < 70; ++step) {
        CLevel150Effect::UpdateRibbon(e, p);
        alphas.push_back(p->m_alpha);
    }
    // Fading takes 3 a step, so 180 lasts exactly 60 steps. The 61st restarts the segment, and
    // alpha climbs by 10 a step to 90 before it falls by 3 again.
    EXPECT_EQ(alphas[0], 177);
    EXPECT_EQ(alphas[59], 0);
    EXPECT_EQ(p->m_work0, 74 - 10) << "restarted at 74, then down one a step";
    EXPECT_EQ(alphas[60], 10);
    EXPECT_EQ(alphas[68], 90);
    EXPECT_EQ(alphas[69], 87) << "nine rising steps below size 3.5";
}

TEST_F(AuraTest, TheLastSubRingWaveStartsInStep61) {
    auto* e = Make<CLevel150SubEffect>(979);
    CParticle* last = Find(e, 1, 3, 0);
    ASSERT_EQ(last->m_age, -60);
    // The age climbs from -60 to 0 in these 60 steps while m_work2 stays at 10; only the next step
    // adds 0.2.
    for (int step = 1; step <= 60; ++step)
        e->Process();
    EXPECT_FLOAT_EQ(last->m_work2, 10.0f);
    e->Process();
    EXPECT_FLOAT_EQ(last->m_work2, 10.2f);
    EXPECT_FLOAT_EQ(last->m_matrix.m[3][1], -10.0f);
}

TEST_F(AuraTest, ShockRingsPulseInOppositePhase) {
    auto* e = Make<CLevel150Effect>(978);
    CParticle* a = Find(e, 1, 0, 0);
    CParticle* b = Find(e, 1, 0, 1);
    // The update advances the angle by 3 degrees before using it, so 87 and 267 land on 90 and
    // 270, where the sine is 1 and -1.
    a->m_work0 = 87;
    b->m_work0 = 267;
    CLevel150Effect::UpdateRing(e, a);
    CLevel150Effect::UpdateRing(e, b);
    // kind 2, b = 11: 9.8 +- 1.1 (the scale ends up in the first row's length).
    const float ra = std::sqrt(a->m_matrix.m[0][0] * a->m_matrix.m[0][0] +
                               a->m_matrix.m[0][2] * a->m_matrix.m[0][2]);
    const float rb = std::sqrt(b->m_matrix.m[0][0] * b->m_matrix.m[0][0] +
                               b->m_matrix.m[0][2] * b->m_matrix.m[0][2]);
    EXPECT_NEAR(ra, 10.9f, 1e-4f);
    EXPECT_NEAR(rb, 8.7f, 1e-4f);
}

TEST_F(AuraTest, Level99Counts) {
    EXPECT_EQ(Make<CLevel99Effect>(200)->Particles().size(), 68u);
    g_effectMgr->DeleteAll();
    EXPECT_EQ(Make<CLevel99Orb1Effect>(976)->Particles().size(), 16u);
}

TEST_F(AuraTest, FlareSizes) {
    auto* e = Make<CLevel99Effect>(200);
    CParticle* flare = Find(e, 1, 0, 0);
    // 267 and 87 step to 270 and 90, giving 9.9 - 0.9 and 9.9 + 0.9.
    flare->m_work0 = 267;
    CLevel99Effect::UpdateFlare(e, flare);
    EXPECT_NEAR(flare->m_matrix.m[0][0], 9.0f, 1e-5f);
    flare->m_work0 = 87;
    CLevel99Effect::UpdateFlare(e, flare);
    EXPECT_NEAR(flare->m_matrix.m[0][0], 10.8f, 1e-5f);
}

TEST_F(AuraTest, RingsTurnWithoutWrapping) {
    CRenderer& r = UseListRenderer();
    auto* e = Make<CLevel99Effect>(200);
    CParticle* seg = Find(e, 3, 2, 4);
    EXPECT_FLOAT_EQ(seg->m_rotation, 180.0f);
    // Each step adds 5 degrees: 180 + 60 x 5 = 480. Passing 360 does no harm to the matrix, as the
    // cosine equals that of 120 degrees.
    for (int i = 0; i < 60; ++i)
        CLevel99Effect::UpdateRingSegment(e, seg);
    EXPECT_FLOAT_EQ(seg->m_rotation, 480.0f);
    EXPECT_NEAR(seg->m_matrix.m[0][0], std::cos(DegreeToRadian(480.0f)), 1e-5f);
    e->Process();
    e->Render();
    EXPECT_EQ(r.m_customBlendList.size(), 2u + 3u * 21u);
}

TEST_F(AuraTest, MotesRiseWanderFadeAndRestart) {
    // The script must be in place before Make, because the mote takes these numbers while its
    // effect is being created.
    ScriptedRand::Set({0, 1, 1, 0, 0}); // first mote: offset 0, angles 1, 1, 0, 0
    auto* e = Make<CLevel99Orb1Effect>(976);
    CParticle* mote = Find(e, 2, 0, 0);
    ASSERT_FLOAT_EQ(e->m_moteOffsets[0].y, 0.0f);
    CLevel99Orb1Effect::UpdateMote(e, mote);
    EXPECT_EQ(mote->m_alpha, 0) << "still at the effect position";
    CLevel99Orb1Effect::UpdateMote(e, mote);
    EXPECT_EQ(mote->m_alpha, 255);
    // The angle 1 with target 0 stepped to -1 and took a new target of 359.
    EXPECT_FLOAT_EQ(mote->m_work2, -1.0f);
    EXPECT_FLOAT_EQ(mote->m_work4, 359.0f);
    // The offsets belong to the effect, not to the mote, so writing one here moves the mote. At
    // -25 it loses 4 alpha a step, and at -31 it restarts.
    e->m_moteOffsets[0].y = -25.0f;
    CLevel99Orb1Effect::UpdateMote(e, mote);
    EXPECT_EQ(mote->m_alpha, 251);
    e->m_moteOffsets[0].y = -31.0f;
    ScriptedRand::Set({42});
    CLevel99Orb1Effect::UpdateMote(e, mote);
    EXPECT_EQ(mote->m_alpha, 0);
    // The restart takes 42 as the new offset and the same update already lifts it by 0.15.
    EXPECT_FLOAT_EQ(e->m_moteOffsets[0].y, 42.0f - 0.15f);
}

} // namespace
