#pragma once
// A map's effect source: every interval of steps it starts its effect while the player is near.

#include <cstdint>

#include "actors/able_to_make_effect.h"

struct WorldEffectRecord;

class CEffectMaker : public CAbleToMakeEffect {
public:
    static constexpr int kMsgSetSource = 14;
    static constexpr float kNearDistance = 130.0f;

    CEffectMaker();

    // Never goes by itself.
    bool OnProcess() override;
    // 14: a points at the map's WorldEffectRecord.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    void Render(const Matrix&) override {}

    uint32_t m_counter = 360;
    uint32_t m_interval = 360;
    int32_t m_effectId = -1;
    float m_params[4] = {};
};

// The fields of a map's effect-source record beyond the position and effect id.
float EffectRecordEmitSpeed(const WorldEffectRecord& record);
void EffectRecordParams(const WorldEffectRecord& record, float out[4]);
