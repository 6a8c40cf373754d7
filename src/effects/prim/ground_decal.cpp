// A target mark on the ground under the primitive: a texture laid over a 7 x 7 block of altitude
// cells, turning slowly and breathing in size, drawn twice (a strong layer and a faint, smaller
// one); and the corner placing of the tangent shell's patches.
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "render/device/texture_manager.h"
#include "render/world/ground.h"
#include "world/world.h"

namespace {

constexpr const char* kDecalTexture = "effect\\magic_target.tga";
constexpr uint32_t kStrongLayer = 0xAA9999FFu;
constexpr uint32_t kFaintLayer = 0x559999FFu;
constexpr int kBlock = 7;

} // namespace

bool CEffectPrim::UpdateTargetDecal() {
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // One turn in 360 steps; the scale swings between 1 and 2 once a turn.
        e.heading = WrapUp(e.heading + 1);
        e.limit = 1.5f + 0.5f * ElemSin(e.heading);
    }
    return true;
}

void CEffectPrim::RenderTargetDecal(const Matrix& viewMatrix) {
    CWorld* world = PrimWorld();
    if (!world || !world->m_ground)
        return;
    int32_t cx = 0, cz = 0;
    world->WorldToCell(m_pos.x, m_pos.z, cx, cz);
    cx -= 3;
    cz -= 3;
    CTexture* texture = g_textureCache.GetTexture(kDecalTexture, false);
    C3dGround15* ground = world->m_ground;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const float sn = ElemSin(e.heading), cs = ElemCos(e.heading);
        for (int layer = 0; layer < 2; ++layer) {
            const float scale = e.limit + (layer == 0 ? 0.0f : 0.1f);
            const uint32_t colour = layer == 0 ? kStrongLayer : kFaintLayer;
            for (int i = 0; i < kBlock; ++i) {
                for (int k = 0; k < kBlock; ++k) {
                    // Corners (i, k), (i, k + 1), (i + 1, k), (i + 1, k + 1) of the block's grid
                    // turned by the heading.
                    float uv[8];
                    for (int c = 0; c < 4; ++c) {
                        const float r = float(i + c / 2) - 3.5f, q = float(k + c % 2) - 3.5f;
                        const float u = r * sn + q * cs, v = r * cs - q * sn;
                        uv[2 * c] = (u * scale + 3.5f) / 7.0f;
                        uv[2 * c + 1] = (v * scale + 3.5f) / 7.0f;
                    }
                    ground->DrawCellTexture(viewMatrix, cx + k, cz + i, colour, texture, uv);
                }
            }
        }
    }
}

void CEffectPrim::PlaceQuadCorner(int32_t u, int32_t v, float c, float d, float s, float k,
                                  float* out, const float* centre) {
    out[1] = float(v) * c + centre[1];
    const float w = float(v) * d;
    out[0] = float(u) * k - w * s + centre[0];
    out[2] = float(u) * s + w * k + centre[2];
}
