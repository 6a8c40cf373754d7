#include "app/win_main.h"

#include <algorithm>

#include "app/command_line.h"
#include "app/login_start_state.h"
#include "app/singletons.h"
#include "app/startup_steps.h"
#include "platform/win32_defs.h"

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

} // namespace

int WinMain(StartupSteps& s, const std::string& commandLine) {
    Started st;

    // 1
    if (!s.InstallCrashHandler()) {
        s.ErrorMsg("minidump install fail");
        return 0;
    }

    CommandLine cmd;
    std::string error;
    if (!ParseCommandLine(commandLine, cmd, error)) {
        s.SystemMessageBox(error, "ERROR");
        s.RemoveCrashHandler();
        return 1;
    }

    // 2, 3
    ApplyCommandLine(cmd);
    s.SetReplayState(1);
    if (cmd.hasReplayFile)
        s.SetReplayFilePath(cmd.replayFile);

    // 4: the archive registered last is searched first
    s.AddPak("data.dnf");
    s.AddPak("rdata.dnf");

    // 5, 6, 7
    s.LoadClientInfo(cmd.clientInfoFile);
    if (s.ApplySelfUpdate()) {
        s.RemoveCrashHandler();
        return 0;
    }
    s.ResetSession();

    // 8: there is no setup program to wait for here; when the settings still cannot be read
    // after it (or without it), the settings layer's defaults apply.
    if (!s.ReadRegistrySettings()) {
        if (s.SetupProgramExists() && s.RunSetupProgramAndWait())
            s.ReadRegistrySettings();
    }

    // 9, 10, 11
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

    // 12, 13
    s.InitAtStartup();
    s.LoadResNameTable();

    // 14: from here on a failure undoes what was started
    if (!s.CreateMainWindow()) {
        Shutdown(s, st);
        return 1;
    }
    st.window = true;

    // 15
    CreateResult created = CreateSingletons(s);
    st.singletons = true; // the deletes clear whatever was made before a failure
    if (!created.ok) {
        s.SystemMessageBox(created.name, "ERROR");
        Shutdown(s, st);
        return 1;
    }

    // 16, 17: the sound system may be up even when the 3D device then failed
    st.sound = true;
    if (!s.InitDevices()) {
        Shutdown(s, st);
        return 1;
    }
    st.devices = true;
    s.CreateRenderer();

    // 18
    if (!cmd.replay) {
        if (!s.StartNetwork()) {
            Shutdown(s, st);
            return 1;
        }
        st.network = true;
    }

    // 19, 20
    s.SetFrameRate(60);
    s.FocusMainWindow();
    if (s.IsFullScreen())
        s.HideSystemCursor();
    s.InitMouse();
    st.mouse = true;

    // 21, 22, 23
    s.SizeWindowMgrToScreen();
    s.LoadUIRectInfo();
    s.LoadGuildFlagAnimation();
    s.ScanSkins();
    s.InitTrigTables();

    // 24, 25, 26
    s.SetLoginStartState(
        ChooseLoginStartState(s.ServiceType(), s.ServerType(), cmd.replay, cmd.hasReplayFile));
    s.CreateReplayFolder();
    s.PlayIntroMovie();

    // 27
    s.RunModes(0, "login.rsw");
    st.modesRan = true;
    st.network = true; // closed in any case: closing what never opened is harmless

    Shutdown(s, st);
    return 0;
}
