// The circles that turn under a caster while it casts, with the start-of-spell sound, the plain
// coloured rings some skills lay once, and the cloaking that makes the owner faint.

#include <cstddef>
#include <iterator>
#include <utility>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/spell_circles_and_rays.h"
#include "effects/byid/sprays_hits_and_auras.h"
#include "effects/byid/vel_effect.h"

namespace casting_circle_table {

namespace {

using effect_rows::CallArgs;

constexpr const char* kBeginSpellWave = "effect\\EF_BeginSpell.wav";

// What a casting id lays on its first frame: a spell ring of the style, or two spell circles
// started at 45 and 25 degrees.
enum class Lays : uint8_t { Ring, TwoCircles };

struct CastRow {
    int16_t id;
    const char* wave; // null: no sound, and the effect does not follow its owner
    Lays lays;
    const char* texture;
    int8_t style;
};

constexpr CastRow kCastRows[] = {
    {12, kBeginSpellWave, Lays::TwoCircles, "effect\\ring_yellow.tga", 1},
    {54, kBeginSpellWave, Lays::Ring, "effect\\ring_blue.tga", 2},
    {55, kBeginSpellWave, Lays::Ring, "effect\\ring_yellow.tga", 1},
    {56, kBeginSpellWave, Lays::Ring, "effect\\Magic_Green.tga", 33},
    {57, kBeginSpellWave, Lays::Ring, "effect\\ring_yellow.tga", 0},
    {58, kBeginSpellWave, Lays::TwoCircles, "effect\\ring_white.tga", 0},
    {59, kBeginSpellWave, Lays::Ring, "effect\\Magic_Violet.tga", 33},
    {172, nullptr, Lays::Ring, "effect\\ring_black.tga", 3},
    {173, nullptr, Lays::Ring, "effect\\ring_red.tga", 3},
    {174, nullptr, Lays::Ring, "effect\\ring_blue.tga", 3},
    {175, nullptr, Lays::Ring, "effect\\ring_yellow.tga", 3},
    {176, nullptr, Lays::Ring, "effect\\ring_jadu.tga", 3},
    {177, nullptr, Lays::Ring, "effect\\ring_brown.tga", 3},
    {178, nullptr, Lays::Ring, "effect\\ring_white.tga", 3},
    {179, nullptr, Lays::Ring, "effect\\ring_purple.tga", 3},
};

// The spell circle launcher, started at an angle.
void SpellCircleAt(CVelEffect& effect, int angle, const CastRow& c) {
    if (!effect_rows::ProcessCastingCircle.fn)
        return;
    CallArgs args;
    args.texture = c.texture;
    args.i[0] = angle;
    args.i[1] = c.style;
    effect_rows::ProcessCastingCircle.fn(effect, args);
}

// One function per id: a row may run another id's own routine, so the id comes with it.
template <size_t I> bool CastRoutine(CVelEffect& effect, const CallArgs&) {
    const CastRow& c = kCastRows[I];
    if (c.wave)
        effect_frame::FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    if (c.wave)
        effect_frame::PlayEffectSound(effect, c.wave);
    if (c.lays == Lays::TwoCircles) {
        SpellCircleAt(effect, 45, c);
        SpellCircleAt(effect, 25, c);
    } else {
        spell_circles_and_rays::SpellCircle(effect, c.texture, c.style);
    }
    return true;
}

template <size_t... I> void SetCastRoutines(std::index_sequence<I...>) {
    ((effect_rows::OwnRoutine(kCastRows[I].id)->fn = &CastRoutine<I>), ...);
}

constexpr int kCloakedAlpha = 50;

// The owner stays faint while the effect lives; its alpha is left so when it ends.
bool Cloaking(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame == 0)
        effect_frame::PlayEffectSound(effect, "effect\\assasin_cloaking.wav");
    if (CRenderObject* owner = effect.OwnerObject())
        owner->SetColor(kCloakedAlpha, -1, -1, -1);
    return true;
}

} // namespace

void SetRoutines() {
    SetCastRoutines(std::make_index_sequence<std::size(kCastRows)>{});
    effect_rows::ProcCloaking.fn = &Cloaking;
    effect_rows::OwnRoutine(120)->fn = &Cloaking;
}

} // namespace casting_circle_table
