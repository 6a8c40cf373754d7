#include "startup/win_main.h"

#include <string.h>

#include <algorithm>

#include "app/command_line.h"
#include "app/login_start_state.h"
#include "platform/secure_wipe.h"
#include "platform/win32_defs.h"
#include "startup/singletons.h"
#include "startup/startup_steps.h"

namespace {

// What start-up has begun, so that a failure part-way undoes exactly that, in the order of the
// normal shutdown.
struct Started {
    bool timerPeriod = false;
    uint32_t period = 0;
    bool com = false;
    bool window = false;
    bool singletons = false;
    bool sound = false;
    bool devices = false;
    bool network = false;
    bool mouse = false;
    bool modesRan = false;
};

void Shutdown(StartupSteps& s, const Started& st) {
    if (st.sound)
        s.SoundShutdown();
    if (st.modesRan)
        s.DeleteWallPaper();
    if (st.network) {
        s.CloseConnection();
        s.StopNetwork();
    }
    if (st.modesRan) {
        // Every window stores its place as it goes, so the settings are saved after.
        s.RemoveAllWindows();
        s.SaveUIRectInfo();
        s.SaveOptions();
    }
    if (st.devices) {
        s.DeleteLiveEffects();
        s.UnloadAllResources();
        s.ClearTextures();
        s.DeleteRenderer();
        s.ReleaseDeviceObjects();
    }
    if (st.mouse)
        s.ReleaseMouse();
    if (st.window)
        s.DestroyMainWindow();
    if (st.singletons)
        DeleteSingletons(s);
    if (st.com)
        s.CoUninitialize();
    if (st.timerPeriod)
        s.TimeEndPeriod(st.period);
    s.RemoveCrashHandler();
}

// The start-up steps in their order. A step that returns false has stopped start-up and
// undone what it began itself; the steps after the main window leave the undoing to Shutdown.

bool InstallCrashHandler(StartupSteps& s) {
    if (s.InstallCrashHandler())
        return true;
    s.ErrorMsg("minidump install fail");
    return false;
}

bool ReadCommandLine(StartupSteps& s, const std::string& commandLine, CommandLine& cmd) {
    std::string error;
    if (ParseCommandLine(commandLine, cmd, error))
        return true;
    s.SystemMessageBox(error, "ERROR");
    s.RemoveCrashHandler();
    return false;
}

void ApplyCommandLineAndReplay(StartupSteps& s, const CommandLine& cmd) {
    ApplyCommandLine(cmd);
    s.SetReplayState(1);
    if (cmd.hasReplayFile)
        s.SetReplayFilePath(cmd.replayFile);
}

// The archive registered last is searched first.
void RegisterArchives(StartupSteps& s) {
    s.AddPak("data.dnf");
    s.AddPak("rdata.dnf");
}

// False when a self-update took over: the program then ends at once.
bool LoadClientInformation(StartupSteps& s, const CommandLine& cmd) {
    s.LoadClientInfo(cmd.clientInfoFile);
    if (s.ApplySelfUpdate()) {
        s.RemoveCrashHandler();
        return false;
    }
    s.ResetSession();
    return true;
}

// There is no setup program to wait for here; when the settings still cannot be read after it
// (or without it), the settings layer's defaults apply.
void ReadSettings(StartupSteps& s) {
    if (!s.ReadRegistrySettings()) {
        if (s.SetupProgramExists() && s.RunSetupProgramAndWait())
            s.ReadRegistrySettings();
    }
}

void StartTimersAndCom(StartupSteps& s, Started& st) {
    s.SetFpuPrecision24();
    uint32_t periodMin = 0, periodMax = 0;
    if (s.GetTimerCaps(periodMin, periodMax)) {
        st.period = std::min(std::max<uint32_t>(periodMin, 1), periodMax);
        s.TimeBeginPeriod(st.period);
        st.timerPeriod = true;
    }
    s.StartFrameTimer();
    s.CoInitialize();
    st.com = true;
}

void LoadResourceNames(StartupSteps& s) {
    s.InitAtStartup();
    s.LoadResNameTable();
}

bool CreateMainWindow(StartupSteps& s, Started& st) {
    if (!s.CreateMainWindow())
        return false;
    st.window = true;
    return true;
}

bool CreateAllSingletons(StartupSteps& s, Started& st) {
    CreateResult created = CreateSingletons(s);
    st.singletons = true; // the deletes clear whatever was made before a failure
    if (created.ok)
        return true;
    s.SystemMessageBox(created.name, "ERROR");
    return false;
}

// The sound system may be up even when the 3D device then failed.
bool StartDevices(StartupSteps& s, Started& st) {
    st.sound = true;
    if (!s.InitDevices())
        return false;
    st.devices = true;
    s.CreateRenderer();
    return true;
}

// A replay plays without the network.
bool StartNetworkUnlessReplay(StartupSteps& s, Started& st, const CommandLine& cmd) {
    if (cmd.replay)
        return true;
    if (!s.StartNetwork())
        return false;
    st.network = true;
    return true;
}

void StartFrameAndMouse(StartupSteps& s, Started& st) {
    s.SetFrameRate(60);
    s.FocusMainWindow();
    if (s.IsFullScreen())
        s.HideSystemCursor();
    s.InitMouse();
    st.mouse = true;
}

void PrepareInterface(StartupSteps& s) {
    s.SizeWindowMgrToScreen();
    s.LoadUIRectInfo();
    s.LoadGuildFlagAnimation();
    s.ScanSkins();
    s.InitTrigTables();
}

void PrepareLogin(StartupSteps& s, const CommandLine& cmd) {
    s.SetLoginStartState(
        ChooseLoginStartState(s.ServiceType(), s.ServerType(), cmd.replay, cmd.hasReplayFile));
    s.CreateReplayFolder();
    s.PlayIntroMovie();
}

void RunModes(StartupSteps& s, Started& st) {
    s.RunModes(0, "login.rsw");
    st.modesRan = true;
    st.network = true; // closed in any case: closing what never opened is harmless
}

} // namespace

int WinMain(StartupSteps& s, const std::string& commandLine) {
    CommandLine cmd;
    if (!InstallCrashHandler(s))
        return 0;
    if (!ReadCommandLine(s, commandLine, cmd))
        return 1;
    ApplyCommandLineAndReplay(s, cmd);
    // The token lives on in g_launchToken only, until the login has sent it.
    platform::SecureWipe(cmd.token.data(), cmd.token.size());
    RegisterArchives(s);
    if (!LoadClientInformation(s, cmd))
        return 0;
    ReadSettings(s);
    // A close signal during start-up (perhaps while a box was up) ends it after the step it came
    // in, not once every table is loaded. Nothing is saved then: no mode has run, so nothing the
    // player could change has changed.
    if (s.CloseSignalled()) {
        s.RemoveCrashHandler();
        return 0;
    }

    Started st;
    StartTimersAndCom(s, st);
    LoadResourceNames(s);
    // From the main window on, a failure undoes what was started.
    auto closed = [&s] { return s.CloseSignalled(); };
    if (!CreateMainWindow(s, st) || closed() || !CreateAllSingletons(s, st) || closed() ||
        !StartDevices(s, st) || closed() || !StartNetworkUnlessReplay(s, st, cmd) || closed()) {
        Shutdown(s, st);
        return closed() ? 0 : 1;
    }
    StartFrameAndMouse(s, st);
    PrepareInterface(s);
    PrepareLogin(s, cmd);
    if (!closed())
        RunModes(s, st);
    Shutdown(s, st);
    return 0;
}
