#pragma once
// Single instance made at start-up. Only the creation and deletion exist so far.

class CUIResourceMgr {
public:
    // Fails when the instance already exists or could not set itself up.
    static bool CreateInstance();
    static CUIResourceMgr* GetInstance();
    static void DeleteInstance();

private:
    CUIResourceMgr();
    bool m_ready = false;
    static CUIResourceMgr* s_instance;
};
