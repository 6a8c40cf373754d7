/*
 * Hands callers the installed effects service, or one that does nothing while none is installed.
 * EffectServices returns a reference in both cases, so callers need no null check on the service
 * itself, only on the effects it returns. SetEffectServices just stores the pointer, so the
 * installed object must outlive its use.
 */
#include "actors/effect_services.h"

namespace {

class CNoEffects final : public CEffectServices {
public:
    CEffect* CreateEffect(int, int, float, float, float, int) override { return nullptr; }
    bool HasEffect(int, int) override { return false; }
    bool HasEffectType(int) override { return false; }
    void DeleteEffect(int, int) override {}
    void DeleteAll() override {}
    void Render() override {}
    void LoadEmitterInfo(bool) override {}
    void StartLightningAura(CGameActor*, bool, int) override {}
    void SetOrbCount(CEffect*, int) override {}
    CVelEffect* StartVelEffect(CGameObject*, CWorld&, int, float, float, float) override {
        return nullptr;
    }
    CVelEffect* AsVelEffect(CGameObject*) override { return nullptr; }
    intptr_t SendMsg(CVelEffect*, CGameObject*, int, intptr_t, intptr_t, intptr_t) override {
        return 0;
    }
    void SetColorOverride(CVelEffect*, int, int, int) override {}
    int EffectId(const CVelEffect*) override { return -1; }
    void FlushEffectStarts() override {}
    int32_t Lifetime(int) override { return 0; }
    int32_t FramesLeft(const CVelEffect*) override { return 0; }
    void EndIn(CVelEffect*, int32_t) override {}
};

CNoEffects g_noEffects;
// Not owned: nothing here deletes it, and null selects g_noEffects.
CEffectServices* g_installed = nullptr;

} // namespace

CEffectServices& EffectServices() {
    return g_installed ? *g_installed : g_noEffects;
}

void SetEffectServices(CEffectServices* effects) {
    g_installed = effects;
}
