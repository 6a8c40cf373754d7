/*
 * Throws items from the effect's position to m_targetPos on an arc. Init decides how many throws
 * and copies there are, InitParticle sets look and speed and then aims, and UpdateThrown flies the
 * particle and fades it out. Within a throw, copy 0 leads and the others take position, angle and
 * alpha from the particle before them through the m_trail members. Those members are shared by all
 * throws, so a throw's particles must be updated together, leader first.
 */
#include "effects/particles/classes/throw_item_effect.h"

#include <cmath>

#include "actors/game_actor.h"
#include "effects/particles/classes/effect_math.h"
#include "effects/particles/effect_mgr.h"
#include "platform/code_page_convert.h"

using namespace effect_math;

namespace {
// Marks a particle that got its look; others (an orb throw whose owner was gone) draw nothing.
constexpr int kSetUp = 1;
// Limits the search in AimParticle. At speed 1.5 it covers distances below 99 x 1.5 = 148.5;
// beyond that m_flightFrames is not set there.
constexpr int kMaxFlightSteps = 100;
} // namespace

CThrowItemEffect::CThrowItemEffect() : CEffect(-1, 2) {}

// Null when the owner is gone or is not a CGameActor, so callers test the result.
CGameActor* CThrowItemEffect::Owner() const {
    return dynamic_cast<CGameActor*>(FindEffectActor(m_ownerId));
}

void CThrowItemEffect::Init() {
    switch (m_type) {
    case 981:
        m_throwCount = 8;
        break;
    case 982:
        m_throwCount = 10;
        break;
    case 989:
        if (const CGameActor* owner = Owner()) {
            const int total = owner->m_spiritCount;
            // One orb per spirit, held between 0 and kMaxThrows.
            m_throwCount = total < 0 ? 0 : total > kMaxThrows ? kMaxThrows : total;
            m_copiesPerThrow = 1;
        }
        break;
    default:
        break;
    }
    for (int t = 0; t < m_throwCount; ++t) {
        for (int c = 0; c < m_copiesPerThrow; ++c) {
            CParticle* p = AddBoundParticle<CParticle>(this, 5, UpdateThrown, RenderThrown);
            if (!p)
                continue;
            p->m_subIndex = t;
            p->m_type = m_type;
            p->m_index = c;
            p->m_kind = 1;
        }
    }
}

void CThrowItemEffect::InitParticle(CParticle* p) {
    switch (m_type) {
    case 981:
        SetupPoisonKunai(p);
        break;
    case 982:
        SetupCoin(p);
        break;
    case 983:
        p->SetTexture(CodePageLiteral("유저인터페이스\\item\\쿠나이_화.bmp", 949));
        SetupFlight(p);
        // Replaces the 3.0 from SetupFlight, so it must follow that call. AimParticle below
        // derives the flight time from the final speed.
        p->m_speed = 1.0f;
        break;
    case 989:
        if (const CGameActor* owner = Owner()) {
            static const char* const kOrbTextures[] = {
                "effect\\WaterOrb.bmp", "effect\\StoneOrb.bmp", "effect\\FireOrb.bmp",
                "effect\\LightningOrb.bmp"};
            const int kind = owner->m_spiritKind;
            // Kinds 1 to 4 map to entries 0 to 3; the test keeps other values from reading outside
            // the array.
            if (kind >= 1 && kind <= 4)
                p->SetTexture(kOrbTextures[kind - 1]);
            SetupOrb(p, kind);
        }
        break;
    default:
        break;
    }
    AimParticle(p);
}

void CThrowItemEffect::CommonSetup(CParticle* p) {
    m_maxFrames = 200;
    p->m_rotation = 330.0f;
    p->m_alpha = 255;
    p->m_state = kSetUp;
}

void CThrowItemEffect::SetupFlight(CParticle* p) {
    m_arcHeight = 1.0f;
    p->m_size = 2.0f;
    p->SetColor(255, 200, 255);
    p->m_speed = 3.0f;
    p->m_offset.Set(m_pos.x, m_pos.y - 8.0f, m_pos.z);
    p->m_destBlend = 6;
    CommonSetup(p);
}

void CThrowItemEffect::SetupPoisonKunai(CParticle* p) {
    m_arcHeight = 1.0f;
    p->SetTexture(CodePageLiteral("유저인터페이스\\item\\쿠나이_독.bmp", 949));
    p->m_size = 3.0f;
    p->SetColor(255, 200, 255);
    p->m_speed = 1.5f;
    p->m_offset.Set(m_pos.x, m_pos.y - 8.0f, m_pos.z);
    p->m_destBlend = 6;
    CommonSetup(p);
    // With no target the kunai get one 8 units away, so AimParticle has a direction and distance
    // to work with. At speed 1.5 that makes a flight of 6 steps.
    if (m_targetId == 0)
        m_targetPos.Set(m_pos.x - 8.0f, m_pos.y, m_pos.z);
}

void CThrowItemEffect::SetupCoin(CParticle* p) {
    m_arcHeight = 10.0f;
    p->SetTexture("effect\\coin_a.bmp");
    p->m_size = 2.5f;
    p->SetColor(255, 200, 0);
    p->m_speed = 2.0f;
    p->m_offset.Set(m_pos.x, m_pos.y - 8.0f, m_pos.z);
    p->m_destBlend = 6;
    CommonSetup(p);
}

void CThrowItemEffect::SetupOrb(CParticle* p, int orbKind) {
    p->m_size = orbKind == 1 ? 1.0f : 2.0f;
    p->m_speed = 1.5f;
    p->m_offset.Set(m_pos.x, m_pos.y - 15.0f, m_pos.z);
    CommonSetup(p);
}

void CThrowItemEffect::AimParticle(CParticle* p) {
    const float dx = m_targetPos.x - m_pos.x;
    const float dz = m_targetPos.z - m_pos.z;
    m_heightDiff = m_targetPos.y - m_pos.y;
    const int a = DirectionToDegrees(dx, dz);
    // Eight kunai leave 360 / 8 = 45 degrees apart; other types all head straight for the target.
    const int spread = m_type == 981 && m_throwCount > 0 ? 360 / m_throwCount * p->m_subIndex : 0;
    p->m_work0 = int16_t((a + spread) % 360);
    p->m_work2 = std::sqrt(dx * dx + dz * dz);
    for (int n = 0; n < kMaxFlightSteps; ++n) {
        // Takes the first step that passes the target: at distance 20 and speed 2, step 10 only
        // reaches 20, so the flight is 11 steps. A distance of 0 still gives 1.
        if (float(n) * p->m_speed > p->m_work2) {
            m_flightFrames = n;
            break;
        }
    }
}

void CThrowItemEffect::UpdateThrown(CThrowItemEffect* e, CParticle* p) {
    if (p->m_index == 0) {
        p->m_rotation = float(int(p->m_rotation + 45.0f) % 360);
    } else {
        // A copy starts from the position the previous particle has just reached and then flies a
        // step itself, so in flight neighbours are one step apart. From a leader at 255 the first
        // copy gets alpha 105, the next 80.
        e->m_trailAlpha -= p->m_index == 1 ? 150 : 25;
        p->m_alpha = e->m_trailAlpha;
        p->m_offset = e->m_trailOffset;
        p->m_rotation = e->m_trailRotation;
    }
    // Without a flight step count the flight is over from the start.
    const bool over =
        e->m_flightFrames == 0 || float(e->m_frameCount) / float(e->m_flightFrames) > 1.05f;
    float lift = 0.0f;
    if (over) {
        p->m_alpha = p->m_alpha - 20 < 0 ? 0 : p->m_alpha - 20;
    } else {
        const float f = float(e->m_frameCount) / float(e->m_flightFrames);
        p->m_offset.x += GetCos(p->m_work0) * p->m_speed;
        if (p->m_work2 != 0.0f)
            p->m_offset.y += p->m_speed / p->m_work2 * e->m_heightDiff;
        p->m_offset.z += GetSin(p->m_work0) * p->m_speed;
        // The arc is added in the matrix and not to m_offset, where it would build up from step to
        // step. It peaks halfway, at 10 units for the coin.
        lift = GetSin(int(180.0f * f)) * e->m_arcHeight;
    }
    e->m_trailOffset = p->m_offset;
    e->m_trailRotation = p->m_rotation;
    e->m_trailAlpha = p->m_alpha;
    if (p->m_alpha <= 0)
        return;
    p->m_matrix = Scaling(p->m_size, p->m_size, 1.0f) * LatitudeTurn() *
                  RotationY(DegreeToRadian(p->m_rotation)) *
                  Translation(p->m_offset.x, p->m_offset.y - lift, p->m_offset.z);
    e->SpinOwner(p);
}

// Limited to the leader of the first throw; otherwise the owner would turn 45 degrees for every
// visible particle in a step. UpdateThrown returns before this call once that leader has faded,
// which ends the spin.
void CThrowItemEffect::SpinOwner(CParticle* p) {
    if (m_type != 981 || p->m_subIndex != 0 || p->m_index != 0)
        return;
    if (CGameActor* owner = Owner())
        owner->m_roty = float(int(owner->m_roty + 45.0f) % 360);
}

void CThrowItemEffect::RenderThrown(CThrowItemEffect* e, CParticle* p) {
    if (e->m_type == 989 && p->m_state != kSetUp)
        return;
    p->Render(true, 0.0f, 1.0f, 0.0f, 1.0f);
}
