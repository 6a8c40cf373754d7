/*
 * Plays a key-framed animation as a stack of screen-space quads. Update works out the layers'
 * current values in m_layerStates and marks in m_layerVisible which ones are on show; Render only
 * reads both, so it has nothing to draw until Update has run. A kind 0 key sets a layer's values
 * outright, while other kinds add theirs on every step they stay current, so an extra or a missing
 * step changes the picture. The layer count comes from the loaded resource and is bounded before
 * it indexes the arrays here.
 */
#include "effects/particles/ez2str_particle.h"

#include <cmath>

#include "effects/particles/effect_scene.h"
#include "effects/particles/held_res.h"
#include "files/effect_anim.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/math/trig_tables.h"

namespace {

constexpr float kLayerDepth = 3.102122e-05f;

// A float truncated towards zero; 0 for values an int cannot hold.
int32_t Trunc(float v) {
    // Written as a negated range test so that NaN, which fails both comparisons, also gives 0;
    // converting NaN or an out-of-range float to int is undefined in C++.
    if (!(v > -2147483520.0f && v < 2147483520.0f))
        return 0;
    return int32_t(v);
}

} // namespace

CEZ2STRParticle::CEZ2STRParticle(float x, float y, float z, int renderFlags)
    : CParticle(x, y, z, renderFlags) {}

CEZ2STRParticle::~CEZ2STRParticle() {
    if (m_str)
        m_str->Release();
}

int CEZ2STRParticle::LayerCount() const {
    if (!m_str)
        return 0;
    // The count is bounded twice, by the resource's own layer array and by this particle's arrays,
    // since the result indexes both.
    int n = m_str->m_header[2];
    if (n > CEZeffectRes::kMaxLayers)
        n = CEZeffectRes::kMaxLayers;
    if (n > kMaxLayers)
        n = kMaxLayers;
    return n < 0 ? 0 : n;
}

// Only m_layerLimit is worked out anew. The frame counter, key indices and m_layersDone keep their
// values, so playback begins at frame 0 only on a particle that has not been stepped.
void CEZ2STRParticle::SetStr(const char* name) {
    ReplaceHeldRes(m_str, name);
    if (!m_str)
        return;
    m_layerLimit = LayerCount();
    // A layer without keys never counts as done in Update, so an empty layer 0 is taken off the
    // number that has to finish: 3 layers with an empty first one end after 2.
    if (m_layerLimit > 0 && m_str->m_layers[0].keyCount == 0)
        --m_layerLimit;
}

// Moves the layer's texture index by one step; n is the layer's texture count and d the frames
// since its key. The tests on n keep an empty layer from dividing by zero.
void CEZ2STRParticle::StepTexture(StrLayerState& s, const StrKey& key, int n, int d) const {
    float& index = s.textureFrame;
    const float speed = key.animSpeed;
    switch (key.textureMode) {
    case 1:
        index += key.textureFrame;
        break;
    case 2:
        if (n <= 0)
            break;
        index += speed;
        if (index >= float(n))
            index = float(n - 1);
        break;
    case 3:
        if (n <= 0)
            break;
        index += speed;
        // Wraps forwards and keeps the fraction: with 4 textures, 4.5 loses 4 * 1 and becomes 0.5.
        if (index >= float(n))
            index -= float(n) * float(Trunc(index / float(n)));
        break;
    case 4:
        if (n <= 0)
            break;
        index -= speed;
        if (index < 0.0f) {
            // Truncation goes towards zero, so this alone can leave a negative index: with 4
            // textures, -0.5 loses 4 * 0 and stays, and the loop then lifts it to 3.5.
            index -= float(n) * float(Trunc(index / float(n)));
            while (index < 0.0f)
                index += float(n);
        }
        break;
    case 5: {
        if (n < 2)
            break;
        // Runs back and forth over 0 to m. With 4 textures m is 3: v = 4 gives q = 1, an odd pass,
        // and 2 * 3 - 4 = 2; v = 7 gives q = 2 and 7 - 6 = 1.
        const int m = n - 1;
        const int v = Trunc(speed * float(d) + index);
        const int q = v / m;
        index = float(q % 2 != 0 ? (q + 1) * m - v : v - q * m);
        break;
    }
    default:
        break;
    }
}

bool CEZ2STRParticle::Update(float ox, float oy, float oz) {
    if (!m_str || m_layersDone >= m_layerLimit) {
        // Nothing more to show: the effect's next step lets the particle go.
        m_life = -1.0f;
        return false;
    }
    if (g_renderer) {
        TLVertex v;
        g_renderer->ProjectVertex(m_pos, effect_scene::ViewMatrix(), v);
        // The offsets are added after projection, so they shift the picture on the screen and not
        // in the world.
        m_screenPos.Set(v.x + ox, v.y + oy, v.z + oz);
    }
    const int layers = LayerCount();
    for (int i = 0; i < layers; ++i) {
        // Cleared first, so a layer that is skipped below is not drawn with the values of an
        // earlier step.
        m_layerVisible[i] = 0;
        const StrLayer& layer = m_str->m_layers[i];
        const int keyCount = int(layer.keys.size());
        if (keyCount == 0 || m_keyIndex[i] == -1 || m_keyIndex[i] >= keyCount)
            continue;
        const StrKey* key = &layer.keys[size_t(m_keyIndex[i])];
        // Frame numbers come from the file: the difference is taken wide.
        const int64_t wide = int64_t(m_strFrame) - int64_t(key->frame);
        // The layer's current key lies ahead, so the layer stays hidden until that frame.
        if (wide < 0)
            continue;
        const int d = wide > INT32_MAX ? INT32_MAX : int(wide);
        // Equality is enough because m_strFrame grows by one a step. With keys at frames 0, 0 and
        // 10, the first sets the values at frame 0, the second adds its own at frames 1 to 9, and
        // the third takes over at 10.
        if (d > 0 && m_keyIndex[i] + 1 < keyCount &&
            layer.keys[size_t(m_keyIndex[i] + 1)].frame == m_strFrame) {
            key = &layer.keys[size_t(++m_keyIndex[i])];
            // Reaching the last key finishes the layer. The key is still applied and shown in this
            // step; from the next one on, -1 hides the layer.
            if (m_keyIndex[i] >= keyCount - 1) {
                m_keyIndex[i] = -1;
                ++m_layersDone;
            }
        }
        StrLayerState& s = m_layerStates[i];
        if (key->kind == 0) {
            for (int j = 0; j < 18; ++j)
                s.state[j] = key->state[j];
            s.textureFrame = key->textureFrame;
            s.textureMode = key->textureMode;
            s.animSpeed = key->animSpeed;
            s.angle = key->angle;
            for (int j = 0; j < 4; ++j)
                s.color[j] = key->color[j];
            for (int j = 0; j < 3; ++j)
                s.extra[j] = key->extra[j];
            // Two keys on one frame are a starting value and the change that follows it, so the
            // second is current from the next step. The test for -1 keeps a finished layer from
            // moving on to key 0.
            if (m_keyIndex[i] != -1 && m_keyIndex[i] + 1 < keyCount &&
                layer.keys[size_t(m_keyIndex[i] + 1)].frame == key->frame)
                ++m_keyIndex[i];
        } else {
            // Blend modes and stage kind are not touched here; they last from the latest kind 0
            // key.
            for (int j = 0; j < 18; ++j)
                s.state[j] += key->state[j];
            for (int j = 0; j < 4; ++j)
                s.color[j] += key->color[j];
            s.angle += key->angle;
            StepTexture(s, *key, layer.textureCount, d);
        }
        m_layerVisible[i] = 1;
    }
    ++m_strFrame;
    return true;
}

void CEZ2STRParticle::Render(const Matrix& view) {
    if (!m_str)
        return;
    const int layers = LayerCount();
    // Layer 0 is stepped like the others but not drawn.
    for (int i = 1; i < layers; ++i)
        if (m_layerVisible[i])
            DrawLayer(m_str->m_layers[i], m_layerStates[i], view);
}

StrLayerCorners StrLayerCornersOf(const StrLayerState& s) {
    const float* cx = &s.state[10];
    const float* cy = &s.state[14];
    const float u0 = s.state[2], v0 = s.state[3];
    const float u1 = u0 + s.state[4], v1 = v0 + s.state[5];
    float x[4], y[4], u[4], v[4];
    // Corners come out with the left pair first. Corner x values of -10, 10, 10, -10 give -10,
    // -10, 10, 10 with u0 on the left; 10, -10, -10, 10 give the same places with u1 on the left,
    // which mirrors the picture.
    if (cx[1] > cx[0]) {
        x[0] = cx[3], x[1] = cx[0], x[2] = cx[2], x[3] = cx[1];
        u[0] = u0, u[1] = u0, u[2] = u1, u[3] = u1;
    } else {
        x[0] = cx[2], x[1] = cx[1], x[2] = cx[3], x[3] = cx[0];
        u[0] = u1, u[1] = u1, u[2] = u0, u[3] = u0;
    }
    // Within each pair the larger y comes first; v0 goes with the smaller y, or with the larger
    // one when the picture is upside down.
    if (cy[2] > cy[1]) {
        y[0] = cy[3], y[1] = cy[0], y[2] = cy[2], y[3] = cy[1];
        v[0] = v1, v[1] = v0, v[2] = v1, v[3] = v0;
    } else {
        y[0] = cy[0], y[1] = cy[3], y[2] = cy[1], y[3] = cy[2];
        v[0] = v0, v[1] = v1, v[2] = v0, v[3] = v1;
    }
    StrLayerCorners c;
    for (int i = 0; i < 4; ++i) {
        c.x[i] = x[i], c.y[i] = y[i], c.u[i] = u[i], c.v[i] = v[i];
    }
    return c;
}

void CEZ2STRParticle::DrawLayer(StrLayer& layer, const StrLayerState& s, const Matrix& view) {
    if (!g_renderer)
        return;
    RenderQuad* quad = g_renderer->AllocQuad();
    if (!quad)
        return;
    const StrLayerCorners corners = StrLayerCornersOf(s);
    const float *x = corners.x, *y = corners.y, *u = corners.u, *v = corners.v;
    float px = 0.0f, py = 0.0f, rhw = 0.0f;
    // Only rhw is used from this projection, for the size. The place on the screen is m_screenPos,
    // as the last Update left it.
    g_renderer->ProjectPoint(m_pos, view, px, py, rhw);
    const float scale = g_renderer->GetScreenScale(rhw);
    // 1024 units make a turn, so an angle of 256 becomes 90 degrees.
    const float a = DegreeToRadian(s.angle / (1024.0f / 360.0f));
    const float ca = std::cos(a), sa = std::sin(a);

    int index = Trunc(s.textureFrame);
    if (index < 0)
        index = 0;
    CTexture* texture = layer.GetTexture(index);
    float su = 1.0f, sv = 1.0f;
    // An image may fill only part of its texture: 100 used of 128 columns scale u by 0.78125,
    // which keeps the unused rest out of the quad.
    if (texture && texture->m_w && texture->m_h) {
        su = float(texture->m_usedWidth) / float(texture->m_w);
        sv = float(texture->m_usedHeight) / float(texture->m_h);
    }
    // The mask wraps instead of clamping: a channel that has been added up to 256 becomes 0.
    const uint32_t color =
        uint32_t(Trunc(s.color[3]) & 0xFF) << 24 | uint32_t(Trunc(s.color[0]) & 0xFF) << 16 |
        uint32_t(Trunc(s.color[1]) & 0xFF) << 8 | uint32_t(Trunc(s.color[2]) & 0xFF);
    // The corners are relative to the layer's position, so the layer turns about that point and
    // not about the particle. A layer at (320, 240) sits exactly on m_screenPos.
    for (int i = 0; i < 4; ++i) {
        const float rx = x[i] * ca - y[i] * sa;
        const float ry = y[i] * ca + x[i] * sa;
        TLVertex& out = quad->quad[i];
        out.x = m_screenPos.x + scale * ((s.state[0] - 320.0f) + rx);
        out.y = m_screenPos.y + scale * ((s.state[1] - 240.0f) + ry);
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
    g_renderer->AddPoly(quad, 5);
}
