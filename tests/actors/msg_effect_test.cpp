// The attached sprites: their kinds' placement, animation and removal with and without world
// steps, and damage digits drawn from a digit sheet on the offscreen device.

#include "actor_message_scene.h"

#include <cmath>

#include "app/lua_host.h"
#include "files/action.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "files/sprite.h"
#include "files/sprite_seams.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "support/sprite_readback.h"
#include "support/sprite_writers.h"

namespace {

// Makes attached sprites, steps them at chosen times and checks position, zoom, colour and whether
// they stay. Digits come from MakeDigit, which links them to their owner at once; sprites from the
// mode's makers get only the owner's id and are linked by a later kMsgFollow. OnProcess returning
// false means the sprite is finished and may be removed. Timed kinds are read through StepAt,
// which sets the shared clock, while the creatures that move are advanced by repeated OnProcess
// calls. A derived fixture adds an offscreen device and a digit sheet to check real pixels.
class MsgEffectTest : public ActorMessageTest {
protected:
    void SetUp() override {
        ActorMessageTest::SetUp();
        m_owner.m_gid = 77;
        m_owner.m_pos = {0.0f, 0.0f, 0.0f};
        m_owner.m_roty = 0.0f;
    }
    // The sprite's step at t ticks after it was made.
    bool StepAt(CMsgEffect& e, float ticks) {
        // One tick is 24 clock units, rounded to a whole unit: 70.1 ticks gives 1682.4, set as
        // 1682, which is still past the 1680 of tick 70. Time counts from the sprite's own start,
        // so sprites made at different moments use the same scale.
        m_clock.Set(e.m_motionStartTime + uint32_t(std::lround(ticks * 24.0f)));
        return e.OnProcess();
    }
    LoggingActor m_owner;
};

TEST_F(MsgEffectTest, AKindFourteenDigitRisesFallsSidewaysAndGoesAfterSeventyTicks) {
    CMsgEffect* d = CMsgEffect::MakeDigit(&m_owner, 14, 3, 4, 0xFFFFFFFFu);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_owner, &m_owner);
    EXPECT_EQ(m_owner.m_attachedList.back(), d);
    EXPECT_EQ(d->m_curMotion, 3);
    EXPECT_EQ(d->m_sprShift, 4);
    EXPECT_FLOAT_EQ(d->m_zoom, 5.0f);
    EXPECT_EQ(d->m_depthBias, -2);
    // Heights grow downwards: -12 is twelve above an owner standing at 0.
    const float base = -12.0f;
    EXPECT_FLOAT_EQ(d->m_baseHeight, base);
    ASSERT_TRUE(StepAt(*d, 0));
    EXPECT_FLOAT_EQ(d->m_pos.y, base + 8.0f);
    ASSERT_TRUE(StepAt(*d, 16));
    EXPECT_NEAR(d->m_zoom, 1.2f, 1e-4);
    // The arc in numbers: y starts at -4, is up at -32.667 by tick 30, and has come down to
    // 20.667, below the owner's feet, by tick 70.
    ASSERT_TRUE(StepAt(*d, 30));
    EXPECT_NEAR(d->m_pos.y, base - 20.667f, 0.01);
    ASSERT_TRUE(StepAt(*d, 70));
    EXPECT_NEAR(d->m_pos.y, base + 32.667f, 0.01);
    EXPECT_NEAR(d->m_pos.x, -21.067f, 0.01); // facing 0: to the left and forward
    EXPECT_NEAR(d->m_pos.z, 21.067f, 0.01);
    EXPECT_NEAR(d->m_zoom, 1.2f, 1e-4);
    EXPECT_EQ(d->m_color.a, 12);
    EXPECT_FALSE(StepAt(*d, 70.1f));
}

TEST_F(MsgEffectTest, DigitsFollowTheirOwnersFacingAndValue) {
    struct Row {
        float facing;
        float dx, dz;
    };
    // The drift depends only on the quadrant of the facing: 0 to 90 gives (-1, 1), the next ones
    // (-1, -1), (1, -1) and (1, 1). The facing of -30 must land with 300, as it is the same as
    // 330; without wrapping it would match no quadrant.
    const Row rows[] = {{45, -1, 1}, {100, -1, -1}, {200, 1, -1}, {300, 1, 1}, {-30, 1, 1}};
    for (const Row& r : rows) {
        m_owner.m_roty = r.facing;
        CMsgEffect* d = CMsgEffect::MakeDigit(&m_owner, 16, 12, 0, 0xFFFFFFFFu);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_curMotion, 0); // no such digit: the frame of 0
        StepAt(*d, 0);
        EXPECT_FLOAT_EQ(d->m_dirX, r.dx * 0.5f);
        EXPECT_FLOAT_EQ(d->m_dirZ, r.dz * 0.5f);
        StepAt(*d, 30);
        EXPECT_NEAR(d->m_zoom, 1.3f, 1e-4);
    }
    CMsgEffect* negative = CMsgEffect::MakeDigit(&m_owner, 14, -5, 0, 0xFFFFFFFFu);
    // A negative value falls back to the frame of 0 just as 12 does above, so a bad digit can't
    // index outside the ten frames.
    EXPECT_EQ(negative->m_curMotion, 0);
}

TEST_F(MsgEffectTest, KindTwentyTwoAndTwentyFiveHoldTheirZoomFromTheFirstStep) {
    CMsgEffect* d = CMsgEffect::MakeDigit(&m_owner, 22, 1, 0, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(d->m_pos.y, -27.0f);
    ASSERT_TRUE(StepAt(*d, 0));
    EXPECT_FLOAT_EQ(d->m_zoom, 3.0f);
    ASSERT_TRUE(StepAt(*d, 100));
    EXPECT_FLOAT_EQ(d->m_pos.y, -37.0f);
    EXPECT_EQ(d->m_color.a, 170);
    EXPECT_FALSE(StepAt(*d, 121));

    // MakeMsgEffect takes a request number, not a kind: request 22 makes kind 25, while the 22
    // given to MakeDigit above is the kind itself. The same goes for the other requests in these
    // tests, such as 6 for kind 7 or 35 for kind 27.
    CMsgEffect* blue = m_mode->MakeMsgEffect(22, m_owner.m_pos, 77);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->m_kind, 25);
    EXPECT_FLOAT_EQ(blue->m_zoom, 3.0f);
    blue->SendMsg(&m_owner, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    ASSERT_TRUE(StepAt(*blue, 0));
    // The maker leaves the zoom at 3, and the first step brings it to the 2 that this kind holds.
    EXPECT_FLOAT_EQ(blue->m_zoom, 2.0f);
    EXPECT_EQ(blue->m_color.a, 210);
    EXPECT_EQ(blue->m_color.b, 255);
    ASSERT_TRUE(StepAt(*blue, 100));
    EXPECT_EQ(blue->m_color.a, 130);
    // The fade is not even: alpha loses 80 over the first 100 ticks, from 210 to 130, and the
    // remaining 130 over the last 20. At tick 120 the sprite is invisible but still alive; it goes
    // only after that.
    ASSERT_TRUE(StepAt(*blue, 120));
    EXPECT_EQ(blue->m_color.a, 0);
    EXPECT_FALSE(StepAt(*blue, 121));
}

TEST_F(MsgEffectTest, OwnerGoneEndsMarksButNotDigits) {
    CMsgEffect* curse = m_mode->MakeMsgEffect(6, m_owner.m_pos, 77);
    ASSERT_EQ(curse->m_kind, 7);
    CMsgEffect* digit = CMsgEffect::MakeDigit(&m_owner, 14, 2, 0, 0xFFFFFFFFu);
    // As a going owner does: it forgets them, then tells them.
    m_owner.m_attachedList.remove(digit);
    curse->SendMsg(nullptr, CMsgEffect::kMsgOwnerGone, 0, 0, 0, 0);
    digit->SendMsg(nullptr, CMsgEffect::kMsgOwnerGone, 0, 0, 0, 0);
    EXPECT_EQ(curse->m_ended, 1);
    // A digit outlives its owner because it can finish its arc alone; it just drops the pointer. A
    // mark has nothing left to stand over, so it is flagged as ended and goes at its next step.
    EXPECT_EQ(digit->m_ended, 0);
    EXPECT_EQ(digit->m_owner, nullptr);
    EXPECT_FALSE(StepAt(*curse, 1));
    EXPECT_TRUE(StepAt(*digit, 1));
    digit->SendMsg(nullptr, CMsgEffect::kMsgFinish, 0, 0, 0, 0);
    EXPECT_FALSE(StepAt(*digit, 2));
}

TEST_F(MsgEffectTest, AnOwnerThatGoesLeavesItsSpritesBehindSafely) {
    auto* owner = new LoggingActor;
    owner->m_gid = 5;
    CMsgEffect* digit = CMsgEffect::MakeDigit(owner, 14, 2, 0, 0xFFFFFFFFu);
    owner->SendMsg(nullptr, AM_CURSE_MARK_ON, 0, 0, 0, 0);
    // The curse mark is held in the owner's slot 4, whereas the digit is in m_attachedList, so
    // this covers both ways an owner keeps its sprites.
    auto* mark = dynamic_cast<CMsgEffect*>(owner->m_attached[4]);
    ASSERT_NE(mark, nullptr);
    delete owner;
    EXPECT_EQ(digit->m_owner, nullptr);
    EXPECT_EQ(mark->m_owner, nullptr);
    EXPECT_EQ(mark->m_ended, 1);
    // The flagged mark is only removed by a world step, so the mark pointer must not be read after
    // this.
    StepWorld();
    const std::vector<CMsgEffect*> left = Sprites();
    EXPECT_EQ(left, std::vector<CMsgEffect*>({digit}));
}

TEST_F(MsgEffectTest, NothingChangesOnFramesWithoutWorldSteps) {
    CMsgEffect* d = CMsgEffect::MakeDigit(&m_owner, 14, 2, 0, 0xFFFFFFFFu);
    CMsgEffect* mark = m_mode->MakeMsgEffect(6, m_owner.m_pos, 77);
    mark->SendMsg(nullptr, CMsgEffect::kMsgFinish, 0, 0, 0, 0);
    // With no world step in the frame, OnProcess must leave the sprite alone even though the clock
    // is far past tick 70 and the mark has been told to finish. Both facts take effect on the
    // first frame with steps, below.
    g_frameSteps = 0;
    const Vector3d before = d->m_pos;
    EXPECT_TRUE(StepAt(*d, 200));
    EXPECT_TRUE(StepAt(*mark, 200));
    EXPECT_FLOAT_EQ(d->m_pos.y, before.y);
    EXPECT_FLOAT_EQ(d->m_zoom, 5.0f);
    g_frameSteps = 2;
    EXPECT_FALSE(StepAt(*d, 200));
    EXPECT_FALSE(StepAt(*mark, 200));
}

TEST_F(MsgEffectTest, AKindWithoutARuleStaysUntilEnded) {
    auto* e = new CMsgEffect;
    m_world.m_objects.push_back(e);
    // The first two arguments are the owner's id and the kind. Kind 40 has no rule for time or
    // movement, so only kMsgFinish ends it, however far the clock runs.
    e->SendMsg(nullptr, CMsgEffect::kMsgSetOwner, 77, 40, 0, 0);
    e->SendMsg(&m_owner, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    EXPECT_TRUE(StepAt(*e, 0));
    EXPECT_TRUE(StepAt(*e, 100000));
    e->SendMsg(nullptr, CMsgEffect::kMsgFinish, 0, 0, 0, 0);
    EXPECT_FALSE(StepAt(*e, 100001));
}

TEST_F(MsgEffectTest, KindPresetsAndPlacement) {
    CMsgEffect falcon;
    falcon.SendMsg(nullptr, CMsgEffect::kMsgSetOwner, 77, 3, 0, 0);
    EXPECT_EQ(falcon.m_hasShadow, 1);
    EXPECT_EQ(falcon.m_isScreenDepth, 0);
    CMsgEffect wolf;
    wolf.SendMsg(nullptr, CMsgEffect::kMsgSetOwner, 77, 27, 0, 0);
    EXPECT_FLOAT_EQ(wolf.m_shadowZoom, 2.0f);
    CMsgEffect red;
    red.SendMsg(nullptr, CMsgEffect::kMsgSetOwner, 77, 4, 0, 0);
    EXPECT_EQ(red.m_color.a, 127);
    EXPECT_EQ(red.m_color.r, 255);
    EXPECT_EQ(red.m_color.g, 0);
    CMsgEffect sleep;
    sleep.SendMsg(nullptr, CMsgEffect::kMsgSetOwner, 77, 7, 0, 0);
    EXPECT_EQ(sleep.m_color.a, 127);
    EXPECT_EQ(sleep.m_depthBias, 5);

    // A falcon follows five units behind its owner's facing and keeps that distance.
    m_owner.m_roty = 90.0f;
    falcon.SendMsg(&m_owner, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    EXPECT_NEAR(falcon.m_pos.x, -5.0f, 1e-4);
    EXPECT_NEAR(falcon.m_pos.z, 0.0f, 1e-4);
    m_owner.m_pos = {20.0f, 0.0f, 0.0f};
    EXPECT_TRUE(falcon.OnProcess());
    EXPECT_NEAR(falcon.GetDistance(20.0f, 0.0f), 5.0f, 1e-3);
    // The owner is now 25 away from the falcon at x -5; keeping 5 of that leaves 20 to travel,
    // which puts the falcon at x 15.
    EXPECT_NEAR(falcon.m_travelled, 20.0f, 1e-3);
    falcon.SendMsg(nullptr, CMsgEffect::kMsgOwnerGone, 0, 0, 0, 0);
    wolf.SendMsg(nullptr, CMsgEffect::kMsgOwnerGone, 0, 0, 0, 0);

    // Marks over the owner stand above it; a frozen one ten lower.
    const Vector3d at{1.0f, -4.0f, 2.0f};
    CMsgEffect* emotion = m_mode->MakeMsgEffect(2, at, 77);
    // Before it follows anyone the mark stands 20 above the given point: -4 - 20 = -24. Once it
    // follows, the height comes from the owner and the kind's own offset instead, -6 - 15 = -21.
    EXPECT_FLOAT_EQ(emotion->m_pos.y, -24.0f);
    emotion->SendMsg(&m_owner, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    m_owner.m_pos = {3.0f, -6.0f, 4.0f};
    emotion->OnProcess();
    EXPECT_FLOAT_EQ(emotion->m_pos.x, 3.0f);
    EXPECT_FLOAT_EQ(emotion->m_pos.y, -21.0f); // its kind stands 15 above
}

TEST_F(MsgEffectTest, TheFrozenActionShowsRedAndTheGameModeMakersUseTheirTable) {
    CMsgEffect* frozen = new CMsgEffect;
    m_world.m_objects.push_back(frozen);
    frozen->SendMsg(nullptr, CMsgEffect::kMsgSetOwner, 77, 1, 0, 0);
    const Vector3d at{0, 0, 0};
    // The position goes as an address in the first argument and the action in the last one. The
    // frozen action sets the state, the base action and the red colour together.
    frozen->SendMsg(nullptr, CMsgEffect::kMsgShow, reinterpret_cast<intptr_t>(&at), 0, 0,
                    CMsgEffect::kFrozenAction);
    EXPECT_EQ(frozen->m_state, CMsgEffect::kFrozenState);
    EXPECT_EQ(frozen->m_baseAction, 10);
    EXPECT_EQ(frozen->m_color.r, 255);
    EXPECT_EQ(frozen->m_color.g, 0);
    // Unknown request kinds are the plain message sprite.
    for (int kind : {15, 99, -1}) {
        CMsgEffect* plain = m_mode->MakeMsgEffect(kind, at, 77);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->m_kind, 0);
        EXPECT_EQ(plain->m_baseAction, 0);
    }
    CMsgEffect* cursor = m_mode->MakeMsgEffect(31, at, 77);
    EXPECT_EQ(cursor->m_kind, 26);
    EXPECT_EQ(cursor->m_baseAction, 10);
    // The colour is packed as alpha, red, green, blue from the top byte down, so 0x80112233 has
    // alpha 0x80 and blue 0x33.
    CMsgEffect* bubble = m_mode->MakeMsgSprite(at, 0x80112233u, 77);
    EXPECT_EQ(bubble->m_kind, 13);
    EXPECT_EQ(bubble->m_color.a, 0x80);
    EXPECT_EQ(bubble->m_color.r, 0x11);
    EXPECT_EQ(bubble->m_color.b, 0x33);
    // Without the emotion script the action is 0.
    CMsgEffect* emotion = m_mode->MakeEmotionEffect(at, 3, 77);
    EXPECT_EQ(emotion->m_kind, 1);
    EXPECT_EQ(emotion->m_baseAction, 0);
}

TEST_F(MsgEffectTest, AThrownCreatureFliesBouncesAndComesBack) {
    CMsgEffect* pet = m_mode->MakeMsgEffect(32, m_owner.m_pos, 77);
    ASSERT_EQ(pet->m_kind, 18);
    pet->SendMsg(&m_owner, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    pet->m_pos = {0.0f, -20.0f, 0.0f};
    const Vector3d target{50.0f, 0.0f, 0.0f};
    pet->SendMsg(nullptr, CMsgEffect::kMsgMoveTo, reinterpret_cast<intptr_t>(&target), 0, 0, 0);
    EXPECT_EQ(pet->m_moving, 1);
    EXPECT_EQ(pet->m_advance, 0);
    // The first step covers a tenth of the way on both axes: 5 of the 50 along x, and 2 of the 20
    // down to the target's height.
    EXPECT_TRUE(pet->OnProcess());
    EXPECT_FLOAT_EQ(pet->m_pos.x, 5.0f);
    EXPECT_FLOAT_EQ(pet->m_pos.y, -18.0f);
    for (int step = 1; step < 26; ++step)
        EXPECT_TRUE(pet->OnProcess());
    // After 26 steps the flag is set while OnProcess still returns true. For this kind in flight
    // m_ended therefore doesn't mean removal, and it is cleared again once the creature stops
    // moving.
    EXPECT_EQ(pet->m_ended, 1);
    EXPECT_FLOAT_EQ(pet->m_velY, -3.8f);
    // Once past its flight it stays and comes back to its owner.
    for (int step = 26; step < 40; ++step)
        EXPECT_TRUE(pet->OnProcess());
    EXPECT_EQ(pet->m_moving, 0);
    EXPECT_EQ(pet->m_ended, 0);
    const float away = pet->GetDistance(0.0f, 0.0f);
    // With m_moving back at 0, the next step already heads for the owner, so the distance must
    // shrink.
    EXPECT_TRUE(pet->OnProcess());
    EXPECT_LT(pet->GetDistance(0.0f, 0.0f), away);
    pet->SendMsg(nullptr, CMsgEffect::kMsgFinish, 0, 0, 0, 0);
    EXPECT_FALSE(pet->OnProcess());
}

TEST_F(MsgEffectTest, AWolfTrailsItsOwner) {
    CMsgEffect* wolf = m_mode->MakeMsgEffect(35, m_owner.m_pos, 77);
    ASSERT_EQ(wolf->m_kind, 27);
    wolf->SendMsg(&m_owner, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    m_owner.m_pos = {40.0f, 0.0f, 0.0f};
    m_owner.m_state = 1;
    // It closes the gap 0.7 a step, walking, and stops 15 behind.
    EXPECT_TRUE(wolf->OnProcess());
    const float first = wolf->GetDistance(40.0f, 0.0f);
    // Following put the wolf 5 behind the owner along z. The owner then moved 40 along x, so the
    // gap is hypot(40, 5) = 40.31, and one step leaves 39.61.
    EXPECT_NEAR(first, std::hypot(40.0f, 5.0f) - 0.7f, 1e-3);
    // Actions come in groups of eight, one per direction: offsets 0 to 7 stand and 8 onwards walk.
    // An owner in state 3 moves the wolf to offset 32 or above, checked below.
    EXPECT_GE(wolf->m_curAction - wolf->m_baseAction, 8);
    // Closing from 39.61 to 15 at 0.7 a step takes 36 steps, so 60 are enough to prove that it
    // stops. The tolerance is one step, as the last one may overshoot.
    for (int step = 0; step < 60; ++step)
        wolf->OnProcess();
    EXPECT_NEAR(wolf->GetDistance(40.0f, 0.0f), 15.0f, 0.7f);
    m_owner.m_state = 3;
    EXPECT_TRUE(wolf->OnProcess());
    EXPECT_GE(wolf->m_curAction - wolf->m_baseAction, 32);
}

TEST_F(MsgEffectTest, AWolfSentToAPointShowsItsBackToTheOwnerUntilItArrives) {
    struct Row {
        float ownerX, ownerZ;
    };
    // Each of these spots keeps the owner within 15 of the wolf, which starts 5 behind the origin;
    // farther away it would walk and the standing check would fail.
    const Row rows[] = {{0.0f, 0.0f}, {0.0f, 10.0f}, {10.0f, 0.0f}, {-8.0f, -8.0f}};
    for (const Row& r : rows) {
        CMsgEffect* wolf = m_mode->MakeMsgEffect(35, m_owner.m_pos, 77);
        ASSERT_EQ(wolf->m_kind, 27);
        m_owner.m_pos = {0.0f, 0.0f, 0.0f};
        m_owner.m_state = 0;
        wolf->SendMsg(&m_owner, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
        m_owner.m_pos = {r.ownerX, 0.0f, r.ownerZ};
        // Standing near its owner it shows the standing group facing the owner.
        EXPECT_TRUE(wolf->OnProcess());
        const int facing = wolf->m_curAction - wolf->m_baseAction;
        ASSERT_LT(facing, 8) << r.ownerX << " " << r.ownerZ;
        const Vector3d target{60.0f, 0.0f, 60.0f};
        wolf->SendMsg(nullptr, CMsgEffect::kMsgMoveTo, reinterpret_cast<intptr_t>(&target), 0, 0,
                      0);
        EXPECT_TRUE(wolf->OnProcess());
        // Sent wolves use the group at 16, turned half way round: a standing facing of 6 becomes
        // 16 + (6 + 4) % 8 = 18.
        EXPECT_EQ(wolf->m_curAction - wolf->m_baseAction, 16 + (facing + 4) % 8)
            << r.ownerX << " " << r.ownerZ;
        wolf->SendMsg(nullptr, CMsgEffect::kMsgFinish, 0, 0, 0, 0);
        EXPECT_FALSE(wolf->OnProcess());
    }
}

TEST_F(MsgEffectTest, GuardMarksBubblesAndTalkMarks) {
    m_player.m_pos = {-10.0f, 0.0f, 0.0f};
    CMsgEffect* guard = m_mode->MakeMsgEffect(20, m_owner.m_pos, 77);
    ASSERT_EQ(guard->m_kind, 24);
    guard->SendMsg(&m_owner, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    EXPECT_TRUE(StepAt(*guard, 0));
    // The second step must not play the sound again; one wave is expected after both. Its x is
    // relative to the player: 0 - (-10) = 10.
    EXPECT_TRUE(StepAt(*guard, 5));
    ASSERT_EQ(Waves().size(), 1u);
    EXPECT_EQ(Waves()[0].name, "effect\\kyrie_guard.wav");
    EXPECT_FLOAT_EQ(Waves()[0].x, 10.0f);
    EXPECT_FLOAT_EQ(guard->m_zoom, 1.2f);
    EXPECT_FALSE(StepAt(*guard, 10.5f));

    CMsgEffect* bubble = m_mode->MakeMsgSprite(m_owner.m_pos, 0xFFFFFFFFu, 77);
    EXPECT_FLOAT_EQ(bubble->m_baseHeight, -12.0f);
    EXPECT_TRUE(StepAt(*bubble, 50));
    EXPECT_FLOAT_EQ(bubble->m_pos.y, -12.0f - 27.0f);
    EXPECT_EQ(bubble->m_color.a, 100);
    EXPECT_FLOAT_EQ(bubble->m_zoom, 1.0f);
    EXPECT_FALSE(StepAt(*bubble, 81));

    CMsgEffect* talk = m_mode->MakeMsgEffect(10, m_owner.m_pos, 77);
    ASSERT_EQ(talk->m_kind, 11);
    EXPECT_EQ(talk->m_isVisible, 0);
    talk->SendMsg(&m_owner, CMsgEffect::kMsgFollow, 0, 0, 0, 0);
    // Clears what the owner logged while being linked, so that only messages from the steps below
    // are counted.
    m_owner.m_messages.clear();
    for (float t : {0.0f, 0.5f, 20.0f, 34.0f, 34.5f, 68.0f})
        EXPECT_TRUE(StepAt(*talk, t));
    // Here 77 is a message number in the owner's log, not the owner's id, which happens to be
    // equal. Six steps give three messages, so the mark sends them at intervals and not on each
    // step.
    EXPECT_EQ(std::count(m_owner.m_messages.begin(), m_owner.m_messages.end(), 77), 3);
}

TEST_F(MsgEffectTest, EmotionsTakeTheirActionFromTheScript) {
    // Action 3 becomes 23 through the script; 7 makes it answer -1, which has to end up as action
    // 0 and not as a negative index.
    m_folder.Put("data/LuaFiles514/Emotion.lua",
                 "function GetEmotionAction(n) if n == 7 then return -1 end return n + 20 end");
    CLuaHost host;
    host.Open();
    ASSERT_TRUE(host.LoadScript("Emotion", true, false));
    g_session.m_luaHost = &host;
    const Vector3d at{0, 0, 0};
    EXPECT_EQ(m_mode->MakeEmotionEffect(at, 3, 77)->m_baseAction, 23);
    EXPECT_EQ(m_mode->MakeEmotionEffect(at, 7, 77)->m_baseAction, 0);
    // The host is a local variable, so the session must drop its pointer before the test returns.
    g_session.m_luaHost = nullptr;
}

class MsgEffectDrawTest : public MsgEffectTest {
protected:
    void SetUp() override {
        MsgEffectTest::SetUp();
        // Skipping leaves SetUp here, yet gtest still calls TearDown, so the teardown has to cope
        // with a device that never started.
        if (!StartSpriteReadback())
            GTEST_SKIP() << "no OpenGL context";
        RegisterSpriteResources();
        RegisterActionResources();
        // The sheet's name is in the archives' code page; the test folder holds it in UTF-8.
        g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
            return code_page_convert::ToUtf8(949, name, *utf8);
        });
        // Moves the scene 100 units along the view axis, so that sprites at the origin lie in
        // front of the eye and can be projected.
        m_viewMatrix.MakeTranslation(0.0f, 0.0f, 100.0f);
    }
    void TearDown() override {
        EndSpriteReadback();
        MsgEffectTest::TearDown();
        g_fileMgr.SetNameToUtf8(nullptr);
        SetSpriteResourceSeams(SpriteResourceSeams{});
    }
    // The digit sheet: digit n is a square of colour kColours[n].
    void PutDigitSheet() {
        SpriteFixture spr;
        for (uint32_t c : kColours) {
            SpriteFrameFixture frame;
            frame.width = frame.height = 4;
            frame.pixels.assign(16, c);
            spr.colourFrames.push_back(frame);
        }
        const std::vector<uint8_t> sprBytes = WriteSprite(spr);
        m_folder.Put("data/sprite/이팩트/숫자.spr", std::string(sprBytes.begin(), sprBytes.end()));
        ActionFixture act;
        std::vector<ActionFrameFixture> frames;
        for (int i = 0; i < 10; ++i) {
            ActionLayerFixture layer;
            layer.x = layer.y = -2;
            layer.spriteType = 1;
            // Motion i of the single action shows colour frame i. A digit sets m_curMotion to its
            // value, so this order is what ties digit n to kColours[n].
            layer.spriteIndex = i;
            ActionFrameFixture frame;
            frame.layers = {layer};
            frames.push_back(frame);
        }
        act.actions = {frames};
        const std::vector<uint8_t> actBytes = WriteAction(act);
        m_folder.Put("data/sprite/이팩트/숫자.act", std::string(actBytes.begin(), actBytes.end()));
    }
    uint32_t PixelAt(const CRenderObject& o) {
        float x = 0, y = 0, rhw = 0;
        // Samples the spot where the object's own position lands on the screen and drops the alpha
        // byte, so it works only when the sprite covers its anchor.
        g_renderer->ProjectPoint(o.m_pos, m_viewMatrix, x, y, rhw);
        return ReadTestPixel(int(x), int(y)) & 0xFFFFFF;
    }
    void Draw(std::initializer_list<CRenderObject*> objects) {
        // A failed assert leaves only this helper; the calling test carries on and reads whatever
        // pixels are there.
        ASSERT_TRUE(DrawObjects(objects, m_viewMatrix));
    }
    // Textures may keep 5 or 6 bits a channel.
    static bool Near(uint32_t got, uint32_t want) {
        // Compares channel by channel. Dropping three low bits costs at most 7, so a limit of 12
        // accepts a 5-bit texture.
        for (int shift : {0, 8, 16})
            if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 12)
                return false;
        return true;
    }
    // Digit 0 is dark grey and not black on purpose of the check: an undrawn pixel reads 0, and
    // 0x10 is 16 away from it, more than the 12 that Near allows. A darker value would let a
    // missing digit pass.
    static constexpr uint32_t kColours[10] = {
        0xFF101010, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
        0xFFFF00FF, 0xFF00FFFF, 0xFF808000, 0xFF008080, 0xFF800080,
    };
    Matrix m_viewMatrix;
};

TEST_F(MsgEffectDrawTest, EachDigitShowsItsFrameOfTheDigitSheet) {
    PutDigitSheet();
    m_owner.m_pos = {0.0f, 12.0f, 0.0f}; // the digit stands at the origin
    for (int digit : {0, 3, 7, 9}) {
        SCOPED_TRACE(digit);
        CMsgEffect* d = CMsgEffect::MakeDigit(&m_owner, 14, digit, 0, 0xFFFFFFFFu);
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->GetSpriteRes(), nullptr);
        ASSERT_NE(d->GetActRes(), nullptr);
        Draw({d});
        EXPECT_TRUE(Near(PixelAt(*d), kColours[digit])) << std::hex << PixelAt(*d);
        // The same spot must read 0 once the digit is hidden, which proves that the colour above
        // came from the digit and not from an earlier draw.
        d->m_isVisible = 0;
        Draw({d});
        EXPECT_EQ(PixelAt(*d), 0u);
        d->SendMsg(nullptr, CMsgEffect::kMsgFinish, 0, 0, 0, 0);
    }
    // The colour the digit is made in tints it.
    CMsgEffect* red = CMsgEffect::MakeDigit(&m_owner, 14, 4, 0, 0xFFFF0000u);
    Draw({red});
    // Digit 4 is yellow, 0xFFFF00. Multiplied by the red tint its green falls to 0, leaving pure
    // red, so an exact comparison works here.
    EXPECT_EQ(PixelAt(*red), 0xFF0000u);
}

} // namespace
