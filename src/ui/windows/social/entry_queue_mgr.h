#pragma once
// Single instance made at start-up. Only the creation and deletion exist so far.

class CEntryQueueMgr {
public:
    // Fails when the instance already exists or could not set itself up.
    static bool CreateInstance();
    static CEntryQueueMgr* GetInstance();
    static void DeleteInstance();

private:
    CEntryQueueMgr();
    [[maybe_unused]] bool m_ready = false;
    static CEntryQueueMgr* s_instance;
};
