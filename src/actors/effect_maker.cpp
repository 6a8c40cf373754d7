/*
 * Starts one effect again and again at a fixed place while the player is near. A kMsgSetSource
 * message first hands over the map record, from which SendMsg takes the effect id, interval, first
 * count, position and parameters. OnProcess then counts steps and, once the count reaches the
 * interval, starts the effect and passes it m_params.
 */
#include "actors/effect_maker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "actors/effect_messages.h"
#include "actors/effect_services.h"
#include "actors/player.h"
#include "common/random.h"
#include "files/world.h"
#include "world/world.h"

namespace {

constexpr int kRandomEffect = 45;
constexpr size_t kEmitSpeedAt = 96;
constexpr size_t kParamsAt = 100;

float FloatAt(const WorldEffectRecord& record, size_t at) {
    float v = 0.0f;
    std::memcpy(&v, &record.bytes[at], sizeof v);
    return std::isfinite(v) ? v : 0.0f;
}

// Emit speeds come from a file: held to what a step counter can count.
uint32_t Whole(double v) {
    // Written as a negation so that NaN gives 0 too.
    if (!(v > 0.0))
        return 0;
    return v >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(v);
}

} // namespace

float EffectRecordEmitSpeed(const WorldEffectRecord& record) {
    return FloatAt(record, kEmitSpeedAt);
}

void EffectRecordParams(const WorldEffectRecord& record, float out[4]) {
    for (size_t k = 0; k < 4; ++k)
        out[k] = FloatAt(record, kParamsAt + 4 * k);
}

CEffectMaker::CEffectMaker() = default;

intptr_t CEffectMaker::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    if (message != kMsgSetSource || !a)
        return CAbleToMakeEffect::SendMsg(sender, message, a, b, c, d);
    const auto& record = *reinterpret_cast<const WorldEffectRecord*>(a);
    m_effectId = record.EffectType();
    const double e = std::clamp(double(EffectRecordEmitSpeed(record)), -4e9, 4e9);
    if (m_effectId == kRandomEffect) {
        const uint32_t g = Whole(e / 10.0);
        const uint32_t h = g ? uint32_t(Rand()) % g : 0;
        // For e = 200, h is 0 to 19, so the interval falls between 190 and 209 steps.
        m_interval = Whole(double(h) + e - e / 20.0);
        const uint32_t span = Whole(e) + 1;
        m_counter = span ? uint32_t(Rand()) % span : 0;
    } else {
        m_interval = Whole(e);
        // A start below 0 wraps, as the counter is compared unsigned: such a source starts at once.
        m_counter = uint32_t(int64_t(e - double(Rand() % 24)));
    }
    m_pos = record.Position();
    // One coordinate that is not finite resets the whole position, not just that axis.
    if (!std::isfinite(m_pos.x) || !std::isfinite(m_pos.y) || !std::isfinite(m_pos.z))
        m_pos = {};
    EffectRecordParams(record, m_params);
    return 0;
}

bool CEffectMaker::OnProcess() {
    const CWorld* world = CurrentWorld();
    const CPlayer* player = world ? world->m_player : nullptr;
    // The count also grows while the player is away, so an effect that came due meanwhile starts
    // on arrival. It is reset before the start is tried, so a failed start waits a full interval
    // too.
    if (player && GetDistance(player->m_pos.x, player->m_pos.z) < kNearDistance &&
        m_counter >= m_interval) {
        m_counter = 0;
        if (CVelEffect* effect = StartEffectById(m_effectId, 0.0f, 0.0f, 0.0f, 0.0f))
            EffectServices().SendMsg(effect, this, kEffectMsgSource,
                                     reinterpret_cast<intptr_t>(m_params), 0, 0);
    }
    ++m_counter;
    return true;
}
