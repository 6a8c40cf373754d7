/*
 * Draws two effects, one of bubble ribbons with pulsing rings and one of rings that spread in
 * waves. Each Init builds all its particles at once, and the static update functions then restart
 * or cycle them in place instead of adding new ones. The ribbons depend on build order, because
 * LinkSegment joins each segment to the points the previous one left in the effect. The work
 * fields mean different things in ribbons and rings.
 */
#include "effects/particles/classes/level150_effects.h"

#include <cstdio>

#include "common/random.h"
#include "effects/particles/classes/effect_math.h"

using namespace effect_math;

namespace {

constexpr int kSegments = 22;
constexpr int kBubblePictures = 27;

// "effect\W_bubble01.tga" ... "effect\W_bubble27.tga", made once.
const char* BubbleTexture(int n) {
    // Static storage keeps the returned pointers valid. n counts from 1, and 28 wraps round to the
    // first picture.
    static char names[kBubblePictures][32];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < kBubblePictures; ++i)
            std::snprintf(names[i], sizeof names[i], "effect\\W_bubble%02d.tga", i + 1);
        made = true;
    }
    return names[(n - 1) % kBubblePictures];
}

} // namespace

CLevel150Effect::CLevel150Effect() : CEffect(978, 0) {}

void CLevel150Effect::Init() {
    BuildBubbleColumns(45);
    BuildBubbleColumns(25);
    BuildShockRings(2);
    BuildShockRings(3);
}

void CLevel150Effect::BuildBubbleColumns(int alpha) {
    for (int c = 0; c < 4; ++c) {
        const int angle = (180 + 90 * c) % 360;
        // The columns start a quarter turn apart with falling alpha: 180, 135, 90 and 45 for an
        // argument of 45, and 160 down to 25 for 25. They restart at different times as a result.
        const int columnAlpha = alpha + 135 - 45 * c;
        for (int i = 0; i < kSegments; ++i) {
            CParticle* p = AddBoundParticle<CParticle>(this, 5, UpdateRibbon, RenderRibbon);
            if (!p)
                continue;
            p->SetTexture(BubbleTexture(i + 1));
            p->m_type = m_type;
            p->m_index = i;
            p->m_subIndex = c;
            p->m_kind = 4;
            p->m_alpha = columnAlpha;
            p->SetColor(100, 100, 255);
            p->m_work1 = 360;
            p->m_work0 = 80;
            p->m_rotation = float(angle);
            p->m_speed = float(30 - c);
            p->m_size = 3.5f;
            p->m_work2 = 0.0f;
            p->m_age = 0;
            // This reads the index, angle, size and speed set above, so it must come last.
            LinkSegment(p);
        }
    }
}

void CLevel150Effect::LinkSegment(CParticle* p) {
    const int i = p->m_index;
    const float r = p->m_speed + p->m_speed * GetSin(9 * i) * 0.15f;
    // Segments are 360 / 20 = 18 degrees apart. Segment 0 only supplies the first edge, and
    // segments 1 to 21 reach 378 degrees, one segment past a full turn.
    const int theta = int(float(p->m_work1 / 20 * i) + p->m_rotation) % 360;
    const int phi = p->m_work0;
    const Vector3d inner{p->m_size * GetCos(theta), 5.0f, p->m_size * GetSin(theta)};
    const Vector3d outer{inner.x + r * GetCos(phi) * GetCos(theta), inner.y - r * GetSin(phi),
                         inner.z + r * GetCos(phi) * GetSin(theta)};
    JoinSegment(p, i == 0, outer, inner, m_prevOuter, m_prevInner);
}

void CLevel150Effect::UpdateRibbon(CLevel150Effect*, CParticle* p) {
    int phi = p->m_work0;
    int alpha = p->m_alpha;
    if (phi - 1 >= 10) {
        phi -= 1;
    } else {
        phi = 10;
        alpha = 0;
    }
    float s = p->m_size + 0.07f;
    if (s < 3.5f) {
        alpha += 10;
    } else {
        alpha -= 3;
        // A faded ribbon starts again small and steep. Alpha 180 lasts 60 steps, in which phi
        // falls from 80 to 20; then the size drops to 2.87 and alpha climbs by 10 a step until the
        // size is back at 3.5.
        if (alpha <= 0) {
            alpha = 0;
            phi = 74;
            s = 2.87f;
        }
    }
    p->m_size = s;
    p->m_alpha = alpha;
    p->m_work0 = phi;
    // Dividing by the segment's own wavy length cancels the wave LinkSegment gave the outer edge.
    // At segment 10 and speed 30 that length is 34.5, so the height is about 0.87 times the sine.
    const float height =
        GetSin(phi) * p->m_speed / (p->m_speed + GetSin(9 * p->m_index) * p->m_speed * 0.15f);
    p->m_matrix = Scaling(s * 0.5f, height, s * 0.5f);
}

// Segment 0 has no previous points to join, so it is not drawn. The others show one picture per
// age step and take a twenty-first of it each.
void CLevel150Effect::RenderRibbon(CLevel150Effect*, CParticle* p) {
    if (p->m_index == 0)
        return;
    p->SetTexture(BubbleTexture(p->m_age % kBubblePictures + 1));
    const float i = float(p->m_index);
    p->Render(false, 0.0f, 1.0f, i / 21.0f, (i + 1.0f) / 21.0f);
}

void CLevel150Effect::BuildShockRings(int kind) {
    for (int k = 0; k < 2; ++k) {
        CParticle* p = AddBoundParticle<CParticle>(this, 5, UpdateRing, RenderRing);
        if (!p)
            continue;
        p->m_type = m_type;
        p->m_index = k;
        p->m_subIndex = 0;
        p->m_kind = 1;
        // Half a cycle apart, so one ring of the pair grows while the other shrinks.
        p->m_work0 = 180 * k;
        p->m_alpha = 200;
        p->m_work2 = -1.0f;
        p->m_age = 0;
        if (kind == 3) {
            p->SetTexture("effect\\cir0002.tga");
            p->SetColor(35, 35, 255);
            p->m_work3 = 18.0f;
        } else {
            p->SetTexture("effect\\emp shock.tga");
            p->SetColor(105, 105, 255);
            p->m_work3 = 11.0f;
        }
    }
}

void CLevel150Effect::UpdateRing(CLevel150Effect*, CParticle* p) {
    p->m_work0 += 3;
    if (p->m_work0 >= 360)
        p->m_work0 -= 360;
    const float b = p->m_work3;
    // Base 18 swings between 13.6 and 17.2 and base 11 between 8.7 and 10.9. At 3 degrees a step
    // one swing takes 120 steps.
    const float c = GetSin(p->m_work0) * b * 0.1f + 1.0f + b * 0.8f;
    const float heading = float(int(effect_scene::CameraHeading()));
    // The constant is 160 degrees in radians, and the second ring stands 23 degrees from the
    // first. Taking off the camera heading makes the rings turn with the view.
    const float turn =
        23.0f * float(p->m_index) / 180.0f * kPi - 2.7925262f - heading / 180.0f * kPi;
    p->m_matrix = Scaling(c, c, 1.0f) * RotationX(kQuarterTurn) * RotationY(turn);
}

void CLevel150Effect::RenderRing(CLevel150Effect*, CParticle* p) {
    p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f);
}

CLevel150SubEffect::CLevel150SubEffect() : CEffect(979, 0) {}

void CLevel150SubEffect::Init() {
    static constexpr int16_t kWaveColors[4][3] = {
        {105, 105, 255}, {5, 5, 255}, {55, 55, 255}, {155, 155, 255}};
    // Negative ages hold the later waves back, because UpdateSubRing does nothing until the age is
    // above zero.
    static constexpr int kStartAges[4] = {0, -20, -40, -60};
    for (int w = 0; w < 4; ++w) {
        for (int j = 0; j < 2; ++j) {
            CParticle* p = AddBoundParticle<CParticle>(this, 5, UpdateSubRing, RenderSubRing);
            if (!p)
                continue;
            p->SetTexture("effect\\emp shock.tga");
            p->m_alpha = 200;
            p->m_rotation = float(Rand() % 360);
            p->m_work2 = 10.0f;
            p->m_work3 = 10.0f;
            p->m_type = m_type;
            p->m_index = j;
            p->m_subIndex = w;
            p->m_kind = 1;
            p->SetColor(kWaveColors[w][0], kWaveColors[w][1], kWaveColors[w][2]);
            p->m_age = kStartAges[w];
        }
    }
}

void CLevel150SubEffect::UpdateSubRing(CLevel150SubEffect*, CParticle* p) {
    if (p->m_age <= 0)
        return;
    // Growing 2% a step from 10, the ring passes 20 on step 36 and starts to fade. Alpha 200 at 3
    // a step lasts 67 steps, so it restarts at 10 with a new angle after reaching about 74.
    float x = p->m_work2 * 1.02f;
    if (x > 20.0f) {
        p->m_alpha -= 3;
        if (p->m_alpha <= 0) {
            x = 10.0f;
            p->m_alpha = 200;
            p->m_rotation = float(Rand() % 360);
        }
    }
    p->m_work2 = x;
    const int angle = int(p->m_rotation) - int(effect_scene::CameraHeading());
    // The turn comes before the shift, which is along y alone, so the ring spins in place.
    p->m_matrix = Scaling(x * 0.5f, x * 0.5f, 1.0f) * RotationY(DegreeToRadian(float(angle))) *
                  Translation(0.0f, -p->m_work3, 0.0f);
}

void CLevel150SubEffect::RenderSubRing(CLevel150SubEffect*, CParticle* p) {
    p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f);
}
