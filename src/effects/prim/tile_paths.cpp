// Flat shapes laid out from the primitive's centre and carried along by its owner: a thin sliver
// or a blade reaching out to a circle, rows of tiles flowing inwards along a straight ray or a
// gently bending path, and a wide band curving away with its texture scrolling along it.
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/element_steps.h"
#include "effects/prim/prim_blend.h"
#include "effects/prim/tilted_point.h"

namespace {

// Tiles farther along their path than this are not drawn.
constexpr float kPathEnd = 100.0f;

// The bent path: leg lengths; the last direction holds past the last leg's end.
constexpr float kLegs[] = {20.0f, 13.0f, 13.0f, 13.0f, 12.0f, 13.0f};
// Must match the length of kLegs. The legs add up to 84, so with kPathEnd at 100 the last
// direction carries the final 16.
constexpr int kLegCount = 6;

// The point at path distance d along the bent path from direction a, and its direction there.
Vector3d BentPathPoint(int a, float d, int& direction) {
    Vector3d q;
    float end = 0.0f;
    int n = 0;
    // Walks whole legs, turning 5 degrees after each: for d = 40 the legs of 20 and 13 are used
    // up, and the last 7 run at a + 10.
    while (n < kLegCount && d > end + kLegs[n]) {
        q.Add(GroundDir(WrapDegree(a + 5 * n), kLegs[n]));
        end += kLegs[n];
        ++n;
    }
    direction = a + 5 * n;
    q.Add(GroundDir(WrapDegree(direction), d - end));
    return q;
}

bool Drawn(const PrimElement& e) {
    return e.state == 1 && e.alpha > 0;
}

int8_t CounterTexture(const PrimElement& e) {
    return int8_t(int(e.values[1]));
}

} // namespace

// Runs the texture index through 0 to m_frameCount - 1, one a call: with 4 textures 0, 1, 2, 3, 0.
// CounterTexture reads it back.
void CEffectPrim::TextureCounterStep(PrimElement& e) const {
    e.values[1] += 1.0f;
    if (e.values[1] >= float(m_frameCount))
        e.values[1] = 0.0f;
}

// Corners lie at distance limit from the centre, at direction t plus the four turns, so the turns
// alone shape the tile, while limit also sets the spacing in the callers' rows.
void CEffectPrim::TiltedTile(int* count, const PrimElement& e, const Vector3d& centre, int t,
                             const int (&turns)[4], PrimRgb colour, const Matrix& viewMatrix) {
    Vector3d c[4];
    for (int k = 0; k < 4; ++k) {
        c[k] = TiltedPoint(e, WrapDegree(t + turns[k]), e.limit);
        c[k].Add(centre);
    }
    AddPrimQuad(count, e.alpha, c[0], c[1], c[2], c[3], viewMatrix, kBlendAdditive,
                CounterTexture(e), 0, colour.red, colour.green, colour.blue, 0.0f, 1.0f, 0.0f, 1.0f,
                0);
}

bool CEffectPrim::UpdateTiltedSliver() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state == 1)
            ++e.frame;
    }
    return true;
}

bool CEffectPrim::UpdateTiltedBlade() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        // A negative starting frame is a delay: from -10, the texture first moves on the eleventh
        // call.
        if (e.state == 1 && ++e.frame > 0)
            TextureCounterStep(e);
    }
    return true;
}

bool CEffectPrim::UpdateTileRay() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || ++e.frame <= 0)
            continue;
        TextureCounterStep(e);
        // Pulls the whole row inwards. Going below zero adds one spacing, so tile m - 1 lands
        // where tile m was about to be and the flow shows no jump: with a limit of 12, 0 goes to
        // -1 and then 11.
        e.radius -= 1.0f;
        if (e.radius < 0.0f)
            e.radius += e.limit;
    }
    return true;
}

bool CEffectPrim::UpdateBentTileStreams() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || ++e.frame <= 0)
            continue;
        RaiseAlpha(e.alpha, 2, 255);
        TextureCounterStep(e);
        // The two streams flow inwards at their own speeds, each repeating with the tile size.
        e.radius -= 0.66f;
        e.values[10] -= 1.0f;
        if (e.radius < 0.0f)
            e.radius += e.limit;
        if (e.values[10] < 0.0f)
            e.values[10] += e.limit;
    }
    return true;
}

bool CEffectPrim::UpdateScrollingBand() {
    m_pos = m_owner->m_pos;
    for (PrimElement& e : m_elements) {
        if (e.state != 1 || ++e.frame <= 0)
            continue;
        TextureCounterStep(e);
        // One subtraction keeps the phase within 0 to 1 as long as values[2] lies between 0 and 1;
        // RenderCurvedBand uses it as a share of a segment.
        e.values[9] += e.values[2];
        if (e.values[9] >= 1.0f)
            e.values[9] -= 1.0f;
    }
    return true;
}

void CEffectPrim::RenderTiltedSliver(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        const int a = e.angle2;
        const Vector3d centre = {0.0f, e.values[0], 0.0f};
        // The centre fills two corners, so the quad is a triangle 10 degrees wide at the circle,
        // with its point at height values[0].
        AddPrimQuad(&count, e.alpha, TiltedPoint(e, WrapDegree(a - 5), e.radius),
                    TiltedPoint(e, WrapDegree(a + 5), e.radius), centre, centre, viewMatrix,
                    kBlendAdditive, 0, 0, 0, 0, 255, 0.0f, 1.0f, 0.0f, 1.0f, 1);
    }
}

void CEffectPrim::RenderTiltedBlade(const Matrix& viewMatrix) {
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        const int a = e.angle2;
        AddPrimQuad(&count, e.alpha, TiltedPoint(e, WrapDegree(a - 90), 7.0f),
                    TiltedPoint(e, WrapDegree(a - 7), e.radius),
                    TiltedPoint(e, WrapDegree(a + 7), e.radius),
                    TiltedPoint(e, WrapDegree(a + 90), 7.0f), viewMatrix, kBlendAdditive,
                    CounterTexture(e), 0, 105, 105, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

void CEffectPrim::RenderTileRay(const Matrix& viewMatrix) {
    // Turns of 20 and 160 to either side make a rectangle along the ray, about 0.94 of limit in
    // half length and 0.34 in half width before the tilt.
    static constexpr int kTurns[4] = {-160, -20, 20, 160};
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        const int a = e.angle2;
        for (int m = 0; m < 6; ++m) {
            // d grows with m, so the first tile past the end stops the row: limit 20 and radius 5
            // give 5, 25, 45, 65 and 85, and 105 breaks off.
            const float d = e.limit * float(m) + e.radius;
            if (d > kPathEnd)
                break;
            if (d > 0.0f)
                TiltedTile(&count, e, GroundDir(WrapDegree(a), d), a, kTurns, {105, 105, 255},
                           viewMatrix);
        }
    }
}

void CEffectPrim::RenderBentTileStreams(const Matrix& viewMatrix) {
    // Both streams share the path, texture counter and alpha; the larger turns of the second make
    // its tiles broader and a little shorter.
    static constexpr int kTurnsA[4] = {-165, -15, 15, 165};
    static constexpr int kTurnsB[4] = {-155, -25, 25, 155};
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        const auto stream = [&](float first, const int(&turns)[4], PrimRgb colour) {
            for (int u = 0; u < 7; ++u) {
                const float d = e.limit * float(u) + first;
                if (d > kPathEnd)
                    break;
                if (d <= 0.0f)
                    continue;
                int t = 0;
                const Vector3d q = BentPathPoint(e.angle2, d, t);
                TiltedTile(&count, e, q, t, turns, colour, viewMatrix);
            }
        };
        stream(e.radius, kTurnsA, {65, 65, 255});
        stream(e.values[10], kTurnsB, {35, 35, 255});
    }
}

// Lays three joined segments outwards from the centre, each split in two so that the texture can
// scroll without leaving its 0 to 1 range.
void CEffectPrim::RenderCurvedBand(const Matrix& viewMatrix) {
    struct Segment {
        float outer, inner;
        int turn;
    };
    // The band curves towards its outer edge by 20 degrees per segment.
    static constexpr Segment kSegments[3] = {{24, 24, 0}, {32, 40, -20}, {32, 40, -40}};
    int count = 0;
    for (const PrimElement& e : m_elements) {
        if (!Drawn(e))
            continue;
        // a - 270 is a quarter turn ahead of a, square to the line that joins the two edges.
        const int a = WrapDegree(e.angle2), out = WrapDegree(a - 270);
        const float w = e.radius, s = e.values[9];
        const uint8_t shade = e.values[3] == 1.0f ? 30 : 155;
        Vector3d plus = {w * ElemCos(a), e.values[0], w * ElemSin(a)};
        Vector3d minus = {-w * ElemCos(a), e.values[0], -w * ElemSin(a)};
        for (const Segment& seg : kSegments) {
            const int f = WrapDegree(out + seg.turn);
            Vector3d plusSplit = plus, minusSplit = minus, plusEnd = plus, minusEnd = minus;
            // The split sits at 1 - s of the segment. With s = 0.25 the first quad covers three
            // quarters with texture 0.25 to 1 and the second the last quarter with 0 to 0.25, so
            // the pattern wraps at the split.
            plusSplit.Add(GroundDir(f, (1.0f - s) * seg.outer));
            minusSplit.Add(GroundDir(f, (1.0f - s) * seg.inner));
            plusEnd.Add(GroundDir(f, seg.outer));
            minusEnd.Add(GroundDir(f, seg.inner));
            AddPrimQuad(&count, e.alpha, plus, plusSplit, minusSplit, minus, viewMatrix,
                        kBlendAdditive, CounterTexture(e), 0, shade, shade, 255, 0.0f, 1.0f, s,
                        1.0f, 0);
            AddPrimQuad(&count, e.alpha, plusSplit, plusEnd, minusEnd, minusSplit, viewMatrix,
                        kBlendAdditive, CounterTexture(e), 0, shade, shade, 255, 0.0f, 1.0f, 0.0f,
                        s, 0);
            // The next segment starts from these very points, which leaves no gap at the bends.
            plus = plusEnd;
            minus = minusEnd;
        }
    }
}
