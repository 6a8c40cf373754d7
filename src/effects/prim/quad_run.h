#pragma once
// The quads of one primitive's draw filed as a run: what a quad's filing reads again for every
// quad (the owner's colour and blend overrides, the renderer's projection constants and the view
// matrix, the primitive's flags) is read once for the draw. The one place of the quad filing
// rules: the owner's tints, its blend override, the two records (c0, c1, c2) and (c3, c2, c0)
// and their filing order. AddPrimQuad is a run of one quad, and the preset and band quads file
// their records through File.

#include <cstdint>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_draw.h"
#include "render/device/renderer.h"

// A quad's four corners relative to the primitive, each coordinate's four values side by side.
struct QuadCorners {
    alignas(16) float x[4];
    alignas(16) float y[4];
    alignas(16) float z[4];

    void Set(int n, const Vector3d& p) {
        x[n] = p.x;
        y[n] = p.y;
        z[n] = p.z;
    }

    static QuadCorners Of(const Vector3d& p0, const Vector3d& p1, const Vector3d& p2,
                          const Vector3d& p3) {
        QuadCorners q;
        q.Set(0, p0);
        q.Set(1, p1);
        q.Set(2, p2);
        q.Set(3, p3);
        return q;
    }
};

// A quad's texture coordinates, corner by corner, and whether it lies flat in front of
// everything.
struct QuadTexels {
    float u[4];
    float v[4];
    bool flat = false;
};

// The whole texture, u 0 to 1 across and v 1 to 0 down, not flat: known when the run is
// compiled, so that a run of such quads builds its vertices' tails from constants.
struct WholeTexture {
    static constexpr float u[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    static constexpr float v[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    static constexpr bool flat = false;
};

// The depth and 1/w of a flat quad's corners.
inline constexpr float kFlatQuadDepth = 1e-9f;

class PrimQuadRun {
public:
    // absolute: the corners are world points, not moved by the primitive's position.
    PrimQuadRun(CEffectPrim& prim, const Matrix& viewMatrix, bool absolute = false)
        : m_prim(prim), m_origin(prim.m_pos), m_flags(uint32_t(prim.m_renderFlags)),
          m_absolute(absolute) {
        if (!g_renderer)
            return;
        m_projector.emplace(*g_renderer, viewMatrix);
#if defined(__SSE2__)
        m_four = FourCornerProjector(*g_renderer, viewMatrix);
        m_ox = _mm_set1_ps(prim.m_pos.x);
        m_oy = _mm_set1_ps(prim.m_pos.y);
        m_oz = _mm_set1_ps(prim.m_pos.z);
#endif
        if (const CVelEffect* owner = prim.m_owner) {
            for (int i = 0; i < 3; ++i)
                m_tint[i] = owner->m_colorOverride[i];
            m_blendOverride = owner->m_blendOverride;
        }
    }

    void Add(int* count, int16_t alpha, const Vector3d& p0, const Vector3d& p1, const Vector3d& p2,
             const Vector3d& p3, int16_t blendMode, int8_t textureIndex, uint8_t red, uint8_t green,
             uint8_t blue) {
        Add(count, alpha, QuadCorners::Of(p0, p1, p2, p3), blendMode, textureIndex, red, green,
            blue);
    }

    // A quad in blend mode blendMode (0 additive, 10 opaque, else alpha), tinted by the owner,
    // whose blend override replaces the destination factor of every mode but opaque.
    // Texels: QuadTexels or WholeTexture.
    template <class Texels = WholeTexture>
    void Add(int* count, int16_t alpha, const QuadCorners& q, int16_t blendMode,
             int8_t textureIndex, uint8_t red, uint8_t green, uint8_t blue,
             const Texels& texels = Texels{}) {
        if (*count >= CEffectPrim::kPolyLimit || !m_projector)
            return;
        PrimBlend blend = BlendOfMode(blendMode);
        Tint(red, green, blue);
        if (blendMode != kBlendOpaque)
            blend.dest = DestBlend(blend.dest);
        File(count, q, texels, PackColour(alpha, red, green, blue), blend,
             m_prim.TextureAt(textureIndex));
    }

    // The owner's tints in place of the channels it sets.
    void Tint(uint8_t& red, uint8_t& green, uint8_t& blue) const {
        ApplyTints(m_tint, red, green, blue);
    }

    // The owner's blend override in place of a destination factor, when it has one.
    int DestBlend(int dest) const { return m_blendOverride != -1 ? m_blendOverride : dest; }

    // The quad's two records filed at the count as they are given: the caller has made sure of
    // the room and the renderer. Flat corners keep their screen point at depth 1e-9, 1/w 1.
    template <class Texels>
    void File(int* count, const QuadCorners& q, const Texels& texels, uint32_t colour,
              PrimBlend blend, CTexture* texture) {
        PrimPoly& first = m_prim.m_polys[*count];
        PrimPoly& second = m_prim.m_polys[*count + 1];
#if defined(__SSE2__)
        FourCorners(first, second, q, texels, colour);
#else
        PlainCorners(first, second, q, texels, colour);
#endif
        for (PrimPoly* record : {&first, &second}) {
            record->SetBlends(blend.src, blend.dest);
            record->texture = texture;
            g_renderer->AddTriangle(record, m_flags);
            ++*count;
        }
    }

    // The corners one at a time through the renderer's projection.
    template <class Texels>
    void PlainCorners(PrimPoly& first, PrimPoly& second, const QuadCorners& q,
                      const Texels& texels, uint32_t colour) const {
        const TLVertex c0 = Corner(q, 0, texels, colour);
        const TLVertex c2 = Corner(q, 2, texels, colour);
        first.vertices[0] = c0;
        second.vertices[2] = c0;
        first.vertices[1] = Corner(q, 1, texels, colour);
        first.vertices[2] = c2;
        second.vertices[1] = c2;
        second.vertices[0] = Corner(q, 3, texels, colour);
    }

#if defined(__SSE2__)
    // The four corners projected side by side, one corner a lane.
    template <class Texels>
    void FourCorners(PrimPoly& first, PrimPoly& second, const QuadCorners& q,
                     const Texels& texels, uint32_t colour) const {
        __m128 x = _mm_load_ps(q.x), y = _mm_load_ps(q.y), z = _mm_load_ps(q.z);
        if (!m_absolute) {
            x = _mm_add_ps(x, m_ox);
            y = _mm_add_ps(y, m_oy);
            z = _mm_add_ps(z, m_oz);
        }
        __m128 sx, sy, sz, sw;
        m_four.Project(x, y, z, sx, sy, sz, sw);
        if (texels.flat) {
            sz = _mm_set1_ps(kFlatQuadDepth);
            sw = _mm_set1_ps(1.0f);
        }
        _MM_TRANSPOSE4_PS(sx, sy, sz, sw);
        const auto tail = [&](int n) { return CornerTail(colour, texels.u[n], texels.v[n]); };
        const __m128i t0 = tail(0), t2 = tail(2);
        StoreCorner(first.vertices[0], sx, t0);
        StoreCorner(second.vertices[2], sx, t0);
        StoreCorner(first.vertices[1], sy, tail(1));
        StoreCorner(first.vertices[2], sz, t2);
        StoreCorner(second.vertices[1], sz, t2);
        StoreCorner(second.vertices[0], sw, tail(3));
    }
#endif

private:
    template <class Texels>
    TLVertex Corner(const QuadCorners& q, int n, const Texels& texels, uint32_t colour) const {
        Vector3d at = {q.x[n], q.y[n], q.z[n]};
        if (!m_absolute)
            at.Add(m_origin);
        TLVertex vertex = m_projector->Made(at, colour, texels.u[n], texels.v[n]);
        if (texels.flat) {
            vertex.z = kFlatQuadDepth;
            vertex.rhw = 1.0f;
        }
        return vertex;
    }

    CEffectPrim& m_prim;
    Vector3d m_origin;
    uint32_t m_flags;
    bool m_absolute;
    std::optional<CornerProjector> m_projector;
    int m_tint[3] = {-1, -1, -1};
    int m_blendOverride = -1;
#if defined(__SSE2__)
    FourCornerProjector m_four;
    __m128 m_ox, m_oy, m_oz;
#endif
};

