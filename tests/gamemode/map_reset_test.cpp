// The per-map reset on the fixture map: what it tells the server, what it empties and what a
// map change keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "actors/game_object.h"
#include "actors/mouse_pointer.h"
#include "actors/player.h"
#include "gamemode/game_mode.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "text/msg_string.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "world/world.h"

namespace {

// Runs the per-map reset on an entered map and checks its effect on the mode, the session, the
// windows and the bytes sent to the server. The fixture first discards what entering the map sent,
// so each test sees only its own traffic. Most tests put in values that differ from the reset
// ones, call ResetForMap and compare. Several of the things touched are shared by the process,
// such as the replay manager, the window catalogue and the message table, and tests that change
// those set them back at the end.
class MapResetTest : public ZoneMapModeTest {
protected:
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (m_mode)
            AllSent(); // the entry's own reset
    }
};

// The time request goes out although only one second has passed, so the reset does not wait for
// the interval. The last four bytes are the clock, lowest byte first: 28 46 0F 00.
TEST_F(MapResetTest, EveryResetTellsTheServerAndAsksTheTimeAtOnce) {
    m_clock.Advance(1000); // well inside the time request's 12 s
    m_mode->ResetForMap();
    // 1,001,000 ms is 0x000F4628.
    const std::vector<uint8_t> expected = {0x7D, 0x00, 0x87, 0x08, 0x28, 0x46, 0x0F, 0x00};
    EXPECT_EQ(AllSent(), expected);
    EXPECT_EQ(m_mode->m_lastPingTime, 1001000u);
}

// Each container gets one entry, so empty and kept are easy to tell apart. Guild marks, actor
// names and the character name request times survive the reset; the rest start again.
TEST_F(MapResetTest, PerMapMarksGoAndWhatAMapChangeKeepsStays) {
    m_mode->m_partyMemberMarks[1] = {10, 10, 0xFF};
    m_mode->m_questMarks[2] = {3, 4, 5};
    m_mode->m_guildMemberMarks[3] = {6, 7, 0xEE};
    m_mode->m_actorNames[4] = "Kept";
    m_mode->m_actorNameInfo[4] = {"Gone", "", "", ""};
    m_mode->m_actorNameRequestTimes[4] = 1;
    m_mode->m_charNameRequestTimes[5] = 1;
    m_mode->m_isNpcTalking = 1;
    m_mode->m_skillUseState = 3;
    m_mode->m_statRaiseQueue[2] = 4;
    m_mode->m_dragInfo.extra = 7;
    m_mode->ResetForMap();
    EXPECT_TRUE(m_mode->m_partyMemberMarks.empty());
    EXPECT_TRUE(m_mode->m_questMarks.empty());
    EXPECT_EQ(m_mode->m_guildMemberMarks.size(), 1u);
    EXPECT_EQ(m_mode->m_actorNames[4], "Kept");
    EXPECT_TRUE(m_mode->m_actorNameInfo.empty());
    EXPECT_TRUE(m_mode->m_actorNameRequestTimes.empty());
    EXPECT_EQ(m_mode->m_charNameRequestTimes.size(), 1u);
    EXPECT_EQ(m_mode->m_isNpcTalking, 0);
    EXPECT_EQ(m_mode->m_skillUseState, 0);
    EXPECT_EQ(m_mode->m_statRaiseQueue[2], 0);
    EXPECT_EQ(m_mode->m_dragInfo.extra, -1);
    // Set two seconds back from the clock, 998,000 here, instead of to zero.
    EXPECT_EQ(m_mode->m_lastItemRequestTime, 1000000u - 2000u);
    EXPECT_EQ(m_mode->m_illustPos, -1);
    EXPECT_EQ(m_mode->m_loopCond, 1);
}

// The reset moves a waiting state to its running one: 3 becomes 2 and 8 becomes 7. The manager is
// a single shared object, so the test leaves it at state 0.
TEST_F(MapResetTest, ARecordingRequestedBeforeTheMapStartsOnIt) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    replay->SetState(3);
    m_mode->ResetForMap();
    EXPECT_EQ(replay->GetState(), 2);
    replay->SetState(8);
    m_mode->ResetForMap();
    EXPECT_EQ(replay->GetState(), 7) << "a playback waiting to run on runs";
    replay->SetState(1);
    replay->SetState(0);
}

// The old player and pointer are replaced one for one and the extra object is not, so the list
// ends one shorter. Pointers to world objects taken before the reload must not be used after it.
TEST_F(MapResetTest, ReloadingTheWorldPutsInANewPlayerAndPointer) {
    m_mode->m_world->m_objects.push_back(new CGameObject);
    const size_t before = m_mode->m_world->m_objects.size();
    m_mode->ReloadWorldObjects();
    // Bound after the reload, so the searches below look at the new list.
    const auto& objects = m_mode->m_world->m_objects;
    ASSERT_NE(m_mode->m_world->m_player, nullptr);
    ASSERT_NE(m_mode->m_mousePointer, nullptr);
    EXPECT_EQ(objects.size(), before - 1) << "the object added went with the old ones";
    EXPECT_NE(std::find(objects.begin(), objects.end(),
                        static_cast<CGameObject*>(m_mode->m_world->m_player)),
              objects.end());
    EXPECT_NE(std::find(objects.begin(), objects.end(),
                        static_cast<CGameObject*>(m_mode->m_mousePointer)),
              objects.end());
}

// The windows a new map opens again by their switches; all off, none of them is made.
TEST_F(MapResetTest, WindowsOfTheOldMapOpenOnlyByTheirSwitches) {
    m_mode->ResetForMap();
    for (int id :
         {kStopWatchWnd, kMemorialDunWnd, kQuikSlotWnd, kSeekPartyWnd, kSerachStoreInfoWnd})
        EXPECT_EQ(g_windowMgr.GetWindow(id), nullptr) << "window " << id;

    // Plain frames stand in for the window classes.
    UIWindow* (*plain)() = [] { return static_cast<UIWindow*>(new UIFrameWnd()); };
    SetCatalogueFactory(kStopWatchWnd, plain);
    SetCatalogueFactory(kSeekPartyWnd, plain);
    g_session.m_isStopWatchOn = 1;
    g_isPartyBookingOn = 1;
    m_mode->ResetForMap();
    EXPECT_NE(g_windowMgr.GetWindow(kStopWatchWnd), nullptr);
    EXPECT_NE(g_windowMgr.GetWindow(kSeekPartyWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kMemorialDunWnd), nullptr);
    g_session.m_isStopWatchOn = 0;
    // Deleting this window also clears its switch, so the next reset does not open it again. The
    // stop watch is switched off by hand instead, and the reset takes its open window away.
    g_windowMgr.DeleteWindow(kSeekPartyWnd);
    EXPECT_EQ(g_isPartyBookingOn, 0);
    m_mode->ResetForMap();
    EXPECT_EQ(g_windowMgr.GetWindow(kStopWatchWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetWindow(kSeekPartyWnd), nullptr);
    SetCatalogueFactory(kStopWatchWnd, nullptr);
    SetCatalogueFactory(kSeekPartyWnd, nullptr);
}

// The flag starts again at 1, not 0, which is why it is set to 0 beforehand.
TEST_F(MapResetTest, TheMiniMapBoundsAndTheSubStateStartAgain) {
    for (int& bound : g_miniMapBounds)
        bound = 9;
    m_mode->m_subStateFlag = 0;
    m_mode->m_subStateValues[0] = m_mode->m_subStateValues[1] = 5;
    m_mode->ResetForMap();
    for (int bound : g_miniMapBounds)
        EXPECT_EQ(bound, 0);
    EXPECT_EQ(m_mode->m_subStateFlag, 1);
    EXPECT_EQ(m_mode->m_subStateValues[0], 0);
    EXPECT_EQ(m_mode->m_subStateValues[1], 0);
}

// Both the on-map flags and the ids are cleared, an id of -1 standing for no companion.
TEST_F(MapResetTest, TheCompanionsAreOnTheNewMapOnlyWhenTheyComeAgain) {
    g_session.m_isHomunculusOnMap = g_session.m_isMercenaryOnMap = 1;
    g_session.m_homunId = 30;
    g_session.m_merId = 31;
    m_mode->ResetForMap();
    EXPECT_EQ(g_session.m_isHomunculusOnMap, 0);
    EXPECT_EQ(g_session.m_isMercenaryOnMap, 0);
    EXPECT_EQ(g_session.m_homunId, -1);
    EXPECT_EQ(g_session.m_merId, -1);
}

TEST_F(MapResetTest, NewGuildInformationReplacesTheOldOnceAndSaysSo) {
    auto* chat = new ChatLineLog();
    chat->Create(600, 98);
    g_windowMgr.AddWindow(chat);
    // The notice goes to the window registered under this id, so adding the window alone is not
    // enough.
    g_windowMgr.m_idWindows[kNewChatWnd] = chat;
    const char* saved = g_msgStringTable[22];
    g_msgStringTable[22] = "Guild information changed.";
    g_guildInfo.m_guildId = 77;

    m_mode->ResetForMap();
    EXPECT_EQ(g_guildInfo.m_guildId, 77) << "no new information, nothing cleared";
    EXPECT_TRUE(chat->m_lines.empty());

    // The flag is used up by one reset: it clears the guild information, writes one chat line and
    // goes back to 0, so the third reset adds no line.
    g_isNewGuildInfo = 1;
    m_mode->ResetForMap();
    EXPECT_EQ(g_isNewGuildInfo, 0);
    EXPECT_EQ(g_guildInfo.m_guildId, 0);
    ASSERT_EQ(chat->m_lines.size(), 1u);
    EXPECT_EQ(chat->m_lines[0].text, "Guild information changed.");
    EXPECT_EQ(chat->m_lines[0].colour, 0xFFE6E6u);
    m_mode->ResetForMap();
    EXPECT_EQ(chat->m_lines.size(), 1u) << "told once";

    g_msgStringTable[22] = saved;
    // The id entry is cleared before the windows are removed, so it does not go on pointing at the
    // chat window.
    g_windowMgr.m_idWindows[kNewChatWnd] = nullptr;
    g_windowMgr.RemoveAllWindows();
}

} // namespace
