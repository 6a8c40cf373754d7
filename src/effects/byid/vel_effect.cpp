#include "effects/byid/vel_effect.h"

#include <algorithm>

#include "effects/prim/effect_prim.h"

namespace {

constexpr int kMsgSetTarget = 14;
constexpr int kMsgEffectGone = 23;
constexpr int kMsgOwnerGone = 24;
constexpr int kMsgPrimGone = 25;

} // namespace

CVelEffect::~CVelEffect() {
    for (CEffectPrim* prim : m_primList)
        prim->HandleMsg(nullptr, kMsgOwnerGone, 0, 0, 0);
    m_primList.clear();
    if (m_owner)
        m_owner->SendMsg(this, kMsgEffectGone, 0, 0, 0);
}

void CVelEffect::HandleMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t) {
    if (message == kMsgSetTarget) {
        if (a) {
            const float* p = reinterpret_cast<const float*>(a);
            m_targetPos = {p[0], p[1], p[2]};
        }
        if (b) {
            const float* p = reinterpret_cast<const float*>(b);
            m_targetPos2 = {p[0], p[1], p[2]};
        }
    } else if (message == kMsgOwnerGone) {
        m_owner = nullptr;
    } else if (message == kMsgPrimGone) {
        if (a != 0) {
            for (CEffectPrim* prim : m_primList)
                prim->HandleMsg(nullptr, kMsgOwnerGone, 0, 0, 0);
            m_primList.clear();
        } else if (sender) {
            auto it = std::find(m_primList.begin(), m_primList.end(), sender);
            if (it != m_primList.end())
                m_primList.erase(it);
        }
    }
}

void CVelEffect::SetColorOverride(int red, int green, int blue) {
    m_colorOverride[0] = red;
    m_colorOverride[1] = green;
    m_colorOverride[2] = blue;
}
