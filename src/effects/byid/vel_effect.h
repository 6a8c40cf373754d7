#pragma once
// Least body of the effect instance: set up by id for an owner with its lifetime from the
// table, it steps its frame counter until the lifetime or its owner's departure ends it, tells
// its owner (message 23) and its primitives (message 24) when it goes, lets go of the owner on
// message 24, keeps the values messages 14, 44, 46, 50, 80 and 143 and SetParams give and the list
// of its primitives, with the colour and blend overrides their quads use. The effect subsystem
// grows the rest (the animation, the per-id behaviour, launching).

#include <cstdint>
#include <vector>

#include "actors/render_object.h"
#include "render/math/vector.h"

class CEffectPrim;

class CVelEffect : public CRenderObject {
public:
    static constexpr int kMsgSetTarget = 14;
    static constexpr int kMsgEffectEnded = 23;
    static constexpr int kMsgOwnerGone = 24;
    static constexpr int kMsgPrimGone = 25;
    static constexpr int kMsgCount = 44;
    static constexpr int kMsgSource = 46;
    static constexpr int kMsgFollow = 50;
    static constexpr int kMsgSetValue = 80;
    static constexpr int kMsgIdValue = 143;

    CVelEffect() = default;
    // Tells every primitive that it has gone (message 24) and the owner (message 23).
    ~CVelEffect() override;

    bool OnProcess() override { return m_owner && ++m_frame < m_lifetime; }
    // Drawn by its animation and primitives, never as a sprite of its own.
    void Render(const Matrix& view) override { (void)view; }
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    // 14: a points at three floats, the new target point; b, when given, at the second. 24: the
    // owner is going. 25: a non-zero a releases every primitive; otherwise the sender leaves
    // m_primList. 80 and 143: values (see SendMsg).
    void HandleMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c);
    // Each channel 0-255, -1 for none.
    void SetColorOverride(int red, int green, int blue);

    // The three parameters the instance's animation reads; returns c.
    int32_t SetParams(int32_t a, int32_t b, int32_t c);
    // owner is never null.
    void InitEffect(CGameObject* owner, int effectId, float x, float y, float z);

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
    float m_angleY = 0.0f;
    int32_t m_countValues[3] = {};     // message 44: a count or mode and up to two further values
    CGameObject* m_followed = nullptr; // message 50: the object the effect follows
    int32_t m_sourceValues[4] = {};    // message 46: a map source's position and parameter
    int32_t m_params[3] = {};          // SetParams
    int32_t m_value = 0;               // message 80
    int32_t m_idValues[4] = {};        // message 143, ids 735 to 738
};
