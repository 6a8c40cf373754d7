/*
 * Turns particles around the owner, passing state from one particle to the next through members of
 * the effect. In both classes the particle with index 0 sets the shared values, and those after it
 * read and change them in turn. Updates must therefore run in the order in which Init adds the
 * particles, or the copies and bands would pick up a neighbour's values.
 */
#include "effects/particles/classes/rotate_effects.h"

#include "actors/render_object.h"
#include "common/random.h"
#include "effects/particles/classes/effect_math.h"
#include "effects/particles/effect_mgr.h"
#include "platform/code_page_convert.h"

using namespace effect_math;

CRotateItemEffect::CRotateItemEffect() : CEffect(-1, 2) {}

void CRotateItemEffect::Init() {
    for (int i = 0; i < 4; ++i) {
        CParticle* p = AddBoundParticle<CParticle>(this, 5, UpdateItem, RenderItem);
        if (!p)
            continue;
        p->m_type = m_type;
        p->m_index = i;
        p->m_subIndex = 0;
        p->m_kind = 1;
        p->SetTexture(CodePageLiteral("유저인터페이스\\item\\쿠나이_독.bmp", 949));
        p->m_size = 2.5f;
        p->SetColor(255, 200, 255);
        p->m_rotation = 360.0f;
        p->m_alpha = 255;
        p->m_speed = 0.4f;
        p->m_work2 = 13.0f;
        p->m_destBlend = 6;
    }
}

// The leader moves 0.4 x 45 = 18 degrees a step and turns the owner by the same amount. The copies
// take their angle and alpha from the particle before them: with the leader at 18 degrees and
// alpha 255, they stand at 13, 8 and 3 degrees with alpha 105, 80 and 55.
void CRotateItemEffect::UpdateItem(CRotateItemEffect* e, CParticle* p) {
    if (e->m_frameCount < 5)
        return;
    if (p->m_index == 0) {
        p->m_rotation = float(int(p->m_speed * 45.0f + p->m_rotation) % 360);
        if (CRenderObject* owner = FindEffectActor(e->m_ownerId))
            owner->m_roty = float(int(p->m_speed * 45.0f + owner->m_roty) % 360);
    } else {
        e->m_trailAlpha -= p->m_index == 1 ? 150 : 25;
        p->m_alpha = e->m_trailAlpha;
        p->m_rotation = e->m_trailRotation;
    }
    const int a = int(p->m_rotation);
    p->m_offset.Set(GetCos(a) * p->m_work2, -8.0f, GetSin(a) * p->m_work2);
    // Stored before the early return below, so the next copy gets its values even when this one is
    // invisible.
    e->m_trailRotation = float(int(p->m_rotation - 5.0f) % 360);
    e->m_trailAlpha = p->m_alpha;
    if (p->m_alpha <= 0)
        return;
    const int turn = int(p->m_rotation + 45.0f) % 360;
    p->m_matrix = Scaling(p->m_size, p->m_size, 1.0f) * LatitudeTurn() *
                  RotationY(DegreeToRadian(float(turn))) * Translation(p->m_offset);
}

void CRotateItemEffect::RenderItem(CRotateItemEffect*, CParticle* p) {
    p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f);
}

CRotateLineEffect::CRotateLineEffect() : CEffect(-1, 2) {}

void CRotateLineEffect::Init() {
    for (int n = 0; n < 4; ++n) {
        // Drawn once per band, because all points of a ribbon need the same lean for their edges
        // to meet.
        const int phi = 80 + Rand() % 21;
        for (int i = 0; i < 21; ++i) {
            CParticle* p = AddBoundParticle<CParticle>(this, 5, UpdateSegment, RenderSegment);
            if (!p)
                continue;
            p->m_kind = 1;
            p->m_type = m_type;
            p->m_index = i;
            p->m_subIndex = n;
            p->SetTexture("effect\\cloud11.tga");
            p->m_work1 = 30;
            p->m_rotation = float(90 * n);
            p->m_alpha = 50;
            p->m_work0 = phi;
            // The bands have radii 7, 6, 5 and 4 at heights 28, 23, 18 and 13, so the widest is on
            // top.
            p->m_size = float(7 - n);
            p->m_work2 = float(28 - 5 * n);
            p->m_work3 = 3.0f;
        }
    }
}

void CRotateLineEffect::InitParticle(CParticle* p) {
    if (m_type == 986) {
        p->SetColor(50, 50, 50);
        p->m_destBlend = 6;
    } else if (m_type == 1000) {
        p->SetColor(100, 100, 255);
        // Added to the radius already in the particle, giving 10, 9, 8 and 7; a second run would
        // add it again.
        p->m_size += 3.0f;
    }
}

void CRotateLineEffect::UpdateSegment(CRotateLineEffect* e, CParticle* p) {
    // Point 0 loads its own values, which changed by one increment last step. Each later point
    // adds another increment, so the band twists along its length: in the first step point 0 of
    // the first band has angle 5 and arc 33, and point 20 has angle 105 and arc 93.
    if (p->m_index == 0) {
        e->m_bandRotation = int(p->m_rotation);
        e->m_bandArc = p->m_work1;
        e->m_bandAlpha = p->m_alpha;
        e->m_bandSize = p->m_size;
        e->m_bandLatched = true;
    }
    if (!e->m_bandLatched)
        return;
    e->m_bandRotation += 5;
    p->m_rotation = float(e->m_bandRotation % 360);
    e->m_bandArc = e->m_bandArc + 3 > 180 ? 180 : e->m_bandArc + 3;
    p->m_work1 = e->m_bandArc;
    // Up to age 12 the band brightens, after that it widens by 0.1 per point, and past 50 it also
    // fades. In between, the points keep the alpha they last had.
    if (p->m_age > 12) {
        e->m_bandSize += 0.1f;
        p->m_size = e->m_bandSize;
        if (p->m_age > 50) {
            e->m_bandAlpha = e->m_bandAlpha - 1 < 0 ? 0 : e->m_bandAlpha - 1;
            p->m_alpha = e->m_bandAlpha;
        }
    } else {
        e->m_bandAlpha += 1;
        p->m_alpha = e->m_bandAlpha;
    }
    e->BuildSegment(p);
}

void CRotateLineEffect::BuildSegment(CParticle* p) {
    const int i = p->m_index;
    // Whole degrees per point, so the arc opens in jumps: 33 gives 1, 42 gives 2 and the limit of
    // 180 gives 8.
    const int step = int(float(p->m_work1) / 21.0f);
    const int theta = int(float(step * i) + p->m_rotation) % 360;
    const int phi = p->m_work0;
    const float r = p->m_size, w = p->m_work2, h = p->m_work3;
    const float c = GetCos(theta), s = GetSin(theta);
    const Vector3d inner{r * c, -w, r * s};
    // With a lean of 90 degrees the outer edge lies 3 - 1 = 2 units below the inner one, which is
    // the ribbon's width.
    const Vector3d outer{r * c + c * GetCos(phi), h - GetSin(phi) - w, r * s + s * GetCos(phi)};
    JoinSegment(p, i == 0, outer, inner, m_prevOuter, m_prevInner);
}

void CRotateLineEffect::RenderSegment(CRotateLineEffect*, CParticle* p) {
    if (p->m_index == 0)
        return;
    const float i = float(p->m_index);
    p->Render(false, 0.0f, 1.0f, (i - 1.0f) / 21.0f, i / 21.0f);
}
