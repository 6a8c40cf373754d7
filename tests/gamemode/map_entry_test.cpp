// Entering the fixture map with its zone connection on a scripted peer: what the server hears at
// entry, what a second entry keeps, which saved camera values the exit writes, and a frame loop
// whose requested state waits for a modal box.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/display_options.h"
#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/registry/registry.h"
#include "platform/window/message_box.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "world/view.h"

namespace {

using MapEntryTest = ZoneMapModeTest;

TEST_F(MapEntryTest, TheServerLearnsTheMapIsLoadedAndIsAskedTheTime) {
    // The new player's effect setting (effects off) comes first; 1,000,000 ms is 0x000F4240.
    const std::vector<uint8_t> expected = {
        0x1D, 0x02, 0x01, 0x00, 0x00, 0x00, 0x7D, 0x00, 0x87, 0x08, 0x40, 0x42, 0x0F, 0x00,
        // the guild window's page, made and closed once:
        // the menu rights, the basics twice, the members
        0x4D, 0x01, 0x4F, 0x01, 0x00, 0x00, 0x00, 0x00, 0x4F, 0x01, 0x00, 0x00, 0x00, 0x00, 0x4F,
        0x01, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(AllSent(), expected);
}

TEST_F(MapEntryTest, EnteringAgainKeepsTheOwnNameItAlreadyHad) {
    const int own = int(g_session.m_accountId);
    const std::string before = g_session.GetCharName();
    m_mode->m_actorNames[own] = "Firstname";
    g_session.SetCharName("Othername");
    m_mode->OnExit();
    m_mode->OnInit("field.rsw");
    ASSERT_NE(m_mode->m_world, nullptr);
    EXPECT_EQ(m_mode->m_actorNames[own], "Firstname");
    // An empty entry is filled from the session.
    m_mode->m_actorNames[own].clear();
    m_mode->OnExit();
    m_mode->OnInit("field.rsw");
    EXPECT_EQ(m_mode->m_actorNames[own], "Othername");
    g_session.SetCharName(before.c_str());
}

TEST_F(MapEntryTest, EntryForgetsTheWeights) {
    g_session.m_weight = 500;
    g_session.m_maxWeight = 900;
    m_mode->OnExit();
    m_mode->OnInit("field.rsw");
    EXPECT_EQ(g_session.m_weight, 0);
    EXPECT_EQ(g_session.m_maxWeight, 0);
}

// The notice that the chat is saved as it comes: only with the switch on and for an account
// allowed to save it.
TEST_F(MapEntryTest, TheChatAutoSaveNoticeNeedsTheSwitchAndThePrivilege) {
    auto* chat = new ChatLineLog();
    chat->Create(600, 98);
    g_windowMgr.AddWindow(chat);
    g_windowMgr.m_idWindows[kNewChatWnd] = chat;
    const std::vector<int> savedAdmins = g_adminAccounts;
    struct Case {
        int switchOn;
        bool admin;
        size_t lines;
    };
    for (const Case c : {Case{0, true, 0}, Case{1, false, 0}, Case{1, true, 1}}) {
        chat->m_lines.clear();
        g_session.m_isChatAutoSaveOn = c.switchOn;
        g_adminAccounts.clear();
        if (c.admin)
            g_adminAccounts.push_back(int(g_session.m_accountId));
        m_mode->OnExit();
        m_mode->OnInit("field.rsw");
        ASSERT_EQ(g_windowMgr.GetWindow(kNewChatWnd), chat) << "the chat window stays";
        size_t notices = 0;
        for (const ChatLine& line : chat->m_lines)
            if (line.text == "Now Auto chat Save System is ENABLED.") {
                ++notices;
                EXPECT_EQ(line.colour, 0xFFFFu);
            }
        EXPECT_EQ(notices, c.lines) << "switch " << c.switchOn << " admin " << c.admin;
    }
    g_session.m_isChatAutoSaveOn = 0;
    g_adminAccounts = savedAdmins;
    g_windowMgr.m_idWindows[kNewChatWnd] = nullptr;
    g_windowMgr.RemoveAllWindows();
}

TEST_F(MapEntryTest, EntryNamesTheMiniMapPictureAndTheBackground) {
    EXPECT_STREQ(m_mode->m_rswName, "field.rsw");
    EXPECT_EQ(std::string(m_mode->m_minimapBmpName),
              std::string(CodePageLiteral("유저인터페이스\\map\\", 949)) + "field.bmp");
    EXPECT_EQ(m_mode->m_bossMarkX, -1);
    EXPECT_EQ(m_mode->m_bossMarkY, -1);
    ASSERT_NE(g_renderer, nullptr);
    EXPECT_EQ(g_renderer->m_clearColor, 0u) << "a map not in the colour table";
    EXPECT_EQ(m_mode->m_loopCond, 1);
}

TEST_F(MapEntryTest, LeavingAnOutdoorMapSavesOnlyTheOutdoorCamera) {
    const float indoorLatitude = g_indoorViewLatitude, indoorDistance = g_indoorViewDistance;
    const float outdoorLatitude = g_outdoorViewLatitude, outdoorDistance = g_outdoorViewDistance;
    ASSERT_EQ(m_mode->m_isOutdoor, 1);
    m_mode->m_view->m_latitude = -33.0f;
    m_mode->m_view->m_distance = 222.0f;
    m_mode->OnExit();
    EXPECT_FLOAT_EQ(g_outdoorViewLatitude, -33.0f);
    EXPECT_FLOAT_EQ(g_outdoorViewDistance, 222.0f);
    EXPECT_FLOAT_EQ(g_indoorViewLatitude, indoorLatitude);
    EXPECT_FLOAT_EQ(g_indoorViewDistance, indoorDistance);
    EXPECT_EQ(m_mode->m_world, nullptr);
    EXPECT_EQ(m_mode->m_view, nullptr);
    g_outdoorViewLatitude = outdoorLatitude;
    g_outdoorViewDistance = outdoorDistance;
}

int g_settingsWrites = 0;
void CountSettingsWrite() {
    ++g_settingsWrites;
}

// Each write of the settings waits for the disk: leaving a map writes them once for everything it
// keeps, and not at all when nothing changed.
TEST_F(MapEntryTest, LeavingAMapWritesTheSettingsOnceAndOnlyForAChange) {
    const std::string savedKey = g_regKeyPath;
    g_regKeyPath = "Software\\Dunmere Soft\\Velmoran";
    m_mode->OnExit();
    m_mode->OnInit("field.rsw");
    ASSERT_NE(m_mode->m_world, nullptr);
    platform::RegSetBeforeRenameHook(CountSettingsWrite);
    g_settingsWrites = 0;
    m_mode->OnExit();
    EXPECT_EQ(g_settingsWrites, 0) << "nothing changed since the last exit";
    m_mode->OnInit("field.rsw");
    ASSERT_NE(m_mode->m_world, nullptr);
    // Two of the things it keeps changed: the balloons' place and a shortcut's level.
    const int level = g_session.GetShortcutLevel(0);
    m_mode->m_nameBalloonPos = m_mode->m_nameBalloonPos == 1 ? 2 : 1;
    g_session.SetShortcutLevel(level + 1, 0);
    m_mode->OnExit();
    EXPECT_EQ(g_settingsWrites, 1);
    platform::RegSetBeforeRenameHook(nullptr);
    g_session.SetShortcutLevel(level, 0);
    g_regKeyPath = savedKey;
}

TEST_F(MapEntryTest, AFailedEntryRunsNoFrameOnTheMissingWorld) {
    m_mode->OnExit();
    g_modeMgr.m_nextModeType = 1;
    m_mode->OnInit("nowhere.rsw");
    EXPECT_EQ(m_mode->m_world, nullptr);
    EXPECT_EQ(m_mode->m_view, nullptr);
    EXPECT_EQ(m_mode->m_loopCond, 0);
    EXPECT_EQ(g_modeMgr.m_nextModeType, 0) << "back to the login mode";
    EXPECT_STREQ(g_modeMgr.m_nextWorld, "login.rsw");
    m_mode->OnUpdate(); // safe without a world
    g_modeMgr.m_nextWorld[0] = '\0';
}

TEST_F(MapEntryTest, AMapThatCannotBeMadeSaysSoAndGoesBackToLogin) {
    std::vector<std::string> boxes;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    m_mode->FailMapEntry("Not enough memory to enter the map.");
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
    EXPECT_EQ(boxes, (std::vector<std::string>{"Not enough memory to enter the map."}));
    EXPECT_EQ(m_mode->m_world, nullptr);
    EXPECT_EQ(m_mode->m_loopCond, 0);
    EXPECT_STREQ(g_modeMgr.m_nextWorld, "login.rsw");
    g_modeMgr.m_nextWorld[0] = '\0';
    m_mode->OnUpdate();
    m_mode->OnExit(); // nothing left to release
}

// Ends its loop after a few frames, noting the state each frame saw; the modal box is taken
// away after the second.
class StateProbeMode : public CGameMode {
public:
    void OnUpdate() override {
        m_seen.push_back(m_state);
        if (m_seen.size() == 2)
            g_windowMgr.m_modalBox = nullptr;
        if (m_seen.size() == 3)
            m_loopCond = 0;
    }
    std::vector<int> m_seen;
};

TEST(MapEntryRun, ARequestedStateWaitsWhileAModalBoxIsOpen) {
    StateProbeMode mode;
    UIFrameWnd box;
    g_windowMgr.m_modalBox = &box;
    mode.RequestState(5);
    EXPECT_EQ(mode.Run(), 1);
    g_windowMgr.m_modalBox = nullptr;
    EXPECT_EQ(mode.m_seen, (std::vector<int>{0, 0, 5}));
}

} // namespace
