#pragma once
// A test fixture that enters the fixture map with a real game mode on the offscreen device, for
// tests of what the mode's world step and camera pass do. A test adds its own set-up before the
// map is entered (BeforeEntry) and its own tear-down after the mode is gone (AfterExit).

#include <gtest/gtest.h>

#include <iterator>
#include <memory>

#include "app/mode_mgr.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "gamemode/game_mode.h"
#include "platform/window/message_box.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "support/world_fixture.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/model_loader.h"
#include "world/world.h"

class FixtureMapModeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }
    void SetUp() override {
        if (!StartTestDevice(DeviceSetup()))
            GTEST_SKIP() << "no OpenGL context";
        m_folder = std::make_unique<TempDataFolder>();
        InstallSubsystemSeams();
        RegisterMapFixtureResources();
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
        SetModelLoaderStarter([](CWorld*) { return true; });
        WriteMapFixture(m_folder->root, m_map);
        BeforeEntry();
        g_fileMgr.ForgetDiskListings();
        g_session.SetMapPosition(2, 2, 0);
        m_mode = MakeMode();
        // The entry opens the basic panel, which brings back the windows open at the last exit
        // (the records other tests left), the chat window and the hidden count prompt. These
        // tests look at the world and the mode under only the windows they make themselves.
        bool before[std::size(kEntryWindows)] = {};
        for (size_t i = 0; i < std::size(kEntryWindows); ++i)
            before[i] = g_windowMgr.GetWindow(kEntryWindows[i]) != nullptr;
        g_modeMgr.m_curMode = m_mode.get();
        g_modeMgr.m_curModeType = 1;
        m_mode->OnInit((m_map.name + ".rsw").c_str());
        ASSERT_NE(m_mode->m_world->m_ground, nullptr);
        for (size_t i = 0; i < std::size(kEntryWindows) && !KeepsEntryWindows(); ++i)
            if (!before[i])
                g_windowMgr.DeleteWindow(kEntryWindows[i]);
    }
    static constexpr int kEntryWindows[] = {kBasicInfoWnd,    kButtonsOfBasicWnd, kItemDropCntWnd,
                                            kItemWnd,         kEquipWnd,          kOptionWnd,
                                            kNewSkillListWnd, kNewQuestWnd,       kMinimapZoomWnd,
                                            kMessengerTabWnd, kNewChatWnd};
    void TearDown() override {
        if (!m_folder)
            return;
        m_mode.reset();
        g_modeMgr.m_curMode = nullptr;
        g_modeMgr.m_curModeType = 0;
        AfterExit();
        RemoveSubsystemSeams();
        platform::SetMessageBoxHandler(nullptr);
        SetModelLoaderStarter(nullptr);
        GetResMgr().UnloadAll();
        g_textureCache.Clear();
        m_folder.reset();
    }
    virtual void BeforeEntry() {}
    // A test that draws windows over the map asks for a screen they fit on.
    virtual TestDeviceSetup DeviceSetup() const { return TestDeviceSetup{}; }
    // A test of the windows the player meets keeps those the entry opens.
    virtual bool KeepsEntryWindows() const { return false; }
    // A test may run a mode of its own kind that notes what it is asked.
    virtual std::unique_ptr<CGameMode> MakeMode() { return std::make_unique<CGameMode>(); }
    virtual void AfterExit() {}

    MapFixture m_map;
    std::unique_ptr<TempDataFolder> m_folder;
    std::unique_ptr<CGameMode> m_mode;
};
