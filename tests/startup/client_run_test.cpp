// The program's own start-up and shutdown, run in an empty folder and ended by SIGTERM.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/app_globals.h"
#include "app/mode_mgr.h"
#include "first_login_state_probe.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "startup/startup_steps.h"
#include "startup/win_main.h"
#include "support/empty_folder_boxes.h"
#include "support/settings_folder.h"

namespace {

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

    std::vector<std::string> boxes;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        boxes.push_back(r.caption + "|" + r.text);
        return IDOK;
    });
    platform::InstallCloseSignals();
    std::thread killer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        kill(getpid(), SIGTERM);
    });

    std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
    ProbeFirstLoginState();
    int code = WinMain(*steps, "");
    killer.join();
    platform::RemoveCloseSignals();
    platform::SetMessageBoxHandler(nullptr);

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(fs::is_directory(dir / "Replay"));
    EXPECT_EQ(g_isQuitting, 1);
    EXPECT_EQ(g_hMainWnd, nullptr);
    EXPECT_EQ(g_firstLoginState, 0);
    g_modeMgr.SetModeFactory(nullptr);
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
    expected.push_back("SaveToFileCmdOnOffValueEx|attempt to call a nil value\n");
    EXPECT_EQ(boxes, expected);

    EXPECT_TRUE(fs::exists(settings.File("settings.txt")));
    ::unsetenv("GC_CRASH_DIR");
    fs::current_path(old);
}

} // namespace
