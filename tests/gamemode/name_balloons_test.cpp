// Where the name balloons stand next to their actors, which kind each placement makes, and the
// placement and install-folder settings.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "actors/game_actor.h"
#include "app/app_globals.h"
#include "app/client_info.h"
#include "gamemode/game_mode.h"
#include "platform/registry/registry.h"
#include "support/settings_folder.h"
#include "ui/controls/name_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

using platform::RegHive;

// Checks name balloons from the pure corner arithmetic up to the balloons and settings a game mode
// handles. The first test needs no fixture, because it passes the screen size and anchor in
// directly. The others share a fixture that points the global key path at this key and puts the
// key path and the base folder back afterwards. The placement mode held by the game mode links
// them: it selects the corner, decides the kind of balloon created, and is what gets saved and
// loaded.
const char kClientKey[] = "Software\\Dunmere Soft\\Velmoran";

TEST(NameBalloonPlacement, CornersOnAnEightHundredBySixHundredScreen) {
    struct Case {
        int mode;
        int bw, bh;
        float scale;
        int ax, ay;
        int wantX, wantY;
    };
    // The anchor is the actor's screen point and the result is the balloon's top left corner. In
    // the first row x is 400 - 60 / 2 = 370 and y is 300 + 25 = 325. The edge rows are clamped: x
    // stays within -3 and 800 + 3 - 60 = 743, y within -3 and 600 + 3 - 20 = 583.
    const Case cases[] = {
        {0, 60, 20, 1.0f, 400, 300, 370, 325}, // below
        {1, 60, 20, 1.0f, 400, 300, 370, 175}, // above: 600 * -100 / 480 = -125
        {2, 60, 20, 1.0f, 400, 300, 333, 259}, // left: -37 - 30, -31 - 10
        {3, 60, 20, 1.0f, 400, 300, 407, 259}, // right: 37 - 30
        {3, 60, 21, 1.0f, 400, 300, 407, 259}, // half of 21 is 10
        {0, 60, 20, 2.0f, 400, 300, 370, 350}, // the scale widens the gap
        {3, 60, 20, 0.5f, 400, 300, 389, 275}, // 18.5 - 30 and -15.5 - 10, truncated
        {7, 60, 20, 1.0f, 400, 300, 370, 325}, // outside 0..3: below
        {-1, 60, 20, 1.0f, 400, 300, 370, 325},
        // Edges: never more than 3 pixels off the screen.
        {0, 60, 20, 1.0f, 790, 300, 743, 325},
        {0, 60, 20, 1.0f, 0, 300, -3, 325},
        {0, 60, 20, 1.0f, 400, 590, 370, 583},
        {1, 60, 20, 1.0f, 400, 10, 370, -3},
        {3, 60, 20, 1.0f, 799, 0, 743, -3},
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        CGameMode::NameBalloonCorner(c.mode, 800, 600, c.bw, c.bh, c.scale, c.ax, c.ay, x, y);
        EXPECT_EQ(x, c.wantX) << c.mode << " at " << c.ax << "," << c.ay;
        EXPECT_EQ(y, c.wantY) << c.mode << " at " << c.ax << "," << c.ay;
    }
}

class NameBalloonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedKey = g_regKeyPath;
        g_regKeyPath = kClientKey;
        // The whole buffer is copied, not just the text up to its first zero, so TearDown restores
        // it byte for byte.
        std::memcpy(m_savedBase, g_baseDir, sizeof g_baseDir);
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_regKeyPath = m_savedKey;
        std::memcpy(g_baseDir, m_savedBase, sizeof g_baseDir);
    }
    // Declared before the game mode, so it is destroyed after it.
    SettingsFolder m_folder;
    std::string m_savedKey;
    char m_savedBase[sizeof g_baseDir];
    CGameMode m_mode;
};

TEST_F(NameBalloonsTest, AMonsterHasItsNameBelowItWhateverTheMode) {
    int w = 0, h = 0;
    // The screen size is asked for rather than assumed, because PlaceNameBalloon takes none; the
    // expected corners must come from the same size.
    CGameMode::GetScreenSize(w, h);
    UINameBalloonText balloon;
    balloon.Create(4, 2);
    CGameActor actor;
    actor.m_screenX = w / 2;
    actor.m_screenY = h / 2;
    actor.m_screenScale = 1.0f;
    int belowX = 0, belowY = 0, leftX = 0, leftY = 0;
    CGameMode::NameBalloonCorner(0, w, h, 4, 2, 1.0f, w / 2, h / 2, belowX, belowY);
    CGameMode::NameBalloonCorner(2, w, h, 4, 2, 1.0f, w / 2, h / 2, leftX, leftY);
    // If both placements gave the same height, the checks below could not tell which one was used.
    ASSERT_NE(belowY, leftY);
    m_mode.m_nameBalloonPos = 2;
    // For an actor that is not a player character, mode 2 is ignored and the balloon goes below.
    // Setting the flag to 1 makes the same call honour the mode.
    actor.m_isPc = 0;
    m_mode.PlaceNameBalloon(&balloon, &actor);
    EXPECT_EQ(balloon.m_x, belowX);
    EXPECT_EQ(balloon.m_y, belowY);
    actor.m_isPc = 1;
    m_mode.PlaceNameBalloon(&balloon, &actor);
    EXPECT_EQ(balloon.m_x, leftX);
    EXPECT_EQ(balloon.m_y, leftY);
}

TEST_F(NameBalloonsTest, TheSidePlacementsMakeVerticalBalloons) {
    struct Case {
        int mode;
        bool vertical;
    };
    for (const Case c :
         {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}, Case{9, false}}) {
        m_mode.m_nameBalloonPos = c.mode;
        UINameBalloonText* slot = nullptr;
        // The slot is passed by reference and filled only when it is null. The new balloon is also
        // registered with the window manager, and TearDown clears it from there.
        m_mode.CreateNameBalloon(slot);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(dynamic_cast<UIVerticalNameBalloonText*>(slot) != nullptr, c.vertical) << c.mode;
        EXPECT_EQ(slot->m_w, 8);
        EXPECT_EQ(slot->m_h, 8);
        EXPECT_TRUE(g_windowMgr.HasWindow(slot));
        // A slot that holds one keeps it.
        UINameBalloonText* kept = slot;
        // Switches to a mode that would make the other kind, so a replaced balloon could not pass
        // for the kept one.
        m_mode.m_nameBalloonPos = c.vertical ? 0 : 2;
        m_mode.CreateNameBalloon(slot);
        EXPECT_EQ(slot, kept);
    }
}

TEST_F(NameBalloonsTest, ThePlacementModeIsKeptButTheSidesAreNotReadBack) {
    const std::string key = std::string(kClientKey) + "\\NameBaloon";
    // Nothing stored: the mode stays as the reset left it.
    m_mode.m_nameBalloonPos = 1;
    m_mode.LoadNameBalloonPos();
    EXPECT_EQ(m_mode.m_nameBalloonPos, 1);
    m_mode.SaveNameBalloonPos();
    uint32_t stored = 0;
    ASSERT_TRUE(platform::RegQueryDword(RegHive::LocalMachine, key, "POS", stored));
    EXPECT_EQ(stored, 1u);
    // Moves the mode away from the stored 1, so that reading 1 afterwards can only come from the
    // settings.
    m_mode.m_nameBalloonPos = 0;
    m_mode.LoadNameBalloonPos();
    EXPECT_EQ(m_mode.m_nameBalloonPos, 1);
    // The values are written straight to the settings, bypassing SaveNameBalloonPos. Both side
    // modes and the out-of-range 77 load as 0.
    for (uint32_t side : {2u, 3u, 77u}) {
        ASSERT_TRUE(platform::RegSetDword(RegHive::LocalMachine, key, "POS", side));
        // Starting from 1 shows that loading actively resets the mode to 0, unlike the case with
        // nothing stored, which leaves it alone.
        m_mode.m_nameBalloonPos = 1;
        m_mode.LoadNameBalloonPos();
        EXPECT_EQ(m_mode.m_nameBalloonPos, 0) << side;
    }
}

TEST_F(NameBalloonsTest, TheInstallFolderIsWrittenUnderTheClientKey) {
    std::snprintf(g_baseDir, sizeof g_baseDir, "/opt/velmoran/");
    m_mode.SaveInstallPath();
    std::string path;
    ASSERT_TRUE(platform::RegQueryString(RegHive::LocalMachine, kClientKey, "VELPATH", path, 256));
    EXPECT_EQ(path, "/opt/velmoran/");
    // Without a client key nothing is written anywhere.
    g_regKeyPath.clear();
    // A different folder makes a stray write visible: the value under the client key must still be
    // the first one.
    std::snprintf(g_baseDir, sizeof g_baseDir, "/elsewhere/");
    m_mode.SaveInstallPath();
    ASSERT_TRUE(platform::RegQueryString(RegHive::LocalMachine, kClientKey, "VELPATH", path, 256));
    EXPECT_EQ(path, "/opt/velmoran/");
}

} // namespace
