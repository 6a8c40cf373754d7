// Small glowing motes that rise out of the ground around the primitive, sway as they rise, fade
// in just above the ground and out higher up, and are reborn below the ground at a random spot.
// Each element carries four motes.
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_blend.h"

namespace {

struct Sway {
    float xSign, zSign;
};

// Each mote sways by its own two wandering angles, in its own directions.
constexpr Sway kSway[4] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};

Vector3d* Motes(PrimElement& e, int n) {
    Vector3d* motes[4] = {&e.vel, &e.pos, &e.vel2, &e.pos2};
    return motes[n];
}

// Faint just above the ground and high up, full between.
int MoteAlpha(float y) {
    int alpha = 50;
    if (y < -4.0f)
        alpha = int((4.0f + y) * 15.0f + 50.0f);
    if (y > -0.5f)
        alpha = int(-100.0f * y);
    return alpha < 0 ? 0 : alpha;
}

} // namespace

bool CEffectPrim::UpdateRisingMotes() {
    CameraFacingStep();
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const float s = float(e.angle2) / 10.0f;
        for (int pair = 0; pair < 8; ++pair)
            WanderStep(e.values[2 * pair], e.values[2 * pair + 1], 1.0f, 1.0f);
        const float ca = ElemCos(e.angle), sa = ElemSin(e.angle);
        for (int n = 0; n < 4; ++n) {
            Vector3d& m = *Motes(e, n);
            if (m.y < 0.0f) {
                m.x += kSway[n].xSign * 0.01f * ElemSinF(e.values[4 * n]);
                m.z += kSway[n].zSign * 0.01f * ElemSinF(e.values[4 * n + 2]);
                if (m.y < -8.0f * s) {
                    const bool narrow = n == 0 && int8_t(e.modes[12]) != 0;
                    const float x = float(narrow ? Rand() % 25 - 12 : Rand() % 45 - 22) * s;
                    m.y = float(Rand() % 30) * s;
                    const float z = float(Rand() % 11 - 5) * s;
                    m.x = x * ca - z * sa;
                    m.z = x * sa + z * ca;
                }
            }
            m.y -= e.limit;
        }
    }
    return true;
}

void CEffectPrim::RenderRisingMotes(const Matrix& viewMatrix) {
    int count = 0;
    Vector3d unit[4];
    FacingUnit(unit);
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const auto percent = [](uint8_t byte) { return uint8_t(int(2.57f * float(int8_t(byte)))); };
        const uint8_t red = percent(e.modes[10]), green = percent(e.modes[11]),
                      blue = percent(e.modes[12]);
        for (int n = 0; n < 4; ++n) {
            Vector3d c[4];
            FacingSquareAt(*Motes(e, n), e.radius, unit, c);
            // Motes below the ground are not drawn.
            const float y = c[0].y;
            if (y > 0.0f)
                continue;
            AddPrimQuad(&count, int16_t(MoteAlpha(y)), c[0], c[1], c[2], c[3], viewMatrix,
                        kBlendAdditive, 0, 0, red, green, blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
        }
    }
}
