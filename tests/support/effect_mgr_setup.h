#pragma once
// The particle effect manager as start-up makes it: the renderer deletes the finished effects
// each time it empties its lists.

#include "effects/particles/effect_mgr.h"
#include "render/device/renderer_seams.h"

// False when the manager exists already or could not set itself up.
inline bool StartEffectMgr() {
    if (!CEffectMgr::CreateInstance())
        return false;
    LinkEffectMgrToRenderer();
    return true;
}

inline void StopEffectMgr() {
    SetRenderListsResetHook(nullptr);
    CEffectMgr::DeleteInstance();
}
