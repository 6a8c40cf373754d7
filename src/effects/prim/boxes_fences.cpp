// Box-shaped solids from the active elements: a pulsing cube, the walls of a turned rectangle
// with or without a floor, and a rectangular fence with a lit segment running along it.
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"
#include "effects/prim/quad_run.h"

namespace {

// y grows downwards: raising a point subtracts from its y.
Vector3d Raised(Vector3d v, float h) {
    v.y -= h;
    return v;
}

int Reduced(int a) {
    return a >= 360 ? a - 360 : a;
}

// The corners at height -1 of a rectangle of half-length f and half-width w turned by t.
void TurnedRect(float f, float w, int t, Vector3d (&k)[4]) {
    const float c = ElemCos(t), s = ElemSin(t);
    const float xz[4][2] = {{f, w}, {f, -w}, {-f, -w}, {-f, w}};
    for (int i = 0; i < 4; ++i)
        k[i] = {xz[i][0] * c - xz[i][1] * s, -1.0f, xz[i][0] * s + xz[i][1] * c};
}

// One quad of the corners in order over the whole texture, as FileLook files it; the draw's
// run reads the owner's overrides and the projection once for all its quads.
void FileWhole(PrimQuadRun& run, int* count, int16_t alpha, const Vector3d (&c)[4], int blend,
               uint8_t red, uint8_t green, uint8_t blue) {
    run.Add(count, alpha, c[0], c[1], c[2], c[3], int16_t(blend), 0, red, green, blue);
}

// The four walls from the corners k up to height.
void BoxWalls(PrimQuadRun& run, int* count, const Vector3d (&k)[4], float height, int16_t alpha,
              int blend, uint8_t red, uint8_t green, uint8_t blue) {
    for (int i = 0; i < 4; ++i) {
        const Vector3d& a = k[i];
        const Vector3d& b = k[(i + 1) % 4];
        const Vector3d c[4] = {a, b, Raised(b, height), Raised(a, height)};
        FileWhole(run, count, alpha, c, blend, red, green, blue);
    }
}

struct WallLook {
    uint8_t red, green, blue;
    int blend;
};

} // namespace

void CEffectPrim::RenderPulseBox(const Matrix& viewMatrix) {
    PrimQuadRun run(*this, viewMatrix);
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const int t = e.heading;
        const float r = e.radius;
        const float g = r * 0.8f + (ElemSin(e.angle2) + 1.0f) * r * 0.1f;
        // The box bobs as it turns.
        const float m = e.values[0] + 2.0f * ElemSin(t);
        Vector3d lower[4], upper[4];
        for (int i = 0; i < 4; ++i) {
            const int a = Reduced(t + 90 * i);
            lower[i] = {g * ElemCos(a), m, g * ElemSin(a)};
            upper[i] = Raised(lower[i], r);
        }
        const uint8_t v = e.modes[0];
        const auto face = [&](const Vector3d& a, const Vector3d& b, const Vector3d& c,
                              const Vector3d& d, uint8_t blue) {
            run.Add(&count, e.alpha, a, b, c, d, kBlendAdditive, 0, v, v, blue);
        };
        face(lower[0], lower[1], lower[2], lower[3], 250);
        constexpr uint8_t kSideBlue[4] = {220, 190, 130, 160};
        for (int i = 0; i < 4; ++i) {
            const int j = (i + 1) % 4;
            face(lower[i], lower[j], upper[j], upper[i], kSideBlue[i]);
        }
        face(upper[0], upper[1], upper[2], upper[3], 250);
    }
}

void CEffectPrim::RenderOpenBox(const Matrix& viewMatrix) {
    PrimQuadRun run(*this, viewMatrix);
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        Vector3d k[4];
        TurnedRect(e.values[0], e.values[1], e.heading, k);
        BoxWalls(run, &count, k, e.values[2], e.alpha, kBlendAlpha, 255, 255, 255);
        // The floor twice, so that it shows from both sides.
        const Vector3d up[4] = {k[0], k[1], k[2], k[3]};
        const Vector3d down[4] = {k[3], k[2], k[1], k[0]};
        const int16_t half = int16_t(e.alpha / 2);
        FileWhole(run, &count, half, up, kBlendAdditive, 255, 255, 255);
        FileWhole(run, &count, half, down, kBlendAdditive, 255, 255, 255);
    }
}

void CEffectPrim::RenderBoxWalls(const Matrix& viewMatrix) {
    PrimQuadRun run(*this, viewMatrix);
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        // An unknown type takes the first element's fallback, never the element before's.
        const float type = e.values[3];
        const WallLook look = type == 0.0f   ? WallLook{255, 255, 255, kBlendAdditive}
                              : type == 1.0f ? WallLook{235, 255, 235, kBlendAlpha}
                              : type == 2.0f ? WallLook{80, 80, 80, kBlendAlpha}
                                             : WallLook{0, 0, 0, kBlendAdditive};
        Vector3d k[4];
        TurnedRect(e.values[0], e.values[1], e.heading, k);
        const float h = e.values[2];
        BoxWalls(run, &count, k, h, e.alpha, look.blend, look.red, look.green, look.blue);
        if (type != 2.0f)
            continue;
        const int16_t alpha = e.alpha < 128 ? int16_t(2 * e.alpha) : int16_t(255);
        const Vector3d d0[4] = {k[0], k[2], Raised(k[2], h), Raised(k[0], h)};
        const Vector3d d1[4] = {k[1], k[3], Raised(k[3], h), Raised(k[1], h)};
        FileWhole(run, &count, alpha, d0, look.blend, look.red, look.green, look.blue);
        FileWhole(run, &count, alpha, d1, look.blend, look.red, look.green, look.blue);
    }
}

void CEffectPrim::RenderFenceRunner(const Matrix& viewMatrix) {
    PrimQuadRun run(*this, viewMatrix);
    int count = 0;
    for (int i = 0; i < kElementCount; ++i) {
        const PrimElement& e = m_elements[i];
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const float a = e.values[0], b = e.values[1], h = e.values[2];
        const Vector3d fence[4] = {{a, -1.0f, b}, {a, -1.0f, -b}, {-a, -1.0f, -b}, {-a, -1.0f, b}};
        const bool blue = !(e.values[4] < 10.0f);
        if (i < 2) {
            BoxWalls(run, &count, fence, h, e.alpha, kBlendAdditive, blue ? 100 : 200,
                     blue ? 100 : 250, blue ? 250 : 200);
            continue;
        }
        const uint8_t red = blue ? 50 : 150, green = blue ? 50 : 250, blueCh = blue ? 250 : 150;
        const float k = e.radius, len = e.values[3];
        // The lit wall w runs from corner w to corner w + 1; on overflow the next wall from its
        // fence corner.
        Vector3d lit[4] = {fence[0], fence[1], fence[2], fence[3]};
        Vector3d next[4] = {fence[0], fence[1], fence[2], fence[3]};
        int wall = 0;
        float v = 0.0f;
        if (k < 2 * a) {
            const float s = b - k, end = s - len;
            lit[0].z = s;
            lit[1].z = end;
            if (end < -b) {
                lit[1].z = -b;
                v = -b - end;
                next[2].x = a - v;
            }
        } else if (k < 4 * a) {
            wall = 1;
            const float s = a - (k - 2 * a), end = s - len;
            lit[1].x = s;
            lit[2].x = end;
            if (end < -a) {
                lit[2].x = -a;
                v = -a - end;
                next[3].z = -b + v;
            }
        } else if (k < 6 * a) {
            wall = 2;
            const float s = k - 4 * a - b, end = s + len;
            lit[2].z = s;
            lit[3].z = end;
            if (end > b) {
                lit[3].z = b;
                v = end - b;
                next[0].x = -a + v;
            }
        } else {
            wall = 3;
            const float s = k - 6 * a - a, end = s + len;
            lit[3].x = s;
            lit[0].x = end;
            if (end > a) {
                lit[0].x = a;
                v = end - a;
                next[1].z = b - v;
            }
        }
        const auto fileWall = [&](const Vector3d(&c)[4], int w) {
            const Vector3d& p = c[w];
            const Vector3d& q = c[(w + 1) % 4];
            const Vector3d quad[4] = {p, q, Raised(q, h), Raised(p, h)};
            FileWhole(run, &count, e.alpha, quad, kBlendAdditive, red, green, blueCh);
        };
        fileWall(lit, wall);
        if (v > 0.0f)
            fileWall(next, (wall + 1) % 4);
    }
}
