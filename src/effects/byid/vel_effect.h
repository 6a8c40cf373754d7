#pragma once
// Least body of the effect instance: the frame counters, the owner, the target point, the
// animation anchor, the colour and blend overrides that its primitives' quads use, and the list
// of its primitives with the two messages that keep that list true. The effect subsystem
// grows the rest (ids, per-id behaviour, launching, the animation player).

#include <cstdint>
#include <vector>

#include "actors/render_object.h"
#include "render/math/vector.h"

class CEffectPrim;

class CVelEffect : public CRenderObject {
public:
    CVelEffect() = default;
    // Tells every primitive that it has gone (message 24) and the owner (message 23).
    ~CVelEffect() override;

    bool OnProcess() override { return m_owner && ++m_frame < m_lifetime; }

    // 14: a points at three floats, the new target point; b, when given, at the second. 24: the
    // owner is going. 25: a non-zero a releases every primitive; otherwise the sender leaves
    // m_primList.
    void HandleMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c);
    // Each channel 0-255, -1 for none.
    void SetColorOverride(int red, int green, int blue);

    int m_effectId = 0;
    int m_frame = 0;
    int m_lifetime = 0;
    CGameObject* m_owner = nullptr;
    Vector3d m_targetPos;
    Vector3d m_targetPos2;
    Vector3d m_strScreenPos;
    int m_phaseFlag = 0;
    int m_colorOverride[3] = {-1, -1, -1};
    int m_blendOverride = -1;
    std::vector<CEffectPrim*> m_primList;
};
