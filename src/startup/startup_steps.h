#pragma once
// Every step of start-up and shutdown that reaches another subsystem goes through this
// interface, so that the order can be checked with a recording fake. The program's own
// implementation is ProductionStartupSteps (startup_steps.cpp).

#include <cstdint>
#include <memory>
#include <string>

class StartupSteps {
public:
    virtual ~StartupSteps() = default;

    // start-up
    virtual bool InstallCrashHandler() = 0;
    virtual void SetReplayState(int state) = 0;
    virtual void SetReplayFilePath(const std::string& path) = 0;
    virtual bool AddPak(const std::string& name) = 0;
    virtual void LoadClientInfo(const std::string& file) = 0;
    virtual int ServiceType() = 0;
    virtual int ServerType() = 0;
    virtual bool ApplySelfUpdate() = 0;
    virtual void ResetSession() = 0;
    virtual bool ReadRegistrySettings() = 0;
    virtual bool SetupProgramExists() = 0;
    virtual bool RunSetupProgramAndWait() = 0;
    virtual void SetFpuPrecision24() = 0;
    virtual bool GetTimerCaps(uint32_t& periodMin, uint32_t& periodMax) = 0;
    virtual void TimeBeginPeriod(uint32_t period) = 0;
    virtual void StartFrameTimer() = 0;
    virtual void CoInitialize() = 0;
    virtual void InitAtStartup() = 0;
    virtual void LoadResNameTable() = 0;
    virtual bool CreateMainWindow() = 0;
    virtual bool CreateReassemblyPacketMgr() = 0;
    virtual bool CreateEffectMgr() = 0;
    virtual bool CreateEntryQueueMgr() = 0;
    virtual bool CreateTimeScheduler() = 0;
    virtual bool CreateUIResourceMgr() = 0;
    virtual bool CreateTownInfoMgr() = 0; // true when the manager now exists
    virtual bool LoadTownInfo() = 0;
    virtual bool CreateCooltimerMgr() = 0;
    virtual void SystemMessageBox(const std::string& text, const std::string& caption) = 0;
    virtual bool InitDevices() = 0;
    virtual void CreateRenderer() = 0;
    virtual bool StartNetwork() = 0;
    virtual void SetFrameRate(int framesPerSecond) = 0;
    virtual void FocusMainWindow() = 0;
    virtual bool IsFullScreen() = 0;
    virtual void HideSystemCursor() = 0;
    virtual void InitMouse() = 0;
    virtual void SizeWindowMgrToScreen() = 0;
    virtual void LoadUIRectInfo() = 0;
    virtual void LoadGuildFlagAnimation() = 0;
    virtual void ScanSkins() = 0;
    virtual void InitTrigTables() = 0;
    virtual void SetLoginStartState(int state) = 0;
    virtual bool CreateReplayFolder() = 0;
    virtual void PlayIntroMovie() = 0;
    virtual void RunModes(int type, const std::string& world) = 0;
    virtual void ErrorMsg(const std::string& text) = 0;
    // A close signal (SIGTERM, SIGINT) came: start-up ends after the step it came in.
    virtual bool CloseSignalled() = 0;

    // shutdown
    virtual void SoundShutdown() = 0;
    virtual void DeleteWallPaper() = 0;
    virtual void CloseConnection() = 0;
    virtual void StopNetwork() = 0;
    virtual void RemoveAllWindows() = 0;
    virtual void SaveUIRectInfo() = 0;
    virtual void SaveOptions() = 0;
    // Particle effects still alive hold sprites and effect animations: they go before what
    // they hold.
    virtual void DeleteLiveEffects() = 0;
    virtual void UnloadAllResources() = 0;
    virtual void ClearTextures() = 0;
    virtual void DeleteRenderer() = 0;
    virtual void ReleaseDeviceObjects() = 0;
    virtual void ReleaseMouse() = 0;
    virtual void DestroyMainWindow() = 0;
    virtual void DeleteCooltimerMgr() = 0;
    virtual void DeleteUIResourceMgr() = 0;
    virtual void DeleteTimeScheduler() = 0;
    virtual void DeleteEntryQueueMgr() = 0;
    virtual void DeleteEffectMgr() = 0;
    virtual void DeleteReassemblyPacketMgr() = 0;
    virtual void DeleteTownInfoMgr() = 0;
    virtual void CoUninitialize() = 0;
    virtual void TimeEndPeriod(uint32_t period) = 0;
    virtual void RemoveCrashHandler() = 0;
};

std::unique_ptr<StartupSteps> MakeProductionStartupSteps();
