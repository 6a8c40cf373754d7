/*
 * Runs effects made of CSpriteParticle objects. Init creates and numbers the particles,
 * InitParticle gives them their sprite and starting values, and the update functions move them
 * through m_spriteWork, which holds the offset from the effect. CSmokeEffect also calls
 * InitParticle from its update to start a puff again, so that method must reset whatever a new
 * puff needs.
 */
#include "effects/particles/classes/sprite_effects.h"

#include "common/random.h"
#include "effects/particles/classes/effect_math.h"
#include "effects/particles/classes/emitter_effect.h"
#include "effects/particles/sprite_particle.h"
#include "platform/code_page_convert.h"

using namespace effect_math;

namespace {

constexpr int kPetalCount = 50;
constexpr int kPuffCount = 4;

struct SpriteNames {
    const char* spr;
    const char* act;
};

// Callers keep the result in function statics, so the names are converted once and the pointers
// must stay valid for later particles.
SpriteNames Names(const char* spr, const char* act) {
    return {CodePageLiteral(spr, 949), CodePageLiteral(act, 949)};
}

// The numbering every sprite effect gives the particles its Init makes.
void Number(CParticle* p, int type, int index) {
    p->m_type = type;
    p->m_index = index;
    p->m_subIndex = 0;
    p->m_kind = 1;
}

} // namespace

CScatterEffect::CScatterEffect() : CEffect(-1, 2) {}

void CScatterEffect::Init() {
    for (int i = 0; i < kPetalCount; ++i)
        if (auto* p = AddBoundParticle<CSpriteParticle>(this, 1, UpdatePetal, RenderPetal))
            Number(p, m_type, i);
}

void CScatterEffect::InitParticle(CParticle* particle) {
    if (m_type != 1002)
        return;
    static const SpriteNames kSakura = Names("이팩트\\sakura01.spr", "이팩트\\sakura01.act");
    // The cast is valid because Init adds nothing but CSpriteParticle objects; another particle
    // class here would be undefined behaviour.
    auto* p = static_cast<CSpriteParticle*>(particle);
    m_maxFrames = 300;
    p->SetSprite(kSakura.spr);
    p->SetAct(kSakura.act);
    p->m_size = float(22 + Rand() % 6) / 70.0f;
    // 0.3, 0.45 or 0.6; UpdatePetal uses it as the fall per step.
    p->m_frameDelay = float(2 + Rand() % 3) * 0.15f;
    p->m_rotation = float(Rand() % 360);
    p->m_work0 = Rand() % 360;
    p->m_spriteWork[0] = p->m_spriteWork[1] = p->m_spriteWork[2] = 0.0f;
    p->m_alpha = 250;
    p->m_destBlend = 6;
}

// Petals start 40 units up and drift 0.2 a step along a fixed heading. Alpha 250 lasts 84 steps at
// 3 each, in which a petal falls about 25 units at the slowest rate and 50 at the fastest.
void CScatterEffect::UpdatePetal(CScatterEffect*, CSpriteParticle* p) {
    p->m_alpha = p->m_alpha - 3 < 0 ? 0 : p->m_alpha - 3;
    const int d = p->m_work0;
    p->m_spriteWork[0] += GetCos(d) * 0.2f;
    p->m_spriteWork[1] += p->m_frameDelay;
    p->m_spriteWork[2] += GetSin(d) * 0.2f;
    p->m_matrix = Translation(p->m_spriteWork[0], p->m_spriteWork[1] - 40.0f, p->m_spriteWork[2]);
}

void CScatterEffect::RenderPetal(CScatterEffect*, CSpriteParticle* p) {
    p->Render();
}

CSmokeEffect::CSmokeEffect() : CEffect(-1, 0) {}

void CSmokeEffect::Init() {
    for (int i = 0; i < kPuffCount; ++i)
        if (auto* p = AddBoundParticle<CSpriteParticle>(this, 1, UpdatePuff, RenderPuff))
            Number(p, m_type, i);
}

void CSmokeEffect::InitParticle(CParticle* particle) {
    static const SpriteNames kSmoke = Names("이팩트\\굴뚝연기.spr", "이팩트\\굴뚝연기.act");
    auto* p = static_cast<CSpriteParticle*>(particle);
    p->SetSprite(kSmoke.spr);
    p->SetAct(kSmoke.act);
    p->m_size = 1.5f;
    p->m_spriteWork[3] = 0.75f;
    // Without this reset UpdatePuff would find the age still at 50 or more and restart the puff on
    // each update.
    p->m_age = 0;
    p->m_frameDelay = float(3 + Rand() % 3) / 10.0f;
    p->m_spriteWork[0] = p->m_spriteWork[1] = p->m_spriteWork[2] = 0.0f;
    p->m_renderFlags = 1;
    p->m_alpha = 255;
    // 75 to 104 degrees turns the z axis to within 15 degrees of vertical, and the heading then
    // swings it any way round. UpdatePuff moves the puff along this direction by m_frameDelay, 0.3
    // to 0.5 units a step.
    const int tilt = 75 + Rand() % 30;
    const int heading = Rand() % 360;
    p->m_aux = RotationX(DegreeToRadian(float(tilt))) * RotationY(DegreeToRadian(float(heading)));
}

void CSmokeEffect::UpdatePuff(CSmokeEffect* e, CSpriteParticle* p) {
    if (p->m_age >= 50) {
        e->InitParticle(p);
        // A restart also draws a new number of visible puffs for the whole effect. Hidden puffs
        // still move and age, so they are already under way when a later draw shows them.
        e->m_visibleCount = int(RandRange(1.0f, float(e->m_particles.size())));
    } else {
        Vector3d v;
        v.Transform(Vector3d{0.0f, 0.0f, p->m_frameDelay}, p->m_aux);
        p->m_spriteWork[0] += v.x;
        p->m_spriteWork[1] += v.y;
        p->m_spriteWork[2] += v.z;
        p->m_rotation += p->m_spriteWork[3];
        // Ages 35 to 49 take off 15 x 15 = 225, so a puff is down to alpha 30 when it restarts.
        if (p->m_age > 34)
            p->m_alpha = p->m_alpha - 15 < 0 ? 0 : p->m_alpha - 15;
    }
    p->m_matrix = Translation(p->m_spriteWork[0], p->m_spriteWork[1] - 9.0f, p->m_spriteWork[2]);
}

void CSmokeEffect::RenderPuff(CSmokeEffect* e, CSpriteParticle* p) {
    if (p->m_index < e->m_visibleCount)
        p->Render();
}

CSpriteEffect::CSpriteEffect() : CEffect(-1, 2) {}

void CSpriteEffect::Init() {
    if (auto* p = AddBoundParticle<CSpriteParticle>(this, 512, UpdateSprite, RenderSprite))
        Number(p, m_type, 1);
}

void CSpriteEffect::InitParticle(CParticle* particle) {
    auto* p = static_cast<CSpriteParticle*>(particle);
    p->m_flags |= 0x200;
    p->m_frameDelay = 2.0f;
    p->m_alpha = 255;
    m_maxFrames = 100;
    if (m_type == 990) {
        static const SpriteNames kSprite = Names("이팩트\\m_ef03.spr", "이팩트\\m_ef03.act");
        p->SetSprite(kSprite.spr);
        p->SetAct(kSprite.act);
        // Replaces the general delay of 2 set above, so it has to come after it.
        p->m_frameDelay = 4.0f;
        p->m_size = 1.5f;
    }
}

// The sprite stays where it is, but AddBoundParticle still takes an update function.
void CSpriteEffect::UpdateSprite(CSpriteEffect*, CSpriteParticle*) {}

void CSpriteEffect::RenderSprite(CSpriteEffect*, CSpriteParticle* p) {
    p->Render();
}
