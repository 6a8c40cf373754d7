// Copies of a player character: what they take from the source, their tints and fades, and the
// hallucination image an actor spawns.

#include "actor_scene.h"
#include "started_effects.h"

#include "actors/player_copies.h"
#include "app/client_info.h"
#include "common/client_locale.h"

namespace {

// Builds copies from one CPc filled with distinctive values, drives them with SendMsg and
// OnProcess, and reads their public fields back. SetUp fills m_source afresh and hooks the effect
// starter, so a started effect shows up only as an id in the list Started(). A tint or fade
// message sets the colour word first. Each OnProcess call is then one frame of fading, and its
// return value says whether the copy stays. The last test has an actor put images into m_world and
// looks for them there.
class PlayerCopiesTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        Started().clear();
        // The starter is static, shared by all effect makers, so TearDown has to take it out
        // again. It returns null, so callers get no effect object back.
        CAbleToMakeEffect::SetStarter([](CAbleToMakeEffect*, int id, int, int, int, int) {
            Started().push_back(id);
            return static_cast<CVelEffect*>(nullptr);
        });
        m_source.m_sex = 1;
        m_source.SetJob(4);
        m_source.m_pos = {3.0f, -2.0f, 9.0f};
        m_source.m_zoom = 1.5f;
        m_source.m_sprShift = 6;
        m_source.m_baseAction = 16;
        m_source.m_curAction = 18;
        m_source.m_curMotion = 2;
        m_source.m_effectState = 0x100;
        m_source.m_guildId = 12;
        m_source.m_gid = 2000;
        // Palette name, shadow and visibility are set to the opposite of what a copy must end with
        // (0, 0 and 1), so a copy that simply took them over would be caught.
        m_source.m_usePalName = 1;
        m_source.m_hasShadow = 1;
        m_source.m_isVisible = 0;
        m_source.m_plainSprite = 1;
        m_source.SetLayerSprNames({"body.spr", "head.spr"});
    }
    void TearDown() override {
        CAbleToMakeEffect::SetStarter(nullptr);
        ActorSceneTest::TearDown();
    }
    CPc m_source;
};

TEST_F(PlayerCopiesTest, ACopyTakesTheSourcesLookPlaceAndFrame) {
    CBlurPC copy(m_source);
    EXPECT_EQ(copy.m_sex, 1);
    EXPECT_EQ(copy.m_job, m_source.m_job);
    EXPECT_FLOAT_EQ(copy.m_pos.z, 9.0f);
    EXPECT_FLOAT_EQ(copy.m_zoom, 1.5f);
    EXPECT_EQ(copy.m_sprShift, 6);
    EXPECT_EQ(copy.m_baseAction, 16);
    EXPECT_EQ(copy.m_curAction, 18);
    EXPECT_EQ(copy.m_curMotion, 2);
    EXPECT_EQ(copy.m_effectState, 0x100u);
    EXPECT_EQ(copy.GetGuildId(), 12);
    EXPECT_EQ(copy.m_gid, 2000u);
    EXPECT_EQ(copy.m_plainSprite, 1);
    EXPECT_EQ(copy.GetLayerSprNames(), m_source.GetLayerSprNames());
    EXPECT_EQ(copy.m_usePalName, 0);
    EXPECT_EQ(copy.m_isVisible, 1);
    EXPECT_EQ(copy.m_hasShadow, 0);
    EXPECT_EQ(copy.m_fadeStep, CPlayerCopy::kStartFade);
    EXPECT_EQ(copy.m_changedValue, 0);
}

TEST_F(PlayerCopiesTest, ABlurTintedByMessage0FadesBy8AndGoesAfter23Frames) {
    CBlurPC copy(m_source);
    copy.SendMsg(nullptr, AM_COPY_TINT, 10, 20, 30);
    EXPECT_EQ(copy.m_color.a, 180);
    EXPECT_EQ(copy.m_color.r, 10);
    EXPECT_EQ(copy.m_color.g, 20);
    EXPECT_EQ(copy.m_color.b, 30);
    int frames = 0;
    // Only calls that return true are counted. After 22 of them alpha is 180 - 176 = 4, less than
    // the step of 8, so the 23rd call returns false; hence the frames + 1 below.
    while (copy.OnProcess()) {
        ++frames;
        EXPECT_EQ(copy.m_color.a, 180 - 8 * frames);
        // Stops the loop if the copy never fades out.
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames + 1, 23);
}

TEST_F(PlayerCopiesTest, TheMessagesSetTheFadeTheValueAndTheFreeze) {
    CHalluPC2 copy(m_source);
    copy.SendMsg(nullptr, AM_COPY_TINT, 1, 2, 3);
    // The second image always takes its own red.
    EXPECT_EQ(copy.m_color.r, 255);
    EXPECT_EQ(copy.m_color.g, 55);
    EXPECT_EQ(copy.m_color.b, 55);
    EXPECT_EQ(copy.m_color.a, 180);
    copy.SendMsg(nullptr, AM_COPY_FADE, 0x0F, 4, 0);
    // The first argument is a mask on the present alpha: 180 is 0xB4, and 0xB4 & 0x0F leaves 4.
    // The second becomes the step, held in the top byte where alpha lies.
    EXPECT_EQ(copy.m_color.a, 180 & 0x0F);
    EXPECT_EQ(copy.m_fadeStep, 4u << 24);
    copy.SendMsg(nullptr, AM_COPY_VALUE, 99, 0, 0);
    EXPECT_EQ(copy.m_changedValue, 99);
    copy.SendMsg(nullptr, AM_COPY_FREEZE, 0, 0, 0);
    EXPECT_EQ(copy.m_isMotionFreezed, 1);
    // 4 fades by 4 from alpha 4, then the word is below the step.
    EXPECT_TRUE(copy.OnProcess());
    EXPECT_EQ(copy.m_color.a, 0);
    EXPECT_FALSE(copy.OnProcess());
    // The call that returned false is counted as well.
    EXPECT_EQ(copy.m_frameCounter, 2);
}

TEST_F(PlayerCopiesTest, TheFirstImageStartsItsEffectOnFrame110AndFadesSlowerAfter105) {
    CHalluPC copy(m_source);
    copy.SetColor(255, 255, 255, 255);
    copy.SendMsg(nullptr, AM_COPY_FADE, 0xFF, 1, 0);
    // With mask 0xFF and step 1 each of these frames takes one from alpha, so 255 falls to 150.
    // After that only every fourth frame takes one, which leaves 146 at frame 120.
    for (int frame = 1; frame <= 105; ++frame)
        ASSERT_TRUE(copy.OnProcess());
    EXPECT_EQ(copy.m_color.a, 255 - 105);
    for (int frame = 106; frame <= 120; ++frame)
        ASSERT_TRUE(copy.OnProcess());
    // Frames 108, 112, 116 and 120.
    EXPECT_EQ(copy.m_color.a, 255 - 105 - 4);
    EXPECT_EQ(Started(), std::vector<int>{CHalluPC::kEffectId});
}

TEST_F(PlayerCopiesTest, CopiesUnderHidingBitsDrawNothing) {
    CBlurPC copy(m_source);
    copy.m_effectState = 1u << 2;
    // A marker value: if it is still there after Render, no screen position was worked out.
    copy.m_screenX = -5;
    const Matrix view;
    copy.Render(view);
    EXPECT_EQ(copy.m_screenX, -5);
}

TEST_F(PlayerCopiesTest, OnTheHidingServiceListedAccountsCopiesShowOnlyToThemselves) {
    // Both globals outlive the test, so they are put back at the end.
    const std::vector<int> saved = g_adminAccounts;
    const int savedService = g_serviceType;
    g_adminAccounts = {2000};
    g_serviceType = 4;
    CBlurPC copy(m_source);
    // The source's id 2000 is on the list, the service type is 4 and the viewer is another
    // account. The next two checks each undo one of these conditions.
    EXPECT_TRUE(copy.HiddenFromViewer());
    g_session.m_accountId = 2000;
    EXPECT_FALSE(copy.HiddenFromViewer());
    g_session.m_accountId = kPlayerId;
    g_serviceType = 0;
    EXPECT_FALSE(copy.HiddenFromViewer());
    g_adminAccounts = saved;
    g_serviceType = savedService;
}

TEST_F(PlayerCopiesTest, AnActorSpawnsAHallucinationImageAtThePlace) {
    CGameActor actor;
    CGameActor::PlayerImageRecord record;
    record.job = 4;
    record.sex = 0;
    record.head = 3;
    record.x = 11.0f;
    record.y = -1.0f;
    record.z = 12.0f;
    record.alpha = 120;
    actor.SpawnPlayerImage(record);
    // An alpha of -1 gives a fully opaque image (255), while 120 is taken as it stands.
    record.alpha = -1;
    actor.SpawnPlayerImage(record);
    std::vector<CHalluPC*> images;
    for (CGameObject* o : m_world.m_objects)
        if (auto* image = dynamic_cast<CHalluPC*>(o))
            images.push_back(image);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_FLOAT_EQ(images[0]->m_pos.x, 11.0f);
    EXPECT_FLOAT_EQ(images[0]->m_pos.z, 12.0f);
    EXPECT_EQ(images[0]->m_color.a, 120);
    EXPECT_EQ(images[0]->m_color.r, 255);
    EXPECT_EQ(images[0]->m_head, 3);
    EXPECT_EQ(images[1]->m_color.a, 255);
}

} // namespace
