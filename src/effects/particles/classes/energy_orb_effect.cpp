/*
 * Builds orbs that circle at a fixed radius and pulse as they go. SetOrbCount starts the work by
 * calling Init, which places the orbs evenly and gives each its own random pulse. InitParticle
 * adjusts the look by effect type, and UpdateOrbParticle advances the angle and pulse and rebuilds
 * the matrix.
 */
#include "effects/particles/classes/energy_orb_effect.h"

#include "common/random.h"
#include "effects/particles/classes/effect_math.h"

using namespace effect_math;

CEnergyOrbEffect::CEnergyOrbEffect() : CEffect(-1, 0) {}

void CEnergyOrbEffect::Init() {
    for (int o = 0; o < m_orbCount; ++o) {
        // Phase and step are drawn once per orb, so the particles of one orb pulse together.
        const int phase0 = Rand() % 360;
        const int step = Rand() % 3;
        for (int k = 0; k < m_particlesPerOrb; ++k) {
            CParticle* p =
                AddBoundParticle<CParticle>(this, 5, UpdateOrbParticle, RenderOrbParticle);
            if (!p)
                continue;
            p->m_type = m_type;
            p->m_kind = 1;
            p->m_subIndex = o;
            p->m_index = k;
            // The division is in whole degrees: 7 orbs stand 51 apart, with 54 left between the
            // last and the first. A zero count never gets here.
            p->m_rotation = float(360 / m_orbCount * o);
            p->SetTexture("effect\\thunder_center.bmp");
            p->m_size = 0.8f;
            p->m_alpha = 0;
            p->m_speed = 0.15f;
            p->m_work2 = 8.0f;
            p->m_work0 = phase0;
            p->m_work3 = float(step);
            p->m_work4 = -12.0f;
            if (k == 0)
                p->m_destBlend = 6;
        }
    }
}

void CEnergyOrbEffect::InitParticle(CParticle* p) {
    switch (m_type) {
    case 228:
        if (p->m_index == 0)
            p->SetColor(0, 0, 255);
        else
            p->SetColor(255, 255, 0);
        break;
    case 735:
        p->SetTexture("effect\\FireOrb.bmp");
        p->m_size = 2.3f;
        break;
    case 736:
        p->SetTexture("effect\\LightningOrb.bmp");
        p->m_size = 2.3f;
        break;
    case 737:
        p->SetTexture("effect\\WaterOrb.bmp");
        p->m_size = 1.3f;
        break;
    case 738:
        p->SetTexture("effect\\StoneOrb.bmp");
        p->m_size = 2.3f;
        break;
    case 1005:
        p->SetTexture("effect\\fog1.tga");
        p->m_size = 6.0f;
        p->m_speed = 0.05f;
        p->m_work2 = 4.0f;
        // Zero stops both the pulse's advance and the vertical sway, since the update uses this
        // value for both.
        p->m_work3 = 0.0f;
        p->m_work4 = -8.0f;
        p->m_destBlend = 6;
        break;
    default:
        break;
    }
}

void CEnergyOrbEffect::SetOrbCount(int count) {
    count = count < 0 ? 0 : count > kMaxOrbs ? kMaxOrbs : count;
    if (count == m_orbCount)
        return;
    m_orbCount = count;
    // Lowering the count removes nothing: going from 3 to 1 adds one more orb at angle 0.
    Init();
}

void CEnergyOrbEffect::UpdateOrbParticle(CEnergyOrbEffect* e, CParticle* p) {
    if (p->m_age <= 200)
        p->m_alpha += 1;
    // At speed 0.15 an orb moves 0.75 degrees a step, a full turn in 480. This runs before the
    // alpha test, so an orb not yet visible keeps its place in the ring.
    float angle = p->m_speed * 5.0f + p->m_rotation;
    if (angle > 360.0f)
        angle -= 360.0f;
    p->m_rotation = angle;
    if (p->m_alpha <= 0)
        return;
    const Matrix turn = LatitudeTurn() * RotationX(kPi);
    const int phase = int(float(p->m_work0) + p->m_work3) % 360;
    p->m_work0 = phase;
    // The pulse is a tenth of the size each way, and the orb's first particle gets a tenth more:
    // size 0.8 peaks at 0.96 there and at 0.88 on the other.
    float grow = GetSin(phase) * p->m_size * 0.1f;
    if (e->m_particlesPerOrb > 1 && p->m_index == 0)
        grow += p->m_size * 0.1f;
    const float s = p->m_size + grow;
    const float t = GetSin(phase) * 0.6f;
    const int a = int(p->m_rotation);
    const float r = p->m_work2 + t;
    // Scale and turn come before the translation, so the pulse changes the orb's size without
    // stretching its orbit.
    p->m_matrix = Scaling(s, s, s) * turn *
                  Translation(GetCos(a) * r, t * p->m_work3 + p->m_work4, GetSin(a) * r);
}

void CEnergyOrbEffect::RenderOrbParticle(CEnergyOrbEffect*, CParticle* p) {
    p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f);
}
