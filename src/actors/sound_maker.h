#pragma once
// Least body of a map's sound emitter until the actor subsystem lands: message 14 hands it its
// world-record source, which it keeps; it plays nothing yet.

#include "actors/game_object.h"

struct WorldSoundRecord;

class CSoundMaker : public CGameObject {
public:
    static constexpr int kMsgSetSource = 14;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;

    const WorldSoundRecord* m_source = nullptr;
};
