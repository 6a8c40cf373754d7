// The game mode's message table: every id reaches its handler or the base mode, the base gets
// the fourth value as 0, and the handler's own rows do what their rows say.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_table.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

struct BaseCall {
    int message;
    intptr_t a, b, c, d;
    bool operator==(const BaseCall&) const = default;
};

// Notes what reaches the base mode and answers every message box with a code of the test's.
class BaseWatchMode : public CGameMode {
public:
    intptr_t PassMsgToBase(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        m_base.push_back({message, a, b, c, d});
        return 0;
    }
    void OnUpdate() override { g_windowMgr.m_modalResult = m_boxAnswer; }
    std::vector<BaseCall> m_base;
    int m_boxAnswer = 223; // the answer that keeps the player on the map
};

// The mode manager, the login globals and the windows as they were, put back after a test that
// sends messages which leave the map.
class ModeMessages : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedMode = g_modeMgr.m_curMode;
        m_savedNextType = g_modeMgr.m_nextModeType;
        std::memcpy(m_savedNextWorld, g_modeMgr.m_nextWorld, sizeof m_savedNextWorld);
        m_savedStart = g_loginStartState;
        m_savedWait = g_waitRawAccountId;
        g_modeMgr.m_curMode = &m_mode;
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_modeMgr.m_curMode = m_savedMode;
        g_modeMgr.m_nextModeType = m_savedNextType;
        std::memcpy(g_modeMgr.m_nextWorld, m_savedNextWorld, sizeof m_savedNextWorld);
        g_loginStartState = m_savedStart;
        g_waitRawAccountId = m_savedWait;
    }

    BaseWatchMode m_mode;
    CMode* m_savedMode = nullptr;
    int m_savedNextType = 0;
    char m_savedNextWorld[40] = {};
    int m_savedStart = 0;
    int m_savedWait = 0;
};

// The ids that the game mode leaves to the base, as its message handler lists them.
std::set<int> PassedOnIds() {
    std::set<int> ids = {2, 3, 8, 28, 39, 68, 155, 163, 189, 256, 258, 259, 262, 278, 279};
    for (int id = 209; id <= 245; ++id)
        ids.insert(id);
    return ids;
}

TEST(ModeMessageHeader, OneRowPerIdWithItsNameAndTheBaseIdsAsListed) {
    const std::set<int> passedOn = PassedOnIds();
    std::set<std::string> names;
    for (int id = kFirstModeMessage; id <= kLastModeMessage; ++id) {
        SCOPED_TRACE(id);
        const ModeMessageInfo* info = FindModeMessageInfo(id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->id, id);
        EXPECT_EQ(info->family == ModeMsgFamily::kPassedOn, passedOn.count(id) == 1);
        if (info->family != ModeMsgFamily::kPassedOn) {
            ASSERT_NE(info->name, nullptr);
            EXPECT_EQ(std::string(info->name).rfind("MM_", 0), 0u) << info->name;
        }
        if (info->name) {
            EXPECT_TRUE(names.insert(info->name).second) << info->name;
        }
    }
    EXPECT_EQ(FindModeMessageInfo(0), nullptr);
    EXPECT_EQ(FindModeMessageInfo(282), nullptr);
    // Names that callers use for the base's two ids and the pick-up request.
    EXPECT_STREQ(FindModeMessageInfo(MM_QUIT)->name, "MM_QUIT");
    EXPECT_STREQ(FindModeMessageInfo(kModeMsgScreenShot)->name, "kModeMsgScreenShot");
    EXPECT_STREQ(FindModeMessageInfo(136)->name, "MM_REQ_0865");
}

// Values a handler may read for each kind: texts and records point at zeroed buffers.
intptr_t ValueOfKind(ModeMsgValue kind, char* text, int32_t* record, float* number) {
    switch (kind) {
    case ModeMsgValue::kText:
        return reinterpret_cast<intptr_t>(text);
    case ModeMsgValue::kRecord:
        return reinterpret_cast<intptr_t>(record);
    case ModeMsgValue::kFloat:
        return reinterpret_cast<intptr_t>(number);
    case ModeMsgValue::kInt:
    case ModeMsgValue::kNone:
        break;
    }
    return 0;
}

TEST_F(ModeMessages, EveryIdReachesItsHandlerOrTheBaseWithoutItsFourthValue) {
    std::vector<int> ids = {-1, 0, 282, 283, 100000};
    for (int id = kFirstModeMessage; id <= kLastModeMessage; ++id)
        ids.push_back(id);
    for (int id : ids) {
        SCOPED_TRACE(id);
        const ModeMessageInfo* info = FindModeMessageInfo(id);
        const bool passedOn = !info || info->family == ModeMsgFamily::kPassedOn;
        EXPECT_EQ(FindModeMessageHandler(id) == nullptr, passedOn);
        m_mode.m_base.clear();
        if (passedOn) {
            EXPECT_EQ(m_mode.SendMsg(id, 11, 22, 33, 44), 0);
            EXPECT_EQ(m_mode.m_base, (std::vector<BaseCall>{{id, 11, 22, 33, 0}}));
            continue;
        }
        // The chat-room requests' record is a room with its texts, which the plain record here
        // cannot stand for; their own tests send them a real room.
        if (id == MM_REQ_CREATE_CHATROOM || id == MM_REQ_CHANGE_CHATROOM)
            continue;
        char text[64] = {};
        int32_t record[16] = {};
        float number = 0.5f;
        intptr_t a[4];
        for (int i = 0; i < 4; ++i)
            a[i] = ValueOfKind(info->values[i], text, record, &number);
        m_mode.SendMsg(id, a[0], a[1], a[2], a[3]);
        EXPECT_TRUE(m_mode.m_base.empty());
    }
}

TEST_F(ModeMessages, TheIgnoredIdsAnswerZeroAndChangeNothing) {
    m_mode.m_actorCells[7] = {3, 4};
    m_mode.m_pendingEmblemGuildIds = {9};
    m_mode.m_skillUseState = 5;
    for (int id : {MM_IGNORED_36, MM_IGNORED_85, MM_IGNORED_98, MM_IGNORED_160, MM_IGNORED_161,
                   MM_IGNORED_167}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(m_mode.SendMsg(id, 7, 8, 9, 10), 0);
        EXPECT_TRUE(m_mode.m_base.empty());
        EXPECT_TRUE(m_mode.m_requests.empty());
        EXPECT_EQ(m_mode.m_actorCells.size(), 1u);
        EXPECT_EQ(m_mode.m_actorCells[7], (std::pair<int32_t, int32_t>{3, 4}));
        EXPECT_EQ(m_mode.m_pendingEmblemGuildIds, (std::deque<int>{9}));
        EXPECT_EQ(m_mode.m_skillUseState, 5);
        EXPECT_EQ(m_mode.m_isLeaving, 0);
    }
}

TEST_F(ModeMessages, ActorCellsAreReplacedAndOnlyRegisteredOnesRemoved) {
    m_mode.SendMsg(MM_SET_ACTOR_CELL, 1001, 10, 20, 0);
    m_mode.SendMsg(MM_SET_ACTOR_CELL, 1001, 11, 21, 0);
    m_mode.SendMsg(MM_SET_ACTOR_CELL, 1002, 5, 6, 0);
    EXPECT_EQ(m_mode.m_actorCells.size(), 2u);
    EXPECT_EQ(m_mode.m_actorCells[1001], (std::pair<int32_t, int32_t>{11, 21}));
    const auto before = m_mode.m_actorCells;
    EXPECT_EQ(m_mode.SendMsg(MM_REMOVE_ACTOR_CELL, 4242, 0, 0, 0), 0);
    EXPECT_EQ(m_mode.m_actorCells, before);
    m_mode.SendMsg(MM_REMOVE_ACTOR_CELL, 1001, 0, 0, 0);
    EXPECT_EQ(m_mode.m_actorCells.count(1001), 0u);
    EXPECT_EQ(m_mode.m_actorCells.count(1002), 1u);
}

TEST_F(ModeMessages, TheSkillUseAnswersAreTheModesValues) {
    m_mode.m_skillUseState = 3;
    m_mode.m_skillUseLevel = 7;
    EXPECT_EQ(m_mode.SendMsg(MM_GET_SKILL_USE_STATE, 0, 0, 0, 0), 3);
    EXPECT_EQ(m_mode.SendMsg(MM_GET_SKILL_USE_LEVEL, 0, 0, 0, 0), 7);
}

TEST_F(ModeMessages, TheEngagedAttackClearsTheIdsUnderTheCursorOnlyWhenItEnds) {
    m_mode.m_pcUnderCursorId = 5;
    m_mode.m_monsterUnderCursorId = 6;
    m_mode.SendMsg(MM_SET_ATTACK_ENGAGED, 1, 0, 0, 0);
    EXPECT_EQ(m_mode.m_isAttackHeld, 1);
    EXPECT_EQ(m_mode.m_pcUnderCursorId, 5);
    EXPECT_EQ(m_mode.m_monsterUnderCursorId, 6);
    m_mode.SendMsg(MM_SET_ATTACK_ENGAGED, 0, 0, 0, 0);
    EXPECT_EQ(m_mode.m_isAttackHeld, 0);
    EXPECT_EQ(m_mode.m_pcUnderCursorId, 0);
    EXPECT_EQ(m_mode.m_monsterUnderCursorId, 0);
    m_mode.m_isEmotionPending = 1;
    m_mode.SendMsg(MM_EMOTION_DONE, 0, 0, 0, 0);
    EXPECT_EQ(m_mode.m_isEmotionPending, 0);
}

TEST_F(ModeMessages, TheEmblemRequestDropsEveryQueuedEntryOfItsGuild) {
    for (int guild : {5, 7, 5})
        m_mode.SendMsg(MM_QUEUE_EMBLEM_REQUEST, guild, 0, 0, 0);
    EXPECT_EQ(m_mode.m_pendingEmblemGuildIds, (std::deque<int>{5, 7, 5}));
    // Emblems off: nothing is asked for, and the guild still leaves the queue.
    const int saved = g_session.m_isGuildEmblemOn;
    g_session.m_isGuildEmblemOn = 0;
    m_mode.SendMsg(MM_REQ_GUILD_EMBLEM, 5, 0, 0, 0);
    EXPECT_EQ(m_mode.m_pendingEmblemGuildIds, (std::deque<int>{7}));
    m_mode.SendMsg(MM_REQ_GUILD_EMBLEM, 0, 0, 0, 0);
    EXPECT_EQ(m_mode.m_pendingEmblemGuildIds, (std::deque<int>{7}));
    g_session.m_isGuildEmblemOn = saved;
}

} // namespace
