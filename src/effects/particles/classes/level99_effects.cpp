/*
 * Builds the auras' particles and moves them step by step. CLevel99Effect makes its flares and
 * ribbon rings in Init; the ring corners are computed once there, and later steps just turn them
 * through the matrix. The two orb effects differ in their MoteLook and share InitMotes, StepMote
 * and DrawMoteTwice. A mote's position lives in the effect's m_moteOffsets, not in the particle,
 * and is found again through m_subIndex and m_index. Smaller y is higher, so rising means
 * subtracting.
 */
#include "effects/particles/classes/level99_effects.h"

#include <cstdlib>

#include "common/random.h"
#include "effects/particles/classes/effect_math.h"

using namespace effect_math;

namespace {

struct MoteLook {
    const char* texture;
    float size;
    int16_t red, green, blue;
    bool flipped; // turned over before the latitude turn
};
constexpr MoteLook kOrb1Look{"effect\\whitelight.tga", 1.8f, 80, 80, 255, false};
constexpr MoteLook kOrb2Look{"effect\\freezing_circle.bmp", 0.55f, 255, 255, 255, true};

// m_work2 and m_work3 are the current angles for the x and z drift; m_work4 and m_work5 are the
// targets Wander steers them to.
void RestartAngles(CParticle* p) {
    p->m_work2 = float(Rand() % 360);
    p->m_work3 = float(Rand() % 360);
    p->m_work4 = float(Rand() % 360);
    p->m_work5 = float(Rand() % 360);
}

// Steps a wander angle towards its target and draws a new target near it.
void Wander(float& current, float& target) {
    const int c0 = int(current);
    const int d = int(target) - c0;
    current = float(d > 0 ? c0 + 3 : c0 - 2);
    // Within 2 degrees of the target a new one is drawn on the far side, so the angle keeps
    // swinging. At 100 with target 102 the angle becomes 103 and the target 0 to 99; at 50 with
    // target 50 they become 48 and 310 to 359. The tests for 0 prevent a modulo by zero.
    if (std::abs(d) < 3) {
        if (d > 0)
            target = float(c0 != 0 ? Rand() % c0 : 0);
        else
            target = float(c0 != 0 ? 359 - Rand() % c0 : 359);
    }
}

template <class E> void InitMotes(E* e, const MoteLook& look) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            CParticle* p = new (std::nothrow) CParticle(e->m_pos.x, e->m_pos.y, e->m_pos.z, 5);
            auto* funcs =
                new (std::nothrow) COnParticleFuncs<E, CParticle>(E::UpdateMote, E::RenderMote, e);
            // Deleting null is harmless, so one branch covers either allocation failing. That mote
            // is left out and the rest are still made.
            if (!p || !funcs) {
                delete p;
                delete funcs;
                continue;
            }
            p->m_speed = 0.15f;
            p->m_type = e->m_type;
            p->m_index = c;
            p->m_subIndex = r;
            p->m_kind = 2;
            p->m_alpha = 0;
            p->SetTexture(look.texture);
            p->m_size = look.size;
            p->SetColor(look.red, look.green, look.blue);
            // The random start height of 0 to 99 staggers the motes: at 0.15 a step, one starting
            // at 99 needs about 660 steps to appear. The slot formula must match the one in
            // StepMote.
            e->m_moteOffsets[4 * r + c].Set(0.0f, float(Rand() % 100), 0.0f);
            RestartAngles(p);
            e->AddParticle(p, funcs);
        }
    }
}

template <class E> void StepMote(E* e, CParticle* p, const MoteLook& look) {
    Vector3d& o = e->m_moteOffsets[(4 * p->m_subIndex + p->m_index) & 15];
    // At y of 0 or more the mote waits unseen. It is opaque down to -20, fades down to -30, then
    // restarts. The fade takes 64 steps of 4, while those 10 units take about 67 steps, so the
    // mote is already invisible when it jumps back.
    if (o.y < 0.0f) {
        if (o.y < -30.0f) {
            o.Set(0.0f, float(Rand() % 100), 0.0f);
            RestartAngles(p);
            p->m_alpha = 0;
        } else {
            Wander(p->m_work2, p->m_work4);
            Wander(p->m_work3, p->m_work5);
            o.x += GetSin(int(p->m_work2)) * p->m_speed;
            o.z += GetSin(int(p->m_work3)) * p->m_speed;
            if (o.y >= -20.0f)
                p->m_alpha = 255;
            else
                p->m_alpha = p->m_alpha - 4 < 0 ? 0 : p->m_alpha - 4;
        }
    }
    o.y -= p->m_speed;
    Matrix m = Scaling(p->m_size, p->m_size, 1.0f);
    if (look.flipped)
        m = m * RotationX(kPi);
    p->m_matrix = m * LatitudeTurn() * Translation(o);
}

// Both passes use the same matrix and the full texture, so with blending on they add up to a
// stronger mote than one pass gives.
void DrawMoteTwice(CParticle* p) {
    p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f);
    p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f);
}

} // namespace

CLevel99Effect::CLevel99Effect() : CEffect(200, 0) {}

void CLevel99Effect::Init() {
    InitFlares();
    InitRings();
}

void CLevel99Effect::InitFlares() {
    for (int k = 0; k < 2; ++k) {
        CParticle* p = AddBoundParticle<CParticle>(this, 5, UpdateFlare, RenderFlare);
        if (!p)
            continue;
        p->SetTexture("effect\\pikapika2.bmp");
        p->m_rotation = float(22 * k);
        p->m_size = 9.0f;
        p->m_index = k;
        p->m_subIndex = 0;
        p->m_kind = 1;
        p->m_alpha = 200;
        // Half a cycle apart, so one flare is at its largest while the other is at its smallest.
        p->m_work0 = 180 * k;
        p->m_type = m_type;
    }
}

void CLevel99Effect::UpdateFlare(CLevel99Effect*, CParticle* p) {
    const Matrix turn = RotationZ(DegreeToRadian(p->m_rotation)) * RotationX(kQuarterTurn);
    p->m_work0 += 3;
    if (p->m_work0 >= 360)
        p->m_work0 -= 360;
    // The sine term runs from 0 to 2, so a size of 9 swings between 9 and 10.8. At 3 degrees a
    // step, one pulse takes 120 steps.
    const float s = p->m_size + (GetSin(p->m_work0) + 1.0f) * p->m_size * 0.1f;
    p->m_matrix = Scaling(s, s, 1.0f) * turn;
}

void CLevel99Effect::RenderFlare(CLevel99Effect*, CParticle* p) {
    p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f);
}

void CLevel99Effect::InitRings() {
    for (int g = 0; g < 3; ++g) {
        for (int i = 0; i < 22; ++i) {
            CParticle* p =
                AddBoundParticle<CParticle>(this, 5, UpdateRingSegment, RenderRingSegment);
            if (!p)
                continue;
            p->SetTexture("effect\\ring_blue.tga");
            p->m_type = m_type;
            p->m_index = i;
            p->m_subIndex = g;
            p->m_kind = 3;
            p->m_alpha = 120;
            p->SetColor(100, 100, 255);
            p->m_work0 = 55 - 5 * g;
            p->m_rotation = float(90 * g);
            p->m_work1 = 315;
            // BuildRingSegment uses this as the ribbon's greatest width, not as a speed.
            p->m_speed = float(15 - 2 * g);
            p->m_size = 3.9f + 0.2f * float(g);
            p->m_work2 = 0.0f;
            BuildRingSegment(p);
        }
    }
}

// Must run in index order within a ring, because m_prevOuter and m_prevInner carry the last edge
// to the next segment. The width follows a sine: 0 at point 0, the full 15 at point 10 of the
// first ring, and back to 0 at point 20. m_work0 is the angle at which the ribbon leans outward.
void CLevel99Effect::BuildRingSegment(CParticle* p) {
    const int i = p->m_index;
    const float a = GetSin(9 * i) * p->m_speed;
    // 315 / 20 gives 15 whole degrees per point, so 21 steps span 315 degrees and leave a gap of
    // 45.
    const int step = int(float(p->m_work1) / 20.0f);
    const int theta = int(float(step * i) + p->m_rotation) % 360;
    const int phi = p->m_work0;
    const float r = p->m_size;
    const Vector3d outer{r * GetCos(theta) + a * GetCos(phi) * GetCos(theta), -a * GetSin(phi),
                         r * GetSin(theta) + a * GetCos(phi) * GetSin(theta)};
    const Vector3d inner{r * GetCos(theta), 0.0f, r * GetSin(theta)};
    JoinSegment(p, i == 0, outer, inner, m_prevOuter, m_prevInner);
}

void CLevel99Effect::UpdateRingSegment(CLevel99Effect*, CParticle* p) {
    // The rings turn by 3, 4 and 5 degrees a step. A ring's segments start at the same angle and
    // gain the same amount, which keeps the ribbon in one piece.
    p->m_rotation = float(int(float(p->m_subIndex) + p->m_rotation + 3.0f));
    p->m_matrix = RotationY(DegreeToRadian(p->m_rotation));
}

void CLevel99Effect::RenderRingSegment(CLevel99Effect*, CParticle* p) {
    // Point 0 only opens the ribbon and has no segment behind it. The other 21 each show 1/21 of
    // the texture, so it stretches once along the arc.
    if (p->m_index == 0)
        return;
    const float i = float(p->m_index);
    p->Render(false, 0.0f, 1.0f, (i - 1.0f) / 21.0f, i / 21.0f);
}

CLevel99Orb1Effect::CLevel99Orb1Effect() : CEffect(976, 0) {}

void CLevel99Orb1Effect::Init() {
    InitMotes(this, kOrb1Look);
}

void CLevel99Orb1Effect::UpdateMote(CLevel99Orb1Effect* e, CParticle* p) {
    StepMote(e, p, kOrb1Look);
}

void CLevel99Orb1Effect::RenderMote(CLevel99Orb1Effect*, CParticle* p) {
    DrawMoteTwice(p);
}

CLevel99Orb2Effect::CLevel99Orb2Effect() : CEffect(977, 0) {}

void CLevel99Orb2Effect::Init() {
    InitMotes(this, kOrb2Look);
}

void CLevel99Orb2Effect::UpdateMote(CLevel99Orb2Effect* e, CParticle* p) {
    StepMote(e, p, kOrb2Look);
}

void CLevel99Orb2Effect::RenderMote(CLevel99Orb2Effect*, CParticle* p) {
    DrawMoteTwice(p);
}
