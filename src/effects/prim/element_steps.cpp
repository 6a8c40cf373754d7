// The steps on a whole primitive that the element kinds share.
#include "effects/prim/element_steps.h"

#include "actors/game_actor.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "session/game_session.h"
#include "world/world.h"

// Elements 0 and 1 carry these angles for the whole primitive: RenderFacingQuadSpawn reads the
// first, UpdateRayFan the second. The tilt wraps once, so a pitch of 60 gives 390 and then 30.
void CEffectPrim::CameraFacingStep() {
    float yaw, pitch;
    PrimCameraAngles(yaw, pitch);
    m_elements[0].faceAngle = int16_t(360 - int(yaw));
    int tilt = 450 - int(pitch);
    if (tilt >= 360)
        tilt -= 360;
    m_elements[1].faceAngle = int16_t(tilt);
}

void CEffectPrim::FollowOwner() {
    if (m_owner)
        m_pos = m_owner->m_pos;
}

// The 21 entries stand 9 degrees apart over a half circle: 0 at both ends, e.limit at entry 10.
// They grow with the sine of the frame until frame 90 and then hold.
void CEffectPrim::DomeStep(PrimElement& e) {
    const int f = e.frame;
    for (int j = 0; j <= 20; ++j) {
        if (e.modes[j] != 0)
            continue;
        const float arch = e.limit * ElemSin(9 * j);
        if (f <= 90)
            e.values[j] = arch * ElemSin(f);
        CapArchEntry(e, j, arch);
    }
}

// With a limit of 10 and an amplitude of 0.2, the middle entry swings between 8 and 12.
void CEffectPrim::PulseStep(PrimElement& e, float amplitude, int phase) {
    const float pulse = ElemSin(phase % 360);
    for (int j = 0; j <= 20; ++j) {
        const float base = e.limit * ElemSin(9 * j);
        e.values[j] = base + base * amplitude * pulse;
    }
}

void CEffectPrim::GhostCopyStep(int cut1, int cut2, bool copy3, bool copy2, bool copy1) {
    const auto take = [](PrimElement& to, const PrimElement& from, int cut) {
        to.angle = from.angle;
        to.values[8] = from.values[8];
        to.radius = from.radius;
        to.pos = from.pos;
        to.modes[0] = from.modes[0];
        to.alpha = from.alpha;
        LowerAlpha(to.alpha, cut);
    };
    // Last copy first, so each takes what its predecessor held before this call. The other order
    // would pass element 0 down the whole chain at once.
    if (copy3)
        take(m_elements[3], m_elements[2], cut2);
    if (copy2)
        take(m_elements[2], m_elements[1], cut2);
    if (copy1)
        take(m_elements[1], m_elements[0], cut1);
}

void CEffectPrim::FadingCopyStep() {
    // Runs downwards for the same reason. An alpha of 100 trails off as 80, 64, 51.
    for (int k = 3; k >= 1; --k) {
        PrimElement& to = m_elements[k];
        const PrimElement& from = m_elements[k - 1];
        to.pos = from.pos;
        to.angle2 = from.angle2;
        to.alpha = int16_t(float(from.alpha) * 0.8f);
    }
}

CRenderObject* CEffectPrim::TargetStep(float id) {
    if (float(g_session.m_accountId) == id)
        return PrimPlayer();
    CWorld* world = PrimWorld();
    return world ? world->GetActor(uint32_t(int64_t(id))) : nullptr;
}
