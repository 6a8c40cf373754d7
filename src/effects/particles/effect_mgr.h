#pragma once
// Single instance made at start-up. Only the creation and deletion exist so far.

class CEffectMgr {
public:
    // Fails when the instance already exists or could not set itself up.
    static bool CreateInstance();
    static CEffectMgr* GetInstance();
    static void DeleteInstance();
    // No particle effects exist yet: these have nothing to do.
    void DeleteFinished() {}
    void DeleteAll() {}
    void Render() {}

private:
    CEffectMgr();
    bool m_ready = false;
    static CEffectMgr* s_instance;
};
