// Camera-facing pictures of several quads per element, laid out in the horizontal plane around
// the primitive and turned by the camera angles: a framed square, a mosaic and a needle.
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"

// Works on the caller's array: FaceCamera overwrites the relative corners with the turned ones, so
// each call needs freshly laid out corners.
void CEffectPrim::FileFacing(int* count, int16_t alpha, Vector3d (&c)[4], int blend, int8_t texture,
                             uint8_t red, uint8_t green, uint8_t blue, const Matrix& viewMatrix) {
    FaceCamera(c);
    FileLook(count, alpha, c, viewMatrix, blend, texture, 0, red, green, blue, 0);
}

void CEffectPrim::RenderFramedSquare(const Matrix& viewMatrix) {
    // One count runs through the quads of all the elements in this draw, so it must not restart
    // inside the loop.
    int count = 0;
    for (const PrimElement& e : m_elements) {
        // Alpha is signed, so a fade that has stepped below zero is skipped as well.
        if (e.state != 1 || e.alpha <= 0)
            continue;
        // Each element its own grey: the brighter one does not carry over to the next.
        const uint8_t g = e.modes[0] == 1 ? 30 : 10;
        const float s = e.radius, f = s + 50.0f;
        // Four quadrants make a square of side 2s. Four border strips then run round it like a
        // pinwheel, each taking one outer corner, so none overlap and blend twice. With s = 100
        // each strip is 250 by 50.
        Vector3d quads[8][4] = {
            {{0, 0, 0}, {0, 0, s}, {s, 0, s}, {s, 0, 0}},
            {{0, 0, 0}, {0, 0, -s}, {s, 0, -s}, {s, 0, 0}},
            {{0, 0, 0}, {0, 0, s}, {-s, 0, s}, {-s, 0, 0}},
            {{0, 0, 0}, {0, 0, -s}, {-s, 0, -s}, {-s, 0, 0}},
            {{s, 0, -s}, {f, 0, -s}, {f, 0, f}, {s, 0, f}},
            {{s, 0, s}, {s, 0, f}, {-f, 0, f}, {-f, 0, s}},
            {{-s, 0, s}, {-f, 0, s}, {-f, 0, -f}, {-s, 0, -f}},
            {{-s, 0, -s}, {-s, 0, -f}, {f, 0, -f}, {f, 0, -s}},
        };
        for (int q = 0; q < 8; ++q)
            FileFacing(&count, e.alpha, quads[q], kBlendAlpha, q < 4 ? 0 : 1, g, g, g, viewMatrix);
    }
}

void CEffectPrim::RenderGridMosaic(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const float s = e.limit, t = e.radius;
        const uint8_t scheme = e.modes[10];
        const bool white = scheme == 0 || scheme == 3;
        // Schemes 0 and 3 give white, 1 gives red, and any other value blue.
        const uint8_t red = white || scheme == 1 ? 255 : 0, green = white ? 255 : 0,
                      blue = white || scheme != 1 ? 255 : 0;
        // Seven columns by six rows, 42 tiles an element. The 30 spacing is fixed while t sets the
        // tile size: gaps show below 30 and tiles overlap above it.
        for (int o = -120; o <= 60; o += 30) {
            for (int q = -90; q <= 60; q += 30) {
                // The limit shifts both axes, so the mosaic slides diagonally as it changes.
                const float x = s + float(o), z = s + float(q);
                Vector3d c[4] = {
                    {x, -10, z}, {x + t, -10, z}, {x + t, -10, z + t}, {x, -10, z + t}};
                FileFacing(&count, e.alpha, c, kBlendAlpha, 0, red, green, blue, viewMatrix);
            }
        }
    }
}

void CEffectPrim::RenderNeedle(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const int b = e.angle2;
        const float l = e.radius;
        const auto needle = [&](int spread, int16_t alpha, uint8_t red, uint8_t green) {
            // With b = 2 and spread 5 the first angle is -3, hence the wrap before the lookup.
            const int a0 = WrapDegree(b - spread), a1 = WrapDegree(b + spread);
            // First and last corners coincide at the origin, which narrows the quad to a triangle.
            Vector3d c[4] = {{0, 0, 0},
                             {l * ElemCos(a0), 0, l * ElemSin(a0)},
                             {l * ElemCos(a1), 0, l * ElemSin(a1)},
                             {0, 0, 0}};
            FileFacing(&count, alpha, c, kBlendAdditive, 0, red, green, 255, viewMatrix);
        };
        // A white core 6 degrees wide at half alpha lies within a bluish one of 10 degrees; being
        // additive, they brighten where they overlap.
        needle(3, int16_t(float(e.alpha) * 0.5f), 255, 255);
        needle(5, e.alpha, 130, 130);
    }
}
