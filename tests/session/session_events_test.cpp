/*
 * Checks how the session reports changes to its lists and puts questions to the rest of the
 * program through the callbacks in SessionEvents. A case sets just the callbacks it needs, drives
 * g_session, then looks at what the callbacks received or what the session answered. Both objects
 * are shared by the whole program, so the fixture restores the callbacks and empties the lists
 * that the cases fill.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "session/game_session.h"
#include "session/pet_monster_talk.h"
#include "session/session_events.h"
#include "support/session_items.h"

namespace {

// Each case starts with no listener at all and puts the program's back afterwards.
class SessionEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = GetSessionEvents();
        ResetSessionEvents();
    }
    void TearDown() override {
        g_session.m_inventoryItems.clear();
        g_session.ClearStorageList();
        g_session.ClearShopMakeList();
        g_session.m_merchantSelItems.clear();
        // The lambdas set by a case capture its locals by reference, so they must not stay
        // installed after its body returns.
        GetSessionEvents() = m_saved;
    }
    SessionEvents m_saved;
};

TEST_F(SessionEventsTest, WithoutListenersTheDataStillChangesAndQuestionsAnswerEmpty) {
    EXPECT_TRUE(g_session.AddInventoryItem(MakeListItem(2, 3)));
    g_session.RemoveInventoryItem(2, 1);
    // 3 were added and 1 removed, so 2 remain even though nobody was told.
    EXPECT_EQ(g_session.GetInventoryItem(2).m_count, 2);
    EXPECT_EQ(g_session.FindActor(7), nullptr);
    EXPECT_FALSE(g_session.IsOwnGuildId(12));
    EXPECT_EQ(g_session.GetMapAttackFlag(), 0);
    EXPECT_FALSE(IsMonsterActor(nullptr));
    EXPECT_EQ(session_events::CurrentWindowOptions().skinName, kBasicSkinName);
}

TEST_F(SessionEventsTest, ListChangesNameTheListThatChanged) {
    std::vector<std::pair<SessionList, int>> lists;
    int itemChanges = 0;
    GetSessionEvents().listChanged = [&](SessionList list, int kind) {
        lists.emplace_back(list, kind);
    };
    GetSessionEvents().itemsChanged = [&] { ++itemChanges; };

    g_session.AddInventoryItem(MakeListItem(2, 1));
    g_session.AddStorageItem(MakeListItem(4, 1));
    g_session.AddShopMakeItem(MakeListItem(2, 1), true);
    g_session.AddMerchantSelItem(MakeListItem(2, 1), 2);

    // The inventory reports through itemsChanged; the other three lists report through listChanged
    // and leave this count alone.
    EXPECT_EQ(itemChanges, 1);
    const std::vector<std::pair<SessionList, int>> expected = {
        {SessionList::kStorage, 0},
        {SessionList::kBuyingStoreMake, 0},
        {SessionList::kMerchantSel, 2},
    };
    EXPECT_EQ(lists, expected);
}

TEST_F(SessionEventsTest, QuestionsReachTheListener) {
    GetSessionEvents().ownGuildId = [] { return 12; };
    GetSessionEvents().mapAttackFlag = [](int which) { return which == 2 ? 1 : 0; };
    EXPECT_TRUE(g_session.IsOwnGuildId(12));
    EXPECT_FALSE(g_session.IsOwnGuildId(0));
    // The listener answers 1 only for 2, so the two flags must ask with different numbers.
    EXPECT_EQ(g_session.GetMapAttackFlag(), 0);
    EXPECT_EQ(g_session.GetMapAttackFlag2(), 1);
}

} // namespace
