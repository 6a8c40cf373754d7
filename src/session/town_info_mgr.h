#pragma once
// Single instance made at start-up. Only the creation and deletion exist so far.

class CTownInfoMgr {
public:
    // Fails when the instance already exists or could not set itself up.
    static bool CreateInstance();
    static CTownInfoMgr* GetInstance();
    static void DeleteInstance();
    // Runs "System/Towninfo.lub". False: the town information was not loaded.
    bool LoadTownInfo();

private:
    CTownInfoMgr();
    bool m_ready = false;
    static CTownInfoMgr* s_instance;
};
