// The owner coloured by the colour the effect holds (its position fields carry red, green and
// blue, or the marks -1 and -2), with after-images of a player owner left in the world beside
// it. The members differ only in their table row: which copy, how often, the lifetime that asks
// for a copy on every step, and whether the marks flicker and the motion state is asked.

#include <new>

#include "actors/pc.h"
#include "actors/player_copies.h"
#include "effects/byid/bursts_tints_and_icons.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/prim_world.h"
#include "world/world.h"

namespace owner_tints {

namespace {

using effect_frame::FloatToInt;
using effect_rows::CallArgs;

enum class CopyClass { Blur, Hallu, Hallu2 };

struct TintMember {
    CopyClass copy;
    // Frames between copies; 0: one copy, at frame 0.
    int period;
    // The effect lifetime that asks for a copy on every step; 0 for none.
    int everyStepLifetime;
    // The marks flicker the owner, and no copy is made while the owner stands, sits or is down.
    bool marksAndMotion;
};

// The blur trail, the two hallucination trails and the single hallucination, in that order.
constexpr TintMember kMembers[4] = {
    {CopyClass::Blur, 5, 30, true},
    {CopyClass::Hallu, 20, 41, false},
    {CopyClass::Hallu2, 5, 30, false},
    {CopyClass::Hallu, 0, 0, false},
};

constexpr int kBlurTrailId = 166;
constexpr int kFrameWrap = 9998;
constexpr int kFlickerMark = -1;
constexpr int kPaleMark = -2;
constexpr int kStillStates[] = {0, 6, 10, 11, 13};

struct Rgb {
    int r, g, b;
};

bool CopyDue(const TintMember& m, int frame) {
    return m.period > 0 ? frame % m.period == 0 : frame == 0;
}

bool StandingStill(const CRenderObject& owner) {
    for (int s : kStillStates)
        if (owner.m_state == s)
            return true;
    return false;
}

CPlayerCopy* NewCopy(CopyClass kind, const CPc& source) {
    switch (kind) {
    case CopyClass::Blur:
        return new (std::nothrow) CBlurPC(source);
    case CopyClass::Hallu:
        return new (std::nothrow) CHalluPC(source);
    case CopyClass::Hallu2:
        return new (std::nothrow) CHalluPC2(source);
    }
    return nullptr;
}

// A copy of a player owner, added to the world, which owns it from then on; null for any other
// owner, or without a world.
CPlayerCopy* MakeCopy(const TintMember& m, CRenderObject& owner) {
    const auto* pc = dynamic_cast<const CPc*>(&owner);
    CWorld* world = PrimWorld();
    if (!pc || !world)
        return nullptr;
    CPlayerCopy* copy = NewCopy(m.copy, *pc);
    if (copy)
        world->m_objects.push_back(copy);
    return copy;
}

// The copy told the effect's colour, which it takes with its own alpha.
void MakeTintedCopy(const TintMember& m, CVelEffect& effect, CRenderObject& owner, const Rgb& c) {
    if (CPlayerCopy* copy = MakeCopy(m, owner))
        copy->SendMsg(&effect, AM_COPY_TINT, c.r, c.g, c.b, 0);
}

// The effect's colour mixed half and half with the colour assigned to the owner.
void MixedStep(const TintMember& m, CVelEffect& effect, CRenderObject& owner) {
    const ColorARGB& a = owner.m_tintColor;
    const Rgb mixed{FloatToInt(float(a.r) + effect.m_pos.x) >> 1,
                    FloatToInt(float(a.g) + effect.m_pos.y) >> 1,
                    FloatToInt(float(a.b) + effect.m_pos.z) >> 1};
    owner.SetColor(-1, mixed.r, mixed.g, mixed.b);
    if (effect.m_frame == kFrameWrap)
        effect.m_frame = 0;
    if (CopyDue(m, effect.m_frame))
        if (CPlayerCopy* copy = MakeCopy(m, owner))
            copy->SetColor(-1, mixed.r, mixed.g, mixed.b);
}

void PlainStep(const TintMember& m, CVelEffect& effect, CRenderObject& owner, const Rgb& c) {
    owner.SetColor(-1, c.r, c.g, c.b);
    if (effect.m_frame == kFrameWrap)
        effect.m_frame = 0;
    if (m.marksAndMotion && c.r == kFlickerMark) {
        if (effect_frame::R(14) > 0)
            owner.SetColor(-1, 250, 200, 200);
        else
            owner.SetColor(-1, 250, 250, 250);
        return;
    }
    if (m.marksAndMotion && c.r == kPaleMark) {
        owner.SetColor(-1, 250, 250, 200);
        return;
    }
    if (m.everyStepLifetime > 0 && effect.m_lifetime == m.everyStepLifetime) {
        MakeTintedCopy(m, effect, owner, c);
        return;
    }
    if (CopyDue(m, effect.m_frame) && !(m.marksAndMotion && StandingStill(owner)))
        MakeTintedCopy(m, effect, owner, c);
}

// The owner is tinted as a drawn object; it may be no actor at all.
void TintStep(const TintMember& m, CVelEffect& effect) {
    CRenderObject* owner = effect.OwnerObject();
    if (!owner)
        return;
    const Rgb c{FloatToInt(effect.m_pos.x), FloatToInt(effect.m_pos.y), FloatToInt(effect.m_pos.z)};
    if (owner->m_savedColor.a != 0)
        MixedStep(m, effect, *owner);
    else
        PlainStep(m, effect, *owner, c);
}

template <int Member> bool Tint(CVelEffect& effect, const CallArgs&) {
    TintStep(kMembers[Member], effect);
    return true;
}

} // namespace

void SetRoutines() {
    effect_rows::OwnRoutine(kBlurTrailId)->fn = &Tint<0>;
    effect_rows::ProcTintHalluTrail.fn = &Tint<1>;
    effect_rows::ProcTintHallu2Trail.fn = &Tint<2>;
    effect_rows::ProcTintHalluOnce.fn = &Tint<3>;
}

} // namespace owner_tints
