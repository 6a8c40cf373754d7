#include "render/device/renderer_seams.h"

#include "effects/particles/effect_mgr.h"

void OnRenderListsReset() {
    if (CEffectMgr* effects = CEffectMgr::GetInstance())
        effects->DeleteFinished();
}
