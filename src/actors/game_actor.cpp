#include "actors/game_actor.h"

#include "effects/particles/effect_mgr.h"

void CGameActor::StopAuraEffects() {
    static constexpr int kAuraTypes[] = {200, 976, 977, 978, 979};
    if (!g_effectMgr)
        return;
    for (int type : kAuraTypes)
        g_effectMgr->DeleteEffect(static_cast<int>(m_gid), type);
}
