#pragma once
// Least body of a map's effect emitter until the actor subsystem lands: message 14 hands it
// its world-record source, which it keeps; it emits nothing yet.

#include "actors/game_object.h"

struct WorldEffectRecord;

class CEffectMaker : public CGameObject {
public:
    static constexpr int kMsgSetSource = 14;
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;

    const WorldEffectRecord* m_source = nullptr;
};
