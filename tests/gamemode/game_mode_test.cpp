// The client's mode manager runs the game mode on a fixture map: the map is entered, stepped,
// drawn and left again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/mouse_pointer.h"
#include "actors/player.h"
#include "app/app_globals.h"
#include "app/frame_timer.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "files/altitude.h"
#include "files/bitmap_res.h"
#include "files/ground.h"
#include "files/model.h"
#include "files/res_mgr.h"
#include "files/world.h"
#include "gamemode/game_mode.h"
#include "gamemode/map_tables.h"
#include "platform/window/message_box.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "render/world/actor_pick_node.h"
#include "render/world/ground.h"
#include "render/world/light_fade.h"
#include "render/world/path_finder.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/fake_clock.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "support/world_fixture.h"
#include "world/model_loader.h"
#include "world/view.h"
#include "world/weather_effects.h"
#include "world/world.h"

namespace {

// Runs whole modes through the mode manager and checks them from outside. By the time Run returns
// the mode and its world are gone, so ProbeGameMode copies what it sees into g_seen after each
// update, and the tests read it there. LoginProbeMode does the same for the login screen through a
// string the test owns. Both probes clear the manager's running flag, without which Run would not
// come back. The last two tests run no mode loop: they send messages to a bare mode and look up
// background colours.
struct Seen {
    bool ground = false;
    bool player = false;
    bool marker = false;
    bool finder = false;
    bool weatherOnPlayer = false;
    float lightResult[3] = {0, 0, 0};
    int frames = 0;
    int placed = 0;
    // Starts at 1 because 0 is what the colour lookup gives for a name it does not know; a run
    // without frames can then be told from a map without a colour.
    uint32_t background = 1;
};
Seen g_seen;

// Ends itself after a few frames, noting what the map looked like. The real clock runs: the
// mode's closing fade waits for it.
class ProbeGameMode : public CGameMode {
public:
    void OnUpdate() override {
        // The real update goes first, so the notes describe the map after the frame's step and
        // drawing.
        CGameMode::OnUpdate();
        g_seen.ground = m_world && m_world->m_ground;
        g_seen.player = m_world && m_world->m_player;
        // The marker counts only if the mode has one and the world's object list holds that same
        // pointer.
        g_seen.marker =
            m_mousePointer && m_world &&
            std::find(m_world->m_objects.begin(), m_world->m_objects.end(),
                      static_cast<CGameObject*>(m_mousePointer)) != m_world->m_objects.end();
        // Without a world this holds only if the path finder has no attributes either, so a
        // pointer left from an earlier map would show.
        g_seen.finder = g_pathFinder.GetAttr() == (m_world ? m_world->m_attr : nullptr);
        CAbleToMakeEffect* player = m_world ? m_world->m_player : nullptr;
        g_seen.weatherOnPlayer = player && DefaultWeatherEffects().Player() == player;
        std::copy(g_lightFade.m_result, g_lightFade.m_result + 3, g_seen.lightResult);
        g_seen.placed = m_world ? m_world->m_placedModels : 0;
        g_seen.background = m_backgroundColour;
        // The third frame is the last. The mode's own loop and the manager's loop have separate
        // flags, and both are cleared so that neither goes on.
        if (++g_seen.frames == 3) {
            m_loopCond = 0;
            g_modeMgr.m_running = 0;
        }
    }
};

class GameModeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        StartTestDevice();
        m_folder = std::make_unique<TempDataFolder>();
        InstallSubsystemSeams();
        RegisterMapFixtureResources();
        // A box is answered with OK at once, so a loading error cannot hold up the run waiting for
        // a user.
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
        g_seen = Seen{};
        g_frameTimer.SetRate(60);
    }
    void TearDown() override {
        RemoveSubsystemSeams();
        platform::SetMessageBoxHandler(nullptr);
        // The login test's factory captures that test's locals by reference. They are gone by now,
        // so the factory must not stay installed.
        g_modeMgr.SetModeFactory(nullptr);
        // Both probes leave this at 0, and the manager is shared by all the tests.
        g_modeMgr.m_running = 1;
        // Resources are unloaded while the folder they were read from still exists.
        GetResMgr().UnloadAll();
        m_folder.reset();
    }
    std::unique_ptr<TempDataFolder> m_folder;
};

TEST_F(GameModeTest, TheModeManagerRunsAMapAndLeavesIt) {
    MapFixture map;
    map.name = "ecl_fild01";
    map.altitudeFile = "ecl_fild01.gat";
    map.groundFile = "ecl_fild01.gnd";
    map.models = {{0, 0, 0}, {2.5f, 0, 400}};
    map.diffuse = {0.5f, 0.5f, 0.5f};
    map.ambient = {0.5f, 0.5f, 0.5f};
    WriteMapFixture(m_folder->root, map);
    // The map's files have only just been written, so a listing made earlier would not name them.
    g_fileMgr.ForgetDiskListings();
    g_session.SetMapPosition(4, 4, 0);
    // Only type 1 is served, as this run should end without asking for any other mode.
    g_modeMgr.SetModeFactory([](int type) -> std::unique_ptr<CMode> {
        if (type == 1)
            return std::make_unique<ProbeGameMode>();
        return nullptr;
    });
    g_modeMgr.m_running = 1;
    g_modeMgr.Run(1, "ecl_fild01.rsw");
    EXPECT_EQ(g_seen.frames, 3);
    EXPECT_TRUE(g_seen.ground);
    EXPECT_TRUE(g_seen.player);
    EXPECT_TRUE(g_seen.marker); // the ground marker is made at map entry and lives in the world
    EXPECT_TRUE(g_seen.finder);
    // Weather of the map starts on the world's player.
    EXPECT_TRUE(g_seen.weatherOnPlayer);
    // Each drawn frame fades the map's light: ambient 0.5 over diffuse 0.5 gives 0.75.
    for (float c : g_seen.lightResult)
        EXPECT_FLOAT_EQ(c, 0.75f);
    EXPECT_EQ(g_seen.background, 0xFF061523u);
    // The mode is gone: nothing of the map is left behind.
    EXPECT_EQ(g_pathFinder.GetAttr(), nullptr);
    // A thread that is not joinable has been joined or was never started, so no loader is still at
    // work on the map.
    EXPECT_FALSE(g_modelLoaderThread.joinable());
    EXPECT_EQ(g_actorPicker.m_children[0], nullptr);
}

// Stands for the login mode: notes the world it was started on and ends the run.
class LoginProbeMode : public CMode {
public:
    explicit LoginProbeMode(std::string& world) : m_world(world) {}
    // There is no loop here; clearing the flag in OnInit is what ends the manager's run.
    int Run() override { return 1; }
    void OnInit(const char* world) override {
        m_world = world;
        g_modeMgr.m_running = 0;
    }
    void OnExit() override {}
    void OnChangeState(int) override {}
    void OnUpdate() override {}
    // A reference to the test's own string, since the mode is destroyed before the test reads the
    // name.
    std::string& m_world;
};

TEST_F(GameModeTest, AMapThatDoesNotLoadGoesBackToTheLoginScreen) {
    std::vector<std::string> boxes;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return IDOK;
    });
    std::string loginWorld;
    int gameModes = 0;
    g_modeMgr.SetModeFactory([&](int type) -> std::unique_ptr<CMode> {
        if (type == 1) {
            // Counting shows that the failed map is tried once and not again.
            ++gameModes;
            return std::make_unique<ProbeGameMode>();
        }
        return std::make_unique<LoginProbeMode>(loginWorld);
    });
    g_modeMgr.m_running = 1;
    // Nothing was written to the data folder in this test, so there is no such map to load.
    g_modeMgr.Run(1, "ab");
    EXPECT_EQ(gameModes, 1);
    EXPECT_EQ(g_seen.frames, 0) << "no frame runs on a map that is not there";
    EXPECT_EQ(loginWorld, "login.rsw");
    EXPECT_FALSE(boxes.empty()) << "the loader says why";
}

TEST(GameModeMessages, WorldNameAndShakes) {
    CGameMode mode;
    std::strcpy(mode.m_rswName, "prt_fild08.rsw");
    // The message returns the name's address as an integer, hence the cast back to a string.
    EXPECT_STREQ(reinterpret_cast<const char*>(mode.SendMsg(MM_GET_RSW_NAME, 0, 0, 0, 0)),
                 "prt_fild08.rsw");
    // The view is made by hand because this mode never enters a map.
    mode.m_view = std::make_unique<CView>();
    FakeClock clock(0);
    // With all four arguments zero the shake falls back on the default length and strength.
    mode.SendMsg(MM_SHAKE_VIEW, 0, 0, 0, 0);
    EXPECT_EQ(mode.m_view->m_shakeDuration, CView::kDefaultShakeMs);
    EXPECT_FLOAT_EQ(mode.m_view->m_shakeAmplitude[1], 0.24f);
}

TEST(MapBackground, ColourMatchesItsMapNameExactly) {
    EXPECT_EQ(MapBackgroundColour("yuno.rsw"), 0xFF99CCFFu);
    // The same name in capitals finds no entry and gives 0.
    EXPECT_EQ(MapBackgroundColour("YUNO.rsw"), 0u);
}

} // namespace
