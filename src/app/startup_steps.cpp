// The program's start-up and shutdown steps. Steps of subsystems that are not wired in yet have
// the least body that lets the program run; each says what it stands for.

#include "app/startup_steps.h"

#include <filesystem>

#include "app/app_globals.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/music_fade.h"
#include "app/subsystem_seams.h"
#include "effects/particles/effect_mgr.h"
#include "files/ui_resource_mgr.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/window/window.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/town_info_mgr.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/character/cooltimer_mgr.h"
#include "ui/windows/social/entry_queue_mgr.h"

namespace {

class ProductionStartupSteps final : public StartupSteps {
public:
    // Crash reports: no handler is installed yet, and none is claimed. Start-up goes on.
    bool InstallCrashHandler() override { return true; }
    void RemoveCrashHandler() override {}

    void SetReplayState(int state) override { CReplayMgr::GetInstance()->SetState(state); }
    void SetReplayFilePath(const std::string& path) override {
        CReplayFileMgr::GetInstance()->SetFilePath(path);
    }

    // File manager: archives are not opened yet; the result is not used by start-up.
    bool AddPak(const std::string&) override { return false; }
    // Client information: not read yet, the built-in defaults of service type 0 apply.
    void LoadClientInfo(const std::string&) override {}
    int ServiceType() override { return ::ServiceType(); }
    int ServerType() override { return ::ServerType(); }
    // Self-update: nothing is applied.
    bool ApplySelfUpdate() override { return false; }
    void ResetSession() override { g_session.ResetSession(); }
    // Settings layer: not read yet; the defaults of the session apply.
    bool ReadRegistrySettings() override { return false; }
    bool SetupProgramExists() override { return std::filesystem::exists("Setup.exe"); }
    // A Windows setup program cannot be started here.
    bool RunSetupProgramAndWait() override { return false; }
    // x86-64 does its float arithmetic in SSE registers with single precision already; there
    // is no x87 precision word to set.
    void SetFpuPrecision24() override {}
    bool GetTimerCaps(uint32_t& periodMin, uint32_t& periodMax) override {
        platform::TimeCaps caps;
        if (!platform::timeGetDevCaps(caps))
            return false;
        periodMin = caps.periodMin;
        periodMax = caps.periodMax;
        return true;
    }
    void TimeBeginPeriod(uint32_t period) override { platform::timeBeginPeriod(period); }
    void TimeEndPeriod(uint32_t period) override { platform::timeEndPeriod(period); }
    void StartFrameTimer() override { FrameTimerRestart(); }
    // There is no COM here.
    void CoInitialize() override {}
    void CoUninitialize() override {}
    void InitAtStartup() override { g_session.InitAtStartup(); }
    // Resource manager: the alias table is not read yet.
    void LoadResNameTable() override {}
    bool CreateMainWindow() override { return ::CreateMainWindow(nullptr, SW_SHOW) == 1; }

    // Packet-id scrambler of the network core: not made yet; nothing needs one before login.
    bool CreateReassemblyPacketMgr() override { return true; }
    void DeleteReassemblyPacketMgr() override {}
    bool CreateEffectMgr() override { return CEffectMgr::CreateInstance(); }
    void DeleteEffectMgr() override { CEffectMgr::DeleteInstance(); }
    bool CreateEntryQueueMgr() override { return CEntryQueueMgr::CreateInstance(); }
    void DeleteEntryQueueMgr() override { CEntryQueueMgr::DeleteInstance(); }
    // Timed tasks: not made yet; no task can be scheduled before login.
    bool CreateTimeScheduler() override { return true; }
    void DeleteTimeScheduler() override {}
    bool CreateUIResourceMgr() override { return CUIResourceMgr::CreateInstance(); }
    void DeleteUIResourceMgr() override { CUIResourceMgr::DeleteInstance(); }
    bool CreateTownInfoMgr() override {
        CTownInfoMgr::CreateInstance();
        return CTownInfoMgr::GetInstance() != nullptr;
    }
    bool LoadTownInfo() override { return CTownInfoMgr::GetInstance()->LoadTownInfo(); }
    void DeleteTownInfoMgr() override { CTownInfoMgr::DeleteInstance(); }
    bool CreateCooltimerMgr() override { return CCooltimerMgr::CreateInstance(); }
    void DeleteCooltimerMgr() override { CCooltimerMgr::DeleteInstance(); }

    void SystemMessageBox(const std::string& text, const std::string& caption) override {
        platform::MessageBox(nullptr, text, caption, MB_OK);
    }
    void ErrorMsg(const std::string& text) override { ::ErrorMsg(text); }

    // Sound and 3D device: neither is started yet; the frame draws nothing.
    bool InitDevices() override { return true; }
    void CreateRenderer() override {}
    // Network: sockets need no start-up here.
    bool StartNetwork() override { return true; }
    void SetFrameRate(int) override {}
    void FocusMainWindow() override { platform::SetFocus(g_hMainWnd); }
    bool IsFullScreen() override { return IsDeviceFullScreen(); }
    void HideSystemCursor() override { platform::ShowCursor(false); }
    void InitMouse() override { g_mouse.Init(); }
    void SizeWindowMgrToScreen() override { g_windowMgr.SetSize(ScreenWidth(), ScreenHeight()); }
    // UI settings: not read yet.
    void LoadUIRectInfo() override {}
    // Granny models cannot be read here; there is no bank to load into yet.
    void LoadGuildFlagAnimation() override {}
    void ScanSkins() override { g_skinMgr.ScanSkins(); }
    // Degree tables: filled by the math library when it is wired in.
    void InitTrigTables() override {}
    void SetLoginStartState(int state) override { g_loginStartState = state; }
    bool CreateReplayFolder() override {
        std::error_code ec;
        std::filesystem::create_directory("Replay", ec);
        return std::filesystem::is_directory("Replay", ec);
    }
    // Intro movie: not played yet.
    void PlayIntroMovie() override {}
    void RunModes(int type, const std::string& world) override {
        g_modeMgr.Run(type, world.c_str());
    }

    void SoundShutdown() override { MusicFader().StopAll(); }
    void DeleteWallPaper() override { g_windowMgr.DeleteWallPaper(); }
    void CloseConnection() override {}
    void StopNetwork() override {}
    void RemoveAllWindows() override { g_windowMgr.RemoveAllWindows(); }
    void SaveUIRectInfo() override {}
    void SaveOptions() override { g_session.SaveOptions(); }
    void UnloadAllResources() override {}
    void ClearTextures() override {}
    void DeleteRenderer() override {}
    void ReleaseDeviceObjects() override {}
    void ReleaseMouse() override { g_mouse.Release(); }
    void DestroyMainWindow() override { ::DestroyMainWindow(); }
};

} // namespace

std::unique_ptr<StartupSteps> MakeProductionStartupSteps() {
    return std::make_unique<ProductionStartupSteps>();
}
