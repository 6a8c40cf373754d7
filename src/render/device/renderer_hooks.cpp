/*
 * Deletes finished particle effects on a list reset, if an effect manager exists.
 */
#include "render/device/renderer_hooks.h"

#include "effects/particles/effect_mgr.h"

void OnRenderListsReset() {
    if (CEffectMgr* effects = CEffectMgr::GetInstance())
        effects->DeleteFinished();
}
