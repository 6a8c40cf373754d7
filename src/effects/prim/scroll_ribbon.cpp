// A vertical ribbon of up to five stacked segments that slide by up to 40 units through a cycle
// of the element's frames; the end segments are clipped so that the ribbon keeps its extent, and
// the texture of each segment shifts by one a cycle, so that the pattern flows.
#include <cmath>
#include <utility>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"

void CEffectPrim::RenderScrollRibbon(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        int cycle = int(e.limit);
        int shift = 0;
        float p = 40.0f;
        if (cycle == 0) {
            cycle = 1;
        } else {
            // Non-negative remainders: a counter below 0 counts as its place in the cycle.
            const int f = e.frame;
            const int m3 = ((f % (3 * cycle)) + 3 * cycle) % (3 * cycle);
            shift = m3 / cycle;
            const int m1 = ((f % cycle) + cycle) % cycle;
            p = float(m1) * 40.0f / float(cycle);
        }
        const bool reversed = e.modes[1] == 1 || e.modes[1] == 10;
        if (reversed)
            p = 40.0f - p;
        const int segments = cycle == 1 ? 1 : 5;
        const float w = e.radius * 0.5f, z = e.pos.z, f = p * 0.025f;
        const int divisor = int8_t(e.modes[2]);
        const uint8_t red = e.modes[1] == 1 ? 55 : 255, green = reversed ? 55 : 255;
        const int blend = reversed ? kBlendAdditive : kBlendAlpha;
        for (int k = 0; k < segments; ++k) {
            float y0 = p - e.values[k], y1 = p - e.values[k + 1];
            if (divisor > 10) {
                y0 = y0 * 10.0f / float(divisor);
                y1 = y1 * 10.0f / float(divisor);
            }
            float top = y1, bottom = y0, vA = 1.0f, vB = 0.0f;
            if (k == 0) {
                bottom = y0 - f * (y0 - y1);
                vB = f;
            } else if (k == 4) {
                top = y1 + (1.0f - f) * (y0 - y1);
                vA = f;
            }
            Vector3d c[4] = {{-w, top, z}, {w, top, z}, {w, bottom, z}, {-w, bottom, z}};
            if (e.modes[0] == 1) {
                for (Vector3d& v : c)
                    std::swap(v.x, v.z);
            }
            int texture = k % 3;
            if (reversed) {
                texture -= shift;
                while (texture < 0)
                    texture += 3;
            } else {
                texture += shift;
                if (texture > 2)
                    texture -= 3;
            }
            AddPrimQuad(&count, e.alpha, c[0], c[1], c[2], c[3], viewMatrix, int16_t(blend),
                        int8_t(texture), 0, red, green, 255, vB, vA, 0.0f, 1.0f, 0);
        }
    }
}
