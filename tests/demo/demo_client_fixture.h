#pragma once
// The whole client as the run command starts it in the demo folder: the demo server on a free
// port with a launcher token, the demo's data written beside it and made the working folder,
// crash reports and the settings kept in folders of the test's own, and every system box noted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/mode_mgr.h"
#include "demo_folder.h"
#include "demo_server.h"
#include "login/login_mode.h"
#include "platform/win32_defs.h"
#include "platform/window/message_box.h"
#include "support/login_road_driver.h"
#include "support/settings_folder.h"
#include "support/temp_folder.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/ui_message_box.h"

// After a login screen's frame: a box that is open is noted when it opens and answered with Enter
// as the player would; true when one was.
inline bool AnswerLoginBox(UIMessageBox*& lastBox, std::vector<std::string>& shown) {
    auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox);
    if (!box)
        return false;
    if (box != lastBox)
        shown.push_back(box->m_shownText);
    lastBox = box;
    g_windowMgr.ProcessKeyboard(VK_RETURN, 0x1C0001, 1);
    return true;
}

// The road driver's step after a login screen's frame; the client quits when the road is stuck.
inline void DriveLoginRoad(LoginRoadDriver* driver) {
    if (driver && !driver->AfterFrame() && !driver->Finished())
        g_modeMgr.Quit();
}

// The real login mode, driven along the road after each frame; a box that opens is noted in
// shown and closed.
template <LoginRoadDriver*& driver, std::vector<std::string>& shown>
class RoadLoginMode : public CLoginMode {
public:
    void OnUpdate() override {
        CLoginMode::OnUpdate();
        if (AnswerLoginBox(m_lastBox, shown))
            return;
        DriveLoginRoad(driver);
    }

private:
    UIMessageBox* m_lastBox = nullptr;
};

class DemoClientTest : public ::testing::Test {
protected:
    explicit DemoClientTest(const char* token) : m_token(token) {}

    void SetUp() override {
        m_old = std::filesystem::current_path();
        m_settings.folder = m_folder.Path();
        m_settings.accountPort = 0;
        m_settings.token = m_token;
        m_server = std::make_unique<DemoServer>(m_settings);
        ASSERT_TRUE(m_server->Start());
        std::string error;
        ASSERT_TRUE(WriteDemoFolder(m_folder.Path(), m_server->AccountPort(), &error)) << error;
        std::filesystem::current_path(m_folder.Path());
        ::setenv("GC_CRASH_DIR", m_crash.Path().c_str(), 1);
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_systemBoxes.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
    }
    void TearDown() override {
        g_modeMgr.SetModeFactory(nullptr);
        platform::SetMessageBoxHandler(nullptr);
        ::unsetenv("GC_CRASH_DIR");
        std::filesystem::current_path(m_old);
        if (m_server)
            m_server->Stop();
    }
    // The modes the client runs: the test's login mode and game mode in place of the program's.
    template <class LoginMode, class GameMode> static void UseModes() {
        g_modeMgr.SetModeFactory([](int type) -> std::unique_ptr<CMode> {
            if (type == 0)
                return std::make_unique<LoginMode>();
            if (type == 1)
                return std::make_unique<GameMode>();
            return nullptr;
        });
    }
    // The launcher's command line: the token and the demo's account.
    std::string LauncherCommandLine() const {
        return std::string("-t:") + m_token + " " + kDemoAccountName;
    }

    const char* m_token;
    std::filesystem::path m_old;
    TempFolder m_folder;
    SettingsFolder m_config;
    TempFolder m_crash;
    DemoServerSettings m_settings;
    std::unique_ptr<DemoServer> m_server;
    std::vector<std::string> m_systemBoxes;
};
