#include "actors/sound_maker.h"

intptr_t CSoundMaker::SendMsg(CGameObject*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
    if (message == kMsgSetSource)
        m_source = reinterpret_cast<const WorldSoundRecord*>(a);
    return 0;
}
