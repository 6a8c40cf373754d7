/*
 * Checks thrown items and circling orbs: how many particles a type makes, how long the flight
 * lasts, and how items move, trail copies and fade. CreateEffect fixes the particle count from the
 * type and, for orbs, from the owner's spirit fields, so those are set beforehand. The first
 * Process works out the target, the flight length and the start positions, and movement begins
 * with the second. Several tests therefore take one step, look at the plan, and only then step on.
 */
#include "effect_scene_fixture.h"

#include <cmath>

#include "effects/particles/classes/throw_item_effect.h"

namespace {

class ThrowItemTest : public EffectSceneTest {
protected:
    // The cast gives null when the type is built as another class, which the count test checks
    // for. A target of 0 means that the effect has none.
    CThrowItemEffect* Make(int owner, int type, int target = 0) {
        return dynamic_cast<CThrowItemEffect*>(
            g_effectMgr->CreateEffect(owner, type, 0.0f, 0.0f, 0.0f, target));
    }
};

TEST_F(ThrowItemTest, ParticleCountsByType) {
    CGameActor* owner = AddActor(5);
    owner->m_spiritCount = 3;
    owner->m_spiritKind = 1;
    struct Case {
        int type;
        size_t particles;
    };
    // Types 981 to 983 have fixed counts, while 989 makes one particle per spirit of the owner,
    // here 3.
    for (const Case& c : {Case{981, 32}, Case{982, 40}, Case{983, 4}, Case{989, 3}}) {
        CThrowItemEffect* e = Make(5, c.type);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Particles().size(), c.particles) << c.type;
        g_effectMgr->DeleteAll();
    }
    owner->m_spiritCount = 50;
    EXPECT_EQ(Make(5, 989)->Particles().size(), 10u) << "held to ten";
    g_effectMgr->DeleteAll();
    // A negative count must end as no particles; turned into an unsigned size it would become
    // huge.
    owner->m_spiritCount = -2;
    EXPECT_EQ(Make(5, 989)->Particles().size(), 0u);
}

TEST_F(ThrowItemTest, AKunaiFanWithoutTargetFliesSixSteps) {
    AddActor(5);
    CThrowItemEffect* e = Make(5, 981);
    e->Process();
    EXPECT_FLOAT_EQ(e->m_targetPos.x, -8.0f);
    // The flight length is the first whole number of steps that reaches beyond the distance: 5 x
    // 1.5 = 7.5 falls short of 8, 6 x 1.5 = 9 passes it.
    EXPECT_EQ(e->m_flightFrames, 6); // 6 x 1.5 > 8
    EXPECT_EQ(e->m_maxFrames, 200);
    // The eight items fly at 45 degree steps from the target's direction (180).
    std::vector<int> headings;
    for (const ParticleSlot& s : e->Particles())
        if (s.particle->m_index == 0)
            headings.push_back(s.particle->m_work0);
    EXPECT_EQ(headings, (std::vector<int>{180, 225, 270, 315, 0, 45, 90, 135}));
}

TEST_F(ThrowItemTest, AFarTargetGivesNoFlight) {
    CGameActor* owner = AddActor(5);
    owner->m_spiritCount = 1;
    owner->m_spiritKind = 2;
    // At a distance of 148.5 no flight is planned, so the frame count stays 0 and the item fades
    // by 20 a step from where it was placed.
    AddActor(6, 148.5f, 0.0f, 0.0f);
    CThrowItemEffect* e = Make(5, 989, 6);
    e->Process();
    EXPECT_EQ(e->m_flightFrames, 0);
    const CParticle* p = e->Particles()[0].particle;
    // This has to be a copy, since p points at the live particle that the next step updates.
    const Vector3d start = p->m_offset;
    e->Process();
    EXPECT_FLOAT_EQ(p->m_offset.x, start.x) << "fades where it starts";
    EXPECT_EQ(p->m_alpha, 235);
}

TEST_F(ThrowItemTest, TheFlightAndItsCopies) {
    AddActor(5);
    AddActor(6, 20.0f, 4.0f, 0.0f); // speed 1: 21 x 1 > 20
    CThrowItemEffect* e = Make(5, 983, 6);
    e->Process();
    EXPECT_EQ(e->m_flightFrames, 21);
    EXPECT_FLOAT_EQ(e->m_heightDiff, 4.0f);
    const CParticle* item = e->Particles()[0].particle;
    EXPECT_FLOAT_EQ(item->m_offset.y, -8.0f);
    e->Process(); // frame 2: the item moves one step
    EXPECT_FLOAT_EQ(item->m_offset.x, GetCos(0) * 1.0f);
    // Height changes in proportion to the ground covered: one unit out of 20 gives 1/20 of the
    // difference of 4, so y goes from -8 to -7.8.
    EXPECT_FLOAT_EQ(item->m_offset.y, -8.0f + 1.0f / 20.0f * 4.0f);
    std::vector<int> alphas;
    for (const ParticleSlot& s : e->Particles())
        alphas.push_back(s.particle->m_alpha);
    EXPECT_EQ(alphas, (std::vector<int>{255, 105, 80, 55}));
    // The arc: lift = sin(trunc(180 x 2 / 21)) x 1, taken off y in the matrix.
    const float lift = GetSin(int(180.0f * 2.0f / 21.0f));
    EXPECT_NEAR(item->m_matrix.m[3][1], item->m_offset.y - lift, 1e-5f);
    // It moves through frame 22 (22 / 21 <= 1.05) and fades from frame 23.
    for (int frame = 3; frame <= 22; ++frame)
        e->Process();
    EXPECT_EQ(item->m_alpha, 255);
    const float x = item->m_offset.x;
    e->Process();
    EXPECT_EQ(item->m_alpha, 235);
    EXPECT_FLOAT_EQ(item->m_offset.x, x);
}

TEST_F(ThrowItemTest, TheKunaiFanSpinsItsOwner) {
    CGameActor* owner = AddActor(5);
    owner->m_roty = 350.0f;
    CThrowItemEffect* e = Make(5, 981);
    e->Process(); // item 0 of throw 0 is started, not stepped
    e->Process();
    // From 350 the heading ends 45 degrees further on, at 395, which wraps to 35.
    EXPECT_FLOAT_EQ(owner->m_roty, 35.0f);
}

TEST_F(ThrowItemTest, OrbsWithoutTheirOwnerAreNotDrawnAndNeverDivide) {
    CGameActor* owner = AddActor(5);
    owner->m_spiritCount = 2;
    owner->m_spiritKind = 3;
    CRenderer& r = UseListRenderer();
    CThrowItemEffect* e = Make(5, 989);
    // The orbs are made while the owner exists and lose it before their first step, so the steps
    // have to cope with an id that finds nobody.
    RemoveActor(5);
    e->Process();
    e->Process();
    e->Render();
    EXPECT_EQ(FiledCount(), 0u);
    EXPECT_EQ(e->m_maxFrames, 60);
    for (const ParticleSlot& s : e->Particles())
        EXPECT_TRUE(std::isfinite(s.particle->m_offset.y));
    (void)r;
}

TEST_F(ThrowItemTest, AZeroDistanceFlightStaysFinite) {
    AddActor(5);
    AddActor(6, 0.0f, 10.0f, 0.0f); // straight below: no ground distance
    CThrowItemEffect* e = Make(5, 982, 6);
    for (int i = 0; i < 5; ++i)
        e->Process();
    // With a distance of 0 the rule of passing the distance still gives one step. The height
    // change is shared out over that distance, so dividing by it unchecked would give infinity or
    // NaN.
    EXPECT_EQ(e->m_flightFrames, 1);
    for (const ParticleSlot& s : e->Particles()) {
        EXPECT_TRUE(std::isfinite(s.particle->m_offset.y));
        EXPECT_TRUE(std::isfinite(s.particle->m_matrix.m[3][1]));
    }
}

} // namespace
