#pragma once
// The single owner of every running particle effect. It makes effects by type id through one
// factory per type, files them under their owner, steps them once per world step while they
// are near the player, draws them, and deletes finished ones only once the renderer has
// emptied the lists that may still hold their quads.

#include <map>
#include <memory>
#include <vector>

class CEffect;
class CGameActor;
class CRenderObject;

class CAllocator {
public:
    virtual ~CAllocator() = default;
    // A new effect, or null.
    virtual CEffect* Create() = 0;
};

class CEffectMgr {
public:
    virtual ~CEffectMgr();
    CEffectMgr(const CEffectMgr&) = delete;
    CEffectMgr& operator=(const CEffectMgr&) = delete;

    // Makes g_effectMgr; false when it exists already or the new one could not set itself up.
    static bool CreateInstance();
    static void DeleteInstance();

    // Null for a refused type, a type without factory or an owner id that names no object. An
    // owner runs at most one effect of a type: a repeated start returns the running one.
    CEffect* CreateEffect(int ownerId, int type, float x, float y, float z, int targetId);
    bool HasEffectType(int type) const;
    CEffect* FindEffect(int ownerId, int type) const;
    bool HasEffect(int ownerId, int type) const { return FindEffect(ownerId, type) != nullptr; }
    // Retires the owner's first effect of the type; owner ids of 0 or below do nothing.
    void DeleteEffect(int ownerId, int type);
    void DeleteAll();
    void Process();
    void Render();
    void DeleteFinished();
    CEffect* GetEmitter(unsigned index) const;
    size_t EmitterCount() const { return m_emitters.size(); }
    // Settings of the current map's emitters from its Lua file, then 600 steps of prewarming.
    void LoadEmitterInfo(bool checkOpened);
    void StartLightningAura(CGameActor* actor, bool start, int suppress);

    // Effects running or waiting for deletion (tests and benchmarks).
    size_t RunningCount() const;
    size_t FinishedCount() const { return m_finished.size(); }
    size_t OwnerEntryCount() const { return m_effectsByOwner.size(); }
    // Adds a factory for a type not yet known; tests register types of their own with it.
    bool RegisterType(int type, std::unique_ptr<CAllocator> factory);

private:
    CEffectMgr();
    bool RegisterEffectTypes();
    bool CanCreate(int ownerId, int type) const;
    void ForgetEmitter(const CEffect* effect);

    bool m_isReady = false;
    std::map<int, std::unique_ptr<CAllocator>> m_factories;
    std::map<int, std::vector<CEffect*>> m_effectsByOwner;
    std::vector<CEffect*> m_emitters;
    std::vector<CEffect*> m_finished;
};

extern CEffectMgr* g_effectMgr;

// Has the renderer call g_effectMgr's DeleteFinished each time it empties its lists. Start-up
// links it when it makes the manager; test scenes that draw effects link it too.
void LinkEffectMgrToRenderer();

// The object of an id: null for 0, the world's player for the own account id, else the world's
// actor, else its ground skill object.
CRenderObject* FindEffectActor(int id);
