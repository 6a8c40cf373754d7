#include "actors/effect_maker.h"

intptr_t CEffectMaker::SendMsg(CGameObject*, int message, intptr_t a, intptr_t, intptr_t,
                               intptr_t) {
    if (message == kMsgSetSource)
        m_source = reinterpret_cast<const WorldEffectRecord*>(a);
    return 0;
}
