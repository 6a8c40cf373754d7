// Arches of light that spring from beside the owner and bend back towards it, turning about it.
// The first arch is a crackling three-sided tube whose points jitter on every draw; the others
// are thin red membranes stretched between themselves and the first, like a webbed wing.
#include <algorithm>

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_blend.h"
#include "render/math/vector_angle.h"

namespace {

// The profile and the points index values[] up to the point count.
constexpr int kMaxPoints = 20;

int PointCount(const PrimElement& e) {
    return std::min(int(e.pos2.y), kMaxPoints);
}

float Jitter() {
    return float(Rand() % 7) * 0.1f - 0.3f;
}

} // namespace

bool CEffectPrim::UpdateWebbedArcTube() {
    m_pos = m_owner->m_pos;
    for (int i = 0; i < kElementCount; ++i) {
        PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        ++e.frame;
        e.pos = m_pos;
        e.pos.y -= 10.0f;
        if (e.frame <= 0)
            continue;
        // Each arch starts turning ten frames after the one before.
        if (e.faceAngle == 1) {
            if (e.frame > 10 * i)
                e.angle2 = int16_t(e.angle2 + 2);
            e.angle2 = WrapUp(e.angle2);
        } else {
            if (e.frame > 10 * i)
                e.angle2 = int16_t(e.angle2 - 2);
            e.angle2 = WrapDown(e.angle2);
        }
        if (e.frame > 60)
            LowerAlpha(e.alpha, 6);
        if (e.frame != 1)
            continue;
        const int m = PointCount(e);
        for (int step = 0; step < 21; ++step) {
            e.values[0] += 9.0f;
            if (e.values[0] > 180.0f) {
                e.values[0] = 180.0f;
                continue;
            }
            for (int j = m; j >= 1; --j) {
                e.values[j] = e.values[j - 1];
                e.modes[j] = e.modes[j - 1];
            }
        }
    }
    return true;
}

void CEffectPrim::RenderWebbedArcTube(const Matrix& viewMatrix) {
    int count = 0;
    // The first arch's edge line along its segments, for the webs of the others.
    Vector3d edgeStart[kMaxPoints], edgeEnd[kMaxPoints];
    bool edgeKept[kMaxPoints] = {};
    for (int index = 0; index < kElementCount; ++index) {
        const PrimElement& e = m_elements[index];
        const int n = e.pos2.y > 0.0f ? PointCount(e) : 0;
        Vector3d jitter[kMaxPoints + 1] = {};
        for (int i = 0; i < n; ++i) {
            jitter[i].y = Jitter();
            jitter[i].x = Jitter();
            jitter[i + 1].z = Jitter();
        }
        if (e.state != 1 || e.alpha <= 0 || e.frame <= 0 || n <= 0)
            continue;
        const float r = e.radius, rise = e.radius * e.pos2.x, t = e.limit;
        const float ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        const auto point = [&](int i) {
            const float v = e.values[i];
            const float h = v > 0.0f ? v / 90.0f * r : 0.0f;
            return Vector3d{h * ct + jitter[i].x, -rise * ElemSinF(v) + jitter[i].y - 2.0f,
                            h * st + jitter[i].z};
        };
        for (int i = 0; i < n; ++i) {
            Vector3d p0 = point(i), p1 = point(i + 1);
            const int across = WrapDegree(VectorAngle(p0.x - p1.x, p0.z - p1.z) + 90);
            p0.Add(e.pos);
            p1.Add(e.pos);
            if (i < 1 || i > 18)
                continue;
            Vector3d s[4], en[4];
            for (int j = 0; j < 4; ++j) {
                const int phi = (120 * j) % 360;
                const Vector3d d = {t * ElemCos(phi) * ElemCos(across), t * ElemSin(phi),
                                    t * ElemCos(phi) * ElemSin(across)};
                s[j] = p0;
                s[j].Add(d);
                en[j] = p1;
                en[j].Add(d);
            }
            if (index == 0) {
                // A triangular tube that fades and pales along the arch.
                const int alpha = e.alpha - 5 * i;
                for (int j = 1; j <= 3 && alpha > 0; ++j) {
                    uint8_t green = uint8_t(3 * i), blue = uint8_t(3 * i);
                    if (e.angle == 3) {
                        blue = uint8_t(100 + Rand() % 26);
                        green = uint8_t(Rand() % 51);
                    }
                    AddPrimQuad(&count, int16_t(alpha), s[j], en[j], en[j - 1], s[j - 1],
                                viewMatrix, kBlendAdditive, 0, 1, 255, green, blue, 0.0f, 1.0f,
                                0.0f, 1.0f, 0);
                }
                edgeStart[i] = s[3];
                edgeEnd[i] = en[3];
                edgeKept[i] = true;
                continue;
            }
            // A web joins the first arch only where it was drawn in this draw.
            if (!edgeKept[i])
                continue;
            const int alpha = index == 1 ? e.alpha / 3 : index == 2 ? e.alpha / 2 : e.alpha;
            AddPrimQuad(&count, int16_t(alpha), s[3], en[3], edgeEnd[i], edgeStart[i], viewMatrix,
                        kBlendAdditive, 0, 1, 255, 0, 0, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}
