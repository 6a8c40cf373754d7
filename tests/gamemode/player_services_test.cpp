// The weight test before acting on a target, the skill use on a member, the held items and the
// followed actor.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/npc.h"
#include "actors/player.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "support/mapless_game_mode.h"
#include "support/running_game_mode.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "support/world_npc.h"
#include "text/msg_string.h"
#include "ui/controls/gage.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "world/world.h"

namespace {

constexpr uint32_t kPlayerId = 5000;
constexpr int kMonsterId = 90;

// The player records the actions it is told.
class ToldPlayer : public CPlayer {
public:
    // Keeps the message and its first two arguments, then passes the call on to CPlayer, so the
    // real handling still runs. The sender, c and d are not recorded.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        m_told.push_back({message, a, b});
        return CPlayer::SendMsg(sender, message, a, b, c, d);
    }
    struct Told {
        int message;
        intptr_t a, b;
        bool operator==(const Told&) const = default;
    };
    std::vector<Told> m_told;
};

class PlayerServicesTest : public ::testing::Test {
protected:
    // The world must be attached before the player is put in, and the player stands both in the
    // object list and in m_world->m_player before RunGameMode starts with its id.
    void SetUp() override {
        m_mode = std::make_unique<CGameMode>();
        AttachMaplessWorld(*m_mode);
        m_player = new ToldPlayer;
        m_mode->m_world->m_objects.push_back(m_player);
        m_mode->m_world->m_player = m_player;
        RunGameMode(*m_mode, kPlayerId);
        MakeNpc(*m_mode, kMonsterId)->m_job = 1002;
        m_chat = new ChatLineLog();
        m_chat->Create(600, 98);
        g_windowMgr.AddWindow(m_chat);
        // The tests read printed lines from the log registered here. TearDown empties this slot
        // before RemoveAllWindows, so it keeps no pointer to a removed window.
        g_windowMgr.m_idWindows[1] = m_chat;
        m_savedText = g_msgStringTable[307];
        g_msgStringTable[307] = "You are carrying too much.";
    }
    void TearDown() override {
        g_msgStringTable[307] = m_savedText;
        g_windowMgr.m_idWindows[1] = nullptr;
        g_windowMgr.RemoveAllWindows();
        g_session.m_weight = g_session.m_maxWeight = 0;
        m_mode.reset();
        EndGameMode();
    }
    void Load(int weight, int max) {
        g_session.m_weight = weight;
        g_session.m_maxWeight = max;
    }
    using Told = ToldPlayer::Told;

    std::unique_ptr<CGameMode> m_mode;
    ToldPlayer* m_player = nullptr;
    ChatLineLog* m_chat = nullptr;
    const char* m_savedText = nullptr;
};

TEST_F(PlayerServicesTest, AtNinetyPercentAnAttackPrintsTheWarningAndDoesNothing) {
    // 899 of 1000 is 89.9 percent, just under the limit, and asking there prints nothing. 900 is
    // exactly 90 percent and is already refused, before a target is stored or a message sent.
    Load(899, 1000);
    EXPECT_FALSE(m_mode->IsOverweight());
    EXPECT_TRUE(m_chat->m_lines.empty());
    Load(900, 1000);
    m_mode->ActOnTarget(kMonsterId, 1);
    EXPECT_TRUE(m_player->m_told.empty());
    EXPECT_EQ(m_player->m_targetId, 0u);
    ASSERT_EQ(m_chat->m_lines.size(), 1u);
    EXPECT_EQ(m_chat->m_lines[0].text, "You are carrying too much.");
    EXPECT_EQ(m_chat->m_lines[0].colour, 0x0000FFu);
    // Below it the attack goes to the player.
    Load(10, 1000);
    m_mode->ActOnTarget(kMonsterId, 1);
    EXPECT_EQ(m_player->m_told, (std::vector<Told>{{CPlayer::kMsgAttack, kMonsterId, 1}}));
    EXPECT_EQ(m_player->m_targetId, uint32_t(kMonsterId));
}

TEST_F(PlayerServicesTest, ACaptureGoesOnAndTheSpecialUseIsNotWeighed) {
    Load(950, 1000);
    // With a skill pending in state 2 the same weight test only warns: at 950 of 1000 the line is
    // printed, yet the skill and then its level still go to the player.
    m_mode->m_skillUseState = 2;
    m_mode->m_skillUseId = 40000;
    m_mode->m_skillUseLevel = 1;
    m_mode->ActOnTarget(kMonsterId, 1);
    EXPECT_EQ(m_player->m_told, (std::vector<Told>{{CPlayer::kMsgSkillOnActor, kMonsterId, 40000},
                                                   {CPlayer::kMsgSkillLevel, 1, 0}}));
    EXPECT_EQ(m_chat->m_lines.size(), 1u); // warned all the same
    // Only the player's record is cleared. The chat keeps its one line, so a size still at 1 after
    // the next call shows that no second warning was printed.
    m_player->m_told.clear();
    m_mode->m_skillUseId = 10000;
    m_mode->m_skillUseState = 4;
    m_mode->ActOnTarget(kMonsterId, 0);
    EXPECT_EQ(m_player->m_told.size(), 2u);
    EXPECT_EQ(m_chat->m_lines.size(), 1u); // not weighed
    // A state that aims at nothing does nothing.
    m_player->m_told.clear();
    Load(0, 0);
    m_mode->m_skillUseState = 3;
    m_mode->ActOnTarget(kMonsterId, 0);
    EXPECT_TRUE(m_player->m_told.empty());
}

TEST_F(PlayerServicesTest, ASkillOnAMemberSparesTheOwnCharacterUnlessAimedAtIt) {
    m_mode->m_skillUseId = 28;
    m_mode->m_skillUseState = 2;
    // State 2 skips the player's own id but accepts another actor, which gives two messages, the
    // skill and its level. State 4 accepts the own id too.
    m_mode->UseSkillOnActor(int(kPlayerId));
    EXPECT_TRUE(m_player->m_told.empty());
    m_mode->UseSkillOnActor(kMonsterId);
    EXPECT_EQ(m_player->m_told.size(), 2u);
    m_player->m_told.clear();
    m_mode->m_skillUseState = 4;
    m_mode->UseSkillOnActor(int(kPlayerId));
    EXPECT_EQ(m_player->m_told.size(), 2u);
    m_player->m_told.clear();
    // Two refusals share one check: first a dead player with state 4 still pending, then a living
    // one with state 0. A message from either call would be left in m_told.
    m_mode->m_isPlayerDead = 1;
    m_mode->UseSkillOnActor(kMonsterId);
    m_mode->m_isPlayerDead = 0;
    m_mode->m_skillUseState = 0;
    m_mode->UseSkillOnActor(kMonsterId);
    EXPECT_TRUE(m_player->m_told.empty());
}

TEST_F(PlayerServicesTest, HeldItemsAndTheEscapeItemOutsideBattleMaps) {
    EXPECT_FALSE(m_mode->HasItemInInventory(501));
    EXPECT_FALSE(m_mode->CanUseItem7621());
    // The entry for 501 has an amount of 0, so being listed is not enough to count as held; 7621
    // has one left.
    g_session.m_inventoryItems = {MakeListItem(2, 0, 501), MakeListItem(3, 1, 7621)};
    EXPECT_FALSE(m_mode->HasItemInInventory(501)); // none left of it
    EXPECT_TRUE(m_mode->HasItemInInventory(7621));
    EXPECT_TRUE(m_mode->CanUseItem7621());
    for (int32_t CWorld::*flag :
         {&CWorld::m_isPvpMap, &CWorld::m_attackFlag, &CWorld::m_isPartyBattleMap}) {
        // Each flag is set alone and cleared before the next, so each must refuse the item by
        // itself.
        m_mode->m_world.get()->*flag = 1;
        EXPECT_FALSE(m_mode->CanUseItem7621());
        m_mode->m_world.get()->*flag = 0;
    }
    // The session is global and TearDown resets only its weights, so the list is emptied here.
    g_session.m_inventoryItems.clear();
}

TEST_F(PlayerServicesTest, APointChangeRedrawsThePlayersGauge) {
    m_mode->RefreshPlayerInfo(); // no gauge yet
    UIPlayerGage gage;
    gage.m_isDirty = 0;
    m_mode->m_playerGage = &gage;
    m_mode->RefreshPlayerInfo();
    EXPECT_EQ(gage.m_isDirty, 1);
    // The gauge lives on this test's stack while the mode lasts until TearDown, so the pointer is
    // taken back first.
    m_mode->m_playerGage = nullptr;
}

} // namespace
