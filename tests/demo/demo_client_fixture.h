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
#include "platform/win32_defs.h"
#include "platform/window/message_box.h"
#include "support/settings_folder.h"
#include "support/temp_folder.h"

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
