/*
 * Lays flat textured quads on or near the ground. The cell effect sizes its grid once from the
 * owning skill, then places each quad anew on every update from the effect's position and the
 * ground height. The square effect is a single quad whose size is fixed in Init.
 */
#include "effects/particles/classes/range_effects.h"

#include "actors/skill.h"
#include "effects/particles/classes/effect_math.h"
#include "effects/particles/effect_mgr.h"

using namespace effect_math;

CCellRangeEffect::CCellRangeEffect() : CEffect(-1, 0) {}

void CCellRangeEffect::Init() {
    CRenderObject* owner = FindEffectActor(m_ownerId);
    if (!owner)
        return;
    const auto* skill = dynamic_cast<const CSkill*>(owner);
    // A range of 2 gives 5 x 5 = 25 quads. An owner that is not a CSkill gives a range of 0 and so
    // one quad; with no owner there are none.
    const int n = skill ? skill->m_cellRange : 0;
    for (int i = -n; i <= n; ++i) {
        for (int j = -n; j <= n; ++j) {
            CParticle* p = AddBoundParticle<CParticle>(this, -1, UpdateCell, RenderCell);
            if (!p)
                continue;
            p->m_kind = 1;
            p->m_type = m_type;
            p->m_index = j;
            p->m_subIndex = i;
            p->m_alpha = 255;
            p->SetColor(255, 255, 255);
            p->SetTexture("torch_violet08.bmp");
            p->m_size = 8.0f;
        }
    }
}

void CCellRangeEffect::UpdateCell(CCellRangeEffect* e, CParticle* p) {
    const float x = e->m_pos.x + float(p->m_index) * e->m_cellSize;
    const float z = e->m_pos.z + float(p->m_subIndex) * e->m_cellSize;
    // The height is sampled per cell, so the quads follow uneven ground; subtracting 1.2 lifts
    // them just above it.
    p->m_pos.Set(x, effect_scene::GroundHeight(x, z) - 1.2f, z);
    p->m_matrix = Scaling(p->m_size, p->m_size, 1.0f) * LatitudeTurn() * RotationX(kPi);
}

void CCellRangeEffect::RenderCell(CCellRangeEffect*, CParticle* p) {
    p->SetTexture("effect\\makibishi.bmp");
    // UpdateCell builds the matrix from this size, so the 8.0 from Init lasts only until the first
    // draw.
    p->m_size = 2.5f;
    p->m_destBlend = 6;
    p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f);
}

CSquareRangeEffect::CSquareRangeEffect() : CEffect(-1, 0) {}

void CSquareRangeEffect::Init() {
    // Has to precede the particle's size below: type 991 gets 7 x 2.5 = 17.5, other types 2.5.
    if (m_type == 991)
        m_squareSize = 7.0f;
    CParticle* p = AddBoundParticle<CParticle>(this, 5, UpdateSquare, RenderSquare);
    if (!p)
        return;
    p->m_alpha = 255;
    p->SetColor(255, 255, 255);
    p->SetTexture("effect\\SquareRange.tga");
    p->m_size = m_squareSize * 2.5f;
}

void CSquareRangeEffect::InitParticle(CParticle* p) {
    if (m_type != 991)
        return;
    m_lifeMode = 2;
    m_maxFrames = 300;
    p->SetColor(92, 92, 92);
    p->m_destBlend = 6;
}

void CSquareRangeEffect::UpdateSquare(CSquareRangeEffect*, CParticle* p) {
    p->m_matrix = Scaling(p->m_size, p->m_size, 1.0f) * RotationX(kQuarterTurn);
}

void CSquareRangeEffect::RenderSquare(CSquareRangeEffect*, CParticle* p) {
    p->Render(false, 0.0f, 1.0f, 0.0f, 1.0f);
}
