#include "actors/sound_maker.h"

#include <algorithm>
#include <cmath>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "files/world.h"
#include "platform/clock.h"
#include "world/world.h"

namespace {

constexpr uint32_t kStartCycle = 4000;
// Cycles are stored in whole ms; held so that a huge or broken value cannot overflow.
constexpr float kMaxCycleSeconds = 86400.0f;

} // namespace

CSoundMaker::CSoundMaker() {
    m_extent = std::sqrt(18.0f);
    m_lastPlay = platform::timeGetTime() - kStartCycle;
}

intptr_t CSoundMaker::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    if (message != kMsgSetSource || !a)
        return CRenderObject::SendMsg(sender, message, a, b, c, d);
    const auto& source = *reinterpret_cast<const WorldSoundRecord*>(a);
    m_waveName = source.waveName;
    m_volume = source.volume;
    m_width = source.values[0];
    m_height = source.values[1];
    m_range = source.range;
    m_pos = source.position;
    m_extent = std::sqrt(float(m_width) * float(m_width) + float(m_height) * float(m_height));
    const float seconds =
        std::isfinite(source.cycle) ? std::clamp(source.cycle, 0.0f, kMaxCycleSeconds) : 0.0f;
    m_cycle = uint32_t(seconds * 1000.0f);
    m_lastPlay = platform::timeGetTime() - m_cycle;
    return 0;
}

// Worked in floats: a box 0 wide or high, or a player straight above or below the centre, has
// a border point all the same.
void CSoundMaker::BorderPoint(float x, float z, float& bx, float& bz) const {
    const float dx = x - m_pos.x, dz = z - m_pos.z;
    bx = m_pos.x;
    bz = m_pos.z;
    if (dx == 0.0f && dz == 0.0f)
        return;
    const float sx = dx < 0.0f ? -1.0f : 1.0f;
    const float sz = dz < 0.0f ? -1.0f : 1.0f;
    const float halfW = float(m_width) / 2.0f, halfH = float(m_height) / 2.0f;
    // |dz / dx| against height / width in whole numbers, kept as a product so that no 0
    // divides; a box without width leans on its x sides.
    const bool xSide = m_width == 0 || std::fabs(dz) <= std::fabs(dx) * float(m_height / m_width);
    if (xSide && dx != 0.0f) {
        bx += sx * halfW;
        bz += dz / dx * sx * halfW;
    } else {
        bx += dz != 0.0f ? sz * halfH * dx / dz : 0.0f;
        bz += sz * halfH;
    }
}

bool CSoundMaker::OnProcess() {
    CWorld* world = CurrentWorld();
    const CRenderObject* player = world ? world->m_player : nullptr;
    if (!player)
        return true;
    const Vector3d& p = player->m_pos;
    if (GetDistance(p.x, p.z) - (m_extent + m_range) > kNearDistance)
        return true;
    float bx = 0.0f, bz = 0.0f;
    BorderPoint(p.x, p.z, bx, bz);
    const float toBorder = std::hypot(p.x - bx, p.z - bz);
    if (toBorder - m_range > kHearDistance || m_waveName.empty())
        return true;
    const uint32_t now = platform::timeGetTime();
    // At least a cycle: the start values make the first play come as soon as the player is near.
    if (now - m_lastPlay >= m_cycle) {
        m_lastPlay = now;
        if (g_actorWavePlayer)
            g_actorWavePlayer(m_waveName.c_str(), bx - p.x, 0.0f, bz - p.z, int(m_range),
                              int(m_range / 6.0f), m_volume);
    }
    return true;
}
