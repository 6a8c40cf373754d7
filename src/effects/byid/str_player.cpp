// The effect animation player of an effect: loading its ".str", stepping every layer's keys
// once per effect frame, and drawing a shown layer as one screen quad above the owner.

#include <cmath>
#include <cstdint>

#include "effects/byid/vel_effect.h"
#include "effects/particles/held_res.h"
#include "files/effect_anim.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/math/trig_tables.h"
#include "world/game_services.h"
#include "world/view.h"

namespace {

constexpr float kLayerDepth = 3.102122e-05f;
constexpr float kAngleUnitsPerDegree = 1024.0f / 360.0f;
constexpr uint32_t kLayerListFlags = 5;

// A float truncated towards zero; 0 for values an int cannot hold.
int32_t Trunc(float v) {
    // Written as a negated range test so that NaN, which fails the comparison, also gives 0;
    // converting such values to int is undefined.
    if (!(v > -2147483520.0f && v < 2147483520.0f))
        return 0;
    return int32_t(v);
}

void ApplyAbsolute(StrLayerState& s, const StrKey& key) {
    for (int j = 0; j < 18; ++j)
        s.state[j] = key.state[j];
    s.textureFrame = key.textureFrame;
    s.textureMode = key.textureMode;
    s.animSpeed = key.animSpeed;
    s.angle = key.angle;
    for (int j = 0; j < 4; ++j)
        s.color[j] = key.color[j];
    for (int j = 0; j < 3; ++j)
        s.extra[j] = key.extra[j];
}

// The texture index of a delta key's mode on n textures; elapsed frames since the key.
void StepTexture(float& t, const StrKey& key, int n, int elapsed) {
    const float s = key.animSpeed;
    switch (key.textureMode) {
    case 1:
        t += key.textureFrame;
        break;
    case 2:
        t += s;
        if (n > 0 && t >= float(n))
            t = float(n - 1);
        break;
    case 3:
        t += s;
        if (n > 0 && t >= float(n))
            t -= float(n) * float(Trunc(t / float(n)));
        break;
    case 4:
        t -= s;
        if (n > 0 && t < 0.0f) {
            // Truncation towards zero leaves small negatives as they are, so n is added
            // afterwards: with 4 textures, 0.5 - 1 = -0.5 becomes 3.5.
            t -= float(n) * float(Trunc(t / float(n)));
            if (t < 0.0f)
                t += float(n);
        }
        break;
    case 5: {
        if (n < 2)
            break;
        // Runs back and forth over the textures: with n = 4, m is 3 and w from 0 to 6 gives 0, 1,
        // 2, 3, 2, 1, 0. The check for n < 2 keeps m from being 0 in the division.
        const int m = n - 1;
        const int64_t w = int64_t(Trunc(t + s * float(elapsed)));
        const int64_t q = w / m;
        t = float(q % 2 != 0 ? int64_t(m) * (q + 1) - w : w - q * m);
        break;
    }
    default:
        break;
    }
}

// Applied again on each update while the key is current, so its values are steps per frame that
// add up. The extra values stay as the last absolute key set them.
void ApplyDelta(StrLayerState& s, const StrKey& key, int textureCount, int elapsed) {
    for (int j = 0; j < 18; ++j)
        s.state[j] += key.state[j];
    for (int j = 0; j < 4; ++j)
        s.color[j] += key.color[j];
    s.angle += key.angle;
    StepTexture(s.textureFrame, key, textureCount, elapsed);
}

// The camera's view matrix; the identity without a game mode.
const Matrix& CurrentViewMatrix() {
    const CGameServices* mode = GameServices();
    return mode && mode->View() ? mode->View()->m_viewMatrix : g_identityMatrix;
}

} // namespace

// The layer count is read from the file, so it is held to 0 through kMaxLayers before loops index
// the per-layer arrays with it.
int CVelEffect::StrLayerTotal() const {
    if (!m_strAnim)
        return 0;
    int n = m_strAnim->m_header[2];
    if (n > CEZeffectRes::kMaxLayers)
        n = CEZeffectRes::kMaxLayers;
    return n < 0 ? 0 : n;
}

const CEZeffectRes* CVelEffect::LoadStrEffect(const char* name) {
    ReplaceHeldRes(m_strRes, name);
    m_strAnim = m_strRes;
    if (!m_strAnim)
        return nullptr;
    m_strLayerCount = StrLayerTotal();
    // An empty layer 0 can never finish, so it is taken off the count that m_strLayersDone has to
    // reach.
    if (m_strLayerCount > 0 && m_strAnim->m_layers[0].keyCount == 0)
        --m_strLayerCount;
    return m_strAnim;
}

void CVelEffect::ResetStrAnimation() {
    if (!m_strAnim)
        return;
    // The done count and the key indexes go back together: a finished layer's index is -1, and it
    // would stay hidden if only the count were cleared.
    m_strLayersDone = 0;
    m_frame = 0;
    m_strLayerCount = StrLayerTotal();
    if (m_strLayerCount > 0 && m_strAnim->m_layers[0].keyCount == 0)
        --m_strLayerCount;
    for (int& index : m_strKeyIndex)
        index = 0;
}

bool CVelEffect::UpdateStrAnimation(float offX, float offY, float offZ) {
    if (!m_strAnim || m_strLayersDone >= m_strLayerCount)
        return false;
    if (g_renderer) {
        const CRenderObject* owner = OwnerObject();
        TLVertex v;
        g_renderer->ProjectVertex(owner ? owner->m_pos : m_pos, CurrentViewMatrix(), v);
        m_strScreenPos.Set(v.x + offX, v.y + offY, v.z + offZ);
    }
    m_strCustomOffset = (offX == 0.0f && offY == -80.0f && offZ == 0.0f) ? 0 : 1;
    const int layers = StrLayerTotal();
    for (int i = 0; i < layers; ++i) {
        // Cleared first, so a layer skipped below for being finished or not yet begun is not
        // drawn.
        m_strLayerShown[i] = 0;
        const StrLayer& layer = m_strAnim->m_layers[i];
        const int keyCount = int(layer.keys.size());
        int& k = m_strKeyIndex[i];
        if (keyCount == 0 || k == -1 || k < 0 || k >= keyCount)
            continue;
        const StrKey* key = &layer.keys[size_t(k)];
        // Key frames come from the file: the difference is taken wide.
        const int64_t wide = int64_t(m_frame) - int64_t(key->frame);
        if (wide < 0)
            continue;
        const int elapsed = wide > INT32_MAX ? INT32_MAX : int(wide);
        // The next key is taken only when its frame equals m_frame exactly, one key per update; a
        // frame number passed over would leave the layer on its old key.
        if (elapsed != 0 && k + 1 < keyCount && layer.keys[size_t(k + 1)].frame == m_frame) {
            key = &layer.keys[size_t(++k)];
            if (k >= keyCount - 1) {
                // The key pointer still holds the last key, which is applied once in this update;
                // -1 then keeps the layer hidden from the next one on.
                k = -1;
                ++m_strLayersDone;
            }
        }
        StrLayerState& s = m_strLayerState[i];
        if (key->kind == 0) {
            ApplyAbsolute(s, *key);
            const int applied = int(key - layer.keys.data());
            // An absolute key followed by one of the same frame steps on at once. With both at
            // frame 10, frame 10 applies the first and frame 11 uses the second, which the exact
            // frame test above would never reach.
            if (k != -1 && applied + 1 < keyCount &&
                layer.keys[size_t(applied + 1)].frame == key->frame)
                ++k;
        } else {
            ApplyDelta(s, *key, layer.textureCount, elapsed);
        }
        m_strLayerShown[i] = 1;
    }
    return true;
}

void CVelEffect::Render(const Matrix& view) {
    if (!m_strAnim || !g_renderer)
        return;
    // Every layer stands at the effect's own depth: projected once for all.
    float px = 0.0f, py = 0.0f, rhw = 0.0f;
    g_renderer->ProjectPoint(m_pos, view, px, py, rhw);
    const int layers = StrLayerTotal();
    // Layer 0 is stepped with the rest but not drawn.
    for (int i = 1; i < layers; ++i)
        if (m_strLayerShown[i] == 1)
            DrawStrLayer(m_strAnim->m_layers[i], m_strLayerState[i], rhw);
}

void CVelEffect::DrawStrLayer(StrLayer& layer, const StrLayerState& s, float rhw) {
    const float scale = g_renderer->GetScreenScale(rhw);
    RenderQuad* quad = g_renderer->AllocQuad();
    if (!quad)
        return;
    const StrLayerCorners corners = StrLayerCornersOf(s);
    const float *x = corners.x, *y = corners.y, *u = corners.u, *v = corners.v;
    int index = Trunc(s.textureFrame);
    CTexture* texture = layer.GetTexture(index < 0 ? 0 : index);
    float su = 1.0f, sv = 1.0f;
    if (texture && texture->m_w && texture->m_h) {
        // A 100-pixel image in a 128-pixel texture gives 0.78125, which keeps the corners off the
        // unused part.
        su = float(texture->m_usedWidth) / float(texture->m_w);
        sv = float(texture->m_usedHeight) / float(texture->m_h);
    }
    float ca = 1.0f, sa = 0.0f;
    if (s.angle != 0.0f) {
        const float a = DegreeToRadian(s.angle / kAngleUnitsPerDegree);
        ca = std::cos(a), sa = std::sin(a);
    }
    // Packed as alpha, red, green, blue. The mask wraps instead of clamping: 256 becomes 0 and -1
    // becomes 255.
    const uint32_t color =
        uint32_t(Trunc(s.color[3]) & 0xFF) << 24 | uint32_t(Trunc(s.color[0]) & 0xFF) << 16 |
        uint32_t(Trunc(s.color[1]) & 0xFF) << 8 | uint32_t(Trunc(s.color[2]) & 0xFF);
    for (int i = 0; i < 4; ++i) {
        TLVertex& out = quad->quad[i];
        // The corners turn about the layer's position, which is counted from a centre at 320, 240;
        // a layer placed there sits on m_strScreenPos. The scale applies after the turn.
        out.x = m_strScreenPos.x + scale * ((s.state[0] - 320.0f) + x[i] * ca - y[i] * sa);
        out.y = m_strScreenPos.y + scale * ((s.state[1] - 240.0f) + x[i] * sa + y[i] * ca);
        out.z = kLayerDepth;
        out.rhw = rhw;
        out.u = u[i] * su;
        out.v = v[i] * sv;
        out.diffuse = color;
        out.specular = 0xFFFFFFFFu;
    }
    quad->texture = texture;
    quad->srcBlend = int(s.extra[0]);
    quad->destBlend = int(s.extra[1]);
    quad->stageKind = int(s.extra[2]);
    g_renderer->AddPoly(quad, kLayerListFlags);
}
