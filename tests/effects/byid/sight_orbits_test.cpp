// The sight flames circling their owner: where each flame and shadow starts, on which frames, and
// the burst that stops the owner's orbit through its message before it throws its rings.

#include "launch_scene.h"

#include <cmath>

#include "actors/able_to_make_effect.h"

namespace {

using effect_rows::OwnRoutine;

// Runs the routines of ids 22, 601, 33 and 62 over frame ranges that include both ends and checks
// the sprites they launch against positions worked out on a circle round the owner. Expected
// values go through ExpectLaunch, which picks a launch by its index in the run, so the order of
// flame, shadow and ring within a frame is part of what is tested. The later tests look at the
// burst of 62 and its effect on an orbit of 22 held by the same owner, with owners that do and
// don't take effects.
class SightOrbitsTest : public LaunchScene {};

// One launched sprite as it should be: the launch's index among the run's, its frame, and the
// fields the routine wrote.
struct OrbitLaunch {
    // Counts launches, not frames: in a run of flame and shadow pairs the flame has the even index
    // and its shadow the next one.
    size_t index;
    int frame;
    float x, y, z;
    int lifetime;
    float alpha, scale;
};

void ExpectLaunch(const std::vector<LaunchRecord>& launched, const OrbitLaunch& want,
                  const char* what) {
    // A failed ASSERT leaves only this helper, which is enough to keep the index below in range;
    // the calling test goes on.
    ASSERT_LT(want.index, launched.size()) << what;
    const LaunchRecord& r = launched[want.index];
    const CEffectPrim& p = *r.prim;
    EXPECT_EQ(r.frame, want.frame) << what << " #" << want.index;
    EXPECT_EQ(p.m_kind, 5) << what;
    // Offsets come from a sine or cosine times the radius, so they get a tolerance, while the
    // plain fields are compared as floats.
    EXPECT_NEAR(p.m_ownerOffset.x, want.x, 1e-3f) << what << " #" << want.index;
    EXPECT_NEAR(p.m_ownerOffset.y, want.y, 1e-3f) << what << " #" << want.index;
    EXPECT_NEAR(p.m_ownerOffset.z, want.z, 1e-3f) << what << " #" << want.index;
    EXPECT_EQ(p.m_lifetime, want.lifetime) << what << " #" << want.index;
    EXPECT_FLOAT_EQ(p.m_alpha, want.alpha) << what << " #" << want.index;
    EXPECT_FLOAT_EQ(p.m_scale, want.scale) << what << " #" << want.index;
}

TEST_F(SightOrbitsTest, OrbitFlamesAndShadowsWalkTheCircleEverySecondFrame) {
    CVelEffect* e = StartWith(22, 100);
    const auto launched = RunOwn(22, *e, 0, 19);
    ASSERT_EQ(launched.size(), 20u) << "a flame and a shadow on each even frame";
    // The circle has radius 15 and turns -5 degrees a frame. Frame 18 gives 18 * -5 = -90, where x
    // is 15 * sin = -15 and z is -15 * cos = 0.
    const OrbitLaunch rows[] = {
        {0, 0, 0.0f, -20.0f, -15.0f, 20, 150.0f, 2.5f},
        {1, 0, 0.0f, 0.0f, -15.0f, 20, 120.0f, 1.5f},
        // Frame 18 is a quarter turn on: -90 degrees.
        {18, 18, -15.0f, -20.0f, 0.0f, 20, 150.0f, 2.5f},
        {19, 18, -15.0f, 0.0f, 0.0f, 20, 120.0f, 1.5f},
    };
    for (const OrbitLaunch& r : rows)
        ExpectLaunch(launched, r, "orbit");
    const CEffectPrim& flame = *launched[0].prim;
    EXPECT_FLOAT_EQ(flame.m_accel.y, 0.1f);
    EXPECT_EQ(flame.m_animInterval, 3);
    EXPECT_FLOAT_EQ(flame.m_scaleSpeed, -0.1f);
    EXPECT_FLOAT_EQ(flame.m_alphaSpeed, -3.0f);
    const CEffectPrim& shadow = *launched[1].prim;
    EXPECT_EQ(shadow.m_animInterval, 2);
    EXPECT_FLOAT_EQ(shadow.m_scaleSpeed, -0.06f);
    EXPECT_FLOAT_EQ(shadow.m_alphaSpeed, -1.0f);
    EXPECT_FLOAT_EQ(shadow.m_accel.y, 0.0f);
}

TEST_F(SightOrbitsTest, OrbitFollowsItsOwner) {
    CVelEffect* e = StartWith(22, 100);
    m_owner->m_pos = {12.0f, -3.0f, 40.0f};
    // Frame 1 is odd and launches nothing, so this shows that the effect follows its owner on idle
    // frames as well.
    RunOwn(22, *e, 1, 1);
    EXPECT_FLOAT_EQ(e->m_pos.x, 12.0f);
    EXPECT_FLOAT_EQ(e->m_pos.z, 40.0f);
}

TEST_F(SightOrbitsTest, FaintOrbitIsTheFlameAloneAtAlpha50) {
    CVelEffect* e = StartWith(601, 100);
    const auto launched = RunFrames(effect_rows::ProcSightOrbitFaint, *e, 0, 19);
    // With no shadows there is one launch for each even frame, which puts frame 18 at index 9
    // instead of 18.
    ASSERT_EQ(launched.size(), 10u);
    ExpectLaunch(launched, {0, 0, 0.0f, -20.0f, -15.0f, 20, 50.0f, 2.5f}, "faint");
    ExpectLaunch(launched, {9, 18, -15.0f, -20.0f, 0.0f, 20, 50.0f, 2.5f}, "faint");
}

TEST_F(SightOrbitsTest, ParticleOrbitEveryThirdFrameWithItsSlowerTurn) {
    CVelEffect* e = StartWith(33, 100);
    const auto launched = RunOwn(33, *e, 0, 39);
    ASSERT_EQ(launched.size(), 28u) << "frames 0, 3, ..., 39, two sprites each";
    for (const LaunchRecord& r : launched)
        EXPECT_EQ(r.frame % 3, 0) << "frame 13 and the others between launch nothing";
    // Frame 39 turns by 39 / 1.3 x -5 = -150 degrees.
    const float s = -0.5f, c = -std::sqrt(3.0f) / 2.0f;
    ExpectLaunch(launched, {26, 39, 15.0f * s, -10.0f, -15.0f * c, 25, 250.0f, 3.0f}, "particle");
    ExpectLaunch(launched, {27, 39, 15.0f * s, 0.0f, -15.0f * c, 25, 150.0f, 1.5f}, "shadow");
    // Frame 3 turns by -11 (not -12): the angle is truncated.
    ExpectLaunch(launched,
                 {2, 3, 15.0f * GetSin(-11), -10.0f, -15.0f * GetCos(-11), 25, 250.0f, 3.0f},
                 "particle");
    EXPECT_EQ(launched[0].prim->m_fadeStartFrame, 19);
    EXPECT_EQ(launched[1].prim->m_fadeStartFrame, 19);
    EXPECT_FLOAT_EQ(launched[1].prim->m_alphaSpeed, -2.5f);
}

TEST_F(SightOrbitsTest, RasherThrowsSixteenSpritesOnFourFramesAndARingAtTen) {
    CVelEffect* e = StartWith(62, 100);
    Script({}, 1); // every animation interval draws 1: 4
    const auto launched = RunOwn(62, *e, 0, 30);
    // Four frames of sixteen sprites and one ring: 4 * 16 + 1 = 65.
    ASSERT_EQ(launched.size(), 65u);
    EXPECT_EQ(CountKind(launched, 5), 64);
    ASSERT_EQ(CountKind(launched, 12), 1);
    EXPECT_EQ(Sounds("effect\\wizard_sightrasher.wav"), 1);
    for (size_t i = 0; i < launched.size(); ++i) {
        // Frame 10 has seventeen launches, indices 32 to 48, because the ring is added to its
        // sixteen sprites; the sprites of frame 15 therefore begin at 49.
        const int want = i < 16 ? 0 : i < 32 ? 5 : i < 49 ? 10 : 15;
        EXPECT_EQ(launched[i].frame, want) << i;
    }
    // The ring comes after the frame-10 sprites.
    const CEffectPrim& ring = *launched[48].prim;
    EXPECT_EQ(ring.m_kind, 12);
    EXPECT_EQ(ring.m_lifetime, 30);
    EXPECT_FLOAT_EQ(ring.m_angleX, 90.0f);
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, 2.5f / 30.0f / -1.5f);
    EXPECT_FLOAT_EQ(ring.m_bottomRadius, -10.0f);
    EXPECT_EQ(ring.m_fadeStartFrame, 20);
    EXPECT_EQ(Tex(ring), "effect\\ring_yellow.tga");

    // The frame-15 flames: life 70, radius 8, scale 1.0, alpha 120, 15 units up.
    for (size_t j = 0; j < 8; ++j) {
        const CEffectPrim& flame = *launched[49 + j].prim;
        EXPECT_EQ(flame.m_lifetime, 70) << j;
        // The distance from the owner is checked instead of x and z, so the test holds for all
        // eight directions.
        EXPECT_NEAR(std::hypot(flame.m_ownerOffset.x, flame.m_ownerOffset.z), 8.0f, 1e-3f) << j;
        EXPECT_FLOAT_EQ(flame.m_ownerOffset.y, -15.0f) << j;
        EXPECT_FLOAT_EQ(flame.m_scale, 1.0f) << j;
        EXPECT_FLOAT_EQ(flame.m_alpha, 120.0f) << j;
        EXPECT_EQ(flame.m_animInterval, 4) << j;
        EXPECT_TRUE(flame.m_flags & 0x400u) << j;
        EXPECT_EQ(flame.m_changeFrame, 20) << j;
        EXPECT_EQ(flame.m_fadeStartFrame, 50) << j;
        EXPECT_FLOAT_EQ(flame.m_nextAccel.x, -0.004f) << j;
    }
    // The second flame of frame 0 heads out at -45 degrees.
    const CEffectPrim& second = *launched[1].prim;
    EXPECT_NEAR(second.m_velocity.x, GetSin(-45), 1e-6f);
    EXPECT_NEAR(second.m_velocity.z, -GetCos(-45), 1e-6f);
    // The second velocity keeps the direction at half the speed.
    EXPECT_NEAR(second.m_nextVelocity.x, 0.5f * GetSin(-45), 1e-6f);
    // Within a frame the eight flames come before the eight shadows, so 49 + 8 = 57 is the first
    // shadow of frame 15.
    const CEffectPrim& shadow = *launched[57].prim;
    EXPECT_FLOAT_EQ(shadow.m_ownerOffset.y, 0.0f);
    EXPECT_FLOAT_EQ(shadow.m_scale, 0.5f);
    EXPECT_EQ(shadow.m_animInterval, 3);
}

TEST_F(SightOrbitsTest, RasherStopsTheOwnersRunningOrbit) {
    CVelEffect* orbit = Start(22);
    ASSERT_NE(orbit, nullptr);
    CVelEffect* burst = StartWith(62, 100);
    // The orbit has to be there beforehand, or its absence after the burst would prove nothing.
    ASSERT_TRUE(m_owner->HasEffect(22));
    RunOwn(62, *burst, 0, 0);
    EXPECT_FALSE(m_owner->HasEffect(22));
    EXPECT_TRUE(m_owner->HasEffect(62));
    EXPECT_EQ(orbit->m_owner, nullptr) << "the orbit was told its owner let it go";
}

// The owner does have an effect running, 33, but the burst ends 22 alone; neither the list nor the
// other orbit's owner may change.
TEST_F(SightOrbitsTest, RasherWithoutAnOrbitChangesNothing) {
    CVelEffect* other = Start(33);
    CVelEffect* burst = StartWith(62, 100);
    const size_t effects = m_owner->m_effectList.size();
    RunOwn(62, *burst, 0, 0);
    EXPECT_EQ(m_owner->m_effectList.size(), effects);
    EXPECT_EQ(other->m_owner, m_owner);
}

// An owner that draws but starts no effects: it notes what it was sent.
class PlainOwner : public CRenderObject {
public:
    // The message is noted and then handed to the base class, so the owner still answers as an
    // ordinary render object.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        m_messages.push_back(message);
        return CRenderObject::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<int> m_messages;
};

TEST_F(SightOrbitsTest, RasherSendsItsStopOnlyToAnOwnerThatStartsEffects) {
    CVelEffect* burst = StartWith(62, 100);
    PlainOwner plain;
    // plain lives only to the end of this test, so the burst is given its real owner back once the
    // run is over and isn't left pointing at a dead object.
    CGameObject* const saved = burst->m_owner;
    burst->m_owner = &plain;
    const auto launched = RunOwn(62, *burst, 0, 0);
    burst->m_owner = saved;
    EXPECT_TRUE(plain.m_messages.empty());
    EXPECT_EQ(launched.size(), 16u) << "the burst still goes out";

    auto* messaged = new MessagedOwner;
    m_mode->m_world->m_objects.push_back(messaged);
    CVelEffect* mine = messaged->StartEffectById(62, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(mine, nullptr);
    RunOwn(62, *mine, 0, 0);
    ASSERT_EQ(messaged->Count(AM_END_EFFECT), 1);
    // The count above fixes the number of stop messages at one; this loop finds it among the
    // others and checks that it names effect 22.
    for (const MessagedOwner::Got& g : messaged->m_got) {
        if (g.message == AM_END_EFFECT) {
            EXPECT_EQ(g.a, 22);
        }
    }
}

TEST_F(SightOrbitsTest, OrbitsRunThroughTheirRows) {
    for (int id : {22, 601, 33, 62}) {
        CVelEffect* e = StartWith(id, 40);
        const auto byFrame = StepFrames(*e, 4);
        // Four steps are enough, as each of these routines launches on frame 0.
        EXPECT_FALSE(byFrame.empty()) << id;
    }
}

} // namespace
