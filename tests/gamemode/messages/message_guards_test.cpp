// The guards the mode's messages share: the blocking windows, the open deal and the skill lock.
#include <gtest/gtest.h>

#include <memory>

#include "actors/player.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_guards.h"
#include "support/mapless_game_mode.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"

namespace {

// Checks three shared guards against real state: windows opened through the global window manager,
// the mode's NPC-talk flag, and the skill lock on the player in the mode's world. The fixture
// registers a plain frame in the catalogue for each id in kStandInIds, so a test can open a window
// by id without its real class. The manager and the catalogue are global, so both are cleared
// after a test.
UIWindow* MakeFrame() {
    return new UIFrameWnd();
}

constexpr int kStandInIds[] = {kEquipWnd,    kExchangeWnd, kItemStoreWnd,     kMailListWnd,
                               kMailViewWnd, kAuctionWnd,  kItemCollectionWnd};

class MessageGuards : public ::testing::Test {
protected:
    void SetUp() override {
        for (int id : kStandInIds)
            SetCatalogueFactory(id, MakeFrame);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        for (int id : kStandInIds)
            SetCatalogueFactory(id, nullptr);
    }
};

TEST_F(MessageGuards, WindowsAndTheNpcTalkBlockAndTheDealWindowIsTheDeal) {
    // The last row is the counter-example: the item collection opens like the others yet must not
    // block, so the guard has to go by window id.
    const struct {
        int npcTalking;
        int window; // -1 none
        bool blocked, deal;
    } cases[] = {
        {0, -1, false, false},
        {1, -1, true, false},
        {0, kEquipWnd, true, false},
        {0, kExchangeWnd, true, true},
        {0, kItemStoreWnd, true, false},
        {0, kMailListWnd, true, false},
        {0, kMailViewWnd, true, false},
        {0, kAuctionWnd, true, false},
        {0, kItemCollectionWnd, false, false},
    };
    CGameMode mode;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // One manager serves all rows. Without this the exchange window of row four would still
        // report a deal in row five.
        g_windowMgr.RemoveAllWindows();
        mode.m_isNpcTalking = c.npcTalking;
        if (c.window >= 0) {
            // Without a window the item collection row would pass while testing nothing.
            ASSERT_NE(g_windowMgr.MakeWindow(c.window), nullptr);
        }
        EXPECT_EQ(IsBlockedByWindows(mode), c.blocked);
        EXPECT_EQ(IsDealOpen(), c.deal);
    }
}

TEST_F(MessageGuards, TheSkillLockIsThePlayersOwn) {
    CGameMode bare;
    EXPECT_FALSE(IsSkillLocked(bare)); // no world, no player
    std::unique_ptr<CGameMode> mode = MakeMaplessGameMode();
    CPlayer* player = mode->m_world->m_player;
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(IsSkillLocked(*mode));
    player->m_isSkillLocked = 1;
    EXPECT_TRUE(IsSkillLocked(*mode));
}

} // namespace
