#include "effects/byid/vel_effect.h"

#include <algorithm>

#include "effects/byid/effect_lifetime.h"
#include "effects/prim/effect_prim.h"

CVelEffect::~CVelEffect() {
    for (CEffectPrim* prim : m_primList)
        prim->HandleMsg(nullptr, kMsgOwnerGone, 0, 0, 0);
    m_primList.clear();
    if (m_owner)
        m_owner->SendMsg(this, kMsgEffectEnded, 0, 0, 0, 0);
}

intptr_t CVelEffect::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    if (message == kMsgSource) {
        m_sourceValues[0] = int32_t(a);
        m_sourceValues[1] = int32_t(b);
        m_sourceValues[2] = int32_t(c);
        m_sourceValues[3] = int32_t(d);
        return 0;
    }
    HandleMsg(sender, message, a, b, c);
    return 0;
}

void CVelEffect::HandleMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c) {
    switch (message) {
    case kMsgSetTarget:
        if (a) {
            const float* p = reinterpret_cast<const float*>(a);
            m_targetPos = {p[0], p[1], p[2]};
        }
        if (b) {
            const float* p = reinterpret_cast<const float*>(b);
            m_targetPos2 = {p[0], p[1], p[2]};
        }
        break;
    case kMsgOwnerGone:
        m_owner = nullptr;
        break;
    case kMsgPrimGone:
        if (a != 0) {
            for (CEffectPrim* prim : m_primList)
                prim->HandleMsg(nullptr, kMsgOwnerGone, 0, 0, 0);
            m_primList.clear();
        } else if (sender) {
            auto it = std::find(m_primList.begin(), m_primList.end(), sender);
            if (it != m_primList.end())
                m_primList.erase(it);
        }
        break;
    case kMsgCount:
        m_countValues[0] = int32_t(a);
        m_countValues[1] = int32_t(b);
        m_countValues[2] = int32_t(c);
        break;
    case kMsgFollow:
        m_followed = sender;
        break;
    case kMsgSetValue:
        m_value = int32_t(a);
        m_lifetime = int32_t(a);
        break;
    case kMsgIdValue:
        if (a >= 735 && a <= 738)
            m_idValues[a - 735] = int32_t(b);
        break;
    default:
        break;
    }
}

void CVelEffect::SetColorOverride(int red, int green, int blue) {
    m_colorOverride[0] = red;
    m_colorOverride[1] = green;
    m_colorOverride[2] = blue;
}

int32_t CVelEffect::SetParams(int32_t a, int32_t b, int32_t c) {
    m_params[0] = a;
    m_params[1] = b;
    m_params[2] = c;
    return c;
}

void CVelEffect::InitEffect(CGameObject* owner, int effectId, float x, float y, float z) {
    m_effectId = effectId;
    m_owner = owner;
    if (const auto* object = dynamic_cast<const CRenderObject*>(owner)) {
        m_pos = object->m_pos;
        m_angleY = object->m_roty;
    }
    m_lifetime = EffectLifetime(effectId);
    m_targetPos.Set(x, y, z);
}
