// The whole demo as "sh tools/dev.sh run" starts it, in one process: the demo folder, the demo
// server and the client's own start-up in that folder, driven by synthetic input from the
// account-server choice to the zone hand-over.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/app_globals.h"
#include "app/mode_mgr.h"
#include "demo_folder.h"
#include "demo_server.h"
#include "gamemode/game_mode.h"
#include "login/login_mode.h"
#include "platform/win32_defs.h"
#include "platform/window/message_box.h"
#include "startup/startup_steps.h"
#include "startup/win_main.h"
#include "support/login_road_driver.h"
#include "support/settings_folder.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/ui_message_box.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

LoginRoadDriver* g_driver = nullptr;
std::vector<std::string> g_shownBoxes;
std::string g_gameWorld;
int g_gameFrames = 0;
bool g_mapLoaded = false;

// The real login mode, with the player after each frame; a box that opens is noted and closed.
class DrivenLoginMode : public CLoginMode {
public:
    void OnUpdate() override {
        CLoginMode::OnUpdate();
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox)) {
            if (box != m_lastBox)
                g_shownBoxes.push_back(box->m_shownText);
            m_lastBox = box;
            g_windowMgr.ProcessKeyboard(VK_RETURN, 0x1C0001, 1);
            return;
        }
        if (!g_driver->AfterFrame() && !g_driver->Finished())
            g_modeMgr.Quit();
    }
    UIMessageBox* m_lastBox = nullptr;
};

// The game mode as it starts on the hand-over, for a few frames.
class ProbedGameMode : public CGameMode {
public:
    void OnInit(const char* world) override {
        g_gameWorld = world;
        CGameMode::OnInit(world);
    }
    void OnUpdate() override {
        CGameMode::OnUpdate();
        g_mapLoaded = m_world && m_world->m_ground && m_world->m_attr;
        if (++g_gameFrames >= 3)
            g_modeMgr.Quit();
    }
};

class DemoRun : public ::testing::Test {
protected:
    void SetUp() override {
        m_old = fs::current_path();
        m_settings.folder = m_folder.Path();
        m_settings.accountPort = 0;
        m_server = std::make_unique<DemoServer>(m_settings);
        ASSERT_TRUE(m_server->Start());
        std::string error;
        ASSERT_TRUE(WriteDemoFolder(m_folder.Path(), m_server->AccountPort(), &error)) << error;
        fs::current_path(m_folder.Path());
        ::setenv("GC_CRASH_DIR", m_crash.Path().c_str(), 1);
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_systemBoxes.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
        g_shownBoxes.clear();
        g_gameWorld.clear();
        g_gameFrames = 0;
        g_mapLoaded = false;
        g_modeMgr.SetModeFactory([](int type) -> std::unique_ptr<CMode> {
            if (type == 0)
                return std::make_unique<DrivenLoginMode>();
            if (type == 1)
                return std::make_unique<ProbedGameMode>();
            return nullptr;
        });
    }
    void TearDown() override {
        g_driver = nullptr;
        g_modeMgr.SetModeFactory(nullptr);
        platform::SetMessageBoxHandler(nullptr);
        ::unsetenv("GC_CRASH_DIR");
        fs::current_path(m_old);
        m_server->Stop();
    }
    int RunClient(LoginRoadDriver& driver) {
        g_driver = &driver;
        std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
        return WinMain(*steps, "");
    }

    fs::path m_old;
    TempFolder m_folder;
    SettingsFolder m_config;
    TempFolder m_crash;
    DemoServerSettings m_settings;
    std::unique_ptr<DemoServer> m_server;
    std::vector<std::string> m_systemBoxes;
};

TEST_F(DemoRun, ThePrintedAccountMakesACharacterAndReachesTheZoneHandOver) {
    LoginRoadDriver driver;
    driver.ChooseFromList("account server choice", 2);
    driver.LogIn(kDemoAccountName, kDemoPassword);
    driver.ChooseFromList("server list", 6);
    driver.MakeCharacter("Walker");
    driver.PlayCharacter(1);

    EXPECT_EQ(RunClient(driver), 0);
    EXPECT_TRUE(driver.Finished()) << "stopped at " << driver.Waiting();
    EXPECT_TRUE(m_systemBoxes.empty()) << ::testing::PrintToString(m_systemBoxes);
    EXPECT_TRUE(g_shownBoxes.empty()) << ::testing::PrintToString(g_shownBoxes);
    EXPECT_EQ(g_gameWorld, "login.rsw");
    EXPECT_EQ(g_gameFrames, 3);
    EXPECT_TRUE(g_mapLoaded); // the demo's map with its ground and altitude grid
    EXPECT_EQ(m_server->ZoneEntries(), 1);
    ASSERT_EQ(driver.Shots().size(), 6u);
    for (const LoginRoadDriver::Shot& shot : driver.Shots())
        EXPECT_GT(shot.colours, 1) << shot.screen;

    // The character is in the file and a second server start lists it.
    m_server->Stop();
    DemoServer again(m_settings);
    ASSERT_TRUE(again.Start());
    const std::vector<DemoCharacter> list = again.Characters();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Walker");
    EXPECT_EQ(list[0].slot, 0);
    EXPECT_NE(ReadTextFile(m_folder.File(kDemoCharactersFile)).find(" Walker\n"),
              std::string::npos);
}

} // namespace
