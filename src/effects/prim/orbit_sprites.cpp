// Four small sprites per element circling the primitive on a ring of radius 4, each a
// camera-facing square whose texture is mirrored by its ring angle against the camera's turn;
// kind 99 draws them three times, growing and dimming, as a glow.
#include <algorithm>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"

namespace {

constexpr float kRing = 4.0f;

// The ring point of sprite k: vel, pos, vel2, pos2.
Vector3d& RingPoint(PrimElement& e, int k) {
    Vector3d* points[4] = {&e.vel, &e.pos, &e.vel2, &e.pos2};
    return *points[k];
}

} // namespace

void CEffectPrim::OrbitSpritePass(int* count, PrimElement& e, float scale, PrimRgb colour,
                                  int alphaCeiling, const Matrix& viewMatrix) {
    const float s = e.radius * scale;
    for (int k = 0; k < 4; ++k) {
        const int a = int(e.values[3 + 4 * k]);
        Vector3d& p = RingPoint(e, k);
        p.x = kRing * ElemCos(a);
        p.z = kRing * ElemSin(a);
    }
    Vector3d v[4];
    for (int i = 0; i < 4; ++i) {
        const int b = 45 + 90 * i;
        v[i] = {s * ElemCos(b), 0.0f, s * ElemSin(b)};
    }
    FaceCamera(v);
    for (int k = 0; k < 4; ++k) {
        const float* sprite = &e.values[1 + 4 * k];
        const int d = int(sprite[2] - float(m_elements[0].faceAngle));
        const bool front = (d > -80 && d < 70) || d < -270 || d > 270;
        const bool evenTexture = sprite[1] == 0.0f || sprite[1] == 2.0f;
        const bool mirrored = evenTexture == front;
        const Vector3d& p = RingPoint(e, k);
        Vector3d c[4] = {v[1], v[0], v[3], v[2]};
        if (mirrored)
            c[0] = v[0], c[1] = v[1], c[2] = v[2], c[3] = v[3];
        for (Vector3d& x : c)
            x.Add(p);
        const int alpha = std::min(int(sprite[0]), alphaCeiling);
        FileLook(count, int16_t(alpha), c, viewMatrix, kBlendAdditive, int8_t(int(sprite[1])), 0,
                 colour.red, colour.green, colour.blue, 0);
    }
}

void CEffectPrim::RenderOrbitSprites(const Matrix& viewMatrix, float scale, uint8_t red,
                                     uint8_t green, uint8_t blue) {
    int count = 0;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        // Each element its own colour: the red of one does not carry over to the next.
        const PrimRgb colour = e.modes[4] == 1 ? PrimRgb{255, 20, 20} : PrimRgb{red, green, blue};
        OrbitSpritePass(&count, e, scale, colour, 255, viewMatrix);
    }
}

void CEffectPrim::RenderOrbitSpritesBlue(const Matrix& viewMatrix) {
    RenderOrbitSprites(viewMatrix, 1.0f, 100, 100, 255);
}

void CEffectPrim::RenderOrbitSpritesGlow(const Matrix& viewMatrix) {
    static constexpr float kScales[3] = {1.0f, 1.2f, 2.0f};
    static constexpr PrimRgb kBlue[3] = {{100, 100, 255}, {0, 0, 120}, {0, 0, 120}};
    static constexpr PrimRgb kGrey[3] = {{90, 90, 80}, {60, 60, 50}, {30, 30, 20}};
    static constexpr PrimRgb kRed[3] = {{255, 100, 100}, {120, 0, 0}, {120, 0, 0}};
    int count = 0;
    for (PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const PrimRgb* colours = e.modes[4] == 0 ? kBlue : e.modes[4] == 1 ? kGrey : kRed;
        for (int pass = 0; pass < 3; ++pass)
            OrbitSpritePass(&count, e, kScales[pass], colours[pass], e.frame, viewMatrix);
    }
}
