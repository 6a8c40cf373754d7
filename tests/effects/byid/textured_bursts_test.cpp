// The textured bursts: what each throws out on which frames with which draws, textures and
// sounds; the storm gust's shards only without lite effects; the magnum break ending at 300;
// the earth spikes' shake and lengthened life; the light ray burst's one message to an actor
// owner, and none without an owner or to an owner that is no actor.

#include "launch_scene.h"

namespace {

// The message the light ray burst sends to an actor owner. Both kinds of owner in these tests
// count it.
constexpr int kSmoke = 63;

// An owner that can start effects but is no actor.
class PlainOwner : public CAbleToMakeEffect {
public:
    bool OnProcess() override { return true; }
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        // Counts the message and then passes everything on, so the base still handles what it is
        // sent and effects can be started on this owner as usual.
        m_smoke += message == kSmoke;
        return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
    }
    int m_smoke = 0;
};

// RunOwn runs a burst over a range of frames, returns the launches and can report the frame at
// which the step's result was false. EachFrame is for bursts whose result is false for want of an
// animation.
class TexturedBurstsTest : public LaunchScene {
protected:
    // Without an animation the step's result is false: each frame is run on its own.
    static std::vector<LaunchRecord> EachFrame(int id, CVelEffect& e, int first, int last) {
        std::vector<LaunchRecord> out;
        // A range of one frame at a time, both ends included, so a false result ends just that
        // frame's run and the next one still happens. The launches stay in frame order.
        for (int f = first; f <= last; ++f)
            for (const LaunchRecord& l : RunOwn(id, e, f, f))
                out.push_back(l);
        return out;
    }
};

TEST_F(TexturedBurstsTest, SignumBashThrowsTwentyOneAtFrameThirty) {
    CVelEffect* e = StartWith(40, 80);
    const auto launched = EachFrame(40, *e, 0, 79);
    // One flash comes first, then twenty rays, so the records are told apart by index as well as
    // by kind.
    ASSERT_EQ(launched.size(), 21u);
    for (const LaunchRecord& r : launched)
        EXPECT_EQ(r.frame, 30);
    EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\EF_Signum.wav", "effect\\EF_Bash.wav"}));
    const CEffectPrim& flash = *launched[0].prim;
    EXPECT_EQ(flash.m_kind, 4);
    EXPECT_EQ(flash.m_fadeStartFrame, 27);
    EXPECT_FLOAT_EQ(flash.m_alphaSpeed, 170.0f / 6.0f);
    EXPECT_EQ(Tex(flash), "effect\\alpha_down.tga");
    EXPECT_EQ(CountKind(launched, 3), 20);
    // Starts at -1 so that a run with no false result cannot be mistaken for one that ended at
    // frame 0. This extra run comes last because it could add to the sounds and launches checked
    // above.
    int falseAt = -1;
    RunOwn(40, *e, 0, 0, {}, &falseAt);
    EXPECT_EQ(falseAt, 0) << "without its animation the bash ends";
}

TEST_F(TexturedBurstsTest, SignumRaysFromTheirDraws) {
    CVelEffect* e = StartWith(40, 80);
    Script({359, 59, 24, 59, 34});
    const auto launched = RunOwn(40, *e, 30, 30);
    ASSERT_EQ(launched.size(), 21u);
    // Record 0 is the flash, so the first ray is record 1. The flash uses up no draws: the first
    // scripted number, 359, arrives as the ray's angle.
    const CEffectPrim& ray = *launched[1].prim;
    EXPECT_EQ(ray.m_lifetime, 35);
    EXPECT_FLOAT_EQ(ray.m_angleY, 359.0f);
    EXPECT_FLOAT_EQ(ray.m_angleYSpeed, 6.9f);
    EXPECT_FLOAT_EQ(ray.m_angleYAccel, 6.9f / 35.0f / -1.5f);
    EXPECT_FLOAT_EQ(ray.m_segmentAngle, 3.9f);
    EXPECT_FLOAT_EQ(ray.m_height, 89.0f);
    EXPECT_FLOAT_EQ(ray.m_heightSpeed, 12.9f);
    EXPECT_FLOAT_EQ(ray.m_alphaSpeed, 20.0f);
    // Compared with a newly made primitive and not with a number, so the check says that the field
    // was left alone whatever its default is.
    EXPECT_EQ(ray.m_fadeStartFrame, CEffectPrim().m_fadeStartFrame) << "no fade-out step";
    EXPECT_EQ(Tex(ray), "EFFECT\\alpha_center.tga");
}

TEST_F(TexturedBurstsTest, StoneCurseFlashLastsUntilItsOwnerGoes) {
    CVelEffect* e = StartWith(128, 250);
    const auto launched = RunOwn(128, *e, 0, 10);
    ASSERT_EQ(launched.size(), 1u);
    // The effect was started with 250; the routine itself lengthens it to 9999.
    EXPECT_EQ(e->m_lifetime, 9999);
    EXPECT_EQ(Waves(), (std::vector<std::string>{"effect\\black_overthrust.wav",
                                                 "effect\\EF_StoneCurse.wav"}));
    const CEffectPrim& p = *launched[0].prim;
    EXPECT_EQ(p.m_lifetime, 40);
    EXPECT_FLOAT_EQ(p.m_radiusAccel, 7.0f / 80.0f * -2.0f);
    EXPECT_EQ(p.m_fadeStartFrame, 0);
}

TEST_F(TexturedBurstsTest, EarthSpikesStandInAGridAndShakeTheCamera) {
    // Away from the origin, so that the two kinds of position can be told apart: the effect moves
    // to the owner's place, x = 3, while the pieces' offsets stay relative to it and start at -10.
    m_owner->m_pos = {3.0f, 0.0f, 4.0f};
    CVelEffect* e = StartWith(142, 250);
    // The draws of the first spike. 29 goes into the lifetime, 49 gives the scale (49 + 300) / 100
    // = 3.49, 359 is the turn and 19 the lean, 19 + 80 = 99.
    Script({29, 59, 49, 359, 19});
    const auto launched = RunOwn(142, *e, 0, 20);
    ASSERT_EQ(launched.size(), 25u);
    // Raised by the routine from the 250 given above.
    EXPECT_EQ(e->m_lifetime, 300);
    EXPECT_EQ(Shakes(), 1);
    // Reads the last message sent, so the shake has to be the final thing the burst tells the
    // mode.
    EXPECT_EQ(m_mode->m_sent.back().a, 0);
    EXPECT_EQ(Sounds("effect\\wizard_earthspike.wav"), 1);
    const CEffectPrim& first = *launched[0].prim;
    EXPECT_EQ(first.m_lifetime, 29 + 300 - 10);
    EXPECT_EQ(first.m_flags, 0x3u);
    EXPECT_FLOAT_EQ(first.m_scale, 3.49f);
    EXPECT_FLOAT_EQ(first.m_height, 6.0f + 9.0f);
    EXPECT_FLOAT_EQ(first.m_angleY, 359.0f);
    EXPECT_FLOAT_EQ(first.m_angleX, 99.0f);
    EXPECT_FLOAT_EQ(first.m_nextAccel.y, -0.01f);
    EXPECT_EQ(first.m_changeFrame, 11);
    EXPECT_EQ(first.m_eventPeriod, 14);
    EXPECT_EQ(Tex(first), "effect\\stone.bmp");
    // z outer, x inner: the second piece is one step along x.
    EXPECT_FLOAT_EQ(first.m_ownerOffset.x, -10.0f);
    EXPECT_FLOAT_EQ(first.m_ownerOffset.z, -10.0f);
    // The grid is five by five with a step of 5, from -10 to 10 both ways. Record 1 is one step
    // along x, and record 24 is the far corner.
    EXPECT_FLOAT_EQ(launched[1].prim->m_ownerOffset.x, -5.0f);
    EXPECT_FLOAT_EQ(launched[1].prim->m_ownerOffset.z, -10.0f);
    EXPECT_FLOAT_EQ(launched[24].prim->m_ownerOffset.x, 10.0f);
    EXPECT_FLOAT_EQ(launched[24].prim->m_ownerOffset.z, 10.0f);
    EXPECT_FLOAT_EQ(e->m_pos.x, 3.0f);
}

TEST_F(TexturedBurstsTest, StormGustShardsOnlyWithoutLiteEffects) {
    CVelEffect* e = StartWith(89, 250);
    const auto launched = EachFrame(89, *e, 0, 200);
    ASSERT_EQ(launched.size(), 8u);
    // Two shards every 29 frames from 58 to 145. The run goes on to 200, so a fifth pair at 174
    // would be caught.
    EXPECT_EQ(Frames(launched), (std::vector<int>{58, 58, 87, 87, 116, 116, 145, 145}));
    EXPECT_EQ(launched.back().prim->m_lifetime, 70);
    EXPECT_EQ(launched.back().prim->m_fadeStartFrame, 60);
    EXPECT_EQ(Sounds("effect\\wizard_stormgust.wav"), 1);

    // The setting belongs to the session and not to the effect, so it is changed after the normal
    // run and tried on a new effect.
    g_session.m_minEffect = 1;
    CVelEffect* lite = StartWith(89, 250);
    EXPECT_TRUE(EachFrame(89, *lite, 0, 200).empty());
}

TEST_F(TexturedBurstsTest, StormGustShardFromItsDraws) {
    CVelEffect* e = StartWith(89, 250);
    // Turn 45, distance 9 + 3, bearing 90, scale 99 + 400.
    Script({45, 9, 90, 99});
    const auto launched = RunOwn(89, *e, 58, 58);
    // Two shards start on this frame, and the script describes the first of them.
    ASSERT_EQ(launched.size(), 2u);
    const CEffectPrim& s = *launched[0].prim;
    EXPECT_FLOAT_EQ(s.m_angleY, 45.0f);
    EXPECT_FLOAT_EQ(s.m_angleX, 100.0f);
    // At bearing 90 the whole distance, 9 + 3 = 12, lies along x and nothing is left for z.
    EXPECT_NEAR(s.m_ownerOffset.x, 12.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.m_ownerOffset.y, 20.0f);
    EXPECT_NEAR(s.m_ownerOffset.z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(s.m_scale, 4.99f);
    EXPECT_TRUE(s.m_flags & 0x1);
    EXPECT_FLOAT_EQ(s.m_alpha, 250.0f);
    EXPECT_EQ(s.m_eventPeriod, 3);
    EXPECT_EQ(Tex(s), "effect\\ice.tga");
}

TEST_F(TexturedBurstsTest, MagnumBreakEndsAtThreeHundredWithFourPieces) {
    CVelEffect* e = StartWith(170, 999);
    int falseAt = -1;
    // The effect is given 999 frames and the run asks for all of them, so the stop at 300 is the
    // routine's own.
    const auto launched = RunOwn(170, *e, 0, 999, {}, &falseAt);
    EXPECT_EQ(falseAt, 300);
    ASSERT_EQ(launched.size(), 4u);
    // A ring and a blast on frame 7 and again on frame 20, each pair with its sound, which makes
    // two sounds in all.
    EXPECT_EQ(Frames(launched), (std::vector<int>{7, 7, 20, 20}));
    EXPECT_EQ(Sounds("effect\\EF_MagnumBreak.wav"), 2);
    const CEffectPrim& ring = *launched[0].prim;
    EXPECT_EQ(ring.m_kind, 12);
    // Tests this one bit and leaves the other render flags open.
    EXPECT_TRUE(ring.m_renderFlags & 0x200);
    EXPECT_FLOAT_EQ(ring.m_alphaSpeed, 12.0f);
    EXPECT_FLOAT_EQ(ring.m_radiusAccel, 1.75f / 20.0f * -0.5f);
    EXPECT_EQ(ring.m_fadeStartFrame, 5);
    EXPECT_EQ(Tex(ring), "effect\\ring_yellow.tga");
    const CEffectPrim& blast = *launched[1].prim;
    EXPECT_EQ(blast.m_kind, 14);
    EXPECT_FLOAT_EQ(blast.m_alphaSpeed, 240.0f / 7.0f);
    EXPECT_EQ(Tex(blast), Res("effect\\대폭발.tga"));
}

TEST_F(TexturedBurstsTest, LightRayBurstTellsItsActorOwnerOnceAtThirtyFive) {
    auto* actor = new MessagedOwner;
    m_mode->m_world->m_objects.push_back(actor);
    CVelEffect* e = actor->StartEffectById(215, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(e, nullptr);
    e->m_lifetime = 80;
    const auto launched = RunOwn(215, *e, 0, 79);
    ASSERT_EQ(launched.size(), 20u);
    // The records are in frame order, so the last one being on frame 0 means that all twenty are.
    EXPECT_EQ(Frames(launched).back(), 0);
    EXPECT_EQ(launched[0].prim->m_fadeStartFrame, 40 - 13);
    EXPECT_EQ(actor->Count(kSmoke), 1);
    for (const MessagedOwner::Got& g : actor->m_got)
        if (g.message == kSmoke) {
            // The three arguments are joined with a bitwise or, which is 0 when each of them is 0.
            EXPECT_EQ(g.a | g.b | g.c, 0);
        }

    // Without an owner, and to an owner that is no actor, nothing is sent.
    CVelEffect* orphan = actor->StartEffectById(215, 0.0f, 0.0f, 0.0f, 0.0f);
    // Cuts the effect from its owner while the actor lives on, so a message sent by mistake would
    // still show in the actor's count. The run to 40 passes frame 35, where the message is due.
    orphan->SendMsg(nullptr, kEffectMsgOwnerGone, 0, 0, 0);
    RunOwn(215, *orphan, 0, 40);
    EXPECT_EQ(actor->Count(kSmoke), 1);
    auto* plain = new PlainOwner;
    m_mode->m_world->m_objects.push_back(plain);
    // This owner can start the effect but is no actor, so the burst must check the owner's type
    // and not just that there is one.
    CVelEffect* onPlain = plain->StartEffectById(215, 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(onPlain, nullptr);
    RunOwn(215, *onPlain, 0, 40);
    EXPECT_EQ(plain->m_smoke, 0);
}

TEST_F(TexturedBurstsTest, TheRowsRunTheBurstsAndTheBreakEndsTheEffect) {
    // Started through Start and not StartWith, so no lifetime is forced on the effect.
    CVelEffect* e = Start(170);
    ASSERT_NE(e, nullptr);
    // Asks for 400 steps, more than the break allows. The frame staying at 300 shows that stepping
    // stopped with the false result.
    const auto byFrame = StepFrames(*e, 400);
    EXPECT_EQ(CountOf(byFrame), 4u);
    EXPECT_FALSE(m_lastResult) << "the break ends its effect";
    EXPECT_EQ(e->m_frame, 300);
}

} // namespace
