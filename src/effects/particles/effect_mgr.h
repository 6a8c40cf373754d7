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
    // No particle effect factory is registered yet: every map effect goes to an emitter object.
    bool HasEffectType(int type) const {
        (void)type;
        return false;
    }
    void CreateEffect(int ownerId, int type, float x, float y, float z, int value) {
        (void)ownerId;
        (void)type;
        (void)x;
        (void)y;
        (void)z;
        (void)value;
    }
    void LoadEmitterInfo(bool checkOpened) { (void)checkOpened; }

private:
    CEffectMgr();
    bool m_ready = false;
    static CEffectMgr* s_instance;
};
