// The program's own start-up and shutdown, run in an empty folder and ended by SIGTERM.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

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

// A start in an empty folder whose saved option file is given: the login mode raises SIGTERM
// once it starts, and the boxes are kept as caption|text.
struct SavedOptionsStart {
    int code = -1;
    bool loginStarted = false;
    std::chrono::milliseconds tookToLogin{-1};
    std::vector<std::string> boxes;
};

std::chrono::steady_clock::time_point g_startedAt;
std::chrono::milliseconds g_tookToLogin{-1};

class SignallingLoginMode : public CLoginMode {
public:
    void OnInit(const char* world) override {
        g_tookToLogin = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - g_startedAt);
        CLoginMode::OnInit(world);
        kill(getpid(), SIGTERM);
    }
};

// signalInBox: the box of that text raises SIGTERM while the option file runs.
SavedOptionsStart StartWithOptionsIn(const std::string& dir, const char* signalInBox) {
    namespace fs = std::filesystem;
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    SettingsFolder settings;
    TempFolder crashFolder;
    ::setenv("GC_CRASH_DIR", crashFolder.Path().c_str(), 1);
    SavedOptionsStart run;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        run.boxes.push_back(r.caption + "|" + r.text);
        if (signalInBox && r.text == signalInBox)
            kill(getpid(), SIGTERM);
        return IDOK;
    });
    g_tookToLogin = std::chrono::milliseconds(-1);
    g_isQuitting = 0;
    g_modeMgr.m_running = 1;
    g_modeMgr.SetModeFactory([](int type) -> std::unique_ptr<CMode> {
        if (type == 0)
            return std::make_unique<SignallingLoginMode>();
        return nullptr;
    });
    platform::InstallCloseSignals();
    std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
    g_startedAt = std::chrono::steady_clock::now();
    run.code = WinMain(*steps, "");
    platform::RemoveCloseSignals();
    platform::SetMessageBoxHandler(nullptr);
    g_modeMgr.SetModeFactory(nullptr);
    run.tookToLogin = g_tookToLogin;
    run.loginStarted = g_tookToLogin.count() >= 0;
    ::unsetenv("GC_CRASH_DIR");
    fs::current_path(old);
    return run;
}

std::vector<std::string> BoxesOf(const std::vector<std::string>& boxes,
                                 const std::string& caption) {
    std::vector<std::string> found;
    for (const std::string& box : boxes)
        if (box.rfind(caption + "|", 0) == 0)
            found.push_back(box);
    return found;
}

// A saved option file that loops over string calls, each of them allowed: the start goes on
// within seconds, with the file kept aside, and the next start runs without it.
TEST(ClientRun, ALoopingOptionFileIsKeptAsideAndTheStartGoesOn) {
    TempFolder dir;
    const std::string file =
        "local t = {} for i = 1, 1e9 do t[#t % 8 + 1] = string.rep('x', 1e7) end\n";
    std::filesystem::create_directories(dir.File("SaveData"));
    ASSERT_TRUE(WriteTextFile(dir.File("SaveData/OptionInfo.lua"), file));

    const SavedOptionsStart first = StartWithOptionsIn(dir.Path(), nullptr);
    EXPECT_EQ(first.code, 0);
    ASSERT_TRUE(first.loginStarted);
    // A few seconds at most, even in a sanitizer build on a busy machine.
    EXPECT_LT(first.tookToLogin.count(), 20000);
    const std::vector<std::string> stopped = BoxesOf(first.boxes, "SaveData\\OptionInfo");
    ASSERT_EQ(stopped.size(), 1u) << ::testing::PrintToString(first.boxes);
    EXPECT_NE(stopped[0].find("budget"), std::string::npos) << stopped[0];
    EXPECT_FALSE(std::filesystem::exists(dir.File("SaveData/OptionInfo.lua")));
    EXPECT_EQ(ReadTextFile(dir.File("SaveData/OptionInfo.lua.damaged")), file);

    const SavedOptionsStart next = StartWithOptionsIn(dir.Path(), nullptr);
    EXPECT_EQ(next.code, 0);
    EXPECT_TRUE(next.loginStarted);
    EXPECT_EQ(BoxesOf(next.boxes, "SaveData\\OptionInfo"), std::vector<std::string>{});
    EXPECT_EQ(ReadTextFile(dir.File("SaveData/OptionInfo.lua.damaged")), file);
}

// SIGTERM while the saved option file runs ends the file's run and the start; the file is not to
// blame for that and stays as it was.
TEST(ClientRun, SigtermDuringTheOptionFileEndsTheStart) {
    TempFolder dir;
    const std::string file = "TraceValue('looping') while true do end\n";
    std::filesystem::create_directories(dir.File("SaveData"));
    ASSERT_TRUE(WriteTextFile(dir.File("SaveData/OptionInfo.lua"), file));

    const auto start = std::chrono::steady_clock::now();
    const SavedOptionsStart run = StartWithOptionsIn(dir.Path(), "looping");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(run.code, 0);
    EXPECT_FALSE(run.loginStarted);
    const std::vector<std::string> stopped = BoxesOf(run.boxes, "SaveData\\OptionInfo");
    ASSERT_EQ(stopped.size(), 1u) << ::testing::PrintToString(run.boxes);
    EXPECT_NE(stopped[0].find("the program is closing"), std::string::npos) << stopped[0];
    EXPECT_EQ(ReadTextFile(dir.File("SaveData/OptionInfo.lua")), file);
    EXPECT_FALSE(std::filesystem::exists(dir.File("SaveData/OptionInfo.lua.damaged")));
}

} // namespace
