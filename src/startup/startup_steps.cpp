// The program's start-up and shutdown steps. Steps of subsystems that are not built yet have the
// least body that lets the program run; each says what it stands for.

#include "startup/startup_steps.h"
#include "app/display_options.h"
#include "startup/mode_factory.h"

#include <filesystem>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/crash_dump.h"
#include "app/device_settings.h"
#include "app/error_msg.h"
#include "app/frame_drawing.h"
#include "app/frame_timer.h"
#include "app/intro_movie.h"
#include "app/korean_service_settings.h"
#include "app/lua_host.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/music_fade.h"
#include "app/self_update.h"
#include "app/time_scheduler.h"
#include "effects/particles/effect_mgr.h"
#include "files/action.h"
#include "files/altitude.h"
#include "files/anim_model_set.h"
#include "files/bitmap_res.h"
#include "files/effect_anim.h"
#include "files/file_mgr.h"
#include "files/granny_anim_bank.h"
#include "files/granny_model.h"
#include "files/ground.h"
#include "files/layered_image.h"
#include "files/model.h"
#include "files/model_action.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/ui_resource_mgr.h"
#include "files/wave.h"
#include "files/world.h"
#include "login/login_settings.h"
#include "net/connection.h"
#include "net/reassembly_packet_mgr.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/registry/registry.h"
#include "platform/sound/sound_system.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"
#include "render/device/device.h"
#include "render/device/device_start.h"
#include "render/device/renderer.h"
#include "render/device/renderer_seams.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "render/world/granny_seams.h"
#include "render/world/light_fade.h"
#include "render/world/model_node.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "replay/windows/replay_window_factories.h"
#include "session/game_session.h"
#include "session/town_info_mgr.h"
#include "startup/session_listeners.h"
#include "startup/subsystem_seams.h"
#include "ui/framework/cooltimer_mgr.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/map/map_service_routes.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/social/entry_queue_mgr.h"
#include "ui/windows/window_factories.h"

namespace {

// The loaders of the resource types the program reads through the resource manager.
void RegisterResourceLoaders() {
    RegisterWaveResources();
    RegisterAltitudeResources();
    RegisterGroundResources();
    RegisterModelResources();
    InstallGrannySeams();
    RegisterGrannyResources();
    RegisterWorldResources();
    RegisterPictureResources();
    InstallSpriteResourceSeams();
    RegisterSpriteResources();
    RegisterActionResources();
    RegisterEffectAnimResources();
    RegisterLayeredImageResources();
    RegisterModelActionResources();
    RegisterAnimModelSetResources();
    // Models take their textures from the texture manager; the world hands its light to the
    // light fade (installed with g_lightFade, which this use keeps in the program).
    InstallModelTextureSeams();
    g_lightFade.m_lightmap = static_cast<uint8_t>(g_worldRenderFlag != 0);
}

class ProductionStartupSteps final : public StartupSteps {
public:
    ProductionStartupSteps() {
        InstallSubsystemSeams();
        RegisterWindowFactories();
        RegisterReplayWindowFactories();
        InstallSessionListeners();
    }
    ~ProductionStartupSteps() override {
        g_modeMgr.SetQuitHook(nullptr);
        m_exitSettings.reset();
        RemoveSessionListeners();
        RemoveSubsystemSeams();
    }

    bool InstallCrashHandler() override { return ::InstallCrashHandler(); }
    void RemoveCrashHandler() override { ::RemoveCrashHandler(); }

    void SetReplayState(int state) override { CReplayMgr::GetInstance()->SetState(state); }
    void SetReplayFilePath(const std::string& path) override {
        CReplayFileMgr::GetInstance()->SetFilePath(path);
    }

    // A missing archive stays registered and never matches; start-up goes on without it.
    bool AddPak(const std::string& fileName) override { return g_fileMgr.AddPak(fileName.c_str()); }
    void LoadClientInfo(const std::string& fileName) override {
        ::LoadClientInfo(fileName.c_str());
        LoadLoginSettings();
        LoadKoreanServiceSettings();
    }
    int ServiceType() override { return g_serviceType; }
    int ServerType() override { return g_serverType; }
    bool ApplySelfUpdate() override { return ::ApplySelfUpdate(g_launcherExe, g_launcherUpdate); }
    void ResetSession() override { g_session.ResetSession(); }
    // Missing settings are written with their defaults and read back: false only when even
    // that failed, and there is no setup program to ask.
    bool ReadRegistrySettings() override { return ::ReadRegistrySettings() == 1; }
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
    void StartFrameTimer() override { g_frameTimer.Start(); }
    // There is no COM here.
    void CoInitialize() override {}
    void CoUninitialize() override {}
    void InitAtStartup() override {
        g_luaHost.Open();
        g_session.InitAtStartup();
        ReadWorldMapServiceTables(&g_luaHost);
        CreateNaviMgr();
        LoadNavigation(&g_luaHost);
    }
    void LoadResNameTable() override {
        RegisterResourceLoaders();
        GetResMgr().LoadResNameTable();
    }
    bool CreateMainWindow() override { return ::CreateMainWindow(nullptr, SW_SHOW) == 1; }

    bool CreateReassemblyPacketMgr() override { return CReassemblyPacketMgr::CreateInstance(); }
    void DeleteReassemblyPacketMgr() override { CReassemblyPacketMgr::DestroyInstance(); }
    // The renderer tells the new manager when the finished effects' quads are out of its lists.
    bool CreateEffectMgr() override {
        if (!CEffectMgr::CreateInstance())
            return false;
        LinkEffectMgrToRenderer();
        return true;
    }
    void DeleteEffectMgr() override {
        SetRenderListsResetHook(nullptr);
        CEffectMgr::DeleteInstance();
    }
    bool CreateEntryQueueMgr() override { return CEntryQueueMgr::CreateInstance(); }
    void DeleteEntryQueueMgr() override { CEntryQueueMgr::DeleteInstance(); }
    bool CreateTimeScheduler() override { return CTimeScheduler::CreateInstance(); }
    void DeleteTimeScheduler() override { CTimeScheduler::DeleteInstance(); }
    bool CreateUIResourceMgr() override {
        if (!CUIResourceMgr::CreateInstance())
            return false;
        g_session.ConnectSpritePathBuilder();
        return true;
    }
    void DeleteUIResourceMgr() override { CUIResourceMgr::DeleteInstance(); }
    bool CreateTownInfoMgr() override {
        CTownInfoMgr::CreateInstance();
        return CTownInfoMgr::GetInstance() != nullptr;
    }
    bool LoadTownInfo() override { return CTownInfoMgr::GetInstance()->Load(); }
    void DeleteTownInfoMgr() override { CTownInfoMgr::DeleteInstance(); }
    bool CreateCooltimerMgr() override { return CCooltimerMgr::CreateInstance(); }
    void DeleteCooltimerMgr() override { CCooltimerMgr::DestroyInstance(); }

    void SystemMessageBox(const std::string& text, const std::string& caption) override {
        platform::MessageBox(nullptr, text, caption, MB_OK);
    }
    void ErrorMsg(const std::string& text) override { ::ErrorMsg(text.c_str()); }
    bool CloseSignalled() override { return platform::CloseSignalled(); }

    // The sound system, then the 3D device.
    bool InitDevices() override { return ::InitDevices() == 1; }
    // A renderer that cannot be made leaves g_renderer null; the frame then draws nothing.
    void CreateRenderer() override { CreateMainRenderer(); }
    bool StartNetwork() override { return ::StartNetwork(); }
    void SetFrameRate(int framesPerSecond) override { g_frameTimer.SetRate(framesPerSecond); }
    void FocusMainWindow() override { platform::SetFocus(g_hMainWnd); }
    bool IsFullScreen() override { return g_isFullScreen != 0; }
    void HideSystemCursor() override { platform::ShowCursor(false); }
    void InitMouse() override { g_mouse.Init(); }
    void SizeWindowMgrToScreen() override { g_windowMgr.SetSize(ScreenWidth(), ScreenHeight()); }
    void LoadUIRectInfo() override { ::LoadUIRectInfo(); }
    // No file of this format can be read here: the bank stays empty and the guild flag takes
    // its no-model path.
    void LoadGuildFlagAnimation() override {
        g_grannyAnimBank.LoadFile("model\\3dmob\\guildflag90_1.gr2", 5, 0);
    }
    void ScanSkins() override { g_skinMgr.ScanSkins(); }
    void InitTrigTables() override { ::InitTrigTables(); }
    void SetLoginStartState(int state) override { g_loginStartState = state; }
    bool CreateReplayFolder() override {
        std::error_code ec;
        std::filesystem::create_directory("Replay", ec);
        return std::filesystem::is_directory("Replay", ec);
    }
    void PlayIntroMovie() override { g_introMovie.PlayIntro(1); }
    // What the end of the program stores, from the last mode's end (its shortcuts and skill
    // levels) to the windows' places, reaches the settings file in one write, made once the
    // last of it is saved.
    void RunModes(int type, const std::string& world) override {
        if (!g_modeMgr.HasModeFactory())
            g_modeMgr.SetModeFactory(MakeMode);
        g_modeMgr.SetQuitHook([this] {
            if (!m_exitSettings)
                m_exitSettings = std::make_unique<platform::RegBatch>();
        });
        g_modeMgr.Run(type, world.c_str());
    }

    // The fade threads stop before the stream they turn goes.
    void SoundShutdown() override {
        MusicFader().StopAll();
        ::SoundShutdown();
    }
    void DeleteWallPaper() override { g_windowMgr.DeleteWallPaper(); }
    void CloseConnection() override { ConnectionInstance()->CloseConnection(); }
    void StopNetwork() override { ::StopNetwork(); }
    void RemoveAllWindows() override {
        g_windowMgr.RemoveAllWindows();
        DeleteNaviMgr();
    }
    void SaveUIRectInfo() override { ::SaveUIRectInfo(); }
    void SaveOptions() override {
        g_session.SaveOptions();
        m_exitSettings.reset();
    }
    void DeleteLiveEffects() override {
        if (g_effectMgr)
            g_effectMgr->DeleteAll();
    }
    void UnloadAllResources() override { GetResMgr().UnloadAll(); }
    void ClearTextures() override { g_textureCache.Clear(); }
    void DeleteRenderer() override {
        if (g_renderer) {
            g_device.DeleteRenderer(g_renderer);
            g_renderer = nullptr;
        }
    }
    void ReleaseDeviceObjects() override { g_device.ReleaseObjects(); }
    void ReleaseMouse() override { g_mouse.Release(); }
    void DestroyMainWindow() override { ::DestroyMainWindow(); }

private:
    std::unique_ptr<platform::RegBatch> m_exitSettings;
};

} // namespace

std::unique_ptr<StartupSteps> MakeProductionStartupSteps() {
    return std::make_unique<ProductionStartupSteps>();
}
