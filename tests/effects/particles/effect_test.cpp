/*
 * Checks the particle base classes: how long a particle lives, how its colour is packed, how the
 * pool hands particles out, and how an effect's Process steps, expires and emits them.
 * CountingEffect is the probe: its callbacks record particle indices, so the tests can compare the
 * order of starts, updates and draws. The effects are built on the stack and driven by hand, so
 * Init has to come before Process or the list has no particles. One call of Process is one step, a
 * sixtieth of a second.
 */
#include "effect_scene_fixture.h"

#include "effects/particles/classes/emitter_effect.h"
#include "effects/particles/particle.h"

namespace {

// A plain effect of n particles that counts the calls it gets.
class CountingEffect : public CEffect {
public:
    CountingEffect(int lifeMode, int particles) : CEffect(-1, lifeMode), m_make(particles) {}
    void Init() override {
        for (int i = 0; i < m_make; ++i)
            if (CParticle* p = AddBoundParticle<CParticle>(this, 5, Update, Draw))
                p->m_index = i;
    }
    // The age has to go back to 0 because a particle is started again after it expired; with the
    // old age it would count as dead at its next check.
    void InitParticle(CParticle* p) override {
        m_started.push_back(p->m_index);
        p->m_life = m_life;
        p->m_age = 0;
    }
    static void Update(CountingEffect* e, CParticle* p) { e->m_updated.push_back(p->m_index); }
    static void Draw(CountingEffect* e, CParticle* p) { e->m_drawn.push_back(p->m_index); }

    int m_make;
    // In seconds; 0 means no limit, so particles live on unless a test sets this before the first
    // Process.
    float m_life = 0.0f;
    std::vector<int> m_started, m_updated, m_drawn;
};

using EffectTest = EffectSceneTest;

// Age counts steps and life counts seconds: 0.5 s is 30 steps, so age 29 is the last one alive.
TEST(ParticleTest, LifeInSecondsAtSixtyStepsASecond) {
    CParticle p(0, 0, 0, 5);
    p.m_life = 0.0f;
    p.m_age = 100000;
    EXPECT_TRUE(p.IsAlive());
    p.m_life = 0.5f;
    p.m_age = 29;
    EXPECT_TRUE(p.IsAlive());
    p.m_age = 30;
    EXPECT_FALSE(p.IsAlive());
}

TEST(ParticleTest, SetColorKeepsTheChannelsOfMinusOne) {
    CParticle p(0, 0, 0, 5);
    p.SetColor(10, 20, 30);
    p.SetColor(-1, 128, -1);
    EXPECT_EQ(p.m_red, 10);
    EXPECT_EQ(p.m_green, 128);
    EXPECT_EQ(p.m_blue, 30);
}

// The channels are wider than a byte and may leave 0..255; only packing clamps them. Alpha 1000
// gives FF, red 300 gives FF, green -5 gives 00 and blue 7 gives 07, in that order from the top
// byte.
TEST(ParticleTest, PackedColoursAreClampedPerChannel) {
    CParticle p(0, 0, 0, 5);
    p.m_red = 300;
    p.m_green = -5;
    p.m_blue = 7;
    p.m_alpha = 1000;
    EXPECT_EQ(p.PackedColor(), 0xFFFF0007u);
}

TEST(ParticleTest, FreshParticlesAreZeroedAndWhite) {
    CParticle p(1, 2, 3, -1);
    EXPECT_EQ(p.m_work0, 0);
    EXPECT_EQ(p.m_work9, 0.0f);
    EXPECT_EQ(p.m_velocity.x, 0.0f);
    EXPECT_EQ(p.m_renderFlags, -1);
    EXPECT_EQ(p.m_srcBlend, 5);
    EXPECT_EQ(p.m_destBlend, 2);
    EXPECT_EQ(p.m_corners[0].specular, 0xFF000000u);
    EXPECT_TRUE(p.m_matrix.IsIdentity());
    EXPECT_FLOAT_EQ(p.m_pos.z, 3.0f);
}

TEST_F(EffectTest, DirectionToDegrees) {
    struct Case {
        float x, z;
        int degrees;
    };
    // The table's pi is a little short, so its cosines of 1 to 89 degrees are a little large:
    // a direction that lies exactly on a whole degree reads as the next one.
    const Case cases[] = {{1, 0, 0},    {-1, 0, 180}, {0, 0, 180},  {0, 1, 91},
                          {0, -1, 269}, {1, 1, 46},   {1, -1, 314}, {-3, -3, 224}};
    for (const Case& c : cases)
        EXPECT_EQ(DirectionToDegrees(c.x, c.z), c.degrees) << c.x << "," << c.z;
    // Negative z mirrors the angle. That is also why the exact diagonals differ: (1, 1) reads 46
    // and (1, -1) reads 360 - 46 = 314.
    for (float z : {0.3f, 2.0f, 7.5f})
        EXPECT_EQ(DirectionToDegrees(2.0f, -z), 360 - DirectionToDegrees(2.0f, z));
}

TEST_F(EffectTest, ThePoolHandsOutParticlesInCreationOrder) {
    ParticlePool pool;
    std::vector<std::unique_ptr<CParticle>> made;
    for (int i = 0; i < 4; ++i)
        made.push_back(std::make_unique<CParticle>(0, 0, 0, 5));
    // Added in the opposite order of their addresses' usual growth.
    for (int i = 3; i >= 0; --i)
        pool.Add(made[size_t(i)].get());
    // A second Add of the same particle is ignored, so the size stays 4.
    pool.Add(made[0].get());
    EXPECT_EQ(pool.Size(), 4);
    EXPECT_EQ(pool.Acquire(), made[3].get());
    EXPECT_EQ(pool.Acquire(), made[2].get());
    // The double release must not lower the count twice: two were in use, one remains. The freed
    // particle is then handed out before the ones never used, as the search starts from the oldest
    // entry.
    pool.Release(made[3].get());
    pool.Release(made[3].get());
    EXPECT_EQ(pool.InUseCount(), 1);
    EXPECT_EQ(pool.Acquire(), made[3].get());
    EXPECT_EQ(pool.Acquire(), made[1].get());
    EXPECT_EQ(pool.Acquire(), made[0].get());
    EXPECT_EQ(pool.Acquire(), nullptr);
    pool.Reset();
    EXPECT_FALSE(pool.IsInUse(made[0].get()));
    // A particle that was never added reads as not in use, and releasing it changes nothing.
    CParticle stranger(0, 0, 0, 5);
    EXPECT_FALSE(pool.IsInUse(&stranger));
    pool.Release(&stranger);
    EXPECT_EQ(pool.InUseCount(), 0);
}

TEST_F(EffectTest, EmissionFollowsTheFirstEntryOfTheList) {
    CountingEffect e(0, 3);
    e.Init();
    e.Process();
    // Entry 0 was free when handled; the emission then started all three, so 1 and 2 are
    // stepped in the same pass and 0 only from the next one.
    EXPECT_EQ(e.m_started, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(e.m_updated, (std::vector<int>{1, 2}));
    e.Process();
    EXPECT_EQ(e.m_updated, (std::vector<int>{1, 2, 0, 1, 2}));
    e.Render();
    EXPECT_EQ(e.m_drawn, (std::vector<int>{0, 1, 2}));
}

TEST_F(EffectTest, BaseEmitCountIsTheFreeParticles) {
    CountingEffect e(0, 10);
    e.Init();
    EXPECT_EQ(e.GetEmitCount(), 10);
    e.Process();
    EXPECT_EQ(e.GetEmitCount(), 0);
    e.ResetParticles();
    EXPECT_EQ(e.GetEmitCount(), 10);
}

TEST_F(EffectTest, AnEmptyListNeverEmits) {
    CEmitterEffect e;
    e.m_particleCount = 0;
    e.Init();
    // 600 a second would be 10 particles a step, so a carry still at 0 shows that the emission was
    // never computed.
    e.m_rateMin = e.m_rateMax = 600.0f;
    e.Process();
    EXPECT_EQ(e.CountParticlesInUse(), 0);
    EXPECT_FLOAT_EQ(e.m_emitCarry, 0.0f) << "GetEmitCount is not even asked";
}

// Mode 0 lasts while the owner exists, or without end when there is no owner. Mode 1 lasts while
// the list holds particles, so it is dead before Init. Mode 2 lasts 60 frames, 0 to 59. An unknown
// mode such as 3 is dead from the start.
TEST_F(EffectTest, LifeModes) {
    AddActor(5);
    CountingEffect owned(0, 0);
    owned.SetOwner(5);
    CountingEffect unowned(0, 0);
    EXPECT_TRUE(owned.IsAlive());
    EXPECT_TRUE(unowned.IsAlive());
    RemoveActor(5);
    EXPECT_FALSE(owned.IsAlive());
    EXPECT_TRUE(unowned.IsAlive());

    CountingEffect timed(2, 0);
    for (int f = 0; f < 60; ++f) {
        timed.m_frameCount = f;
        EXPECT_TRUE(timed.IsAlive()) << f;
    }
    timed.m_frameCount = 60;
    EXPECT_FALSE(timed.IsAlive());

    CountingEffect listed(1, 2);
    EXPECT_FALSE(listed.IsAlive());
    listed.Init();
    EXPECT_TRUE(listed.IsAlive());

    CountingEffect odd(3, 0);
    EXPECT_FALSE(odd.IsAlive());
}

// Mode 1 is for effects that play once: expired particles leave the list instead of returning to
// the pool, so nothing can be started again and the start count stays at 2.
TEST_F(EffectTest, LifeModeOneDeletesExpiredParticlesAndSkipsThatStepsEmission) {
    CountingEffect e(1, 2);
    e.m_life = 1.0f / 60.0f; // one step
    e.Init();
    e.Process(); // starts both; particle 1 is stepped to age 1
    ASSERT_EQ(e.Particles().size(), 2u);
    e.Process(); // 0 steps to age 1; 1 has expired and is deleted
    EXPECT_EQ(e.Particles().size(), 1u);
    e.Process(); // 0 expires: the list empties and nothing is emitted
    EXPECT_TRUE(e.Particles().empty());
    EXPECT_EQ(e.m_started.size(), 2u);
    EXPECT_FALSE(e.IsAlive());
}

// In mode 0 the expired particle keeps its place in the list. It is released while the list is
// handled and the emission of the same step takes it again, so index 0 is started twice and the
// size stays 1.
TEST_F(EffectTest, OtherModesReleaseExpiredParticlesForTheNextEmission) {
    CountingEffect e(0, 1);
    e.m_life = 1.0f / 60.0f;
    e.Init();
    e.Process(); // started
    e.Process(); // stepped to age 1
    e.Process(); // expired, released, emitted again
    EXPECT_EQ(e.m_started, (std::vector<int>{0, 0}));
    EXPECT_EQ(e.Particles().size(), 1u);
}

TEST_F(EffectTest, ParticleSettersReachEveryParticle) {
    CountingEffect e(0, 3);
    e.Init();
    // -1 leaves the source blend at its initial 5, just as it leaves green at 255 below.
    e.SetParticleSrcBlend(-1);
    e.SetParticleDestBlend(6);
    e.SetParticleSpeed(2.5f);
    e.SetParticleColor(1, -1, 3);
    EXPECT_FLOAT_EQ(e.GetParticleSpeed(), 2.5f);
    for (const ParticleSlot& s : e.Particles()) {
        EXPECT_EQ(s.particle->m_srcBlend, 5);
        EXPECT_EQ(s.particle->m_destBlend, 6);
        EXPECT_EQ(s.particle->m_red, 1);
        EXPECT_EQ(s.particle->m_green, 255);
    }
    // CountingEffect's InitParticle writes no position, so the 5 found in the particle was passed
    // on from the effect by the base class.
    e.SetPos(4, 5, 6);
    e.Process();
    e.ResetParticles();
    EXPECT_EQ(e.CountParticlesInUse(), 0);
    EXPECT_FLOAT_EQ(e.Particles()[0].particle->m_pos.y, 5.0f);
    // With no particle to read from, the speed falls back to 1.
    CountingEffect none(0, 0);
    EXPECT_FLOAT_EQ(none.GetParticleSpeed(), 1.0f);
}

} // namespace
