/*
 * Passes effect requests from the rest of the program to whichever object can serve them. Calls
 * that name an owner or a type go to the global effect manager, while StartVelEffect builds an
 * object itself and puts it in the world's object list. The remaining methods act on such an
 * object through the pointer the caller holds. SceneEffectServices hands out the one shared
 * instance, which keeps no data of its own.
 */
#include "effects/scene_effect_services.h"

#include <new>

#include "effects/byid/effect_lifetime.h"
#include "effects/byid/vel_effect.h"
#include "effects/particles/classes/energy_orb_effect.h"
#include "effects/particles/effect_mgr.h"
#include "effects/prim/prim_spawns.h"
#include "world/world.h"

namespace {

// The manager comes and goes with the program's steps, so every call looks for it anew.
class CSceneEffects final : public CEffectServices {
public:
    CEffect* CreateEffect(int ownerId, int type, float x, float y, float z, int targetId) override {
        // Without a manager, creation yields null and the queries answer false, while the manager
        // commands below do nothing.
        return g_effectMgr ? g_effectMgr->CreateEffect(ownerId, type, x, y, z, targetId) : nullptr;
    }
    bool HasEffect(int ownerId, int type) override {
        return g_effectMgr && g_effectMgr->HasEffect(ownerId, type);
    }
    bool HasEffectType(int type) override {
        return g_effectMgr && g_effectMgr->HasEffectType(type);
    }
    void DeleteEffect(int ownerId, int type) override {
        if (g_effectMgr)
            g_effectMgr->DeleteEffect(ownerId, type);
    }
    void DeleteAll() override {
        if (g_effectMgr)
            g_effectMgr->DeleteAll();
    }
    void Render() override {
        if (g_effectMgr)
            g_effectMgr->Render();
    }
    void LoadEmitterInfo(bool checkOpened) override {
        if (g_effectMgr)
            g_effectMgr->LoadEmitterInfo(checkOpened);
    }
    void StartLightningAura(CGameActor* actor, bool start, int suppress) override {
        if (g_effectMgr)
            g_effectMgr->StartLightningAura(actor, start, suppress);
    }
    void SetOrbCount(CEffect* effect, int count) override {
        // The cast gives null for a null pointer or another kind of effect, so the count is then
        // dropped.
        if (auto* orbs = dynamic_cast<CEnergyOrbEffect*>(effect))
            orbs->SetOrbCount(count);
    }

    CVelEffect* StartVelEffect(CGameObject* owner, CWorld& world, int effectId, float x, float y,
                               float z) override {
        auto* effect = new (std::nothrow) CVelEffect;
        if (!effect)
            return nullptr;
        // The effect is set up before it joins the list, so the world does not hold a half-built
        // one. The list and the caller share the same pointer.
        effect->InitEffect(owner, effectId, x, y, z);
        world.m_objects.push_back(effect);
        return effect;
    }
    CVelEffect* AsVelEffect(CGameObject* object) override {
        return dynamic_cast<CVelEffect*>(object);
    }
    intptr_t SendMsg(CVelEffect* effect, CGameObject* sender, int message, intptr_t a, intptr_t b,
                     intptr_t c) override {
        return effect->SendMsg(sender, message, a, b, c, 0);
    }
    void SetColorOverride(CVelEffect* effect, int red, int green, int blue) override {
        effect->SetColorOverride(red, green, blue);
    }
    int EffectId(const CVelEffect* effect) override { return effect->m_effectId; }
    // The leading colons pick the global function; without them the method would call itself
    // without end.
    void FlushEffectStarts() override { ::FlushEffectStarts(); }

    int32_t Lifetime(int effectId) override { return EffectLifetime(effectId); }
    int32_t FramesLeft(const CVelEffect* effect) override {
        return effect->m_lifetime - effect->m_frame;
    }
    void EndIn(CVelEffect* effect, int32_t frames) override {
        // Counts from the current frame: at frame 30, asking for 10 sets the lifetime to 40, and
        // FramesLeft then gives 10.
        effect->m_lifetime = effect->m_frame + frames;
    }
};

} // namespace

CEffectServices& SceneEffectServices() {
    static CSceneEffects effects;
    return effects;
}
