// Squares in a fixed orientation, one (or a stack) per element: lying flat, standing upright in a
// direction, tilted, or pointing along a direction like a board. The element's angles turn them,
// not the camera.
#include <cmath>
#include <iterator>

#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/prim_world.h"

namespace {

struct Rgb {
    uint8_t red, green, blue;
};

constexpr Rgb kWhite = {255, 255, 255};

// One look of a quad: its colour, blend mode, on-top flag and alpha divisor.
struct QuadLook {
    Rgb colour;
    int blend;
    uint8_t onTop;
    int alphaDivisor;
};

// The scale field is a lookup key, while quads tells how many times the same square is filed.
struct PulsePreset {
    float scale;
    QuadLook look;
    int quads;
};

// By m_scale, compared as a float; every other value draws one white additive quad.
constexpr PulsePreset kPulsePresets[] = {
    {100.0f, {kWhite, kBlendAdditive, 0, 1}, 2},
    {101.0f, {{255, 0, 0}, kBlendAdditive, 0, 1}, 2},
    {102.0f, {{255, 255, 0}, kBlendAdditive, 0, 1}, 1},
    {110.0f, {kWhite, kBlendAlpha, 0, 1}, 1},
    {111.0f, {{55, 55, 255}, kBlendAdditive, 0, 1}, 1},
    {112.0f, {{105, 225, 105}, kBlendAdditive, 0, 1}, 1},
    {113.0f, {{5, 5, 255}, kBlendAdditive, 1, 1}, 1},
    {114.0f, {{155, 5, 5}, kBlendAdditive, 1, 1}, 1},
    {15.0f, {{35, 255, 35}, kBlendAdditive, 0, 1}, 1},
    {17.0f, {{105, 105, 255}, kBlendAdditive, 0, 1}, 1},
    {18.0f, {{35, 35, 255}, kBlendAdditive, 0, 1}, 1},
    {0.0f, {kWhite, kBlendAlpha, 0, 1}, 1},
};
// FindPulsePreset returns this row without comparing it, so its scale of -1 is just a filler and
// matches nothing.
constexpr PulsePreset kPulseDefault = {-1.0f, {kWhite, kBlendAdditive, 0, 1}, 1};

// The keys are small whole numbers that a float holds exactly, which is what makes the equality
// test workable: 110.0 finds its row, while 110.5 falls through to the default. The returned
// reference points at constant table data, so the caller may keep it.
const PulsePreset& FindPulsePreset(float scale) {
    for (const PulsePreset& p : kPulsePresets) {
        if (p.scale == scale)
            return p;
    }
    return kPulseDefault;
}

// The stack's looks by colour type 0-11; type 11 draws two quads per layer, 9 none.
struct StackType {
    // How many entries of look are in use. Entries past it are zeroed, their alphaDivisor
    // included, so a loop that ran beyond looks would divide by 0.
    int looks;
    QuadLook look[2];
};
// The row number is the colour type, so rows can't be reordered or removed without changing what
// existing types draw. A divisor thins a look: type 8 turns an alpha of 200 into 20, and type 11
// lays a white quad at a third of the alpha under a red one at full alpha.
constexpr StackType kStackTypes[] = {
    {1, {{{50, 50, 255}, kBlendAdditive, 0, 1}}},
    {1, {{{164, 136, 55}, kBlendAlpha, 0, 1}}},
    {1, {{{155, 255, 155}, kBlendAlpha, 0, 1}}},
    {1, {{{130, 130, 255}, kBlendAlpha, 0, 1}}},
    {1, {{{255, 50, 50}, kBlendAlpha, 0, 1}}},
    {1, {{{5, 5, 5}, kBlendAlpha, 0, 1}}},
    {1, {{kWhite, kBlendAlpha, 0, 1}}},
    {1, {{{255, 125, 255}, kBlendAlpha, 0, 1}}},
    {1, {{{225, 225, 255}, kBlendAlpha, 0, 10}}},
    {0, {}},
    {1, {{{125, 125, 255}, kBlendAdditive, 0, 1}}},
    {2, {{kWhite, kBlendAlpha, 0, 3}, {{255, 55, 55}, kBlendAdditive, 0, 1}}},
};

// A corner of a square of half-diagonal s at angle t in the horizontal plane at height y.
Vector3d Corner(float s, int t, float y) {
    // With s = 10, angle 0 gives (10, y, 0) and angle 90 gives (0, y, 10). Callers pass sums past
    // 359 as they are, such as t + 270, and rely on ElemCos and ElemSin to take them.
    return {s * ElemCos(t), y, s * ElemSin(t)};
}

// An angle sum reduced once.
int Reduced(int a) {
    // One subtraction is enough for sums below 720, so 350 + 180 = 530 becomes 170. A negative
    // angle comes back unchanged.
    return a >= 360 ? a - 360 : a;
}

} // namespace

// Maps the whole texture, 0 to 1 both ways, onto four corners given in order round the outline.
// The caller's count goes through by pointer, so the quads of one draw share a single counter.
void CEffectPrim::FileLook(int* count, int16_t alpha, const Vector3d (&c)[4],
                           const Matrix& viewMatrix, int blend, int8_t texture, uint8_t absolute,
                           uint8_t red, uint8_t green, uint8_t blue, uint8_t onTop) {
    AddPrimQuad(count, alpha, c[0], c[1], c[2], c[3], viewMatrix, int16_t(blend), texture, absolute,
                red, green, blue, 0.0f, 1.0f, 0.0f, 1.0f, onTop);
}

// Draws one flat square per live element, its size swinging with angle2. There is no alpha test
// here, unlike in most of the draws below, so an element at alpha 0 is still filed.
void CEffectPrim::RenderPulseSquare(const Matrix& viewMatrix) {
    int count = 0;
    // The preset hangs on m_scale, which belongs to the primitive, so one lookup serves the
    // elements of this draw.
    const PulsePreset& preset = FindPulsePreset(m_scale);
    // Presets 0, 100 and 110 up follow the heading; the others stand at fixed turns.
    const bool byHeading = m_scale == 100.0f || m_scale >= 110.0f || m_scale == 0.0f;
    for (int i = 0; i < kElementCount; ++i) {
        const PrimElement& e = m_elements[i];
        if (e.state != 1)
            continue;
        // The condition covers both sides of the ||, so scale 4 with values[4] at 4 also follows
        // the heading. Otherwise the element's index fans the squares out: element 0 stands at 0
        // degrees, element 3 at 69.
        const int t = byHeading || (m_scale == 4.0f && e.values[4] == 4.0f) ? e.heading : 23 * i;
        // The sine is shifted to run from 0 to 2, which keeps the half-diagonal between 0.8 and
        // 1.0 of the radius: a radius of 10 breathes between 8 and 10.
        const float s = e.radius * 0.8f + e.radius * 0.1f * (ElemSin(e.angle2) + 1.0f);
        // These corners leave out e.pos and go out with absolute 0, whereas RenderGroundTile adds
        // e.pos and passes 1. The two choices belong together when a draw is copied.
        const Vector3d c[4] = {Corner(s, t, e.values[0]), Corner(s, t + 90, e.values[0]),
                               Corner(s, t + 180, e.values[0]), Corner(s, t + 270, e.values[0])};
        const QuadLook& k = preset.look;
        // Filing the same additive square twice adds its light twice, which is how presets 100 and
        // 101 come out brighter.
        for (int q = 0; q < preset.quads; ++q)
            FileLook(&count, e.alpha, c, viewMatrix, k.blend, 0, 0, k.colour.red, k.colour.green,
                     k.colour.blue, k.onTop);
    }
}

// Builds a stack of modes[0] squares per element from the bottom layer on. The size d and height y
// carry over from layer to layer, so the layers must be worked out in order.
void CEffectPrim::RenderSquareStack(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0 || e.modes[0] == 0)
            continue;
        // The byte is read as signed, so 255 becomes -1. The range test then keeps the table
        // lookup within its rows.
        const int type = int8_t(e.modes[4]);
        if (type < 0 || type >= int(std::size(kStackTypes)))
            continue;
        const StackType& looks = kStackTypes[type];
        float d = e.limit, y = -e.values[0];
        for (int layer = 0; layer < e.modes[0]; ++layer) {
            if (layer > 0) {
                // The shrink itself gets smaller with each layer: 2.0 radii at layer 1, 1.8 at
                // layer 2, 1.6 at layer 3. A limit of 20 with a radius of 2 gives 20, 16, 12.4 and
                // 9.2. At layer 11 the step reaches 0, and beyond that the squares grow again.
                d -= (2.2f - 0.2f * float(layer)) * e.radius;
                y += e.values[1];
            }
            // A tall stack can pass 720 degrees, so the sum needs a modulo and not the single
            // subtraction of Reduced. Layer 9 at heading 0 gives 405, which becomes 45.
            int o = 45 * layer + e.heading;
            if (o > 359)
                o %= 360;
            // Each layer turns by 45 degrees and has one edge 1.0 higher than the other.
            const Vector3d c[4] = {Corner(d, o, y - 1.0f), Corner(d, o + 90, y - 1.0f),
                                   Corner(d, o + 180, y), Corner(d, o + 270, y)};
            for (int q = 0; q < looks.looks; ++q) {
                const QuadLook& k = looks.look[q];
                // This is a whole-number division: with a divisor of 10 an alpha of 250 is filed
                // as 25, and an alpha below 10 as 0.
                FileLook(&count, int16_t(e.alpha / k.alphaDivisor), c, viewMatrix, k.blend, 0, 0,
                         k.colour.red, k.colour.green, k.colour.blue, k.onTop);
            }
        }
    }
}

// Lays a square flat at the element's position. The radius is the half-diagonal, so a radius of 10
// gives sides of about 14.1.
void CEffectPrim::RenderGroundTile(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        Vector3d c[4];
        for (int k = 0; k < 4; ++k) {
            // The extra 45 degrees puts the sides, not the corners, along the x and z axes when
            // the heading is 0.
            c[k] = Corner(e.radius, e.heading + 45 + 90 * k, 0.0f);
            c[k].Add(e.pos);
        }
        // Textures 0-3 in turn, six frames each.
        const bool animated = int8_t(e.modes[1]) == 1;
        // Frame 13 shows texture 2, and frame 24 is back at 0. The test for a frame above 0 keeps
        // a waiting element with a negative frame from yielding a negative texture number.
        const int8_t texture = animated && e.frame > 0 ? int8_t((e.frame / 6) % 4) : 0;
        const uint8_t red = animated ? 205 : 200;
        FileLook(&count, e.alpha, c, viewMatrix, kBlendAlpha, texture, 1, red, red, 255, 0);
    }
}

// Like RenderGroundTile, but angle2 does the turning and modes[3] picks the tint. The test for
// modes[3] above 2 bounds the lookup in kTints, so a new tint needs that limit raised too.
void CEffectPrim::RenderGroundTileTinted(const Matrix& viewMatrix) {
    constexpr QuadLook kTints[] = {{{80, 80, 255}, kBlendAdditive, 0, 1},
                                   {{80, 255, 80}, kBlendAdditive, 0, 1},
                                   {kWhite, kBlendAlpha, 0, 1}};
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0 || e.modes[3] > 2)
            continue;
        Vector3d c[4];
        for (int k = 0; k < 4; ++k) {
            // Starting a quarter turn on leaves the outline as it is and only changes which corner
            // gets which end of the texture.
            c[k] = Corner(e.radius, e.angle2 + 90 * (k + 1), 0.0f);
            c[k].Add(e.pos);
        }
        const QuadLook& k = kTints[e.modes[3]];
        FileLook(&count, e.alpha, c, viewMatrix, k.blend, 0, 1, k.colour.red, k.colour.green,
                 k.colour.blue, 0);
    }
}

// Places four corners on a circle in a vertical plane through e.pos. The cosine of each turn runs
// along the plane's direction and the sine runs along y. With plane 0 the square spans x and y,
// with plane 90 it spans z and y.
void CEffectPrim::UprightSquare(int* count, const PrimElement& e, const int (&turns)[4], int plane,
                                uint8_t red, uint8_t green, uint8_t blue,
                                const Matrix& viewMatrix) {
    const float m = e.radius, cp = ElemCos(plane), sp = ElemSin(plane);
    Vector3d c[4];
    for (int k = 0; k < 4; ++k) {
        const float ct = ElemCos(turns[k]), st = ElemSin(turns[k]);
        c[k] = {e.pos.x + m * ct * cp, e.pos.y + m * st, e.pos.z + m * ct * sp};
    }
    FileLook(count, e.alpha, c, viewMatrix, kBlendAdditive, 0, 1, red, green, blue, 0);
}

// Here angle2 rolls the square within its own plane, while the heading turns the plane itself.
void CEffectPrim::RenderUprightSquare(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const int turns[4] = {e.angle2 + 90, e.angle2 + 180, e.angle2 + 270, e.angle2 + 360};
        UprightSquare(&count, e, turns, e.heading, 80, 255, 80, viewMatrix);
    }
}

// The corner angles are fixed, so the square stands on one corner. It has no roll, and angle2
// takes the part that the heading plays in RenderUprightSquare.
void CEffectPrim::RenderUprightDiamond(const Matrix& viewMatrix) {
    int count = 0;
    static constexpr int kDiamond[4] = {90, 180, 270, 0};
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        UprightSquare(&count, e, kDiamond, e.angle2, 60, 60, 255, viewMatrix);
    }
}

// The heading turns the square within its plane and angle2 tips that plane about the x axis. The
// limit is the half-diagonal.
void CEffectPrim::RenderTiltedSquare(const Matrix& viewMatrix) {
    int count = 0;
    // The colour channels are rounded, then taken to their low byte.
    const auto channel = [](float v) { return uint8_t(int(std::lround(v)) & 0xFF); };
    for (const PrimElement& e : m_elements) {
        if (e.state != 1)
            continue;
        const float r = e.limit, ct = ElemCos(e.angle2), st = ElemSin(e.angle2);
        Vector3d c[4];
        for (int k = 0; k < 4; ++k) {
            const int a = e.heading + 90 * k;
            const float sa = ElemSin(a);
            // The sine part is shared between y and z by angle2: at 0 the square stands upright,
            // at 90 it lies flat, and the x part is the same in both cases.
            c[k] = {e.pos.x + r * ElemCos(a), e.pos.y + r * sa * ct, e.pos.z + r * sa * st};
        }
        // A channel of 260.4 rounds to 260 and goes out as 4, so values past 255 wrap instead of
        // stopping there.
        FileLook(&count, e.alpha, c, viewMatrix, kBlendAdditive, 0, 0, channel(e.values[0]),
                 channel(e.values[1]), channel(e.values[2]), 0);
    }
}

// Draws a vertical square whose width runs along the heading. Its colour comes from two codes:
// values[3] sets the level of the weaker channels and values[5] says which channels stay at 255.
void CEffectPrim::RenderColorPanel(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        // Writing the side test as a negated comparison also turns away a NaN, which a plain <= 0
        // would let through. A frame of 0 or less means that the element is still waiting.
        if (e.state != 1 || e.alpha <= 0 || e.frame <= 0 || !(e.values[2] > 0.0f))
            continue;
        const float side = e.values[2], w = side / 2.0f, lift = e.values[4];
        const int h = e.heading, back = Reduced(e.heading + 180);
        // With a side of 10 and a lift of 2, this edge lies at y = 3 and the opposite one at y =
        // -7, so the lift shifts the panel without changing its size.
        const Vector3d a = {w * ElemCos(h), w - lift, w * ElemSin(h)};
        const Vector3d b = {w * ElemCos(back), w - lift, w * ElemSin(back)};
        const Vector3d c[4] = {a, b, {b.x, b.y - side, b.z}, {a.x, a.y - side, a.z}};
        const float shadeCode = e.values[3];
        const uint8_t s = shadeCode == 0.0f   ? 105
                          : shadeCode == 1.0f ? 5
                          : shadeCode == 2.0f ? 55
                          : shadeCode == 3.0f ? 155
                                              : 105;
        const float hue = e.values[5];
        // Blue is the fallback for any hue code not named below. Code 8 gives a grey of level s,
        // except that shade code 3 makes it plain white.
        Rgb k = {s, s, 255};
        if (hue == 2.0f)
            k = {s, 255, s};
        else if (hue == 4.0f)
            k = {255, 255, s};
        else if (hue == 5.0f)
            k = {255, s, s};
        else if (hue == 6.0f)
            k = {255, s, 255};
        else if (hue == 7.0f)
            k = {s, 255, 255};
        else if (hue == 8.0f)
            k = shadeCode == 3.0f ? kWhite : Rgb{s, s, s};
        FileLook(&count, e.alpha, c, viewMatrix, kBlendAdditive, 0, 0, k.red, k.green, k.blue, 0);
    }
}

// Builds a rectangle in a flat u, v frame, pitches it by angle, then swings it round the vertical
// by angle2. The pitch has to come first, as the swing works on its result.
void CEffectPrim::RenderPointerBoard(const Matrix& viewMatrix) {
    constexpr QuadLook kBoards[] = {{{225, 225, 80}, kBlendAdditive, 0, 1},
                                    {kWhite, kBlendAdditive, 0, 1},
                                    {{55, 55, 255}, kBlendAdditive, 1, 1}};
    constexpr QuadLook kOtherBoard = {{200, 200, 255}, kBlendAlpha, 0, 1};
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (e.state != 1 || e.alpha <= 0)
            continue;
        const float m = float(int8_t(e.modes[1])), d = e.values[1], r = e.radius;
        const float cp = ElemCos(e.angle), sp = ElemSin(e.angle);
        const float ca = ElemCos(e.angle2), sa = ElemSin(e.angle2);
        // The board reaches m * d either way along u and d either way along v, with its middle r
        // away from the origin. With r = 20, m = 3 and d = 2 it spans 14 to 26 along u and is 4
        // wide. Since r is part of u, the turns carry the whole board round the origin, not round
        // its own middle.
        const float uv[4][2] = {{r + m * d, -d}, {r + m * d, d}, {r - m * d, d}, {r - m * d, -d}};
        Vector3d c[4];
        for (int k = 0; k < 4; ++k) {
            const float u = uv[k][0], v = uv[k][1];
            const float x1 = u * cp - v * sp, y = v * cp + u * sp;
            c[k] = {x1 * ca, y, x1 * sa};
        }
        // The test keeps modes[0] within the three boards, and any higher value takes the
        // alpha-blended one.
        const QuadLook& k = e.modes[0] < 3 ? kBoards[e.modes[0]] : kOtherBoard;
        FileLook(&count, e.alpha, c, viewMatrix, k.blend, 0, 0, k.colour.red, k.colour.green,
                 k.colour.blue, k.onTop);
    }
}
