/*
 * Stands in for the real start-up steps so that the order of start-up and shutdown can be tested
 * without a window, devices or a network. Most overrides only append their name to one list, which
 * a test then searches for presence or order. A test sets the answers beforehand: named steps can
 * be made to fail, and plain fields supply the results of the queries. Messages for the user are
 * gathered in a second list.
 */
#pragma once
// A StartupSteps that records every call by name and fails the steps it is told to.

#include <set>
#include <string>
#include <vector>

#include "startup/startup_steps.h"

class RecordingStartupSteps : public StartupSteps {
public:
    // In call order, repeats included. Some entries carry their argument after a colon, as in
    // "AddPak:" followed by the name.
    std::vector<std::string> calls;
    // Names must match those given to Ok exactly. Steps that do not go through Ok, such as AddPak
    // or ApplySelfUpdate, ignore this set.
    std::set<std::string> failing;
    std::vector<std::string> boxes; // "caption|text"
    bool selfUpdateApplied = false;
    bool setupExists = false;
    bool fullScreen = false;
    // Together with the two limits below this is the whole answer of GetTimerCaps.
    bool timerCaps = true;
    uint32_t capsMin = 0;
    uint32_t capsMax = 1000;
    int serviceType = 0;
    int serverType = 0;
    // Stays -1 until SetLoginStartState is called, so a test can tell a skipped call from state 0.
    int loginStartState = -1;
    // Keeps the period asked for, since the recorded name does not include it.
    uint32_t periodBegun = 0;
    // A close signal comes once this step has been called.
    std::string closeAfter;

    // Compares whole entries: "AddPak" does not find "AddPak:x".
    bool Has(const std::string& name) const {
        for (const auto& c : calls)
            if (c == name)
                return true;
        return false;
    }
    // Gives the first occurrence, or -1 if the step never ran. As -1 is less than any real index,
    // a check that one step comes before another also needs to know that the earlier one is
    // present.
    int IndexOf(const std::string& name) const {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == name)
                return static_cast<int>(i);
        return -1;
    }

    // Records the call before deciding the result, so a failing step still appears in the list.
    bool Ok(const char* name) {
        calls.push_back(name);
        return failing.count(name) == 0;
    }
    void Step(const char* name) { calls.push_back(name); }

    bool InstallCrashHandler() override { return Ok("InstallCrashHandler"); }
    // Only state 1 is written with its value; any other state leaves the bare name.
    void SetReplayState(int s) override { Step(s == 1 ? "SetReplayState(1)" : "SetReplayState"); }
    void SetReplayFilePath(const std::string& p) override {
        calls.push_back("SetReplayFilePath:" + p);
    }
    bool AddPak(const std::string& name) override {
        calls.push_back("AddPak:" + name);
        return true;
    }
    void LoadClientInfo(const std::string& f) override { calls.push_back("LoadClientInfo:" + f); }
    // The two type queries, like IsFullScreen and CloseSignalled, leave no entry, so asking them
    // again does not change the recorded order.
    int ServiceType() override { return serviceType; }
    int ServerType() override { return serverType; }
    bool ApplySelfUpdate() override {
        Step("ApplySelfUpdate");
        return selfUpdateApplied;
    }
    void ResetSession() override { Step("ResetSession"); }
    bool ReadRegistrySettings() override { return Ok("ReadRegistrySettings"); }
    bool SetupProgramExists() override {
        Step("SetupProgramExists");
        return setupExists;
    }
    bool RunSetupProgramAndWait() override { return Ok("RunSetupProgramAndWait"); }
    void SetFpuPrecision24() override { Step("SetFpuPrecision24"); }
    // Both limits are filled in even when the answer is false.
    bool GetTimerCaps(uint32_t& mn, uint32_t& mx) override {
        Step("GetTimerCaps");
        mn = capsMin;
        mx = capsMax;
        return timerCaps;
    }
    void TimeBeginPeriod(uint32_t p) override {
        periodBegun = p;
        Step("TimeBeginPeriod");
    }
    void StartFrameTimer() override { Step("StartFrameTimer"); }
    void CoInitialize() override { Step("CoInitialize"); }
    void InitAtStartup() override { Step("InitAtStartup"); }
    void LoadResNameTable() override { Step("LoadResNameTable"); }
    bool CreateMainWindow() override { return Ok("CreateMainWindow"); }
    bool CreateReassemblyPacketMgr() override { return Ok("CreateReassemblyPacketMgr"); }
    bool CreateEffectMgr() override { return Ok("CreateEffectMgr"); }
    bool CreateEntryQueueMgr() override { return Ok("CreateEntryQueueMgr"); }
    bool CreateTimeScheduler() override { return Ok("CreateTimeScheduler"); }
    bool CreateUIResourceMgr() override { return Ok("CreateUIResourceMgr"); }
    bool CreateTownInfoMgr() override { return Ok("CreateTownInfoMgr"); }
    bool LoadTownInfo() override { return Ok("LoadTownInfo"); }
    bool CreateCooltimerMgr() override { return Ok("CreateCooltimerMgr"); }
    void SystemMessageBox(const std::string& text, const std::string& caption) override {
        boxes.push_back(caption + "|" + text);
        Step("SystemMessageBox");
    }
    bool InitDevices() override { return Ok("InitDevices"); }
    void CreateRenderer() override { Step("CreateRenderer"); }
    bool StartNetwork() override { return Ok("StartNetwork"); }
    // A rate other than 60 is recorded without its number, so looking for "SetFrameRate(60)"
    // checks the value as well as the call.
    void SetFrameRate(int fps) override { Step(fps == 60 ? "SetFrameRate(60)" : "SetFrameRate"); }
    void FocusMainWindow() override { Step("FocusMainWindow"); }
    bool IsFullScreen() override { return fullScreen; }
    void HideSystemCursor() override { Step("HideSystemCursor"); }
    void InitMouse() override { Step("InitMouse"); }
    void SizeWindowMgrToScreen() override { Step("SizeWindowMgrToScreen"); }
    void LoadUIRectInfo() override { Step("LoadUIRectInfo"); }
    void LoadGuildFlagAnimation() override { Step("LoadGuildFlagAnimation"); }
    void ScanSkins() override { Step("ScanSkins"); }
    void InitTrigTables() override { Step("InitTrigTables"); }
    void SetLoginStartState(int s) override {
        loginStartState = s;
        Step("SetLoginStartState");
    }
    bool CreateReplayFolder() override { return Ok("CreateReplayFolder"); }
    void PlayIntroMovie() override { Step("PlayIntroMovie"); }
    // Returns at once, so shutdown follows directly. Type 0 with world "a" is recorded as
    // "RunModes:0:a".
    void RunModes(int type, const std::string& world) override {
        calls.push_back("RunModes:" + std::to_string(type) + ":" + world);
    }
    // Turns true as soon as the named step is in the list and stays true, since entries are not
    // removed here. The name must be the full entry, argument included; an empty name means no
    // signal.
    bool CloseSignalled() override { return !closeAfter.empty() && Has(closeAfter); }
    // Shares the list with SystemMessageBox under the fixed caption "Error"; the entry in calls
    // tells which of the two was used.
    void ErrorMsg(const std::string& text) override {
        boxes.push_back("Error|" + text);
        Step("ErrorMsg");
    }
    void SoundShutdown() override { Step("SoundShutdown"); }
    void DeleteWallPaper() override { Step("DeleteWallPaper"); }
    void CloseConnection() override { Step("CloseConnection"); }
    void StopNetwork() override { Step("StopNetwork"); }
    void RemoveAllWindows() override { Step("RemoveAllWindows"); }
    void SaveUIRectInfo() override { Step("SaveUIRectInfo"); }
    void SaveOptions() override { Step("SaveOptions"); }
    void DeleteLiveEffects() override { Step("DeleteLiveEffects"); }
    void UnloadAllResources() override { Step("UnloadAllResources"); }
    void ClearTextures() override { Step("ClearTextures"); }
    void DeleteRenderer() override { Step("DeleteRenderer"); }
    void ReleaseDeviceObjects() override { Step("ReleaseDeviceObjects"); }
    void ReleaseMouse() override { Step("ReleaseMouse"); }
    void DestroyMainWindow() override { Step("DestroyMainWindow"); }
    void DeleteCooltimerMgr() override { Step("DeleteCooltimerMgr"); }
    void DeleteUIResourceMgr() override { Step("DeleteUIResourceMgr"); }
    void DeleteTimeScheduler() override { Step("DeleteTimeScheduler"); }
    void DeleteEntryQueueMgr() override { Step("DeleteEntryQueueMgr"); }
    void DeleteEffectMgr() override { Step("DeleteEffectMgr"); }
    void DeleteReassemblyPacketMgr() override { Step("DeleteReassemblyPacketMgr"); }
    void DeleteTownInfoMgr() override { Step("DeleteTownInfoMgr"); }
    void CoUninitialize() override { Step("CoUninitialize"); }
    // The period is not kept, so a test can see that it was ended but not with which value.
    void TimeEndPeriod(uint32_t) override { Step("TimeEndPeriod"); }
    void RemoveCrashHandler() override { Step("RemoveCrashHandler"); }
};
