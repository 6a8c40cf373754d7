// The actor message table: marks kept in the attached slots and one-shot marks, emotions,
// carts, mounts and companions, tints, balloons, titles and the cast gauge.

#include "actor_message_scene.h"

#include <cstring>

#include "net/packet_key_stream.h"
#include "net/vel_connection.h"
#include "session/game_session.h"
#include "support/heard_effect_messages.h"
#include "support/scripted_peer.h"
#include "support/test_device.h"
#include "ui/controls/gage.h"
#include "ui/controls/title_board.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// The actor here is a fixture member that is not in the world's lists, so StepWorld steps its
// attached sprites but not the actor itself unless a test adds it.
class ActorMessagesTest : public ActorMessageTest {
protected:
    void SetUp() override {
        ActorMessageTest::SetUp();
        g_session.isEffectOn = 1; // as the session's reset leaves it
        m_actor.m_gid = 77;
        m_actor.m_pos = {10.0f, -5.0f, 20.0f};
    }
    void TearDown() override {
        // The array holds the addresses of the actor's window fields, so writing null through w
        // clears the field itself. This comes before the base TearDown, while the mode is still
        // running.
        for (UIWindow** w :
             {&m_actor.m_chatBalloon, &m_actor.m_chatRoomTitle, &m_actor.m_merchantShopTitle,
              &m_actor.m_castGauge, &m_actor.m_buyingStoreTitle})
            if (*w) {
                g_windowMgr.RemoveWindow(*w);
                *w = nullptr;
            }
        ActorMessageTest::TearDown();
    }
    // Null means either an empty slot or an object that is not a CMsgEffect.
    CMsgEffect* Slot(int i) { return dynamic_cast<CMsgEffect*>(m_actor.m_attached[i]); }
    LoggingActor m_actor;
};

TEST_F(ActorMessagesTest, KeptMarksFillTheirSlotOnceAndFinishWhenSwitchedOff) {
    struct Row {
        int on, off, slot, kind;
    };
    // The ice mark has two rows because two different off messages empty the same slot 3.
    const Row rows[] = {
        {AM_EMOTION_MARK_ON, AM_EMOTION_MARK_OFF, 2, 2},
        {AM_ICE_MARK_ON, AM_ICE_MARK_OFF, 3, 3},
        {AM_ICE_MARK_ON, AM_ICE_MARK_OFF2, 3, 3},
        {AM_CURSE_MARK_ON, AM_CURSE_MARK_OFF, 4, 6},
        {AM_STUN_MARK_ON, AM_STUN_MARK_OFF, 6, 8},
        {AM_SILENCE_MARK_ON, AM_SILENCE_MARK_OFF, 7, 9},
        {AM_MSG_MARK_ON, AM_MSG_MARK_OFF, 8, 10},
        {AM_MSG_MARK2_ON, AM_MSG_MARK2_OFF, 9, 11},
        {AM_CURSOR_MARK_ON, AM_CURSOR_MARK_OFF, 11, 31},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.on);
        m_mode->m_msgKinds.clear();
        m_actor.SendMsg(nullptr, r.on, 0, 0, 0, 0);
        CMsgEffect* mark = Slot(r.slot);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->m_owner, &m_actor);
        EXPECT_EQ(mark->m_ownerId, 77u);
        // The second "on" finds the slot filled: the pointer stays the same and the mode has still
        // been asked for one sprite.
        m_actor.SendMsg(nullptr, r.on, 0, 0, 0, 0);
        EXPECT_EQ(Slot(r.slot), mark);
        EXPECT_EQ(m_mode->m_msgKinds, std::vector<int>({r.kind}));
        m_actor.SendMsg(nullptr, r.off, 0, 0, 0, 0);
        // Switching off empties the slot at once but leaves the sprite alive with its end flag
        // set; the world step that follows takes it out of the attached list. After that step the
        // test compares just the address of the mark and does not read through it.
        EXPECT_EQ(m_actor.m_attached[r.slot], nullptr);
        EXPECT_EQ(mark->m_ended, 1);
        StepWorld();
        EXPECT_TRUE(std::find(m_actor.m_attachedList.begin(), m_actor.m_attachedList.end(), mark) ==
                    m_actor.m_attachedList.end());
    }
}

TEST_F(ActorMessagesTest, OneShotMarksAreAttachedButNotKept) {
    const std::pair<int, int> rows[] = {
        {AM_ICE_BREAK, 4}, {AM_SMOKE, 5}, {AM_MARK12, 12}, {AM_MARK13, 13}, {AM_BLUE_MARK, 22}};
    for (auto [message, kind] : rows) {
        m_mode->m_msgKinds.clear();
        m_actor.SendMsg(nullptr, message, 0, 0, 0, 0);
        EXPECT_EQ(m_mode->m_msgKinds, std::vector<int>({kind}));
    }
    // The list is not emptied between rows and the world is not stepped, so the five messages
    // leave five sprites, while the slots stay null.
    EXPECT_EQ(m_actor.m_attachedList.size(), 5u);
    for (CRenderObject* slot : m_actor.m_attached)
        EXPECT_EQ(slot, nullptr);
}

TEST_F(ActorMessagesTest, TheSleepMarkSleepsAndWakesOnlyWhenItWasShown) {
    m_actor.m_prevStandState = 0;
    // Slot 5 is still empty here, so the off message has no sleep to end and must not touch the
    // state; 10 is the state the on message sets below.
    m_actor.SendMsg(nullptr, AM_SLEEP_MARK_OFF, 0, 0, 0, 0);
    EXPECT_NE(m_actor.m_state, 10);
    m_actor.SendMsg(nullptr, AM_SLEEP_MARK_ON, 0, 0, 0, 0);
    EXPECT_NE(Slot(5), nullptr);
    EXPECT_EQ(m_actor.m_state, 10);
    m_actor.SendMsg(nullptr, AM_SLEEP_MARK_OFF, 0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_state, 0);
}

TEST_F(ActorMessagesTest, EmotionThirtyFourIsKeptOnceAndDeletedFromTheWorld) {
    m_actor.SendMsg(nullptr, AM_EMOTION, 34, 0, 0, 0);
    // The repeat finds slot 10 filled and asks the mode for nothing, which is why one 34 is
    // recorded for two messages.
    m_actor.SendMsg(nullptr, AM_EMOTION, 34, 0, 0, 0);
    EXPECT_EQ(m_mode->m_emotions, std::vector<int>({34}));
    CMsgEffect* kept = Slot(10);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_kind, 1);
    // Another emotion is attached without taking the slot, which makes two attached sprites: the
    // kept 34 and this 5.
    m_actor.SendMsg(nullptr, AM_EMOTION, 5, 0, 0, 0);
    EXPECT_EQ(m_actor.m_attachedList.size(), 2u);
    // Counted after both emotions were made, so the deletion is the one difference. Unlike the
    // kept marks, this sprite leaves the world without a step, and the pointer in kept must not be
    // used afterwards.
    const size_t before = m_world.m_objects.size();
    m_actor.SendMsg(nullptr, AM_EMOTION_34_OFF, 0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_attached[10], nullptr);
    EXPECT_EQ(m_world.m_objects.size(), before - 1);
    EXPECT_EQ(m_actor.m_attachedList.size(), 1u);
}

TEST_F(ActorMessagesTest, EmotionsOutsideTheTableShowNothing) {
    // Set by hand to show that a number without a sprite still clears the pending flag.
    m_mode->m_isEmotionPending = 1;
    m_actor.SendMsg(nullptr, AM_EMOTION, 88, 0, 0, 0);
    EXPECT_EQ(m_mode->m_isEmotionPending, 0);
    m_actor.SendMsg(nullptr, AM_EMOTION, -3, 0, 0, 0);
    m_actor.SendMsg(nullptr, AM_EMOTION, 1000, 0, 0, 0);
    EXPECT_TRUE(m_mode->m_emotions.empty());
    EXPECT_TRUE(m_actor.m_attachedList.empty());
}

TEST_F(ActorMessagesTest, CartsByKindAndJob) {
    struct Row {
        int job, cartKind, mark; // mark -1: none
    };
    // The mark depends on both values: kind 0 gives 21 for job 5 but 30 for job 4030, and kind 4
    // gives 21 for job 23 but 30 for job 4045. Kinds -1, 10 and 123456 have no mark.
    const Row rows[] = {
        {5, 0, 21},    {5, 1, 1},     {5, 5, 19},    {5, 6, 45},  {5, 9, 51},
        {4030, 0, 30}, {4030, 3, 27}, {4030, 8, 50}, {23, 4, 21}, {4045, 4, 30},
        {4190, 2, 21}, {4191, 7, 30}, {5, 10, -1},   {5, -1, -1}, {5, 123456, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.job << " " << r.cartKind);
        // A new actor for each row starts with slot 1 empty; a cart left from an earlier row would
        // block the next one.
        LoggingActor a;
        a.m_gid = 80;
        a.SetJob(r.job);
        a.m_cartKind = r.cartKind;
        m_mode->m_msgKinds.clear();
        a.SendMsg(nullptr, AM_CART_ON, 0, 0, 0, 0);
        // A kind without a mark asks for no sprite and leaves the stored kind as it was, even when
        // it is far out of range.
        if (r.mark < 0) {
            EXPECT_TRUE(m_mode->m_msgKinds.empty());
            EXPECT_EQ(a.m_attached[1], nullptr);
            EXPECT_EQ(a.m_cartKind, r.cartKind);
            continue;
        }
        EXPECT_EQ(m_mode->m_msgKinds, std::vector<int>({r.mark}));
        ASSERT_NE(a.m_attached[1], nullptr);
        a.SendMsg(nullptr, AM_CART_ON, 0, 0, 0, 0);
        EXPECT_EQ(m_mode->m_msgKinds.size(), 1u);
        a.SendMsg(nullptr, AM_CART_OFF2, 0, 0, 0, 0);
        EXPECT_EQ(a.m_attached[1], nullptr);
    }
}

TEST_F(ActorMessagesTest, HiddenActorsShowNoCart) {
    // Bit 2, the value 4, is enough to stop the cart before the mode is asked for a sprite.
    m_actor.m_effectState = 1u << 2;
    m_actor.SendMsg(nullptr, AM_CART_ON, 0, 0, 0, 0);
    EXPECT_TRUE(m_mode->m_msgKinds.empty());
}

TEST_F(ActorMessagesTest, MountsAndCompanionsByJob) {
    const std::pair<int, int> mounts[] = {{4056, 35}, {4085, 35}, {4098, 42}, {4111, 42}};
    for (auto [job, kind] : mounts) {
        LoggingActor a;
        a.m_job = job;
        m_mode->m_msgKinds.clear();
        a.SendMsg(nullptr, AM_MOUNT_ON, 0, 0, 0, 0);
        a.SendMsg(nullptr, AM_MOUNT_ON, 0, 0, 0, 0);
        EXPECT_EQ(m_mode->m_msgKinds, std::vector<int>({kind}));
        // Mounts sit in slot 1, the same slot as carts, and so the cart's off message takes them
        // away.
        a.SendMsg(nullptr, AM_CART_OFF, 0, 0, 0, 0);
        EXPECT_EQ(a.m_attached[1], nullptr);
    }
    // Job 5 has no mount, so the message leaves the slot empty instead of falling back to some
    // default sprite.
    LoggingActor plain;
    plain.m_job = 5;
    plain.SendMsg(nullptr, AM_MOUNT_ON, 0, 0, 0, 0);
    EXPECT_EQ(plain.m_attached[1], nullptr);

    const std::pair<int, int> companions[] = {{4012, 23}, {4034, 24}, {4050, 32},
                                              {4051, 33}, {4052, 34}, {11, 14}};
    for (auto [job, kind] : companions) {
        LoggingActor a;
        a.m_job = job;
        m_mode->m_msgKinds.clear();
        a.SendMsg(nullptr, AM_COMPANION_ON, 0, 0, 0, 0);
        // The companion has slot 0 to itself and follows the same rule as the mount: a repeated
        // message adds no second sprite.
        a.SendMsg(nullptr, AM_COMPANION_ON, 0, 0, 0, 0);
        EXPECT_EQ(m_mode->m_msgKinds, std::vector<int>({kind}));
        ASSERT_NE(a.m_attached[0], nullptr);
        EXPECT_FLOAT_EQ(a.m_attached[0]->m_motionSpeed, 6.0f);
        a.SendMsg(nullptr, AM_COMPANION_OFF, 0, 0, 0, 0);
        EXPECT_EQ(a.m_attached[0], nullptr);
    }
}

TEST_F(ActorMessagesTest, TintTwiceKeepsTheColourSavedByTheFirst) {
    m_actor.m_color = {10, 20, 30, 40}; // b, g, r, a
    // The values come as red, green, blue, while the colour struct is filled blue first. The tint
    // sets alpha to 255, and the old alpha of 40 survives in the saved colour.
    m_actor.SendMsg(nullptr, AM_TINT, 200, 100, 50, 0);
    EXPECT_EQ(m_actor.m_isColorLocked, 1);
    EXPECT_EQ(m_actor.m_savedColor.a, 40);
    EXPECT_EQ(m_actor.m_savedColor.r, 30);
    EXPECT_EQ(m_actor.m_savedColor.b, 10);
    EXPECT_EQ(m_actor.m_color.a, 255);
    EXPECT_EQ(m_actor.m_color.r, 200);
    EXPECT_EQ(m_actor.m_color.g, 100);
    EXPECT_EQ(m_actor.m_color.b, 50);
    // The colour is locked now, so the saved red has to stay 30. Saving again would store 200, the
    // red of the first tint, and the actor's own colour would be lost.
    m_actor.SendMsg(nullptr, AM_TINT, 1, 2, 3, 0);
    EXPECT_EQ(m_actor.m_savedColor.r, 30);
    EXPECT_EQ(m_actor.m_tintColor.a, 255);
    EXPECT_EQ(m_actor.m_tintColor.b, 3);
    m_actor.SendMsg(nullptr, AM_TINT_OFF, 0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_isColorLocked, 0);
    EXPECT_EQ(m_actor.m_savedColor.a, 0);
    EXPECT_EQ(m_actor.m_savedColor.r, 0);
}

TEST_F(ActorMessagesTest, NumbersWithoutAHandlerReachTheEffectBase) {
    m_actor.m_isPc = 1;
    CVelEffect* effect = m_actor.StartEffectById(300, 0, 0, 0, 0);
    ASSERT_NE(effect, nullptr);
    // 143 passes its values to the listed effects of that id.
    m_actor.SendMsg(nullptr, AM_EFFECT_VALUE, 300, 9, 0, 0);
    // Neither 200 nor -4 may disturb the effect, though both carry its id as their first value.
    m_actor.SendMsg(nullptr, 200, 300, 0, 0, 0);
    m_actor.SendMsg(nullptr, -4, 300, 0, 0, 0);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({300}));
    // 23 from the effect itself makes the actor forget it.
    m_actor.SendMsg(effect, AM_EFFECT_ENDED, 0, 0, 0, 0);
    EXPECT_TRUE(m_actor.m_effectList.empty());
    m_actor.SendMsg(nullptr, AM_SET_TARGET, 4321, 0, 0, 0);
    EXPECT_EQ(m_actor.m_targetGid, 4321u);
    {
        // The recorder has to exist before the message is sent, since the effect is told to follow
        // its actor while the message is being handled.
        const HeardEffectMessages heard;
        m_actor.SendMsg(nullptr, AM_EFFECT_68, 0, 0, 0, 0);
        const CVelEffect* e68 = FindEffect(m_actor, 68);
        ASSERT_NE(e68, nullptr);
        EXPECT_TRUE(heard.Told(e68, &m_actor, kEffectMsgFollow));
    }
    m_actor.SendMsg(nullptr, AM_EFFECT_790_ON, 0, 0, 0, 0);
    m_actor.SendMsg(nullptr, AM_EFFECT_336, 0, 0, 0, 0);
    m_actor.SendMsg(nullptr, AM_EFFECT_7, 0, 0, 0, 0);
    // The effects were started as 68, 790, 336, 7; EffectIds returns them sorted.
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({7, 68, 336, 790}));
    m_actor.SendMsg(nullptr, AM_EFFECT_790_OFF, 0, 0, 0, 0);
    EXPECT_EQ(EffectIds(m_actor), std::vector<int>({7, 68, 336}));
}

TEST_F(ActorMessagesTest, BalloonsTakeTextAndColourAndIgnoreAnEmptyText) {
    // Text travels as a pointer cast to an integer. An empty text makes no balloon here, and
    // further down it leaves an existing balloon's text and time alone.
    m_actor.SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(""), 0, 0, 0);
    EXPECT_EQ(m_actor.m_chatBalloon, nullptr);
    m_actor.SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>("hello"), 0x00FF00, 0, 0);
    auto* balloon = dynamic_cast<UITransBalloonText*>(m_actor.m_chatBalloon);
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->m_textColor, 0x00FF00u);
    EXPECT_EQ(m_actor.m_balloonTime, 100000u);
    ASSERT_FALSE(balloon->m_lines.empty());
    EXPECT_EQ(balloon->m_lines[0], "hello");
    // Moves the clock so that a wrongly renewed balloon time would show as 100010 instead of
    // 100000.
    m_clock.Advance(10);
    m_actor.SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(""), 0, 0, 0);
    EXPECT_EQ(m_actor.m_chatBalloon, balloon);
    EXPECT_EQ(m_actor.m_balloonTime, 100000u);
    EXPECT_EQ(balloon->m_lines[0], "hello");
}

TEST_F(ActorMessagesTest, TitlesAreMadeOnceAndRemovedWhenSwitchedOff) {
    ChatRoomInfo room;
    room.title = "room";
    room.memberCount = 2;
    room.memberLimit = 5;
    m_actor.SendMsg(nullptr, AM_CHATROOM_TITLE, reinterpret_cast<intptr_t>(&room), 0, 0, 0);
    UIWindow* title = m_actor.m_chatRoomTitle;
    ASSERT_NE(title, nullptr);
    room.title = "other";
    // A second title message keeps the window and hands it the changed room, so the pointer is the
    // same but the title reads "other".
    m_actor.SendMsg(nullptr, AM_CHATROOM_TITLE, reinterpret_cast<intptr_t>(&room), 0, 0, 0);
    EXPECT_EQ(m_actor.m_chatRoomTitle, title);
    EXPECT_EQ(dynamic_cast<UIChatRoomTitle*>(title)->m_room.title, "other");
    m_actor.SendMsg(nullptr, AM_CHATROOM_TITLE_OFF, 0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_chatRoomTitle, nullptr);

    m_actor.SendMsg(nullptr, AM_SHOP_TITLE, reinterpret_cast<intptr_t>("shop"), 0, 0, 0);
    // The two shop titles use one window class but separate fields, so both can be open at once;
    // m_kind is 0 for the first and 1 for the second.
    m_actor.SendMsg(nullptr, AM_BUYSHOP_TITLE, reinterpret_cast<intptr_t>("buy"), 0, 0, 0);
    auto* shop = dynamic_cast<UIMerchantShopTitle*>(m_actor.m_merchantShopTitle);
    auto* buy = dynamic_cast<UIMerchantShopTitle*>(m_actor.m_buyingStoreTitle);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(shop->m_kind, 0);
    EXPECT_EQ(buy->m_kind, 1);
    EXPECT_EQ(shop->m_ownerId, 77);
    m_actor.SendMsg(nullptr, AM_SHOP_TITLE_OFF, 0, 0, 0, 0);
    m_actor.SendMsg(nullptr, AM_BUYSHOP_TITLE_OFF, 0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_merchantShopTitle, nullptr);
    EXPECT_EQ(m_actor.m_buyingStoreTitle, nullptr);
}

TEST_F(ActorMessagesTest, ACastBarWhileOneRunsRestartsItsTimesInPlace) {
    m_actor.SendMsg(nullptr, AM_CAST_BAR, 1000, 0, 0, 0);
    UIWindow* gauge = m_actor.m_castGauge;
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(m_actor.m_castEndTime, 101000u);
    const int x = gauge->m_x, y = gauge->m_y;
    // The actor moves 50 pixels before the second cast, so a gauge placed anew would show in the
    // position checks below.
    m_actor.m_screenX += 50;
    m_clock.Advance(300);
    m_actor.SendMsg(nullptr, AM_CAST_BAR, 2000, 0, 0, 0);
    EXPECT_EQ(m_actor.m_castGauge, gauge);
    // The new cast counts from its own message: it starts at 100000 + 300 and ends 2000 later, at
    // 102300.
    EXPECT_EQ(m_actor.m_castStartTime, 100300u);
    EXPECT_EQ(m_actor.m_castEndTime, 102300u);
    EXPECT_EQ(gauge->m_x, x);
    EXPECT_EQ(gauge->m_y, y);
    m_actor.SendMsg(nullptr, AM_CAST_BAR_OFF, 0, 0, 0, 0);
    EXPECT_EQ(m_actor.m_castGauge, nullptr);
    // Switching off a gauge that is already gone must be accepted.
    m_actor.SendMsg(nullptr, AM_CAST_BAR_OFF, 0, 0, 0, 0);
}

TEST_F(ActorMessagesTest, ACastBarFillsWithTheCastTimeAndGoesAfterIt) {
    struct Row {
        uint32_t after;
        int current;
        bool shown;
    };
    // The end is inclusive: at exactly 1000 ms the gauge is still there and full, and one
    // millisecond later it is removed.
    const Row rows[] = {
        {0, 0, true}, {250, 250, true}, {999, 999, true}, {1000, 1000, true}, {1001, 0, false}};
    // The windows over an actor follow it on a screen.
    if (!StartTestDevice())
        GTEST_SKIP() << "no OpenGL context";
    // The tests after this one measure against a screen of their own.
    struct StopDevice {
        // A destructor stops the device even when a failed ASSERT leaves the test early.
        ~StopDevice() { StopTestDevice(); }
    } stop;
    for (const Row& r : rows) {
        // Read afresh for each row because the earlier rows have moved the clock: the third row,
        // for example, starts at 100250 and is measured at 101249.
        const uint32_t start = platform::timeGetTime();
        m_actor.SendMsg(nullptr, AM_CAST_BAR, 1000, 0, 0, 0);
        auto* gauge = dynamic_cast<UIRechargeGage*>(m_actor.m_castGauge);
        ASSERT_NE(gauge, nullptr);
        m_clock.Set(start + r.after);
        m_actor.UpdateAttachedWindows();
        // The gauge has been taken away by now, so just the actor's field is checked and the old
        // pointer is left alone.
        if (!r.shown) {
            EXPECT_EQ(m_actor.m_castGauge, nullptr) << r.after;
            continue;
        }
        ASSERT_EQ(m_actor.m_castGauge, gauge) << r.after;
        EXPECT_EQ(gauge->m_current, r.current) << r.after;
        EXPECT_EQ(gauge->m_maximum, 1000) << r.after;
        // Removes the gauge so that the next row makes a new one instead of restarting this one.
        m_actor.SendMsg(nullptr, AM_CAST_BAR_OFF, 0, 0, 0, 0);
    }
}

TEST_F(ActorMessagesTest, TheWorldStepRunsStatusVisualsAndDueHits) {
    m_actor.m_effectState = 1u << 0;
    // The third argument is the time the hit falls due. The clock reaches 100200, so the hit at
    // 100000 is delivered and the one at 200000 stays in the queue.
    m_actor.m_hitQueue.push_back(
        CGameActor::MakeHitRecord(AM_HIT, 5, 100000, 77, 1000, -1, -1, 0, 0, 0, 1.0f));
    m_actor.m_hitQueue.push_back(
        CGameActor::MakeHitRecord(AM_HIT, 5, 200000, 77, 1000, -1, -1, 0, 0, 0, 1.0f));
    m_world.m_objects.push_back(&m_actor);
    m_world.m_actors.push_back(&m_actor);
    m_clock.Advance(200);
    StepWorld();
    // The actor belongs to the fixture, so it leaves both lists before the checks and before the
    // world is destroyed.
    m_world.m_objects.remove(&m_actor);
    m_world.m_actors.Remove(&m_actor);
    EXPECT_TRUE(m_actor.HasEffect(22));
    EXPECT_EQ(m_actor.m_hitQueue.size(), 1u);
    EXPECT_TRUE(m_actor.Sent(AM_HIT));
}

// The end of the own cast gauge tells the zone server that its progress bar ended.
TEST_F(ActorMessagesTest, TheOwnCastBarsEndReachesTheZoneServerByteForByte) {
    ScriptedPeer peer;
    ASSERT_TRUE(peer.IsListening());
    ServerAddress address;
    std::strcpy(address.ip, "127.0.0.1");
    address.port = peer.Port();
    CVelConnection* connection = ConnectionInstance();
    ASSERT_TRUE(connection->OpenConnection(address));
    ASSERT_TRUE(peer.AcceptClient());
    CPacketKeyStream* previous = g_packetKeyStream;
    CPacketKeyStream zone;
    zone.m_valid = true;
    zone.SetUp(0x12345678u, 0x000343FDu, 0x00269EC3u);
    // The global now points at a local object, so no ASSERT may stand between here and the line
    // that puts the old stream back; an early return would leave it dangling.
    g_packetKeyStream = &zone;
    // Works out the expected key apart from the stream: one multiply-and-add step that wraps at 32
    // bits, then bits 16 to 30. With these numbers the state is 0xB3E97B5B and the key is 0x33E9.
    const uint32_t state = 0x12345678u * 0x000343FDu + 0x00269EC3u;
    const int key = int((state >> 16) & 0x7FFF);

    // Another actor's gauge, and the own one without the progress flag, send nothing.
    g_session.m_progressBarFlag = 1;
    m_actor.SendMsg(nullptr, AM_CAST_BAR, 500, 0, 0, 0);
    m_actor.SendMsg(nullptr, AM_CAST_BAR_OFF, 0, 0, 0, 0);
    g_session.m_progressBarFlag = 0;
    m_player.SendMsg(nullptr, AM_CAST_BAR, 500, 0, 0, 0);
    m_player.SendMsg(nullptr, AM_CAST_BAR_OFF, 0, 0, 0, 0);
    // The one combination that sends: the player's own gauge with the flag set. Ending it also
    // clears the flag.
    g_session.m_progressBarFlag = 1;
    m_player.SendMsg(nullptr, AM_CAST_BAR, 500, 0, 0, 0);
    m_player.SendMsg(nullptr, AM_CAST_BAR_OFF, 0, 0, 0, 0);
    EXPECT_EQ(g_session.m_progressBarFlag, 0);
    g_packetKeyStream = previous;

    std::vector<uint8_t> got;
    ASSERT_TRUE(
        PumpUntil([&] { connection->PumpConnection(); }, [&] { return peer.Available() >= 2; }));
    ASSERT_TRUE(peer.Receive(2, &got));
    // The two bytes are 0x02F1, low byte first, XORed with the low and high bytes of the key: F1
    // with E9 gives 18, and 02 with 33 gives 31. A packet from one of the earlier gauges would
    // have come first and used up this key.
    EXPECT_EQ(got, std::vector<uint8_t>(
                       {uint8_t(0xF1 ^ (key & 0xFF)), uint8_t(0x02 ^ ((key >> 8) & 0xFF))}));
    connection->PumpConnection();
    // Pumped once more to show that nothing follows the single packet.
    EXPECT_EQ(peer.Available(), 0u);
    connection->CloseConnection();
}

} // namespace
