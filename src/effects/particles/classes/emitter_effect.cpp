/*
 * Runs a particle fountain whose look is set through numbered settings. ApplySetting checks and
 * stores the values, InitParticle draws a particle's start values from the stored ranges, and
 * UpdateParticle moves and fades it. GetEmitCount turns a rate per second into whole particles per
 * step and carries the fraction over. A change to a range therefore reaches a particle at its next
 * InitParticle, while colour, position and acceleration act on live ones at once.
 */
#include "effects/particles/classes/emitter_effect.h"

#include <cmath>
#include <cstdlib>

#include "common/random.h"
#include "effects/particles/classes/effect_math.h"
#include "effects/particles/effect_scene.h"

namespace {

constexpr int kEmitterType = 974;

// Values are later cast to float and int, and a cast of NaN or of a number too big for an int is
// undefined, so they are stopped here.
bool Sound(double v) {
    return std::isfinite(v) && std::fabs(v) <= CEmitterEffect::kSettingLimit;
}

Vector3d ToVector(const double v[4]) {
    return Vector3d{float(v[0]), float(v[1]), float(v[2])};
}

int16_t Low16(int v) {
    return int16_t(uint16_t(uint32_t(v) & 0xFFFFu));
}

} // namespace

// Both ends are cut to tenths first: 0.25 to 0.38 gives 0.2 or 0.3. Equal ends return a uncut and
// draw no random number. With a above b, as in the default vertical velocity 2 and -1, lo is 20
// and the span 31, so results run from 2.0 to 5.0.
float RandRange(float a, float b) {
    if (a == b)
        return a;
    const int lo = int(a * 10.0f);
    const int hi = int(b * 10.0f);
    const unsigned span = unsigned(std::abs(hi - lo)) + 1u;
    return float(lo + int(unsigned(Rand()) % span)) / 10.0f;
}

CEmitterEffect::CEmitterEffect() : CEffect(kEmitterType, 0) {}

void CEmitterEffect::Init() {
    for (int i = 0; i < m_particleCount; ++i)
        if (CParticle* p = AddBoundParticle<CParticle>(this, -1, UpdateParticle, RenderParticle))
            p->m_speed = 1.0f;
}

void CEmitterEffect::InitParticle(CParticle* p) {
    p->SetTexture(m_textureName.c_str());
    p->m_life = RandRange(m_lifeMin, m_lifeMax);
    p->m_size = RandRange(m_sizeMin, m_sizeMax);
    p->m_velocity.x = RandRange(m_velocityMin.x, m_velocityMax.x);
    p->m_velocity.y = RandRange(m_velocityMin.y, m_velocityMax.y);
    p->m_velocity.z = RandRange(m_velocityMin.z, m_velocityMax.z);
    const Vector3d& r = m_spawnRadius;
    // A negative radius takes the reversed form of RandRange: -1 asks for 1 to -1 and yields 1.0
    // to 3.0, not a range centred on zero.
    p->m_offset.x = RandRange(-r.x, r.x);
    p->m_offset.y = RandRange(-r.y, r.y) - 10.0f;
    p->m_offset.z = RandRange(-r.z, r.z);
    p->m_age = 0;
}

int CEmitterEffect::GetEmitCount() {
    const int rate = int(RandRange(m_rateMin, m_rateMax));
    const float x = m_timeStep * float(rate);
    int n = int(x);
    m_emitCarry += x - float(n);
    // At rate 100 and a 1/60 step x is about 1.67: the first call emits 1 and carries 0.67, the
    // second reaches 1.33, emits 2 and keeps 0.33.
    if (m_emitCarry > 1.0f) {
        const int whole = int(m_emitCarry);
        n += whole;
        m_emitCarry -= float(whole);
    }
    return n;
}

void CEmitterEffect::SetParticleCount(int count) {
    if (count == m_particleCount)
        return;
    m_particleCount = count;
    // Init only adds particles, so the old ones must go first. An unchanged count returns earlier
    // and leaves the running particles alone.
    ClearParticles();
    Init();
}

int CEmitterEffect::SettingValueCount(int key) {
    static constexpr int kValueCount[15] = {0, 3, 3, 3, 3, 3, 4, 2, 2, 2, 0, 1, 1, 1, 1};
    return key >= 0 && key <= 14 ? kValueCount[key] : -1;
}

bool CEmitterEffect::ApplySetting(int key, const double v[4], const char* text) {
    const int count = SettingValueCount(key);
    if (count < 0)
        return false;
    // All numbers are checked before the switch stores anything, so a bad third component cannot
    // leave a vector half changed.
    for (int i = 0; i < count; ++i)
        if (!Sound(v[i]))
            return false;
    switch (key) {
    case 0:
        ResetParticles();
        break;
    case 1:
        m_velocityMin = ToVector(v);
        break;
    case 2:
        m_velocityMax = ToVector(v);
        break;
    case 3:
        m_acceleration = ToVector(v);
        break;
    case 4:
        SetPos(float(v[0]), float(v[1]), float(v[2]));
        break;
    case 5:
        m_spawnRadius = ToVector(v);
        break;
    case 6: {
        int* channels[4] = {&m_red, &m_green, &m_blue, &m_alpha};
        for (int i = 0; i < 4; ++i) {
            const int c = int(v[i]);
            *channels[i] = c > 255 ? 255 : c;
        }
        break;
    }
    case 7:
        m_rateMin = float(v[0]);
        m_rateMax = float(v[1]);
        break;
    case 8:
        m_sizeMin = float(v[0]);
        m_sizeMax = float(v[1]);
        break;
    case 9:
        m_lifeMin = float(v[0]);
        m_lifeMax = float(v[1]);
        break;
    case 10:
        if (!text)
            return false;
        m_textureName = text;
        break;
    case 11:
        SetParticleSpeed(float(v[0]));
        break;
    case 12:
        m_srcBlend = int(v[0]);
        break;
    case 13:
        m_destBlend = int(v[0]);
        break;
    case 14: {
        int count = int(v[0]);
        // Held to 0 to 1000, so 1500 becomes 1000. A changed count rebuilds all particles.
        count = count < 0 ? 0 : count > kMaxParticleCount ? kMaxParticleCount : count;
        SetParticleCount(count);
        break;
    }
    default:
        return false;
    }
    return true;
}

void CEmitterEffect::UpdateParticle(CEmitterEffect* e, CParticle* p) {
    p->SetColor(Low16(e->m_red), Low16(e->m_green), Low16(e->m_blue));
    // Life is in seconds at 60 steps each: with life 5 the fade starts at age 241. A step takes
    // off 4.25 and the cut to int makes that 5, so 255 reaches 0 in 51 steps.
    if (p->m_life * 60.0f - float(p->m_age) < 60.0f) {
        const int alpha = int(float(p->m_alpha) - e->m_timeStep * 255.0f);
        p->m_alpha = alpha < 0 ? 0 : alpha;
    } else {
        p->m_alpha = e->m_alpha;
    }
    p->m_matrix = effect_math::ScaledTurn(p->m_size, p->m_size, 1.0f, effect_scene::LatitudeTurn());
    // The particle's speed scales its movement but not the acceleration below. The offset is kept
    // relative to the emitter, so particles follow when the emitter is moved.
    const float k = e->m_timeStep * p->m_speed;
    p->m_offset.x += k * p->m_velocity.x;
    p->m_offset.y += k * p->m_velocity.y;
    p->m_offset.z += k * p->m_velocity.z;
    p->m_pos.Set(e->m_pos.x + p->m_offset.x, e->m_pos.y + p->m_offset.y,
                 e->m_pos.z + p->m_offset.z);
    p->m_velocity.x += e->m_timeStep * e->m_acceleration.x;
    p->m_velocity.y += e->m_timeStep * e->m_acceleration.y;
    p->m_velocity.z += e->m_timeStep * e->m_acceleration.z;
}

void CEmitterEffect::RenderParticle(CEmitterEffect*, CParticle* p) {
    p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f);
}
