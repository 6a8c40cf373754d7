/*
 * Runs WinMain and CreateSingletons against a recorder that notes each step's name instead of
 * doing the work, and compares the recorded order. Fields of the recorder choose the situation:
 * steps that fail, a step after which a close arrives, timer limits, full screen or an applied
 * update. Normal runs, failures and closes share the same undo lists, built from small pieces
 * further down, so a change to the shutdown order has to be made in those pieces and in the full
 * order alike. Exit code 1 stands for a failed step or a refused command line, 0 for the other
 * endings tested here.
 */
#include "startup/win_main.h"

#include <gtest/gtest.h>

#include "app/app_globals.h"
#include "recording_startup_steps.h"
#include "startup/singletons.h"

namespace {

// Steps with an argument are recorded with it, as in "AddPak:data.dnf". Shutdown deletes the
// singletons in reverse order of creation with one exception: the town information manager is
// created last but one and still goes last.
const std::vector<std::string> kFullOrder = {
    "InstallCrashHandler", "SetReplayState(1)", "AddPak:data.dnf", "AddPak:rdata.dnf",
    "LoadClientInfo:clientinfo.xml", "ApplySelfUpdate", "ResetSession", "ReadRegistrySettings",
    "SetFpuPrecision24", "GetTimerCaps", "TimeBeginPeriod", "StartFrameTimer", "CoInitialize",
    "InitAtStartup", "LoadResNameTable", "CreateMainWindow", "CreateReassemblyPacketMgr",
    "CreateEffectMgr", "CreateEntryQueueMgr", "CreateTimeScheduler", "CreateUIResourceMgr",
    "CreateTownInfoMgr", "LoadTownInfo", "CreateCooltimerMgr", "InitDevices", "CreateRenderer",
    "StartNetwork", "SetFrameRate(60)", "FocusMainWindow", "InitMouse", "SizeWindowMgrToScreen",
    "LoadUIRectInfo", "LoadGuildFlagAnimation", "ScanSkins", "InitTrigTables", "SetLoginStartState",
    "CreateReplayFolder", "PlayIntroMovie", "RunModes:0:login.rsw",
    // shutdown
    "SoundShutdown", "DeleteWallPaper", "CloseConnection", "StopNetwork", "RemoveAllWindows",
    "SaveUIRectInfo", "SaveOptions", "DeleteLiveEffects", "UnloadAllResources", "ClearTextures",
    "DeleteRenderer", "ReleaseDeviceObjects", "ReleaseMouse", "DestroyMainWindow",
    "DeleteCooltimerMgr", "DeleteUIResourceMgr", "DeleteTimeScheduler", "DeleteEntryQueueMgr",
    "DeleteEffectMgr", "DeleteReassemblyPacketMgr", "DeleteTownInfoMgr", "CoUninitialize",
    "TimeEndPeriod", "RemoveCrashHandler"};

TEST(WinMain, RunsStartUpAndShutdownInOrder) {
    RecordingStartupSteps s;
    EXPECT_EQ(WinMain(s, ""), 0);
    // Compares the whole record, so a step that is added, dropped or moved fails here even if no
    // other test names it.
    EXPECT_EQ(s.calls, kFullOrder);
    EXPECT_EQ(s.loginStartState, 0);
}

// The period asked for is the smallest one the timer offers, held between 1 and the largest: a
// minimum of 0 becomes 1, and a minimum of 5 with a maximum of 3 becomes 3.
TEST(WinMain, TimerPeriodIsAtLeastOne) {
    RecordingStartupSteps s;
    s.capsMin = 0;
    WinMain(s, "");
    EXPECT_EQ(s.periodBegun, 1u);
    RecordingStartupSteps t;
    t.capsMin = 5;
    t.capsMax = 3;
    WinMain(t, "");
    EXPECT_EQ(t.periodBegun, 3u);
}

TEST(WinMain, NoPeriodWithoutTimerCaps) {
    RecordingStartupSteps s;
    s.timerCaps = false;
    WinMain(s, "");
    EXPECT_FALSE(s.Has("TimeBeginPeriod"));
    // Begin and end have to come in pairs, so without a begin there must be no end either.
    EXPECT_FALSE(s.Has("TimeEndPeriod"));
}

// A replay file on the command line gives login start state 34 and has its path handed on, while
// the bare word gives 29.
TEST(WinMain, ReplaySkipsNetworkAndPicksReplayState) {
    RecordingStartupSteps s;
    EXPECT_EQ(WinMain(s, "Replay C:\\r\\a.vrf"), 0);
    EXPECT_FALSE(s.Has("StartNetwork"));
    EXPECT_TRUE(s.Has("SetReplayFilePath:C:\\r\\a.vrf"));
    EXPECT_EQ(s.loginStartState, 34);
    RecordingStartupSteps t;
    WinMain(t, "Replay");
    EXPECT_EQ(t.loginStartState, 29);
}

TEST(WinMain, FullScreenHidesTheCursor) {
    RecordingStartupSteps s;
    s.fullScreen = true;
    WinMain(s, "");
    // The cursor is hidden in the very next step after the window gets the focus.
    EXPECT_EQ(s.IndexOf("HideSystemCursor"), s.IndexOf("FocusMainWindow") + 1);
}

TEST(WinMain, MissingSettingsRunSetupOnceThenGoOn) {
    RecordingStartupSteps s;
    s.failing = {"ReadRegistrySettings"};
    s.setupExists = true;
    // The setup program fails as well, and start-up still reaches the login mode: the run of setup
    // is tried, but its result does not decide.
    s.failing.insert("RunSetupProgramAndWait");
    EXPECT_EQ(WinMain(s, ""), 0);
    EXPECT_TRUE(s.Has("RunSetupProgramAndWait"));
    EXPECT_TRUE(s.Has("RunModes:0:login.rsw"));

    RecordingStartupSteps t;
    // Here setupExists keeps its default, so there is no setup program to run and start-up goes on
    // without it.
    t.failing = {"ReadRegistrySettings"};
    EXPECT_EQ(WinMain(t, ""), 0);
    EXPECT_FALSE(t.Has("RunSetupProgramAndWait"));
}

// Both endings return 0 although the run stopped early. A failed crash handler stops it before the
// first archive is added, an applied update before the session is reset.
TEST(WinMain, EarlyExits) {
    RecordingStartupSteps crash;
    crash.failing = {"InstallCrashHandler"};
    EXPECT_EQ(WinMain(crash, ""), 0);
    EXPECT_EQ(crash.boxes, std::vector<std::string>{"Error|minidump install fail"});
    EXPECT_FALSE(crash.Has("AddPak:data.dnf"));

    RecordingStartupSteps update;
    update.selfUpdateApplied = true;
    EXPECT_EQ(WinMain(update, ""), 0);
    EXPECT_FALSE(update.Has("ResetSession"));
}

// A failing step from the main window on ends with 1 and undoes what was started, in the
// order of the normal shutdown.
struct FailureCase {
    // Serves twice: as the step told to fail and as the name looked up in the record to find where
    // the undoing begins.
    const char* failing;
    std::vector<std::string> undo; // calls after the failing step (and its box)
    // An empty text means that the failure shows no box of its own.
    const char* box;
};

class WinMainFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WinMainFailure, EndsWithOneAndUndoes) {
    const FailureCase& c = GetParam();
    RecordingStartupSteps s;
    s.failing = {c.failing};
    EXPECT_EQ(WinMain(s, ""), 1);
    EXPECT_FALSE(s.Has("RunModes:0:login.rsw"));
    if (c.box[0]) {
        ASSERT_EQ(s.boxes.size(), 1u);
        EXPECT_EQ(s.boxes[0], c.box);
    } else {
        EXPECT_TRUE(s.boxes.empty());
    }
    int at = s.IndexOf(c.failing);
    // A negative index means that the step was never reached. Going on would compare the wrong
    // stretch of the record.
    ASSERT_GE(at, 0);
    std::vector<std::string> after(s.calls.begin() + at + 1, s.calls.end());
    // Showing a box is itself a recorded call. It is taken out only as the first call after the
    // failure and only where a box is expected, so a stray one still fails the comparison.
    if (c.box[0] && !after.empty() && after[0] == "SystemMessageBox")
        after.erase(after.begin());
    EXPECT_EQ(after, c.undo);
}

// The full list is expected even when the first creation fails, so each delete step has to cope
// with an instance that was never made.
const std::vector<std::string> kDeletes = {
    "DeleteCooltimerMgr", "DeleteUIResourceMgr",       "DeleteTimeScheduler", "DeleteEntryQueueMgr",
    "DeleteEffectMgr",    "DeleteReassemblyPacketMgr", "DeleteTownInfoMgr"};

// The first list is taken by value and extended, so the shared constants passed in stay as they
// are.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> kTail = {"CoUninitialize", "TimeEndPeriod", "RemoveCrashHandler"};
// Built from kDeletes and kTail when the program starts. Constants of one source file are
// initialized from top to bottom, so this one has to stay below both.
const std::vector<std::string> kWindowAndSingletons =
    Join(Join({"DestroyMainWindow"}, kDeletes), kTail);

// The undo grows with the progress made. A failed main window leaves only the tail, as there is no
// window to destroy. A failed InitDevices adds the sound shutdown. A failed StartNetwork adds the
// effects, resources and renderer, but neither StopNetwork nor ReleaseMouse, since the network did
// not start and the mouse comes later.
INSTANTIATE_TEST_SUITE_P(
    Table, WinMainFailure,
    ::testing::Values(FailureCase{"CreateMainWindow", kTail, ""},
                      FailureCase{"CreateReassemblyPacketMgr", kWindowAndSingletons,
                                  "ERROR|CReassemblyPacketMgr::CreateInstance()"},
                      FailureCase{"CreateEffectMgr", kWindowAndSingletons,
                                  "ERROR|CEffectMgr::CreateInstance()"},
                      FailureCase{"CreateEntryQueueMgr", kWindowAndSingletons,
                                  "ERROR|CEntryQueueMgr::CreateInstance()"},
                      FailureCase{"CreateTimeScheduler", kWindowAndSingletons,
                                  "ERROR|CTimeScheduler::CreateInstance()"},
                      FailureCase{"CreateUIResourceMgr", kWindowAndSingletons,
                                  "ERROR|CUIResourceMgr::CreateInstance()"},
                      FailureCase{"CreateCooltimerMgr", kWindowAndSingletons,
                                  "ERROR|CCooltimerMgr::CreateInstance()"},
                      FailureCase{"InitDevices", Join({"SoundShutdown"}, kWindowAndSingletons), ""},
                      FailureCase{"StartNetwork",
                                  Join({"SoundShutdown", "DeleteLiveEffects", "UnloadAllResources",
                                        "ClearTextures", "DeleteRenderer", "ReleaseDeviceObjects"},
                                       kWindowAndSingletons),
                                  ""}));

// A close signal during start-up (while a box was up, say) ends it after that step with 0: what
// was started is undone as after a failure, no mode runs and nothing is saved.
struct CloseCase {
    const char* after;
    // Must be complete: it is compared with everything recorded after the step, so a mode that
    // still ran would show up here.
    std::vector<std::string> rest; // calls after that step
};

// GoogleTest finds this overload by its name and argument type and uses it to print the parameter.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << "after " << c.after;
}

class WinMainClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(WinMainClose, EndsWithZeroAfterTheStep) {
    const CloseCase& c = GetParam();
    RecordingStartupSteps s;
    // Unlike an entry in "failing", the step itself succeeds, so what it started has to be undone
    // too.
    s.closeAfter = c.after;
    EXPECT_EQ(WinMain(s, ""), 0);
    EXPECT_FALSE(s.Has("SaveOptions"));
    EXPECT_FALSE(s.Has("SaveUIRectInfo"));
    const int at = s.IndexOf(c.after);
    ASSERT_GE(at, 0);
    EXPECT_EQ(std::vector<std::string>(s.calls.begin() + at + 1, s.calls.end()), c.rest);
}

// Differs from the failure table in that the named step counts as done. After CreateMainWindow the
// window is destroyed, and after StartNetwork the connection is closed and the network stopped.
// After the settings only the crash handler goes, as timer and COM were not started yet. After the
// movie the mouse is released as well.
INSTANTIATE_TEST_SUITE_P(
    Table, WinMainClose,
    ::testing::Values(CloseCase{"ReadRegistrySettings", {"RemoveCrashHandler"}},
                      CloseCase{"CreateMainWindow", Join({"DestroyMainWindow"}, kTail)},
                      CloseCase{"CreateCooltimerMgr", kWindowAndSingletons},
                      CloseCase{"StartNetwork",
                                Join({"SoundShutdown", "CloseConnection", "StopNetwork",
                                      "DeleteLiveEffects", "UnloadAllResources", "ClearTextures",
                                      "DeleteRenderer", "ReleaseDeviceObjects"},
                                     kWindowAndSingletons)},
                      CloseCase{"PlayIntroMovie",
                                Join({"SoundShutdown", "CloseConnection", "StopNetwork",
                                      "DeleteLiveEffects", "UnloadAllResources", "ClearTextures",
                                      "DeleteRenderer", "ReleaseDeviceObjects", "ReleaseMouse"},
                                     kWindowAndSingletons)}));

TEST(CreateSingletons, FirstFailureStopsTheRest) {
    RecordingStartupSteps s;
    s.failing = {"CreateTimeScheduler"};
    CreateResult r = CreateSingletons(s);
    EXPECT_FALSE(r.ok);
    // This name is the text that the failure boxes above show after "ERROR|".
    EXPECT_EQ(r.name, "CTimeScheduler::CreateInstance()");
    EXPECT_FALSE(s.Has("CreateUIResourceMgr"));
    EXPECT_FALSE(s.Has("CreateCooltimerMgr"));
}

// The town information is the one optional part: if loading fails, a box appears, but the result
// stays ok with the name "good" and the later managers are still created.
TEST(CreateSingletons, TownInformationOnlyWarns) {
    RecordingStartupSteps s;
    s.failing = {"LoadTownInfo"};
    CreateResult r = CreateSingletons(s);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.name, "good");
    EXPECT_EQ(s.boxes, std::vector<std::string>{"Error|TownInfo file Init"});
    EXPECT_TRUE(s.Has("CreateCooltimerMgr"));

    // Without a manager there is nothing to load.
    RecordingStartupSteps t;
    t.failing = {"CreateTownInfoMgr"};
    EXPECT_TRUE(CreateSingletons(t).ok);
    EXPECT_FALSE(t.Has("LoadTownInfo"));
    EXPECT_TRUE(t.boxes.empty());
}

TEST(WinMain, BadCommandLineIsRefusedWithExitOne) {
    // Refused are a "-t:" without a value, one with nothing after its value, one where only a
    // blank follows, and an account file name of 64 characters.
    for (const char* line :
         {"-t:", "-t:token", "-t:token ",
          "/account:0123456789012345678901234567890123456789012345678901234567890123"}) {
        RecordingStartupSteps s;
        EXPECT_EQ(WinMain(s, line), 1) << line;
        ASSERT_EQ(s.boxes.size(), 1u) << line;
        // rfind with position 0 matches only at the start, so this checks the caption and leaves
        // the wording open.
        EXPECT_EQ(s.boxes[0].rfind("ERROR|", 0), 0u);
        EXPECT_FALSE(s.Has("AddPak:data.dnf"));
        // The line is refused after the crash handler was installed, so that step alone has to be
        // undone, and no archive is added.
        EXPECT_TRUE(s.Has("RemoveCrashHandler"));
    }
}

} // namespace
