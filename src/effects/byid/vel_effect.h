#pragma once
// One running effect started by an effect id on an owner: it lives its lifetime in world steps,
// plays its effect animation (".str") above the owner, runs the behaviour of its id once per
// step (sounds, camera shakes, primitives) and tells its owner (message 23) and its primitives
// (message 24) when it goes. The world's object list owns it; the primitives it launches belong
// to the world too.

#include <cstdint>
#include <vector>

#include "actors/effect_messages.h"
#include "actors/render_object.h"
#include "effects/particles/ez2str_particle.h"
#include "render/math/vector.h"

class CEffectPrim;
class CEZeffectRes;
struct StrLayer;

class CVelEffect : public CRenderObject {
public:
    // What the effect tells its owner and its primitives; the messages it takes are in
    // actors/effect_messages.h.
    static constexpr int kMsgEffectEnded = 23;
    static constexpr int kMsgPrimGone = 25;
    static constexpr int kMaxLevel = 50;
    static constexpr int kLayerSlots = 128;
    static constexpr int kNameBytes = 64;

    CVelEffect();
    // Message 24 to every primitive, 23 to the owner, the animation let go.
    ~CVelEffect() override;

    // The per-frame step: false makes the world delete the effect.
    bool OnProcess() override;
    // The shown animation layers 1 to n-1.
    void Render(const Matrix& view) override;
    // 46 (a: four floats) and 50 (the sender followed) come here; the rest goes to HandleMsg.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    // 14: a and b point at three floats each (null leaves that point), a non-null c at the
    // linked actor's 32-bit id. 24: the owner is going.
    // 25: a non-zero a releases every primitive, else the sender leaves the list. 44: level or
    // preset. 46: a points at four floats. 80: lifetime. 143: the last primitive's variant.
    void HandleMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c);
    // Each channel 0-255, -1 for none; the primitives' emitters apply it.
    void SetColorOverride(int red, int green, int blue);
    // owner is never null.
    void InitEffect(CGameObject* owner, int effectId, float x, float y, float z);

    // A new primitive of a kind, in the effect's list and the world's; null when it could not
    // be made or there is no world to hold it, and then in neither list.
    CEffectPrim* LaunchEffectPrim(int kind, float dx, float dy, float dz);

    // The animation player.
    const CEZeffectRes* LoadStrEffect(const char* name);
    void ResetStrAnimation();
    // One key step anchored at the owner's projected point plus the offset; false when there
    // is no animation or it has finished.
    bool UpdateStrAnimation(float offX, float offY, float offZ);
    // Layers of the loaded animation the player walks (0 without one).
    int StrLayerTotal() const;

    // The owner as a render object or an actor: null when it is none (or has gone).
    CRenderObject* OwnerObject() const { return m_ownerObject; }

    CGameObject* m_owner = nullptr;
    float m_auxParams[4] = {};
    float m_angleY = 0.0f;
    float m_angleX = 0.0f;
    Vector3d m_strScreenPos;
    int m_strCustomOffset = 0;
    int m_effectId = 0;
    int m_repeatCount = 1;
    int m_phaseFlag = 0;
    int m_level = 0;
    int m_frame = 0;
    int m_lifetime = 0;
    Vector3d m_targetPos;
    Vector3d m_endPos;
    Vector3d m_accumVec;
    std::vector<CEffectPrim*> m_primList;
    CEZeffectRes* m_strRes = nullptr;
    CEZeffectRes* m_strAnim = nullptr;
    StrLayerState m_strLayerState[kLayerSlots];
    int m_strLayersDone = 0;
    int m_strLayerCount = 0;
    uint8_t m_strLayerShown[kLayerSlots] = {};
    int m_strKeyIndex[kLayerSlots] = {};
    CEffectPrim* m_prim = nullptr;
    int m_colorOverride[3] = {-1, -1, -1};
    int m_blendOverride = -1;

    // The actor a link joins, carried exactly beside the target point (message 14's c); without
    // it the links read the id from the target's height.
    uint32_t m_linkedActorId = 0;
    bool m_hasLinkedActorId = false;

private:
    void ReleaseAllPrims();
    // One shown layer's quad, at the effect's depth that Render projects once for all layers.
    void DrawStrLayer(StrLayer& layer, const StrLayerState& state, float rhw);
    CRenderObject* m_ownerObject = nullptr;
};

// The lite animation flag the effects read (the session's, put in at start-up); tests set it.
extern int* g_effectLiteFlag;
