// The auras: heal columns and their rising particles, the rising rings, the blessing and the
// agility streaks; the animated auras with their owner colour (messages 127 and 128 to an actor
// only), glows, fading ring, shakes and sounds, and the hit shake's tinted lens burst.

#include "launch_scene.h"

namespace {

constexpr int kAssign = 127;
constexpr int kRemove = 128;

// An owner that can start effects but is no actor: it takes no assigned colour.
class PlainOwner : public CAbleToMakeEffect {
public:
    // Returning true keeps the owner on the map while its effect runs.
    bool OnProcess() override { return true; }
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        // The comparison yields 0 or 1, so either colour message adds one to the count. The
        // message then goes on to the base class, which leaves the owner's behaviour unchanged.
        m_colourMessages += message == kAssign || message == kRemove;
        return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
    }
    int m_colourMessages = 0;
};

// Adds a second owner to the scene, one that records the messages it gets, for the auras that
// colour their actor. Effects started through OnActor belong to it, while Start still uses the
// scene's plain staying owner.
class AurasTest : public LaunchScene {
protected:
    void SetUp() override {
        LaunchScene::SetUp();
        m_actor = new MessagedOwner;
        // From here the actor sits in the world's object list and is processed with it. The
        // fixture keeps a bare pointer and does not delete it.
        m_mode->m_world->m_objects.push_back(m_actor);
    }
    CVelEffect* OnActor(int id) {
        CVelEffect* e = m_actor->StartEffectById(id, 0.0f, 0.0f, 0.0f, 0.0f);
        // An ASSERT cannot be used in a function that returns a value, so a null effect is
        // reported here but still handed back to the caller.
        EXPECT_NE(e, nullptr) << id;
        return e;
    }
    MessagedOwner* m_actor = nullptr;
};

TEST_F(AurasTest, HealLaysAColumnAndTwelveParticles) {
    CVelEffect* e = StartWith(7, 40);
    auto launched = RunOwn(7, *e, 0, 99);
    // The routine sets the lifetime itself: the effect was started with 40 and ends up with 100.
    EXPECT_EQ(e->m_lifetime, 100);
    ASSERT_EQ(launched.size(), 13u);
    EXPECT_EQ(CountKind(launched, 13), 1);
    EXPECT_EQ(CountKind(launched, 7), 12);
    const CEffectPrim& column = *launched[0].prim;
    EXPECT_FLOAT_EQ(column.m_alphaSpeed, 3.0f);
    EXPECT_EQ(column.m_fadeStartFrame, 80);
    EXPECT_EQ(Tex(&column), "effect\\alpha_down.tga");
    EXPECT_EQ(Sounds("_heal_effect.wav"), 1);
    const CEffectPrim& mote = *launched[1].prim;
    EXPECT_EQ(mote.m_lifetime, 50);
    // The two minus signs cancel, so the change is positive, 1.2 / 50 / 1.5 = 0.016 a frame. It
    // works against the particle's rise and slows it.
    EXPECT_FLOAT_EQ(mote.m_vertAccel, -1.2f / 50.0f / -1.5f);
    EXPECT_EQ(mote.m_fadeStartFrame, 34);

    // In lite mode the heal drops its twelve particles and keeps the column. The scene's TearDown
    // puts the setting back to 0 for the next test.
    g_session.m_minEffect = 1;
    CVelEffect* lite = StartWith(7, 40);
    launched = RunOwn(7, *lite, 0, 99);
    ASSERT_EQ(launched.size(), 1u) << "lite: the column only";
    EXPECT_EQ(launched[0].prim->m_kind, 13);
}

TEST_F(AurasTest, LargeHealColumnsAndParticlesEveryOtherFrame) {
    CVelEffect* e = StartWith(14, 40);
    // Unlike the small heal, this one keeps its particles in lite mode: five of them, for frames
    // 0, 2, 4, 6 and 8, after the three columns.
    g_session.m_minEffect = 1;
    const auto launched = RunOwn(14, *e, 0, 9);
    ASSERT_EQ(launched.size(), 3u + 5u);
    const float alphaMax[3] = {16.0f, 32.0f, 64.0f}, height[3] = {15.0f, 25.0f, 35.0f};
    for (int i = 0; i < 3; ++i) {
        const CEffectPrim& c = *launched[size_t(i)].prim;
        EXPECT_EQ(c.m_kind, 13);
        EXPECT_EQ(c.m_lifetime, 100);
        EXPECT_FLOAT_EQ(c.m_alphaMax, alphaMax[i]);
        EXPECT_FLOAT_EQ(c.m_height, height[i]);
        // The speed is scaled by each column's own maximum, so the three columns, though their
        // maxima are 16, 32 and 64, reach full alpha together after 30 frames.
        EXPECT_FLOAT_EQ(c.m_alphaSpeed, alphaMax[i] / 30.0f);
        EXPECT_EQ(c.m_blue, 232);
    }
    EXPECT_EQ(launched[3].prim->m_lifetime, 30);
    EXPECT_EQ(launched[3].prim->m_fadeStartFrame, 20);
}

TEST_F(AurasTest, RisingRingsStartOnTheFirstFrame) {
    CVelEffect* e = Start(8);
    ASSERT_NE(e, nullptr);
    // The numbers below hang on this lifetime: the ring's acceleration divides by 80 and its fade
    // starts at half of it, frame 40.
    ASSERT_EQ(e->m_lifetime, 80);
    const auto launched = RunOwn(8, *e, 0, 40);
    EXPECT_EQ(CountKind(launched, 12), 3);
    EXPECT_EQ(CountKind(launched, 7), 21);
    ASSERT_GE(launched.size(), 2u);
    EXPECT_EQ(launched[0].frame, 0);
    EXPECT_EQ(launched[0].prim->m_kind, 12);
    EXPECT_EQ(launched[1].frame, 0);
    EXPECT_EQ(launched[1].prim->m_kind, 7);
    const CEffectPrim& ring = *launched[0].prim;
    EXPECT_TRUE(ring.m_renderFlags & 0x200);
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, -0.5f * 1.25f / 80.0f);
    EXPECT_EQ(ring.m_fadeStartFrame, 40);
    EXPECT_EQ(Tex(&ring), "EFFECT\\RING_YELLOW.TGA");
}

TEST_F(AurasTest, BlessingSpritesFadeFrom200To146) {
    CVelEffect* e = StartWith(42, 90);
    const auto launched = RunOwn(42, *e, 0, 12);
    std::vector<float> alphas;
    int motes = 0;
    for (const LaunchRecord& r : launched) {
        // Sprites and particles are both kind 5. The sprites are picked out by their animation
        // interval of 2, the particles below by flag 0x80. The sprites' alpha falls by 18 from one
        // to the next.
        if (r.prim->m_kind == 5 && r.prim->m_animInterval == 2)
            alphas.push_back(r.prim->m_alpha);
        motes += r.prim->m_kind == 5 && (r.prim->m_flags & 0x80);
    }
    EXPECT_EQ(alphas, (std::vector<float>{200.0f, 182.0f, 164.0f, 146.0f}));
    EXPECT_EQ(motes, 4) << "frames 0, 4, 8, 12";
    EXPECT_EQ(CountKind(launched, 12), 1);
    EXPECT_EQ(launched[0].prim->m_fadeStartFrame, 60);
    EXPECT_EQ(Sounds("effect\\EF_Blessing.wav"), 1);
}

TEST_F(AurasTest, AgilityQuadAndStreaks) {
    CVelEffect* e = StartWith(43, 60);
    const auto launched = RunOwn(43, *e, 0, 5);
    ASSERT_EQ(launched.size(), 4u);
    const CEffectPrim& quad = *launched[0].prim;
    EXPECT_EQ(quad.m_kind, 0);
    EXPECT_FLOAT_EQ(quad.m_speedAccel, -1.2f * 1.5f / 60.0f);
    EXPECT_EQ(quad.m_fadeStartFrame, 45);
    EXPECT_EQ(Tex(&quad), "effect\\dex_agi_up.bmp");
    EXPECT_EQ(CountKind(launched, 16), 3);
    EXPECT_EQ(Tex(launched[1].prim), "effect\\ac_center2.tga");
    EXPECT_EQ(Sounds("effect\\EF_IncAgiDex.wav"), 1);
}

// The quad's acceleration divides by the effect's lifetime, as -1.8 / 60 shows in the test above.
// A lifetime of zero must give 0 rather than an infinite value.
TEST_F(AurasTest, AgilityQuadOfALifetimeOfZeroDoesNotDivide) {
    CVelEffect* e = StartWith(43, 0);
    const auto launched = RunOwn(43, *e, 0, 0);
    ASSERT_FALSE(launched.empty());
    EXPECT_EQ(launched[0].prim->m_speedAccel, 0.0f);
}

TEST_F(AurasTest, RedAuraColoursItsActorForItsTime) {
    CVelEffect* e = OnActor(220);
    int falseAt = -1;
    // The last argument receives the frame on which the routine returned false. The run ends
    // there, so although frames up to 200 are asked for, the remove message is sent once.
    const auto launched = RunOwn(220, *e, 0, 200, {}, &falseAt);
    EXPECT_EQ(falseAt, 151);
    EXPECT_EQ(CountKind(launched, 13), 1);
    EXPECT_EQ(CountKind(launched, 16), 24);
    ASSERT_EQ(m_actor->Count(kAssign), 1);
    EXPECT_EQ(m_actor->Count(kRemove), 1);
    EXPECT_EQ(m_actor->m_got.front().message, kAssign);
    EXPECT_EQ(m_actor->m_got.front().a, 250);
    EXPECT_EQ(m_actor->m_got.front().b, 120);
    EXPECT_EQ(m_actor->m_got.front().c, 120);
    EXPECT_EQ(Shakes(), 1);
    EXPECT_EQ(Sounds("effect\\ac_concentration.wav"), 1);
    for (const LaunchRecord& r : launched)
        if (r.prim->m_kind == 16) {
            EXPECT_EQ(r.prim->m_red, 240);
            EXPECT_EQ(r.prim->m_green, 0);
            EXPECT_EQ(r.prim->m_elements[0].state, 0);
            EXPECT_FLOAT_EQ(r.prim->m_alphaSpeed, 9.0f);
        }
}

TEST_F(AurasTest, RedAuraEndsAtFrame151ThroughTheDispatch) {
    CVelEffect* e = OnActor(220);
    // These 151 steps cover frames 0 to 150. The next one runs frame 151, where the routine
    // returns false, and the dispatch then takes the effect off the map.
    for (int step = 0; step < 151; ++step)
        Step();
    EXPECT_TRUE(Alive(e));
    EXPECT_EQ(m_actor->Count(kRemove), 0);
    Step();
    // Alive compares addresses in the world's list without reading the effect, so it may be asked
    // about one that is already gone.
    EXPECT_FALSE(Alive(e));
    EXPECT_EQ(m_actor->Count(kRemove), 1);
}

TEST_F(AurasTest, GoldAuraIsSilentAndSendsRemoveAgainPast150) {
    CVelEffect* e = OnActor(756);
    const auto launched = RunFrames(effect_rows::ProcGoldAura, *e, 0, 150);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Shakes(), 1);
    EXPECT_EQ(m_actor->m_got.front().c, 200);
    for (const LaunchRecord& r : launched)
        if (r.prim->m_kind == 16) {
            EXPECT_EQ(r.prim->m_green, 240);
            EXPECT_EQ(r.prim->m_blue, 120);
        }
    int falseAt = -1;
    // Frames 151 and 152 are run separately because a run stops at the first false. The second
    // call overwrites falseAt, hence 152, and the two calls send one remove message apiece.
    RunFrames(effect_rows::ProcGoldAura, *e, 151, 151, {}, &falseAt);
    RunFrames(effect_rows::ProcGoldAura, *e, 152, 152, {}, &falseAt);
    EXPECT_EQ(falseAt, 152);
    EXPECT_EQ(m_actor->Count(kRemove), 2);
}

TEST_F(AurasTest, OwnerColourOnlyOnAnActor) {
    auto* plain = new PlainOwner;
    m_mode->m_world->m_objects.push_back(plain);
    CVelEffect* e = plain->StartEffectById(220, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(e, nullptr);
    int falseAt = -1;
    // Primitives and end frame match those of the aura on an actor. The difference is that neither
    // colour message reaches this owner.
    const auto launched = RunOwn(220, *e, 0, 160, {}, &falseAt);
    EXPECT_EQ(falseAt, 151);
    EXPECT_EQ(CountKind(launched, 16), 24);
    EXPECT_EQ(plain->m_colourMessages, 0);
}

TEST_F(AurasTest, ConcentrationRingsAndTheirSounds) {
    struct Row {
        int id, frame, lifetime, fade;
        float rise;
    };
    // The two effects share a routine's pattern but not its timing: 218 launches its ring at frame
    // 0, 219 at frame 30. Both fade over the last ten frames of the ring's life.
    for (const Row r : {Row{218, 0, 50, 40, 2.0f}, Row{219, 30, 30, 20, 1.9f}}) {
        Heard().clear();
        CVelEffect* e = StartWith(r.id, 100);
        // Without an animation the step's result is false: run each frame on its own.
        std::vector<LaunchRecord> launched;
        for (int f = 0; f <= 40; ++f)
            for (const LaunchRecord& l : RunOwn(r.id, *e, f, f))
                launched.push_back(l);
        ASSERT_EQ(launched.size(), 1u) << r.id;
        EXPECT_EQ(launched[0].frame, r.frame);
        EXPECT_EQ(launched[0].prim->m_lifetime, r.lifetime);
        EXPECT_EQ(launched[0].prim->m_fadeStartFrame, r.fade);
        EXPECT_FLOAT_EQ(launched[0].prim->m_heightSpeed, r.rise);
        EXPECT_EQ(Sounds("effect\\ac_concentration.wav"), 1) << r.id;
    }
}

// The counterpart of the test above, which steps past the false result by hand. Through the
// dispatch that result ends the effect on its first step, so frame 30 is not reached and neither
// ring nor sound appears.
TEST_F(AurasTest, LateConcentrationWithoutItsAnimationEndsBeforeItsRing) {
    CVelEffect* e = Start(219);
    ASSERT_NE(e, nullptr);
    Step();
    EXPECT_FALSE(Alive(e)) << "no animation: the first step ends it";
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AurasTest, HitShakeTintsItsLensBurstAndShakesThreeTimes) {
    CVelEffect* e = StartWith(183, 100);
    std::vector<LaunchRecord> launched;
    // Frames are run one at a time so that a false result does not cut the run short. The eight
    // primitives start together on frame 0, while the three shakes are counted over the whole span
    // to frame 12.
    for (int f = 0; f <= 12; ++f)
        for (const LaunchRecord& l : RunOwn(183, *e, f, f))
            launched.push_back(l);
    ASSERT_EQ(launched.size(), 8u);
    for (const LaunchRecord& l : launched) {
        EXPECT_EQ(l.frame, 0);
        EXPECT_EQ(l.prim->m_kind, 0);
        EXPECT_EQ(l.prim->m_red, 120);
        EXPECT_EQ(l.prim->m_green, 120);
        EXPECT_EQ(l.prim->m_blue, 255);
    }
    EXPECT_EQ(Shakes(), 3);
    EXPECT_EQ(Sounds("effect\\EF_hit2.wav"), 1);
}

} // namespace
