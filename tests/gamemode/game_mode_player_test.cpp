// The game mode's map entry makes the local player from the session's values, and the world
// steps it with the rest of the map.

#include <gtest/gtest.h>

#include "actors/player.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/fixture_map_mode_test.h"

namespace {

class GameModePlayerTest : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        g_session.m_accountId = 777;
        g_session.m_job = 0;
        g_session.SetSex(1);
        g_session.m_ownHead = 2;
        g_session.m_ownMoveSpeed = 200;
        g_session.m_ownHeadPalette = 3;
    }
    void AfterExit() override {
        g_session.m_accountId = 0;
        g_session.m_ownHead = 0;
        g_session.m_ownMoveSpeed = 150;
        g_session.m_ownHeadPalette = 0;
    }
};

TEST_F(GameModePlayerTest, MapEntryMakesTheOwnCharacterFromTheSession) {
    CPlayer* player = m_mode->m_world->m_player;
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->m_gid, 777u);
    EXPECT_EQ(player->m_job, 0);
    EXPECT_EQ(player->m_sex, 1);
    EXPECT_EQ(player->m_head, 2);
    EXPECT_EQ(player->m_headPalette, 3);
    EXPECT_EQ(player->m_moveSpeed, 200);
    float x = 0, z = 0;
    m_mode->CellToWorld(2, 2, x, z);
    EXPECT_FLOAT_EQ(player->m_pos.x, x);
    EXPECT_FLOAT_EQ(player->m_pos.z, z);
    EXPECT_TRUE(player->HasEffect(164));
    // The world's steps reach it: a delayed move goes out as the path search.
    player->SendMsg(nullptr, CPlayer::kMsgDelayedMove, 3, 2, 0, 0);
    player->m_delayedMoveTime -= 10;
    m_mode->StepWorld(true);
    EXPECT_EQ(player->m_delayedMove, 0);
}

} // namespace
