/*
 * Sets the starting values and rates of a primitive that has just been launched, and holds small
 * helpers for the effect behind it. The rates are worked out once, from the lifetime, speed, scale
 * or alpha maximum found at the time of the call, so those have to be set first; a later change to
 * them does not update the rate.
 */
#include "effects/byid/owner_sprite_steps.h"

#include <cmath>

#include "actors/render_object.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"

namespace owner_steps {

namespace {

constexpr int kFullCircle = 360;

} // namespace

void FollowPlayer(CVelEffect& effect) {
    if (const CRenderObject* player = PrimPlayer())
        effect.m_pos = player->m_pos;
}

void FadeIn(CEffectPrim& prim, float n) {
    prim.m_alpha = 0.0f;
    // An alpha maximum of 240 over 3 frames gives 80 a frame. With n at 0 the division is skipped
    // and the primitive stays at alpha 0.
    prim.m_alphaSpeed = n != 0.0f ? prim.m_alphaMax / n : 0.0f;
}

bool EveryFrames(const CVelEffect& effect, int k, int kLite) {
    const int period = Lite() ? kLite : k;
    // The period is tested first so that 0 never reaches the remainder. Frame 0 counts as a
    // multiple.
    return period > 0 && effect.m_frame % period == 0;
}

void ClampAuxParams(CVelEffect& effect) {
    // Negated so that NaN, which fails every comparison, is replaced too. A value of 0.3 stays, 0
    // or -2 becomes 1.
    if (!(effect.m_auxParams[0] > 0.0f))
        effect.m_auxParams[0] = 1.0f;
    if (!(effect.m_auxParams[1] >= 1.0f))
        effect.m_auxParams[1] = 1.0f;
}

void StartAction(CEffectPrim& prim, int n) {
    prim.SetMotion(n, 1, 1);
}

void ScaleDecay(CEffectPrim& prim, float f) {
    prim.m_scaleSpeed = effect_frame::PerFrame(prim.m_scale, prim.m_lifetime, f);
}

void VertDecay(CEffectPrim& prim, float f) {
    prim.m_vertAccel = effect_frame::PerFrame(prim.m_vertSpeed, prim.m_lifetime, f);
}

void RadiusDecay(CEffectPrim& prim, float f) {
    prim.m_radiusAccel = effect_frame::PerFrame(prim.m_radiusSpeed, prim.m_lifetime, f);
}

void AimAtTarget(CEffectPrim& prim, const CVelEffect& effect, float turn) {
    const float tx = effect.m_targetPos.x;
    const float tz = effect.m_targetPos.z;
    prim.FacePoint(tx, tz);
    if (turn != 0.0f) {
        prim.m_roty += turn;
        if (prim.m_roty < 0.0f)
            prim.m_roty += float(kFullCircle);
        else if (prim.m_roty >= float(kFullCircle))
            prim.m_roty -= float(kFullCircle);
    }
    prim.m_angleY = -prim.m_roty;
    // Mirrors the heading after m_angleY has taken the unmirrored one: 90 stays 90, while 270
    // gives -90 and is brought back to 270.
    prim.m_roty = 180.0f - prim.m_roty;
    if (prim.m_roty < 0.0f)
        prim.m_roty += float(kFullCircle);
    prim.m_speed = -effect_frame::PerFrame(prim.GetDistance(tx, tz), prim.m_lifetime);
    effect_frame::MakeRotY(prim.m_orientation, prim.m_angleY);
}

void LobAtTarget(CEffectPrim& prim, const CVelEffect& effect, float roll) {
    const float tx = effect.m_targetPos.x;
    const float tz = effect.m_targetPos.z;
    prim.m_radius = prim.GetDistance(tx, tz);
    prim.FacePoint(tx, tz);
    prim.m_angleY = -prim.m_roty;
    prim.m_speed = effect_frame::PerFrame(prim.m_radius, prim.m_lifetime);
    prim.m_vertSpeed = 3.5f;
    // Needs the rising speed set just above. Over a life of 35 frames, 3.5 / 35 * -2 is -0.2 a
    // frame, so the speed ends near -3.5 and the arc comes down again.
    VertDecay(prim, -2.0f);
    prim.m_angleXSpeed = -2.0f;
    prim.m_angleXAccel = effect_frame::PerFrame(prim.m_angleXSpeed, prim.m_lifetime, -2.0f);
    prim.m_angleZ = roll;
    effect_frame::MakeRotY(prim.m_orientation, prim.m_angleY);
    prim.m_drift = effect_frame::Turned(0.0f, 0.0f, 1.0f, prim.m_orientation);
    prim.m_spinAxis = prim.m_drift;
    prim.m_copyCount = 12;
}

} // namespace owner_steps
