// The program's session listeners: what the session tells of its lists reaches the windows that
// show them, made by their ids through the window manager, and a closed window is skipped.

#include "startup/session_listeners.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <utility>
#include <vector>

#include "app/lua_host.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "gamemode/game_mode.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/session_events.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "ui/controls/gage.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// Shared by all recorder windows, so it shows the order in which different windows were told.
std::vector<std::pair<int, int>> g_received; // (window id, message)

// A window that notes the messages it gets, and the values of its commands.
class RecorderWnd : public UIWindow {
public:
    // Nothing is passed on to UIWindow, so a message has no effect beyond being noted. For a
    // command the first two values are kept as well.
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        g_received.push_back({m_id, message});
        if (message == kWndMsgCommand)
            commands.push_back({a, b});
        return 0;
    }
    // Counts the request in place of the base class's own handling, which is not called.
    void Invalidate() override { ++invalidated; }
    std::vector<std::pair<intptr_t, intptr_t>> commands;
    int invalidated = 0;
};

// These windows stand open at the start of each test. The quest, basic information and messenger
// windows are not among them; tests that need those make them themselves.
constexpr int kListWnds[] = {kItemWnd,
                             kExchangeWnd,
                             kItemStoreWnd,
                             kShortCutWnd,
                             kMerchantItemWnd,
                             kMerchantShopMakeWnd,
                             kMerchantMirrorItemWnd,
                             kItemParamChangeDisplayWnd,
                             kQuikSlotWnd,
                             kBuyingStoreMakeWnd,
                             kBuyingStoreMirrorItemWnd,
                             kMerchantMirrorItemWnd2,
                             kPartyRecruitCallWnd};

// Puts recorder windows in place of the real ones and installs the program's own listeners, so a
// change in the session travels the real way up to the window. The session, window manager and
// mode manager are global, and what a test changes in them has to be put back.
class SessionListeners : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy, taken before the listeners are installed; TearDown assigns it back through the
        // reference that GetSessionEvents returns.
        m_saved = GetSessionEvents();
        InstallSessionListeners();
        g_windowMgr.SetSize(640, 480);
        // The quick-slot window is placed by the script.
        m_host.Open();
        ASSERT_EQ(luaL_dostring(m_host.GetState(),
                                "function GetWindowInfo(id) return 100, 50, 512, 384 end"),
                  0);
        // The session only borrows the host, which is a member of this fixture, so the pointer is
        // reset in TearDown.
        g_session.m_luaHost = &m_host;
        for (int id : kListWnds) {
            // A companion made with an earlier one (the set-up window's mirror) gives way.
            g_windowMgr.DeleteWindow(id);
            ASSERT_NE(MakeStandInWindow<RecorderWnd>(id), nullptr) << id;
        }
        // Drops what the windows received while they were being made, which would otherwise show
        // up in the first check of a test.
        g_received.clear();
    }
    void TearDown() override {
        // The windows go first, while the script host and the listeners they were made with are
        // still in place.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentWindowIds.clear();
        g_session.m_luaHost = nullptr;
        g_session.m_inventoryItems.clear();
        g_session.ClearOwnExchangeOffer();
        GetSessionEvents() = m_saved;
        // Comes last, so that nothing sent during the clean-up is left over.
        g_received.clear();
    }
    // The windows that got the message since the last call, in order.
    static std::vector<int> Got(int message) {
        // Picks one message but forgets all of them, so a second call for another message after
        // the same action would find nothing. An action must therefore be followed by a single
        // call.
        std::vector<int> ids;
        for (auto [id, got] : g_received)
            if (got == message)
                ids.push_back(id);
        g_received.clear();
        return ids;
    }
    // Making and closing the item and merchant windows sets their open flags.
    KeptWindowRecords m_records{"ITEMWNDINFO", "MERCHANTITEMWNDINFO"};
    CLuaHost m_host;
    SessionEvents m_saved;
};

TEST_F(SessionListeners, EachChangedListRefreshesTheWindowShowingIt) {
    // The kind matters only for the merchant selection, where 0, 1 and 2 each have their own
    // window; the other lists pass 0.
    const struct {
        SessionList list;
        int kind;
        int window;
    } cases[] = {
        {SessionList::kCart, 0, kMerchantItemWnd},
        {SessionList::kStorage, 0, kItemStoreWnd},
        {SessionList::kExchange, 0, kExchangeWnd},
        {SessionList::kShopMake, 0, kMerchantShopMakeWnd},
        {SessionList::kBuyingStoreMake, 0, kBuyingStoreMakeWnd},
        {SessionList::kMerchantSel, 0, kMerchantMirrorItemWnd},
        {SessionList::kMerchantSel, 1, kBuyingStoreMirrorItemWnd},
        {SessionList::kMerchantSel, 2, kMerchantMirrorItemWnd2},
        {SessionList::kMerchantSel, 7, kMerchantMirrorItemWnd}, // an unknown kind: the first
        {SessionList::kPartyRecruit, 0, kPartyRecruitCallWnd},
        {SessionList::kSkills, 0, kQuikSlotWnd},
    };
    for (const auto& c : cases) {
        session_events::ListChanged(c.list, c.kind);
        // Comparing the whole list also proves that no other open window was told, and that this
        // one was told once.
        EXPECT_EQ(Got(kWndMsgRefreshItems), std::vector<int>{c.window})
            << int(c.list) << " kind " << c.kind;
    }
    session_events::ItemsChanged();
    // The order counts here too: the item window is told first, then the shortcut window, then the
    // quick slots.
    EXPECT_EQ(Got(kWndMsgRefreshItems), (std::vector<int>{kItemWnd, kShortCutWnd, kQuikSlotWnd}));
    session_events::ItemEquipped();
    EXPECT_EQ(Got(kWndMsgRefreshState), std::vector<int>{kItemParamChangeDisplayWnd});
}

TEST_F(SessionListeners, TheSessionsChangesReachOnlyTheOpenWindows) {
    EXPECT_TRUE(g_session.AddInventoryItem(MakeListItem(5, 2)));
    EXPECT_EQ(Got(kWndMsgRefreshItems), (std::vector<int>{kItemWnd, kShortCutWnd, kQuikSlotWnd}));
    EXPECT_TRUE(g_windowMgr.DeleteWindow(kItemWnd));
    g_session.RemoveInventoryItem(5, 1);
    // With the item window closed, the same kind of change reaches the remaining two in unchanged
    // order.
    EXPECT_EQ(Got(kWndMsgRefreshItems), (std::vector<int>{kShortCutWnd, kQuikSlotWnd}));

    g_session.SetOwnExchangeMoney(10);
    EXPECT_EQ(Got(kWndMsgRefreshItems), std::vector<int>{kExchangeWnd});
    EXPECT_TRUE(g_windowMgr.DeleteWindow(kExchangeWnd));
    g_session.SetOwnExchangeMoney(1);
    EXPECT_TRUE(Got(kWndMsgRefreshItems).empty());
}

TEST_F(SessionListeners, MerchantAndQuestHooksRefreshTheirWindows) {
    for (int id : {kBuyingStoreMirrorItemWnd, kMerchantMirrorItemWnd2, kQuestWnd})
        ASSERT_NE(MakeStandInWindow<RecorderWnd>(id), nullptr) << id;
    // Making the windows above may have sent messages of its own.
    g_received.clear();
    // Kind 9 has no window of its own and goes to the same one as kind 0.
    const struct {
        int kind;
        int window;
    } cases[] = {{1, kBuyingStoreMirrorItemWnd},
                 {2, kMerchantMirrorItemWnd2},
                 {0, kMerchantMirrorItemWnd},
                 {9, kMerchantMirrorItemWnd}};
    int index = 1;
    for (const auto& c : cases) {
        ItemInfo item;
        // Each item gets its own index, 1 to 4, so the four additions concern four different
        // items.
        item.m_itemIndex = index++;
        item.m_count = 1;
        g_session.AddMerchantSelItem(item, c.kind);
        EXPECT_EQ(Got(kWndMsgRefreshItems), std::vector<int>{c.window}) << c.kind;
    }
    g_session.m_merchantSelItems.clear();
    QuestRecord quest;
    quest.questId = 7001;
    EXPECT_TRUE(g_session.SetQuestState(quest));
    EXPECT_EQ(Got(kWndMsgRefreshItems), std::vector<int>{kQuestWnd});
    // The same record a second time returns false and sends no refresh, while the first returned
    // true and refreshed the quest window once.
    EXPECT_FALSE(g_session.SetQuestState(quest)) << "a known quest is only updated";
    EXPECT_TRUE(Got(kWndMsgRefreshItems).empty());
    // The list belongs to the global session and would carry the quest into later tests.
    g_session.m_questList.clear();
}

// The gauge under the character, noting how often it is told to draw again.
class CountingGage : public UIPlayerGage {
public:
    void Invalidate() override { ++invalidated; }
    int invalidated = 0;
};

TEST_F(SessionListeners, HpAndSpReachTheirWindowsOnlyInTheGameAndWithinTheirMaximum) {
    CGameMode mode;
    auto* basic = MakeStandInWindow<RecorderWnd>(kBasicInfoWnd);
    auto* party = MakeStandInWindow<RecorderWnd>(kMessengerGroupWnd);
    ASSERT_TRUE(basic && party);
    // The mode gets only a pointer to this local gauge, and the mode manager only a pointer to the
    // local mode. Both must be let go before the test returns.
    CountingGage gauge;
    mode.m_playerGage = &gauge;
    basic->invalidated = 0; // as it was made
    g_session.m_accountId = 2000001;
    g_session.m_hp = 50;
    g_session.m_maxHp = 100;
    g_session.m_sp = 10;
    g_session.m_maxSp = 20;
    g_session.RefreshHpSp();
    // The sum is 0 only if neither the window nor the gauge was told to draw.
    EXPECT_EQ(basic->invalidated + gauge.invalidated, 0) << "no game mode runs";
    EXPECT_TRUE(party->commands.empty());

    // The mode pointer and its type are set as a pair; type 1 stands for the game mode.
    g_modeMgr.m_curMode = &mode;
    g_modeMgr.m_curModeType = 1;
    g_session.RefreshHpSp();
    EXPECT_EQ(basic->invalidated, 1);
    EXPECT_EQ(gauge.invalidated, 1);
    ASSERT_EQ(party->commands.size(), 1u);
    // The messenger window is not simply redrawn: it gets command 34 with the account whose values
    // changed.
    EXPECT_EQ(party->commands[0], (std::pair<intptr_t, intptr_t>{34, 2000001}));

    // HP set before its new maximum: nothing is drawn until the maximum comes.
    g_session.m_hp = 150;
    g_session.RefreshHpSp();
    EXPECT_EQ(basic->invalidated, 1);
    EXPECT_EQ(gauge.invalidated, 1);
    EXPECT_EQ(party->commands.size(), 1u);
    // Without the basic window the others are still told.
    g_windowMgr.DeleteWindow(kBasicInfoWnd);
    g_session.RefreshHpSp();
    EXPECT_EQ(gauge.invalidated, 2);
    EXPECT_EQ(party->commands.size(), 2u);
    // Nor does the gauge have to be there.
    mode.m_playerGage = nullptr;
    g_session.RefreshHpSp();
    EXPECT_EQ(party->commands.size(), 3u);

    // Ends the game mode for the rest of the program before the local object is destroyed, and
    // returns the session's values to zero.
    g_modeMgr.m_curMode = nullptr;
    g_modeMgr.m_curModeType = 0;
    g_session.m_accountId = 0;
    g_session.m_hp = g_session.m_maxHp = g_session.m_sp = g_session.m_maxSp = 0;
}

TEST_F(SessionListeners, TalkLinesAreSpokenUnderTheGameModesActorName) {
    CGameMode mode;
    // The names are looked up by actor id, here 77.
    mode.m_actorNames[77] = "Poring";
    std::string out;
    g_session.FormatTalkLine("Hello", out, 77, false);
    EXPECT_EQ(out, "") << "no game mode runs";
    g_modeMgr.m_curMode = &mode;
    g_modeMgr.m_curModeType = 1;
    g_session.FormatTalkLine("Hello", out, 77, false);
    EXPECT_EQ(out, "Poring : Hello");
    g_session.FormatTalkLine("Hello", out, 78, false);
    // The string still held "Poring : Hello" from the call before, so this also shows that an
    // unknown actor empties it.
    EXPECT_EQ(out, "") << "an actor the game mode has no name for";
    g_modeMgr.m_curMode = nullptr;
    g_modeMgr.m_curModeType = 0;
}

// The scene and the windows read and set the program's replay manager; a replay made on the side
// (as the replay tests make theirs) takes nothing from it.
TEST_F(SessionListeners, TheWindowsSetTheProgramsReplayFilters) {
    CReplayMgr& program = *CReplayMgr::GetInstance();
    CReplayMgr aside;
    // Making a second manager has not displaced the program's own as the one that is read.
    EXPECT_EQ(&ReplayStatus(), &program);
    const uint8_t options[8] = {0, 1, 1, 1, 0, 1, 0, 1};
    g_windowMgr.SetReplayOptions(options, 8);
    EXPECT_EQ(program.m_showBasicInfo, 0);
    EXPECT_EQ(program.m_playItem, 1);
    EXPECT_EQ(program.m_playShortcut, 1);
    EXPECT_EQ(program.m_playChat, 0);
    // These two values are the opposite of what was just set in the program's manager, so a write
    // to the wrong object would show.
    EXPECT_EQ(aside.m_playItem, 0);
    EXPECT_EQ(aside.m_playChat, 1);
    // The program's manager outlives the test, so the filters are set again here for whatever runs
    // next.
    const uint8_t defaults[8] = {1, 0, 0, 0, 0, 0, 1, 0};
    g_windowMgr.SetReplayOptions(defaults, 8);
}

} // namespace
