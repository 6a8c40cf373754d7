#include "render/device/renderer_seams.h"

#include "effects/particles/effect_mgr.h"

void OnRenderListsReset() {
    if (g_effectMgr)
        g_effectMgr->DeleteFinished();
}
