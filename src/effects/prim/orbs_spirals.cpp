// Camera-facing squares wound up a spiral column, and glowing orbs that hover and dance around
// their owner by three slowly wandering angles and a steady spin, one with a pulsing halo and one
// with four rings that swell out of it.
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/quad_run.h"

namespace {

constexpr float kPulseShare = 0.05f;

struct OrbLook {
    int variant;
    PrimRgb core;
    int coreBlend;
    int8_t coreTexture;
    PrimRgb halo;
    int haloBlend;
    int8_t haloTexture;
};

// The halo orb by its colour variant; the last row serves every other variant.
constexpr OrbLook kOrbLooks[] = {
    {10, {255, 255, 255}, kBlendAlpha, 0, {255, 20, 20}, kBlendAdditive, 1},
    {11, {200, 200, 50}, kBlendAdditive, 0, {200, 200, 50}, kBlendAdditive, 0},
    {12, {50, 50, 255}, kBlendAdditive, 0, {50, 50, 255}, kBlendAdditive, 0},
    {13, {100, 150, 100}, kBlendAdditive, 0, {100, 150, 100}, kBlendAdditive, 0},
    {-1, {0, 0, 255}, kBlendAdditive, 0, {255, 255, 0}, kBlendAdditive, 0},
};

const OrbLook& FindOrbLook(int variant) {
    for (const OrbLook& look : kOrbLooks) {
        if (look.variant == variant)
            return look;
    }
    return kOrbLooks[4];
}

// The three wandering angles swing by a degree per step between random turning points.
void WanderOrb(PrimElement& e) {
    for (int pair = 0; pair < 3; ++pair)
        WanderStep(e.values[2 * pair], e.values[2 * pair + 1], 1.0f, 1.0f);
}

void SpinOrb(PrimElement& e) {
    e.values[6] = WrapUpF(e.values[6] + 1.0f);
}

void PlaceOrb(PrimElement& e, float wobble, float reach) {
    e.pos.x = wobble * ElemSinF(e.values[0]) + reach * ElemSinF(e.values[6]);
    e.pos.z = wobble * ElemSinF(e.values[2]) + reach * ElemCosF(e.values[6]);
    e.pos.y = wobble * ElemSinF(e.values[4]) + e.values[7];
}

void PulseOrb(PrimElement& e) {
    e.values[8] = WrapUpF(e.values[8] + float(5 + Rand() % 5));
}

// The turn to the camera of the primitive's facing angles, its sines and cosines looked up once
// for every square of a draw; each corner turns as RotateVectors turns it.
struct CameraTurn {
    float sp, cp, sy, cy;

    explicit CameraTurn(const CEffectPrim& prim) {
        const int16_t yaw = prim.m_elements[0].faceAngle, pitch = prim.m_elements[1].faceAngle;
        sp = ElemSin(pitch);
        cp = ElemCos(pitch);
        sy = ElemSin(yaw);
        cy = ElemCos(yaw);
    }

    // Corner n of a square turned and moved to the centre.
    void Place(QuadCorners& q, int n, float px, float py, float pz, const Vector3d& centre) const {
        const float y = py * cp + pz * sp;
        const float z = pz * cp - py * sp;
        const float x = px * cy - z * sy;
        q.x[n] = x + centre.x;
        q.y[n] = y + centre.y;
        q.z[n] = (px * sy + z * cy) + centre.z;
    }

#if defined(__SSE2__)
    // The four corners given coordinate by coordinate, turned and moved to the centre side by
    // side: each lane does Place's operations in its order. The corners are made in registers
    // by the caller: built in memory a float at a time, their four-wide loads would wait for
    // the stores.
    void PlaceFour(QuadCorners& q, __m128 px, __m128 py, __m128 pz, const Vector3d& centre) const {
        const __m128 vsp = _mm_set1_ps(sp), vcp = _mm_set1_ps(cp);
        const __m128 vsy = _mm_set1_ps(sy), vcy = _mm_set1_ps(cy);
        const __m128 y = _mm_add_ps(_mm_mul_ps(py, vcp), _mm_mul_ps(pz, vsp));
        const __m128 z = _mm_sub_ps(_mm_mul_ps(pz, vcp), _mm_mul_ps(py, vsp));
        const __m128 x = _mm_sub_ps(_mm_mul_ps(px, vcy), _mm_mul_ps(z, vsy));
        const __m128 z2 = _mm_add_ps(_mm_mul_ps(px, vsy), _mm_mul_ps(z, vcy));
        _mm_store_ps(q.x, _mm_add_ps(x, _mm_set1_ps(centre.x)));
        _mm_store_ps(q.y, _mm_add_ps(y, _mm_set1_ps(centre.y)));
        _mm_store_ps(q.z, _mm_add_ps(z2, _mm_set1_ps(centre.z)));
    }
#endif

    // The square of corners (half cos a_n, 0, half sin a_n), turned and moved to the centre.
    void PlaceSquare(QuadCorners& q, float half, const float (&cosines)[4], const float (&sines)[4],
                     const Vector3d& centre) const {
#if defined(__SSE2__)
        const __m128 h = _mm_set1_ps(half);
        const __m128 c = _mm_setr_ps(cosines[0], cosines[1], cosines[2], cosines[3]);
        const __m128 s = _mm_setr_ps(sines[0], sines[1], sines[2], sines[3]);
        PlaceFour(q, _mm_mul_ps(h, c), _mm_setzero_ps(), _mm_mul_ps(h, s), centre);
#else
        for (int n = 0; n < 4; ++n)
            Place(q, n, half * cosines[n], 0.0f, half * sines[n], centre);
#endif
    }

    // The square of corners (half, 0, 0), (0, 0, half), (-half, 0, 0) and (0, 0, -half), turned
    // and moved to the centre.
    void PlaceCross(QuadCorners& q, float half, const Vector3d& centre) const {
#if defined(__SSE2__)
        PlaceFour(q, _mm_setr_ps(half, 0.0f, -half, 0.0f), _mm_setzero_ps(),
                  _mm_setr_ps(0.0f, half, 0.0f, -half), centre);
#else
        const float x[4] = {half, 0.0f, -half, 0.0f}, z[4] = {0.0f, half, 0.0f, -half};
        for (int n = 0; n < 4; ++n)
            Place(q, n, x[n], 0.0f, z[n], centre);
#endif
    }
};

} // namespace

bool CEffectPrim::UpdateSpiralColumn() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || ++e.frame <= 0)
            continue;
        e.angle = WrapDown(e.angle - 10);
        if (e.frame >= 2 && e.frame <= 10) {
            e.alpha = int16_t(e.alpha + 10);
        } else if (e.frame > 100) {
            LowerOrEnd(e, 1);
        }
    }
    return true;
}

void CEffectPrim::RenderSpiralColumn(const Matrix& viewMatrix) {
    int count = 0;
    for (int16_t i = 0; i < kElementCount; ++i) {
        const PrimElement& e = m_elements[i];
        if (e.state != 1 || e.alpha <= 0)
            continue;
        // Solid blue squares inside a column of larger additive glows.
        AddSpiralColumn(viewMatrix, &count, 1.0f, i, kBlendAlpha, 55, 55, 255);
        AddSpiralColumn(viewMatrix, &count, 2.0f, i, kBlendAdditive, 25, 25, 255);
    }
}

void CEffectPrim::AddSpiralColumn(const Matrix& viewMatrix, int* count, float size, int16_t element,
                                  int16_t blendMode, uint8_t red, uint8_t green, uint8_t blue) {
    PrimElement& e = m_elements[element];
    if (e.values[8] >= 360.0f || e.values[8] < 0.0f)
        e.values[8] = 0.0f;
    const float f = e.radius * size + ElemSinF(e.values[8]) * e.radius * kPulseShare;
    Vector3d v[4];
    for (int n = 0; n < 4; ++n) {
        const int b = WrapDegree(e.angle + 90 * n);
        v[n] = {f * ElemCos(b), 0.0f, f * ElemSin(b)};
    }
    FaceCamera(v);
    for (Vector3d& p : v)
        p.Add(e.pos);
    // 36 squares 2 units apart, each 45 degrees further round a circle of radius 10, filed as
    // world points.
    PrimQuadRun run(*this, viewMatrix, true);
    for (int i = 0; i < 36; ++i) {
        const int psi = WrapDegree(45 * i + e.frame);
        const Vector3d step = {10.0f * ElemCos(psi), -2.0f * float(i), 10.0f * ElemSin(psi)};
        QuadCorners q;
        for (int n = 0; n < 4; ++n) {
            q.x[n] = v[n].x + step.x;
            q.y[n] = v[n].y + step.y;
            q.z[n] = v[n].z + step.z;
        }
        run.Add(count, e.alpha, q, blendMode, int8_t(e.modes[0]), red, green, blue);
    }
}

bool CEffectPrim::UpdateWanderingOrb() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    PrimElement& e = m_elements[0];
    if (e.state != 1)
        return true;
    ++e.frame;
    if (e.frame <= 100)
        RaiseAlpha(e.alpha, 2, 255);
    WanderOrb(e);
    const int v = int8_t(e.modes[0]);
    if (v == 0 || (v < 10 && e.frame % 2 == 0) || (v >= 10 && e.frame % (v - 9) == 0))
        SpinOrb(e);
    if (e.values[10] == 1.0f)
        PlaceOrb(e, 0.7f, 5.5f);
    else
        PlaceOrb(e, v == 0 ? 1.0f : 0.5f, 7.0f);
    PulseOrb(e);
    return true;
}

void CEffectPrim::RenderHaloOrb(const Matrix& viewMatrix) {
    const PrimElement& e = m_elements[0];
    if (e.state != 1 || e.alpha <= 0)
        return;
    const float r = e.radius, p = ElemSinF(e.values[8]) * r * kPulseShare;
    const int f = e.frame;
    const int start = WrapDegree(2 * f);
    const OrbLook& look = FindOrbLook(int8_t(e.modes[0]));
    // Both squares turn their corners by the same four angles.
    float cosines[4], sines[4];
    for (int n = 0; n < 4; ++n) {
        const int a = WrapDegree(start + 90 * n);
        cosines[n] = ElemCos(a);
        sines[n] = ElemSin(a);
    }
    const CameraTurn turn(*this);
    PrimQuadRun run(*this, viewMatrix);
    int count = 0;
    const auto square = [&](float half, const PrimRgb& k, int blend, int8_t texture) {
        QuadCorners q;
        turn.PlaceSquare(q, half, cosines, sines, e.pos);
        run.Add(&count, e.alpha, q, int16_t(blend), texture, k.red, k.green, k.blue);
    };
    square(r + p, look.core, look.coreBlend, look.coreTexture);
    // The halo swells from R to 3R every 18 frames.
    const int swell = (5 * f % 90 + 90) % 90;
    square(r * (1.0f + 2.0f * ElemSin(swell)) + p, look.halo, look.haloBlend, look.haloTexture);
}

bool CEffectPrim::UpdateRingedOrb() {
    CameraFacingStep();
    m_pos = m_owner->m_pos;
    PrimElement& orb = m_elements[0];
    if (orb.state != 1)
        return true;
    ++orb.frame;
    if (orb.frame <= 200)
        orb.alpha = int16_t(orb.alpha + 1);
    WanderOrb(orb);
    if (orb.frame % 2 == 0)
        SpinOrb(orb);
    PlaceOrb(orb, orb.modes[0] == 0 ? 1.0f : 0.5f, 7.0f);
    PulseOrb(orb);
    // The rings swell out of the orb, fade and start again small at a random angle, whatever
    // their own state.
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (i > 0)
            ++e.frame;
        if (e.frame <= 0)
            continue;
        e.angle = WrapUp(e.angle + 1);
        e.limit *= 1.02f;
        if (e.limit > 6.0f) {
            e.angle2 = int16_t(e.angle2 - 3);
            if (e.angle2 <= 0) {
                e.limit = 3.0f;
                e.heading = int16_t(Rand() % 360);
                e.angle2 = 200;
            }
        }
        e.values[12] = 0.9f * e.limit + 0.1f * e.limit * ElemSin(e.angle);
        if (e.values[12] < 0.0f)
            e.values[12] = 0.0f;
    }
    return true;
}

void CEffectPrim::RenderRingedOrb(const Matrix& viewMatrix) {
    const PrimElement& orb = m_elements[0];
    if (orb.state != 1 || orb.alpha <= 0)
        return;
    const float r = orb.radius, p = ElemSinF(orb.values[8]) * r * kPulseShare;
    const Vector3d o = orb.pos;
    const CameraTurn turn(*this);
    PrimQuadRun run(*this, viewMatrix);
    int count = 0;
    const auto square = [&](float half, uint8_t red, uint8_t green) {
        QuadCorners q;
        turn.PlaceCross(q, half, o);
        run.Add(&count, orb.alpha, q, kBlendAdditive, 0, red, green, 255);
    };
    square(r + p, 68, 42);
    square(0.5f * r + p, 155, 155);
    // Upright rings centred on the orb, each in the vertical plane of its own direction.
    constexpr uint8_t kRingShade[kElementCount] = {105, 35, 75, 5};
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.values[12] <= 0.0f)
            continue;
        const float h = e.values[12] / 2.0f;
        const float c = ElemCos(e.heading), s = ElemSin(e.heading);
        e.vel2 = {o.x + h * c, o.y + h, o.z + h * s};
        e.pos2 = {o.x - h * c, o.y + h, o.z - h * s};
        Vector3d a2 = e.vel2, b2 = e.pos2;
        a2.y -= 2.0f * h;
        b2.y -= 2.0f * h;
        run.Add(&count, e.angle2, e.vel2, e.pos2, b2, a2, kBlendAdditive, 1, kRingShade[i],
                kRingShade[i], 255);
    }
}
