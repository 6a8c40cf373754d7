// The program's own start-up and shutdown, run in an empty folder and ended by SIGTERM.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/app_globals.h"
#include "app/mode_mgr.h"
#include "first_login_state_probe.h"
#include "platform/registry/registry.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "startup/startup_steps.h"
#include "startup/win_main.h"
#include "support/empty_folder_boxes.h"
#include "support/settings_folder.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

std::atomic<int> g_settingsWrites{0};

void CountSettingsWrite() {
    ++g_settingsWrites;
}

TEST(ClientRun, EmptyFolderStartsRunsAndStopsOnSigterm) {
    namespace fs = std::filesystem;
    fs::path old = fs::current_path();
    TempFolder runFolder;
    const fs::path dir = runFolder.Path();
    ASSERT_FALSE(dir.empty());
    fs::current_path(dir);
    SettingsFolder settings;
    TempFolder crashFolder;
    ::setenv("GC_CRASH_DIR", crashFolder.Path().c_str(), 1);

    // Without data the script functions the data load and the options ask for are missing
    // (each reported once), and so are the map rules (before them), the town information, the
    // guild flag model and the common sprites.
    std::vector<std::string> expected = {kMapRulesBox,
                                         "ResetTheHotKey|attempt to call a nil value\n",
                                         "ReqAccName|attempt to call a nil value\n",
                                         "ReqJobName|attempt to call a nil value\n",
                                         "SetCmdOnOffList|attempt to call a nil value\n",
                                         "l_GetOptionValue|attempt to call a nil value\n"};
    for (const std::string& box : EmptyFolderBoxes(false, false))
        expected.push_back(box);
    std::vector<std::string> boxes;
    // The signal comes once the login mode has shown the last of them: it runs by then.
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.caption + "|" + r.text);
        if (boxes.size() == expected.size()) {
            g_settingsWrites = 0;
            platform::RegSetBeforeRenameHook(CountSettingsWrite);
            kill(getpid(), SIGTERM);
        }
        return IDOK;
    });
    platform::InstallCloseSignals();

    std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
    ProbeFirstLoginState();
    int code = WinMain(*steps, "");
    platform::RegSetBeforeRenameHook(nullptr);
    platform::RemoveCloseSignals();
    platform::SetMessageBoxHandler(nullptr);

    EXPECT_EQ(code, 0);
    // Everything the exit stores reaches the settings file in one write.
    EXPECT_EQ(g_settingsWrites, 1);
    EXPECT_TRUE(fs::is_directory(dir / "Replay"));
    EXPECT_EQ(g_isQuitting, 1);
    EXPECT_EQ(g_hMainWnd, nullptr);
    EXPECT_EQ(g_firstLoginState, 0);
    g_modeMgr.SetModeFactory(nullptr);
    // The options' script fails at shutdown too, but a quit on a signal opens no box.
    EXPECT_EQ(boxes, expected);

    EXPECT_TRUE(fs::exists(settings.File("settings.txt")));
    ::unsetenv("GC_CRASH_DIR");
    fs::current_path(old);
}

// The login mode with a box of the window manager open from its first frame on.
std::atomic<bool> g_boxOpen{false};
int g_boxAnswer = 0;

class BoxOpenLoginMode : public CLoginMode {
public:
    void OnUpdate() override {
        CLoginMode::OnUpdate();
        if (m_opened)
            return;
        m_opened = true;
        g_boxOpen = true;
        g_boxAnswer = g_windowMgr.ErrorMsg("Still there?", 2, 0, 0, 0, "");
    }
    bool m_opened = false;
};

TEST(ClientRun, SigtermWhileABoxIsOpenEndsWithoutShowingAnother) {
    namespace fs = std::filesystem;
    fs::path old = fs::current_path();
    TempFolder dir, crashFolder;
    fs::current_path(dir.Path());
    SettingsFolder settings;
    ::setenv("GC_CRASH_DIR", crashFolder.Path().c_str(), 1);

    std::atomic<bool> signalled{false};
    std::vector<std::string> boxesAfterSignal;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        if (signalled)
            boxesAfterSignal.push_back(r.caption + "|" + r.text);
        return IDOK;
    });
    g_boxOpen = false;
    g_isQuitting = 0;
    g_modeMgr.m_running = 1;
    g_modeMgr.SetModeFactory([](int type) -> std::unique_ptr<CMode> {
        if (type == 0)
            return std::make_unique<BoxOpenLoginMode>();
        return nullptr;
    });
    platform::InstallCloseSignals();
    std::thread killer([&] {
        for (int i = 0; i < 1000 && !g_boxOpen; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        signalled = true;
        kill(getpid(), SIGTERM);
    });

    std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
    const auto start = std::chrono::steady_clock::now();
    int code = WinMain(*steps, "");
    const auto took = std::chrono::steady_clock::now() - start;
    killer.join();
    platform::RemoveCloseSignals();
    platform::SetMessageBoxHandler(nullptr);
    g_modeMgr.SetModeFactory(nullptr);

    EXPECT_TRUE(g_boxOpen);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(g_boxAnswer, 138); // the box gave way to the quit
    EXPECT_EQ(boxesAfterSignal, std::vector<std::string>{});
    EXPECT_LT(took, std::chrono::seconds(20));
    ::unsetenv("GC_CRASH_DIR");
    fs::current_path(old);
}

} // namespace
