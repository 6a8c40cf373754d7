#pragma once
// Single instance made at start-up. Only the creation and deletion exist so far.

class CCooltimerMgr {
public:
    // Fails when the instance already exists or could not set itself up.
    static bool CreateInstance();
    static CCooltimerMgr* GetInstance();
    static void DeleteInstance();
    // No cool-down overlays are queued yet.
    void Flush() {}

private:
    CCooltimerMgr();
    bool m_ready = false;
    static CCooltimerMgr* s_instance;
};
