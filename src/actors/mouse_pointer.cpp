#include "actors/mouse_pointer.h"

#include <cmath>

#include "files/action.h"
#include "files/altitude.h"
#include "platform/clock.h"
#include "world/world.h"

CMousePointer::CMousePointer() {
    m_isScreenDepth = 1;
    m_isVisible = 0;
    m_motionStartTime = platform::timeGetTime();
    AssignSpriteRes("cursors.spr");
    AssignActRes("cursors.act");
    SetMotion(kActionGroup, 0, 0);
}

bool CMousePointer::OnProcess() {
    m_curAction = m_baseAction;
    if (const CActRes* act = GetActRes()) {
        const int n = act->GetMotionCount(m_curAction);
        const double speed = m_motionSpeed > 0.0f ? double(m_motionSpeed) : 1.0;
        const double f = std::floor(double(uint32_t(platform::timeGetTime() - m_motionStartTime)) /
                                    24.0 / speed);
        m_curMotion = std::isfinite(f) ? int(std::fmod(f, double(n))) : 0;
    }
    if (m_hideCountdown > 0) {
        --m_hideCountdown;
        if (m_hideCountdown == 0)
            m_isVisible = 0;
    }
    return true;
}

intptr_t CMousePointer::SendMsg(CGameObject*, int message, intptr_t a, intptr_t b, intptr_t,
                                intptr_t) {
    switch (message) {
    case kMsgPlace: {
        const auto* point = reinterpret_cast<const float*>(a);
        if (!point)
            break;
        m_pos.x = point[0];
        m_pos.z = point[1];
        const CWorld* world = CurrentWorld();
        m_pos.y = world && world->m_attr ? world->m_attr->GetHeight(m_pos.x, m_pos.z) : 0.0f;
        m_isVisible = 1;
        m_hideCountdown = 0;
        m_color = ColorBGRA{};
        if (b != 0)
            m_color.g = m_color.b = 0;
        break;
    }
    case kMsgHideAfter:
        if (a > 0)
            m_hideCountdown = int(a);
        else
            m_isVisible = 0;
        break;
    default:
        break;
    }
    return 0;
}
